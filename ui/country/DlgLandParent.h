#pragma once

#include "ui/competition/LeagueEditContext.h"
#include "ui/controls/DialogB.h"
#include "world/CountrySettings.h"

#include <vector>

class CMyTabCtrl;
class TCompleteWorld;

// A page of the country settings: it shows the working copy when it is shown and
// writes its controls back into it when it is left. Pages with lists change the
// copy as the user works.
class CDlgLandPage : public CDialogB {
    Q_OBJECT
public:
    CDlgLandPage(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    virtual void Load() = 0;
    virtual void Store() {}

protected:
    CCountry& m_Work;
    const TCompleteWorld& m_World;
};

// "KORA Manager 07 - Impostazioni paese" (template 157): the pages of one country
// over a copy of it. OK stores the page shown; the caller puts the copy in place
// as one step, so Cancel leaves the world as it was.
class CDlgLandParent : public CDialogB {
    Q_OBJECT
public:
    enum { IDC_TABS = 1001, IDC_OK = 1, IDC_CANCEL = 2 };

    // The league system page changes the world's competition tree as the user
    // works; whoever runs the dialog keeps or drops that with the rest (the
    // document's step, or its revert on Cancel). context gives the page the
    // script names and folders, the prompt and the file dialogs.
    CDlgLandParent(TCompleteWorld& world, int countryIndex, QWidget* parent = nullptr,
                   const TLeagueEditContext& context = {});
    ~CDlgLandParent() override;

    const CCountry& Work() const { return m_Edit.m_Country; }
    // The copy with the country's additional managers, for ApplyCountryEdit.
    const TCountryEdit& Edit() const { return m_Edit; }
    CMyTabCtrl* Tabs() const { return m_tabs; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CDlgLandPage* Page(int i) const { return m_pages[static_cast<size_t>(i)]; }
    // Shows page i as a click on its tab would.
    void ShowPage(int i);

    void OnOK() override;
    bool OnMayLeavePage(int tab, int controlId) override;
    void OnPageChanged(int tab, int controlId) override;

private:
    void AddPage(CDlgLandPage* page, const QString& caption);

    const TCompleteWorld& m_World;
    TCountryEdit m_Edit;
    CCountry& m_Work;
    CMyTabCtrl* m_tabs = nullptr;
    std::vector<CDlgLandPage*> m_pages;
};
