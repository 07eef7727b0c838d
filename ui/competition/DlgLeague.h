#pragma once

#include "competitions/CompetitionId.h"
#include "ui/competition/LeagueEditContext.h"
#include "ui/controls/DialogB.h"
#include "world/Country.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDBCompetition;
class CListCtrlEx;
class QCheckBox;
class QPushButton;

// "KORA Manager 07 - Composizione campionato" (template 141): which clubs start
// the first season in which league, in the order of last season's table. Clubs
// are dragged from the club list or a league's team list onto a place in a team
// list or onto a league. Works on the world's leagues; Cancel puts back what it
// changed.
class CDlgLeague : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDC_LEAGUES = 1783,
        IDC_TEAMS = 1344,
        IDC_CLUBS = 1345,
        IDC_CLEAR_LEAGUE = 1117,
        IDC_CLEAR_ALL = 5,
        IDC_HIDE_RESERVES = 1949,
        IDC_IMPORT_CLUBS = 2062,
    };

    CDlgLeague(const TLeagueEditContext& context, QWidget* parent = nullptr);
    ~CDlgLeague() override;

    // The league whose teams 1344 shows (0 without leagues).
    CompetitionId SelectedLeague() const;
    void SelectLeague(int row);
    // "Aggiorna club" with the file already chosen.
    void ImportClubs(const std::string& path);

    void OnOK() override;
    void OnCancel() override;
    void OnListClicked(int controlId, int item, int subItem) override;

    CListCtrlEx* m_leagues;
    CListCtrlEx* m_teams;
    CListCtrlEx* m_clubs;
    QPushButton* m_clearLeague;
    QPushButton* m_clearAll;
    QCheckBox* m_hideReserves;
    QPushButton* m_importClubs;

private:
    void Fill();
    void FillTeams();
    void Drop(CListCtrlEx* source, CListCtrlEx* target, int from, int to);
    void ChooseAndImport();
    QString TeamName(uint32_t team) const;

    TLeagueEditContext m_ctx;
    std::vector<CompetitionId> m_aLeagues;
    int m_iSelected = 0;
    // The leagues as the dialog found them, for Cancel.
    std::map<CompetitionId, std::unique_ptr<CDBCompetition>> m_before;
    // The country copy before the first club import, for Cancel.
    std::unique_ptr<CCountry> m_pCountryBefore;
};
