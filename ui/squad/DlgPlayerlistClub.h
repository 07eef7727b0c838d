#pragma once

#include "ui/controls/DialogB.h"
#include "ui/squad/SquadPages.h"

#include <QString>

#include <cstdint>
#include <vector>

class CClub;
class CMyTabCtrl;
class QLabel;
class QMenu;
class QStackedWidget;
class QTreeWidget;

// "KORA Manager 07 - Squadra" (template 103): the list pages of a club's squad (or of
// every club of a country) on the left, the pages of the selected person on the
// right. It works on the world's records directly; the caller keeps everything done
// from opening to OK as one step and takes it all back on Cancel.
class CDlgPlayerlistClub : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDD = 103,
        IDC_LIST_TABS = 1030,
        IDC_PERSON_TABS = 1031,
        IDC_SHIRT_NUMBERS = 1032,
        IDC_DUPLICATES = 1033,
        IDC_SEARCH = 1034,
        IDC_PRINT = 1035,
        IDC_LIST = 1650,
    };
    enum Commands {
        ID_NEW_PLAYER_GENERATOR = 32912,
        ID_NEW_PLAYER_COPY = 32775,
        ID_GENERATE_TEAM = 32914,
        ID_DELETE_TEAM = 32917,
        ID_MARK_REAL = 32977,
        ID_UNMARK_REAL = 32950,
        ID_TRANSFER = 32777,
        ID_HIRE = 32778,
        ID_MOVE_TEAM = 32779,
        ID_DELETE = 32776,
        // "Nuovo allenatore" ... : this base plus the staff kind 1..18.
        ID_NEW_STAFF_BASE = 33000,
    };
    enum { PLAYER_PAGE_COUNT = 7, STAFF_PAGE_COUNT = 4 };

    // clubId 0: country mode, every club of the country.
    CDlgPlayerlistClub(const TSquadEditContext& ctx, int country, uint32_t clubId, QWidget* parent = nullptr);

    bool CountryMode() const { return m_uClub == 0; }
    uint32_t ClubId() const { return m_uClub; }
    // The list page shown (SquadPage) and its list.
    int ListPage() const;
    void ShowListPage(int page);
    QTreeWidget* List(int page) const { return m_lists[page]; }
    QString StatusText(int page) const;
    // Sorts a list page as its header button does (SquadSort).
    void SortList(int page, int sort);
    // Selects the person on the page that lists him; false when no page does.
    bool SelectPerson(uint32_t personId);
    uint32_t SelectedPerson() const;
    // The right-hand pages of a player and of a staff member.
    CMyTabCtrl* PlayerTabs() const { return m_playerTabs; }
    CMyTabCtrl* StaffTabs() const { return m_staffTabs; }
    CSquadPersonPage* PlayerPage(int i) const { return m_playerPages[static_cast<size_t>(i)]; }
    CSquadPersonPage* StaffPage(int i) const { return m_staffPages[static_cast<size_t>(i)]; }
    CSquadPersonPage* CompactPage() const { return m_compact; }
    // The context menu of a list page (166, 168 or 167/170), entries greyed as they apply.
    QMenu* ListMenu(int page, bool fullManagement = true);
    // What the squad check found at the last OK (string ids).
    const std::vector<int>& Problems() const { return m_problems; }

    bool OnCommand(int commandId) override;
    void OnOK() override;
    bool OnMayLeavePage(int tab, int controlId) override;
    void OnPageChanged(int tab, int controlId) override;

private:
    QWidget* BuildListPage(int page);
    void RebuildList(int page, uint32_t select = 0);
    void RebuildAll(uint32_t select);
    void OnSelectionChanged();
    void StoreShown();
    void ShowPerson(CPlayer* person);
    void RefreshSelectedLine();
    CClub* ContextClub() const;
    // "Nuovo giocatore (generatore)": the new player's id, 0 when none was kept.
    uint32_t NewGeneratedPlayer(CClub& club, int page);
    void ShowShirtNumbers();
    void ShowDuplicates();
    void SearchPlayer();
    bool CommandApplies(int commandId) const;

    TSquadEditContext m_ctx;
    TCompleteWorld& m_world;
    int m_iCountry = 0;
    uint32_t m_uClub = 0;
    std::vector<uint32_t> m_clubs;
    int m_aiSort[3] = {-1, -1, -1};
    CMyTabCtrl* m_listTabs = nullptr;
    QTreeWidget* m_lists[3] = {};
    QLabel* m_status[3] = {};
    QStackedWidget* m_right = nullptr;
    CMyTabCtrl* m_playerTabs = nullptr;
    CMyTabCtrl* m_staffTabs = nullptr;
    QWidget* m_playerSide = nullptr;
    CSquadPersonPage* m_compact = nullptr;
    std::vector<CSquadPersonPage*> m_playerPages;
    std::vector<CSquadPersonPage*> m_staffPages;
    CPlayer* m_pShown = nullptr;
    bool m_bRebuilding = false;
    std::vector<int> m_problems;
};
