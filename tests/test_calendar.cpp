/*
 * Exercises the competition calendar: the date, season and label texts for calendar positions,
 * toggling matchdays in league columns under the three edit modes, the order of a country's
 * calendar columns, and the season check that gathers problems into an error list. Helpers build
 * leagues in a CCompetitionRegistry, either with matchdays on given days or complete with a
 * standard fixture, eight teams and weekly matchdays in both seasons. Other helpers read a node's
 * matchdays or an error list's texts back for comparison. Each test makes its own registry, so
 * nothing carries over between tests.
 */
#include "competitions/Calendar.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/StandardFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every id in these tests is built for this country, except one cup made for the next country to
// show that CalendarColumns keeps to its own country.
constexpr int kCountry = 7;

CompetitionId Id(int type, int index) { return MakeCompetitionId(kCountry, type, index); }

// A league of four teams whose calendars hold the given days (both seasons).
CDBLeague* MakeLeague(CCompetitionRegistry& r, int index, int level, std::vector<int> days = {})
{
    auto* league = r.Create<CDBLeague>(Id(COMP_LEAGUE, index), Id(COMP_ROOT, 0));
    league->SetSize(4);
    league->SetLevel(level);
    // This name text is what the check writes as the league's line, such as "Lega 1".
    league->SetName(4, "Lega " + std::to_string(index));
    // Matchday numbers follow the order of days in the vector and restart for each season, so days
    // {10, 20} give matchday 1 on day 10 and matchday 2 on day 20 in both seasons.
    for (int season = 0; season < 2; ++season) {
        int n = 0;
        for (int day : days)
            league->Calendar(season).Set(day, ++n);
    }
    return league;
}

// Complete: fixture filled, teams in place, all 6 matchdays on the calendar.
CDBLeague* MakeCompleteLeague(CCompetitionRegistry& r, int index, int level, int firstDay)
{
    CDBLeague* league = MakeLeague(r, index, level);
    // The size goes from four to eight before the fixture is filled, so FillStandardFixture and
    // the matchday loop below work with eight teams, and AddTeam then adds exactly eight.
    league->SetSize(8);
    EXPECT_TRUE(FillStandardFixture(*league));
    // Team ids hold the country shifted up by 16 bits and index * 10 + t below it, so league 0
    // gets 1 to 8 and league 1 gets 11 to 18, with no clash.
    for (int t = 1; t <= 8; ++t)
        league->AddTeam(static_cast<uint32_t>(kCountry << 16 | (index * 10 + t)));
    for (int season = 0; season < 2; ++season) {
        // Matchday m + 1 falls on firstDay + 7 * m: with firstDay 10, matchday 1 is on day 10 and
        // matchday 2 on day 17, which the national-date test relies on.
        for (int m = 0; m < league->GetMatchdayCount(); ++m)
            league->Calendar(season).Set(firstDay + 7 * m, m + 1);
    }
    return league;
}

// Scans every day index below MATCHDAY_DAYS and keeps those with a nonzero matchday, so the result
// comes out in ascending day order.
std::vector<int> Days(const CDBCompetition& node, int season = 0)
{
    std::vector<int> out;
    for (int d = 0; d < MATCHDAY_DAYS; ++d) {
        if (node.GetMatchday(season, d))
            out.push_back(d);
    }
    return out;
}

std::vector<std::string> Lines(const TErrorList& list)
{
    std::vector<std::string> out;
    for (const auto& line : list.m_aLines)
        out.push_back(line.m_strText);
    return out;
}

}  // namespace

TEST(CalendarDays, SeasonsStartOnTheFirstSaturdayOfJuly)
{
    // 1 July 2006 was a Saturday; 1 July 2007 a Sunday.
    EXPECT_EQ(CalendarDateText(0, 0), "01/07/2006");
    EXPECT_EQ(CalendarDateText(0, 1), "02/07/2006");
    EXPECT_EQ(CalendarDateText(0, 184), "01/01/2007");
    EXPECT_EQ(CalendarDateText(1, 0), "07/07/2007");
    EXPECT_EQ(CalendarDateText(1, 734), "10/07/2009");
    EXPECT_EQ(SeasonText(0), "2006/2007");
    EXPECT_EQ(SeasonText(3), "2009/2010");
    EXPECT_EQ(SeasonOfPosition(3), 1);
    EXPECT_EQ(SeasonOfPosition(4), 0);

    // July is row 0 and each later month adds 30 rows, wrapping after December: January lands on
    // 180 and June on 150.
    const int rows[] = {180, 210, 240, 270, 300, 330, 0, 30, 60, 90, 120, 150};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(MonthFirstRow(month), rows[month - 1]) << month;
    // Months outside 1 to 12 have no row and give -1.
    EXPECT_EQ(MonthFirstRow(0), -1);
    EXPECT_EQ(MonthFirstRow(13), -1);
}

