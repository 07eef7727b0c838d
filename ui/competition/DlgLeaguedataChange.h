#pragma once

#include "ui/controls/DialogB.h"
#include "competitions/DBLeague.h"
#include "world/LeagueSystem.h"

#include <QString>

#include <array>
#include <vector>

class CDBLeague;
class CSpinEditCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// "KORA Manager 07 - Modifica dati campionato" (template 152): one league's data,
// and the rules of its level, which the league system page applies.
class CDlgLeaguedataChange : public CDialogB {
    Q_OBJECT
public:
    // relegationMask: bits of the relegation counts offered for the level.
    CDlgLeaguedataChange(CDBLeague& league, TLevelRules& rules, uint8_t relegationMask, QWidget* parent = nullptr);
    void OnOK() override;

    QLineEdit* m_name;
    CSpinEditCtrl* m_size;
    std::array<QRadioButton*, 3> m_rounds{};  // 2, 3, 4 rounds
    CSpinEditCtrl* m_attendance;
    CSpinEditCtrl* m_transfer;
    CSpinEditCtrl* m_tvBonus;
    CSpinEditCtrl* m_firstBonus;
    CSpinEditCtrl* m_placeReduction;
    QComboBox* m_relegation;
    QComboBox* m_tieBreak;
    QComboBox* m_foreigners;
    QCheckBox* m_reserveTeams;
    std::array<QCheckBox*, 3> m_flags{};
    std::array<CSpinEditCtrl*, 8> m_loanA{};
    std::array<CSpinEditCtrl*, CDBLeagueBase::LOAN_B_FIELDS> m_loanB{};
    CSpinEditCtrl* m_substitutions;

private:
    // A spin is written back only when the user changed what it showed: a value
    // outside the offered range survives an OK without changes.
    struct TShown {
        CSpinEditCtrl* m_spin;
        int m_iValue;
    };
    CSpinEditCtrl* Spin(QWidget* parent, int low, int high, int value);
    CSpinEditCtrl* Percent(QWidget* parent, int value);
    bool Changed(const CSpinEditCtrl* spin) const;

    CDBLeague& m_League;
    TLevelRules& m_Rules;
    std::vector<TShown> m_shown;
    QString m_strShownName;
};
