#pragma once

#include "competitions/DBLeague.h"
#include "ui/controls/DialogB.h"

#include <map>
#include <vector>

class CCompetitionRegistry;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class TCompleteWorld;

// "KORA Manager 07 - Calendario" (template 108): the fixture lists of a country's
// leagues, one league at a time.
//
// The dialog changes the leagues of the registry it is given as the user works and
// puts back, on Cancel, every fixture list it touched. After OK the changes stay in
// that registry and the caller makes them one step of the history:
// - inside the country dialog, give it the registry of the country's working copy
//   (CCountryCompetitionCopy) and apply the copy with the country dialog's OK, so
//   that Cancel there drops the changes too;
// - on its own, give it world.Competitions() and call CDocument::Commit once exec()
//   returned Accepted.
// The world is read for the club names only.
class CDlgFixturelist : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDC_LEAGUES = 1041,
        IDC_TEAMS = 1412,
        IDC_MATCHDAY = 1413,
        IDC_MATCHDAY_TEXT = 1416,
        IDC_PAIRS = 1411,
        IDC_CLEAR_MATCHDAY = 1414,
        IDC_CLEAR_ALL = 2010,
        IDC_GENERATE = 1524,
        IDC_RETURN_LEG = 1415,
        IDC_OK = 1678,
    };

    // league: the index (COMP_LEAGUE) of the league shown first; the first listed
    // league when the country has none of that index.
    CDlgFixturelist(CCompetitionRegistry& competitions, const TCompleteWorld& world, int country, int league = 0,
                    QWidget* parent = nullptr);

    void OnOK() override;
    void OnCancel() override;

    // What a user can do, as the controls do it.
    bool SelectLeague(int leagueIndex);
    void ShowMatchday(int row);
    bool AddTeam(int teamNumber);
    void ClickPair(int column, bool home);
    void ClearMatchday();
    void ClearAll();
    void Generate();
    void CopyReturnLeg();

    CDBLeague* League() const { return m_pLeague; }
    int Matchday() const { return m_iRow; }
    // Team numbers offered in the team list, in its order.
    const std::vector<int>& OfferedTeams() const { return m_aiOffered; }

    QListWidget* m_leagues = nullptr;
    QListWidget* m_teams = nullptr;
    QScrollBar* m_matchday = nullptr;
    QLabel* m_matchdayText = nullptr;
    QTreeWidget* m_pairs = nullptr;
    QPushButton* m_clearMatchday = nullptr;
    QPushButton* m_clearAll = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_returnLeg = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

private:
    std::string TeamName(int teamNumber) const;
    void Refresh();
    void Restore();

    CCompetitionRegistry& m_Competitions;
    const TCompleteWorld& m_World;
    int m_iCountry = 0;
    std::vector<CDBLeague*> m_aLeagues;
    CDBLeague* m_pLeague = nullptr;
    int m_iRow = 0;
    std::vector<int> m_aiOffered;
    // The fixture list of every league shown, as it was when first shown.
    std::map<CDBLeague*, CDBFixturelist> m_Kept;
};