TEST(CalendarDays, DayKindTexts)
{
    struct Case {
        int kind;
        const char* text;
    };
    // Kind 0 and kinds outside the table, 36 and -1 here, give an empty text; neighbouring kinds
    // such as 1 and 3 share one label.
    const Case cases[] = {
        {0, ""},
        {1, "Qualificazione"},
        {3, "Qualificazione"},
        {4, "Turno preliminare"},
        {5, "1\xB0 turno"},
        {7, "3\xB0 turno"},
        {9, "4\xB0 turno"},
        {10, "Partite girone 1"},
        {28, "Partite girone 2"},
        {12, "Ottavi di finale"},
        {13, "Quarti di finale"},
        {14, "Semifinale"},
        {15, "Finale"},
        {35, "Indoor"},
        {17, "Gruppo A"},
        {24, "Gruppo H"},
        {29, "Nazionale"},
        {30, "Finale Supercoppa Europea"},
        {31, "Finale Coppa Campioni"},
        {32, "Finale Coppa Europea"},
        {33, "Finale Mondiale per Club"},
        {34, "Coppa IT"},
        {36, ""},
        {-1, ""},
    };
    for (const Case& tc : cases)
        EXPECT_EQ(DayKindText(tc.kind), tc.text) << tc.kind;
    // DayKindTextIds returns the string ids behind a kind's text; kind 31 has two of them, in this
    // order.
    EXPECT_EQ(DayKindTextIds(31), (std::vector<int>{651, 777}));
}

TEST(CalendarToggle, PlacesRemovesAndKeepsDistanceFromItsOwnDays)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 0);
    std::vector<CDBCompetition*> columns{league};

    // The return value counts the columns that changed; each of these days is refused, returning 0
    // and placing nothing.
    for (int day : {0, 1, 360, -3})
        EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, day, ECalendarEditMode::OneLeague), 0) << day;
    EXPECT_TRUE(Days(*league).empty());

    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 20, ECalendarEditMode::OneLeague), 1);
    // A day right next to an existing matchday of the same league, one before or one after, is
    // refused.
    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 21, ECalendarEditMode::OneLeague), 0) << "next to day 20";
    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 19, ECalendarEditMode::OneLeague), 0) << "next to day 20";
    // Matchdays are numbered in day order, so placing day 10 before day 20 makes it matchday 1 and
    // pushes day 20 to 2.
    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 10, ECalendarEditMode::OneLeague), 1);
    EXPECT_EQ(league->GetMatchday(0, 10), 1);
    EXPECT_EQ(league->GetMatchday(0, 20), 2);
    EXPECT_EQ(CalendarCellText(*league, 0, 20), "2");
    // Day 21, blocked by its neighbour, shows "-".
    EXPECT_EQ(CalendarCellText(*league, 0, 21), "-");

    // A second click takes the matchday away and renumbers the later ones.
    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 10, ECalendarEditMode::OneLeague), 1);
    EXPECT_EQ(Days(*league), (std::vector<int>{20}));
    EXPECT_EQ(league->GetMatchday(0, 20), 1);
    EXPECT_TRUE(Days(*league, 1).empty()) << "the other season is untouched";
}

TEST(CalendarToggle, StagesCountAsNeighbours)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 0);
    auto* playoff = r.Create<CDBCup>(Id(COMP_RELEGATION, 0), Id(COMP_ROOT, 0));
    playoff->SetLevel(0);
    playoff->Calendar(0).Set(40, 1);
    // As a following stage of the league, the playoff's day 40 blocks days 39 and 41 in the
    // league's own column.
    league->AddFollowing(playoff->GetId());
    std::vector<CDBCompetition*> columns{league};

    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 41, ECalendarEditMode::OneLeague), 0);
    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 39, ECalendarEditMode::OneLeague), 0);
    EXPECT_TRUE(Days(*league).empty());
    // The stage's own day shows in the league's column, and a click removes it there.
    EXPECT_EQ(CalendarCellText(*league, 0, 40), "1");
    // The click on the stage's day clears the playoff's calendar, not the league's, and still
    // counts as one changed column.
    EXPECT_EQ(ToggleCalendarCell(*league, columns, 0, 40, ECalendarEditMode::OneLeague), 1);
    EXPECT_TRUE(Days(*playoff).empty());
}

