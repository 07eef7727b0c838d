#pragma once

#include "tools/ClubLocalisation.h"
#include "ui/controls/DialogB.h"

#include <vector>

class CDocument;
class CLocaleListCtrl;
class QComboBox;
class QSpinBox;

// Club name adaptation (template 5089): the international cups, a country's
// competitions and a club's names in the five languages. Edits are kept while the
// country or club changes and all go into the world as one step when the window
// closes.
class CDlgLocalisation : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDD = 5089,
        IDC_GLOBAL = 5090,
        IDC_COUNTRY = 5091,
        IDC_COUNTRY_SPIN = 5092,
        IDC_COUNTRY_GRID = 5093,
        IDC_CLUB = 5094,
        IDC_CLUB_SPIN = 5095,
        IDC_CLUB_GRID = 5096,
    };

    CDlgLocalisation(CDocument& document, int country, uint32_t clubId, QWidget* parent = nullptr);

    CLocaleListCtrl* GlobalGrid() const { return m_global; }
    CLocaleListCtrl* CountryGrid() const { return m_countryGrid; }
    CLocaleListCtrl* ClubGrid() const { return m_clubGrid; }
    QComboBox* CountryCombo() const { return m_country; }
    QComboBox* ClubCombo() const { return m_club; }
    QSpinBox* CountrySpin() const { return m_countrySpin; }
    QSpinBox* ClubSpin() const { return m_clubSpin; }

    void SelectCountry(int country);
    void SelectClub(uint32_t clubId);
    // Stores the grids and writes every edit as one step; true when anything changed.
    bool Store();

    void OnOK() override;
    void OnCancel() override;

private:
    void FillClubs(uint32_t select);
    void LoadCountry();
    void LoadClub();
    // The grid's texts into rows, and what differs into the kept edits.
    void Keep(CLocaleListCtrl* grid, std::vector<TLocaleRow>& rows);
    void Show(CLocaleListCtrl* grid, std::vector<TLocaleRow>& rows);

    CDocument& m_document;
    CLocaleListCtrl* m_global = nullptr;
    CLocaleListCtrl* m_countryGrid = nullptr;
    CLocaleListCtrl* m_clubGrid = nullptr;
    QComboBox* m_country = nullptr;
    QComboBox* m_club = nullptr;
    QSpinBox* m_countrySpin = nullptr;
    QSpinBox* m_clubSpin = nullptr;
    std::vector<TLocaleRow> m_globalRows, m_countryRows, m_clubRows;
    // Edited rows not yet in the world, newest last.
    std::vector<TLocaleRow> m_edits;
    bool m_bStored = false;
    bool m_bLoading = false;
};
