#pragma once

#include "ui/controls/DialogB.h"
#include "world/WorldSettings.h"

#include <array>
#include <functional>
#include <vector>

class CMyTabCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

// A continent's competitions (template 138): cup names in the database language,
// the cup-tied flag, the title holders and the first-season final stadiums. It
// changes the continental edit; the choosers write into it at once.
class CDlgInternationalCompetition : public CDialogB {
    Q_OBJECT
public:
    CDlgInternationalCompetition(TContinentEdit& edit, const TCompleteWorld& world, int continent,
                                 QWidget* parent = nullptr);
    int Continent() const { return m_iContinent; }
    // The controls into the edit.
    void Store();
    // Shows the holders and stadiums the edit holds now (the choosers change them).
    void Load();

    // Names by competition; the third competition has a long and a short name.
    std::array<QLineEdit*, CONTINENTAL_COMPETITIONS> m_names{};
    QLineEdit* m_thirdShort = nullptr;
    QCheckBox* m_cupTied = nullptr;
    std::array<QLineEdit*, CONTINENTAL_COMPETITIONS> m_holders{};
    std::array<QPushButton*, CONTINENTAL_COMPETITIONS> m_chooseHolder{};
    std::array<QPushButton*, CONTINENTAL_COMPETITIONS> m_clearHolder{};
    std::array<QLineEdit*, CONTINENTAL_COMPETITIONS> m_stadiums{};
    std::array<QPushButton*, CONTINENTAL_COMPETITIONS> m_chooseStadium{};
    std::array<QPushButton*, CONTINENTAL_COMPETITIONS> m_clearStadium{};
    // Europe only: the five-year ranking of its countries.
    QPushButton* m_fiveYear = nullptr;

private:
    void ShowNames();
    void ChooseHolder(int competition);
    void ChooseStadium(int competition);
    void FiveYear();
    // A country of this continent to start the choosers in.
    int StartCountry() const;

    TContinentEdit& m_Edit;
    const TCompleteWorld& m_World;
    int m_iContinent;
};

// "KORA Manager 07 - Impostazioni continentali" (template 205): one page per
// continent over a copy of the rules block and the five-year values; the caller
// puts the copy in place as one step on OK.
class CDlgInterComp : public CDialogB {
    Q_OBJECT
public:
    CDlgInterComp(const TCompleteWorld& world, int continent, QWidget* parent = nullptr);

    const TContinentEdit& Edit() const { return m_Edit; }
    CMyTabCtrl* Tabs() const { return m_tabs; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CDlgInternationalCompetition* Page(int i) const { return m_pages[static_cast<size_t>(i)]; }
    // The page of continent c (0 Europe .. 5 Oceania), shown.
    CDlgInternationalCompetition* ShowContinent(int continent);

    void OnOK() override;

private:
    TContinentEdit m_Edit;
    CMyTabCtrl* m_tabs = nullptr;
    std::vector<CDlgInternationalCompetition*> m_pages;
};