TEST(CalendarToggle, EditModesChooseTheLeagues)
{
    struct Case {
        ECalendarEditMode mode;
        bool top, second, third;
    };
    // OneLeague changes only the clicked league, SameLevel also every league with its level
    // (second and third are both level 1), and AllLeagues every league.
    const Case cases[] = {
        {ECalendarEditMode::OneLeague, false, true, false},
        {ECalendarEditMode::SameLevel, false, true, true},
        {ECalendarEditMode::AllLeagues, true, true, true},
    };
    for (const Case& tc : cases) {
        // A fresh registry per case keeps an earlier click on day 30 from blocking the next case.
        CCompetitionRegistry r;
        CDBLeague* top = MakeLeague(r, 0, 0);
        CDBLeague* second = MakeLeague(r, 1, 1);
        CDBLeague* third = MakeLeague(r, 2, 1);
        auto* cup = r.Create<CDBCup>(Id(COMP_FA_CUP, 0), Id(COMP_ROOT, 0));
        std::vector<CDBCompetition*> columns{top, second, third, cup};
        // The bools add up as ints to the count ToggleCalendarCell is expected to return.
        const int expected = tc.top + tc.second + tc.third;
        EXPECT_EQ(ToggleCalendarCell(*second, columns, 0, 30, tc.mode), expected);
        EXPECT_EQ(top->GetMatchday(0, 30) != 0, tc.top);
        EXPECT_EQ(second->GetMatchday(0, 30) != 0, tc.second);
        EXPECT_EQ(third->GetMatchday(0, 30) != 0, tc.third);
        EXPECT_EQ(cup->GetMatchday(0, 30), 0) << "cups never follow a league click";
    }
}

TEST(CalendarToggle, ColumnsOfACountry)
{
    CCompetitionRegistry r;
    MakeLeague(r, 1, 1);
    // The leagues are created in the opposite order to the one expected below, so the column order
    // comes from CalendarColumns, not from creation order.
    MakeLeague(r, 0, 0);
    r.Create<CDBCup>(Id(COMP_FA_CUP, 0), Id(COMP_ROOT, 0));
    r.Create<CDBCup>(Id(COMP_RELEGATION, 0), Id(COMP_ROOT, 0));
    r.Create<CDBCup>(MakeCompetitionId(kCountry + 1, COMP_FA_CUP, 0), 0);
    std::vector<CompetitionId> ids;
    for (CDBCompetition* c : CalendarColumns(r, kCountry))
        ids.push_back(c->GetId());
    // Leagues come first, then the COMP_RELEGATION cup and last the COMP_FA_CUP one; the other
    // country's cup is absent.
    EXPECT_EQ(ids, (std::vector<CompetitionId>{Id(COMP_LEAGUE, 0), Id(COMP_LEAGUE, 1), Id(COMP_RELEGATION, 0),
                                                Id(COMP_FA_CUP, 0)}));
}

TEST(CalendarCheck, CleanCalendarPassesAndSaysSoWhenAsked)
{
    CCompetitionRegistry r;
    CDBLeague* top = MakeCompleteLeague(r, 0, 0, 10);
    // DayKindArray is indexed by season and day; value-initialising it gives every day kind 0, the
    // kind with an empty label.
    DayKindArray kinds{};
    kinds[0][5] = DAY_KIND_NATIONAL;  // far from every matchday
    const CDBCompetition* columns[] = {top};
    // With the last argument false a clean calendar sets no info id; with true the check below
    // expects info 180.
    const TCalendarCheck quiet = CheckCalendar(columns, kinds, 0, false);
    EXPECT_FALSE(quiet.m_bProblems);
    EXPECT_TRUE(quiet.m_Errors.Empty());
    EXPECT_EQ(quiet.m_iInfoId, 0);
    EXPECT_TRUE(quiet.MayClose(false));
    EXPECT_EQ(CheckCalendar(columns, kinds, 0, true).m_iInfoId, 180);
}

