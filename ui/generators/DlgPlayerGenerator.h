#pragma once

#include "ui/controls/DialogB.h"
#include "world/GeneratorDialogRules.h"
#include "world/GeneratorWorld.h"

#include <cstdint>

class CClub;
class CPlayer;
class CSpinEditCtrl;
class CTextList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCompleteWorld;

// Makes a person just created into a generated player of a club (template 932, "KORA
// Manager 07 - Genera giocatore"). OK fills the person; it does not add him to the
// club: the caller puts him into the squad part it shows (or discards him when the
// club is full, or on Cancel). The club must exist for the lifetime of the dialog.
class CDlgPlayerGenerator : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDD = 932,
        IDC_LAST_NAME = 9320,
        IDC_LAST_NAME_DRAW,
        IDC_FIRST_NAME,
        IDC_FIRST_NAME_DRAW,
        IDC_DAY,
        IDC_MONTH,
        IDC_YEAR,
        IDC_DATE_DRAW,
        IDC_AGE,
        IDC_POSITION,
        IDC_SHIRT_NUMBER,
        IDC_RATING,
        IDC_TALENT,
        IDC_TALENT_DRAW,
        IDC_NATIONALITY,
    };

    // shoes: the language folder's shoe list (none: shoes are left alone).
    CDlgPlayerGenerator(TCompleteWorld& world, CClub& club, CPlayer& person, const CTextList* shoes = nullptr,
                        QWidget* parent = nullptr);

    // In internal-tools mode the hidden phrase also shows the date check in the title.
    void SetInternalTools(bool on) { m_bInternalTools = on; }

    // What the controls hold now.
    TPlayerGeneratorChoices Choices() const;

    QLineEdit* LastNameEdit() const { return m_lastName; }
    QLineEdit* FirstNameEdit() const { return m_firstName; }
    CSpinEditCtrl* DayEdit() const { return m_day; }
    CSpinEditCtrl* MonthEdit() const { return m_month; }
    CSpinEditCtrl* YearEdit() const { return m_year; }
    CSpinEditCtrl* ShirtNumberEdit() const { return m_shirt; }
    CSpinEditCtrl* RatingEdit() const { return m_rating; }
    QComboBox* PositionCombo() const { return m_position; }
    QComboBox* TalentCombo() const { return m_talent; }
    QComboBox* NationalityCombo() const { return m_nationality; }
    QLabel* AgeLabel() const { return m_age; }

    // The last name lost the focus: the birth-year limit follows it.
    void LastNameDone();
    void OnOK() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawName(bool lastName);
    void DrawDate();
    void DateChanged();
    void ShirtNumberChanged(int value);

    TCompleteWorld& m_world;
    CPlayer& m_person;
    CWorldGeneratorSource m_source;
    CClubGeneratorTarget m_club;
    TShirtNumberTable m_taken{};
    QLineEdit* m_lastName = nullptr;
    QLineEdit* m_firstName = nullptr;
    CSpinEditCtrl* m_day = nullptr;
    CSpinEditCtrl* m_month = nullptr;
    CSpinEditCtrl* m_year = nullptr;
    QLabel* m_age = nullptr;
    QComboBox* m_position = nullptr;
    CSpinEditCtrl* m_shirt = nullptr;
    CSpinEditCtrl* m_rating = nullptr;
    QComboBox* m_talent = nullptr;
    QComboBox* m_nationality = nullptr;
    QString m_strTitle;
    int m_iShirtNumber = 1;
    bool m_bDateCheck = false;
    bool m_bInternalTools = false;
    bool m_bSettingShirt = false;
};
