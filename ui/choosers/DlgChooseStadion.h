#pragma once

#include "ui/controls/DialogB.h"

class CStadium;
class QComboBox;
class QListWidget;
class TCompleteWorld;

// Choose a stadium of a country's stadium list (template 170, "KORA Manager 07 -
// Seleziona stadio").
class CDlgChooseStadion : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 170, IDC_COUNTRY = 1700, IDC_STADIUMS = 1701 };

    CDlgChooseStadion(const TCompleteWorld& world, int country, QWidget* parent = nullptr);

    // The chosen stadium (after OK); null when none was chosen.
    const CStadium* Result() const { return m_pResult; }
    int ResultCountry() const { return m_iResultCountry; }
    int ResultNumber() const { return m_iResultNumber; }
    QComboBox* CountryCombo() const { return m_country; }
    QListWidget* StadiumList() const { return m_stadiums; }
    // Selects the stadium with that number in the shown country's list.
    bool SelectStadium(int number);

    void OnOK() override;

private:
    void FillStadiums();

    const TCompleteWorld& m_world;
    QComboBox* m_country = nullptr;
    QListWidget* m_stadiums = nullptr;
    const CStadium* m_pResult = nullptr;
    int m_iResultCountry = 0;
    int m_iResultNumber = 0;
};