TEST(CalendarCheck, NationalDatesTouchOnlyTopLeagues)
{
    for (int offset : {-1, 0, 1}) {
        CCompetitionRegistry r;
        CDBLeague* top = MakeCompleteLeague(r, 0, 0, 10);
        CDBLeague* lower = MakeCompleteLeague(r, 1, 1, 10);
        DayKindArray kinds{};
        // Days 16, 17 and 18 of season 1 touch or equal matchday 2 (day 17) in both leagues, yet
        // only the level 0 league is reported.
        kinds[1][17 + offset] = DAY_KIND_NATIONAL;  // next to matchday 2 in season 1
        const CDBCompetition* columns[] = {top, lower};
        const TCalendarCheck check = CheckCalendar(columns, kinds, 0, true);
        EXPECT_TRUE(check.m_bProblems);
        EXPECT_FALSE(check.MayClose(false));
        // MayClose(true) lets the dialog close despite the problem, MayClose(false) does not.
        EXPECT_TRUE(check.MayClose(true));
        EXPECT_EQ(check.m_iCounted, 1);
        EXPECT_EQ(check.m_Errors.m_iHeaderId, 0) << "one counted problem gets no header";
        // The list groups its lines as season text, league name, then the problem; here only
        // season 1 has lines.
        EXPECT_EQ(Lines(check.m_Errors),
                  (std::vector<std::string>{"2007/2008", "Lega 0", "L'incontro coincide con partite internazionali"}));
    }
}

TEST(CalendarCheck, SeasonRulesOrderAndCounting)
{
    CCompetitionRegistry r;
    CDBLeague* full = MakeCompleteLeague(r, 0, 0, 10);
    CDBLeague* broken = MakeCompleteLeague(r, 1, 1, 10);
    broken->SetFixture(0, 0, 0, 0);                  // fixture: season 0 only, not counted
    broken->Calendar(0).Set(10 + 7 * 13, 0);         // last matchday missing in season 0
    CDBLeague* shortOfTeams = MakeCompleteLeague(r, 2, 1, 10);
    shortOfTeams->RemoveTeam(shortOfTeams->GetTeam(0));  // season 0 only
    shortOfTeams->Calendar(1).Set(10 + 7 * 13, 0);   // season 1 incomplete
    DayKindArray kinds{};
    const CDBCompetition* columns[] = {full, broken, shortOfTeams};

    const TCalendarCheck check = CheckCalendar(columns, kinds, 0, true);
    EXPECT_TRUE(check.m_bProblems);
    // Three counted problems: league 1's missing last matchday in season 0, league 2's missing
    // team in season 0 and its missing matchday in season 1; league 1's fixture change is listed
    // but not counted.
    EXPECT_EQ(check.m_iCounted, 3);
    // With three counted problems the list carries header 641, unlike the single counted problem
    // in the previous test.
    EXPECT_EQ(check.m_Errors.m_iHeaderId, 641);
    // Passing true still gives no info id, because the check found problems.
    EXPECT_EQ(check.m_iInfoId, 0);
    // Within a season leagues keep column order, each league's lines follow its name, and an empty
    // line separates one season's block from the next.
    EXPECT_EQ(Lines(check.m_Errors), (std::vector<std::string>{
                                         "2006/2007",
                                         "Lega 1",
                                         "Calendario non completo!",
                                         "Incontri non completi!",
                                         "Lega 2",
                                         "Non ci sono abbastanza squadre in questo campionato!",
                                         "",
                                         "2007/2008",
                                         "Lega 2",
                                         "Incontri non completi!",
                                     }));
}

TEST(CalendarCheck, UncountedProblemStillStopsTheDialogWithoutEmptyLine)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeCompleteLeague(r, 0, 1, 10);
    league->SetFixture(2, 1, 0, 3);
    DayKindArray kinds{};
    const CDBCompetition* columns[] = {league};
    // The changed fixture entry of a level 1 league is a problem that is not counted, yet
    // m_bProblems is set; with only season 0 reported, no empty separator line follows.
    const TCalendarCheck check = CheckCalendar(columns, kinds, 0, false);
    EXPECT_TRUE(check.m_bProblems);
    EXPECT_EQ(check.m_iCounted, 0);
    EXPECT_EQ(Lines(check.m_Errors), (std::vector<std::string>{"2006/2007", "Lega 0", "Calendario non completo!"}));
}
