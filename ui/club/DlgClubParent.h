#pragma once

#include "ui/club/ClubBindings.h"
#include "ui/controls/DialogB.h"
#include "world/Club.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class CMyTabCtrl;
class CRenderManager;
class CTabbedConfig;
class CTextList;
class TCompleteWorld;

// What the club editor's pages need besides the club: the world (other clubs,
// squads, stadiums) and the tables of the installation.
struct TClubEditContext {
    const TCompleteWorld* m_pWorld = nullptr;
    std::string m_strInstallDir;
    const CTextList* m_pTeamColours = nullptr;
    const CTextList* m_pMerchandiseColours = nullptr;
    const CTextList* m_pNumberColours = nullptr;
    const CTextList* m_pKitIds = nullptr;  // "ClubIDs.txt": the original kits
    const CTabbedConfig* m_pGuiColours = nullptr;  // null: not loaded
    bool m_bLanguageSelector = false;
    CRenderManager* m_pRenderManager = nullptr;  // null: the program-wide one
    // The city picture's file (empty: cancelled); unset: a file dialog on the
    // installation's "city" folder.
    std::function<QString(const QString& folder)> m_chooseCityPicture;
};

// A page of the club editor: loads its controls from the working copy and stores
// them back into it.
class CClubPage : public CDialogB {
    Q_OBJECT
public:
    CClubPage(CClub& club, const TClubEditContext& context, QWidget* parent);
    virtual void Load();
    virtual void Store();

protected:
    CClub& m_club;
    const TClubEditContext& m_ctx;
    CClubBindings m_bindings;
};

// The club editor (template 156): five pages over a working copy of a club. OK
// stores the pages into the copy; the caller puts the copy in place.
class CDlgClubParent : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 156, IDC_TABS = 1160 };
    enum Page { PAGE_GENERAL, PAGE_BADGE, PAGE_KITS, PAGE_STADIUM, PAGE_HISTORY };

    CDlgClubParent(const CClub& club, const TClubEditContext& context, QWidget* parent = nullptr);

    // The working copy (after OK: what the user made of the club).
    const CClub& Club() const { return m_club; }
    CMyTabCtrl* Tabs() const { return m_tabs; }
    CClubPage* PageAt(int index) const;
    // Every page stores into the working copy and shows it anew (the language of
    // the texts changed).
    void ReloadPages();

    void OnOK() override;
    bool OnMayLeavePage(int tab, int controlId) override;

private:
    CClub m_club;
    TClubEditContext m_ctx;
    CMyTabCtrl* m_tabs = nullptr;
    std::vector<CClubPage*> m_pages;
};
