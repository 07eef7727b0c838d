#pragma once

#include "ui/competition/LeagueEditContext.h"
#include "ui/country/DlgLandParent.h"
#include "world/LeagueSystem.h"

#include <array>

class CListCtrlEx;
class QComboBox;
class QLabel;
class QPushButton;

// The league system page (template 107) of the country dialog: the script or the
// generic scheme with its relegation counts, the levels and leagues, and the
// editors of a league's data, a level's name, the composition, the fixture list
// and the calendar. The leagues are the world's; the country's league fields are
// the dialog's copy.
class CDlgLandLeaguesystem : public CDlgLandPage {
    Q_OBJECT
public:
    enum {
        IDC_SCRIPT = 1340,
        IDC_SCHEME = 1339,
        IDC_UPDATE = 1120,
        IDC_LEVELS = 1077,
        IDC_CLUB_COUNT = 1127,
        IDC_COMPOSITION = 1118,
        IDC_FIXTURES = 1897,
        IDC_CALENDAR = 1119,
    };

    CDlgLandLeaguesystem(CCountry& work, TCompleteWorld& world, const TLeagueEditContext& context,
                         QWidget* parent);
    void Load() override;

    // "Aggiorna": the chosen script or scheme with the chosen relegation counts.
    void Update();
    // What choosing row i of the level list opens: the league data of a league,
    // the name of a level.
    void OpenRow(int row);
    void OpenComposition();
    void OpenFixtures();
    void OpenCalendar();

    QComboBox* m_script;
    QComboBox* m_scheme;
    std::array<QComboBox*, LEAGUE_LEVELS> m_relegation{};
    QPushButton* m_update;
    CListCtrlEx* m_levels;
    QLabel* m_clubCount;
    QPushButton* m_composition;
    QPushButton* m_fixtures;
    QPushButton* m_calendar;

private:
    // The relegation choices the scheme allows per level, keeping the chosen ones.
    void FillRelegations(int scheme, const std::array<uint8_t, LEAGUE_LEVELS>& chosen);
    void FollowScript();
    CompetitionId ChosenLeague() const;

    TCompleteWorld& m_LiveWorld;
    TLeagueEditContext m_ctx;
};
