/*
 * Tests for a tree of competition nodes, built in a fresh CCompetitionRegistry per test: text
 * conversion of ids, flags and matchday lists, calendar editing, validation flags, team lists,
 * loan-rule fields, unlinking and ownership, copying, cup allocations and money, pool instruction
 * building and international day marks. Nodes refer to each other only by CompetitionId, resolved
 * through the registry. Several tests add unregistered ids or cycles to show that lookups skip
 * missing nodes and that walks over following stages end. The helpers L, MakeLeague and Days
 * shorten setup and turn a calendar into one comparable vector.
 */
#include "CompetitionFixtures.h"

#include "competitions/CompetitionText.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Country defaults to 5, so L(2) and MakeCompetitionId(5, COMP_LEAGUE, 2) are the same id.
constexpr CompetitionId L(int index, int country = 5) { return MakeCompetitionId(country, COMP_LEAGUE, index); }

// A league of the given size whose calendar holds the given days in order.
CDBLeague* MakeLeague(CCompetitionRegistry& r, int index, int size, std::initializer_list<int> days = {})
{
    auto* league = r.Create<CDBLeague>(L(index), MakeCompetitionId(5, COMP_ROOT, 0));
    league->SetSize(size);
    league->SetLevel(0);
    // Only the season-0 calendar is filled, and matchdays count from 1 in list order: {10, 20, 30}
    // puts matchday 1 on day 10, 2 on day 20 and 3 on day 30.
    int n = 0;
    for (int day : days)
        league->Calendar(0).Set(day, ++n);
    return league;
}

// Scans days 0 to MATCHDAY_DAYS - 1 in order, so the result is sorted by day. Matchday 0 means no
// match and is skipped. Day 15 holding matchday 2 becomes 1502, which reads back only while
// matchdays stay below 100.
std::vector<int> Days(const CDBCompetition& node, int season = 0)
{
    std::vector<int> out;
    for (int d = 0; d < MATCHDAY_DAYS; ++d) {
        if (node.GetMatchday(season, d))
            out.push_back(d * 100 + node.GetMatchday(season, d));  // day and matchday in one number
    }
    return out;
}

}  // namespace

// ---- texts -------------------------------------------------------------------------------

TEST(CompetitionTexts, IdTextBothWays)
{
    // IdToText prints country, type keyword and index. A second argument replaces the country,
    // turning 5 into 9.
    EXPECT_EQ(IdToText(MakeCompetitionId(5, COMP_LEAGUE, 2)), "{ 5, LEAGUE, 2 }");
    EXPECT_EQ(IdToText(MakeCompetitionId(5, COMP_LEAGUE, 2), 9), "{ 9, LEAGUE, 2 }");
    EXPECT_EQ(IdToText(INTERNATIONAL_ROOT_ID), "{ 250, ROOT, 0 }");
    // Id 0 prints country 0 even when 9 is passed, so the replacement is not applied to it.
    EXPECT_EQ(IdToText(0, 9), "{ 0, ROOT, 0 }");
    // A type with no keyword leaves the middle field empty.
    EXPECT_EQ(IdToText(MakeCompetitionId(5, COMP_SWITZERLAND, 3)), "{ 5, , 3 }");

    struct Case {
        const char* text;
        CompetitionId id;
    };
    // TextToId is called with default country 77. Unknown keywords and missing fields become 0,
    // and only the first brace group is read, so the second group in the "{ 7 },{ 8, ...}" case is
    // ignored.
    const Case cases[] = {
        {"{ 5, LEAGUE, 2 }", L(2)},
        {"{-1, LEAGUE, 2}", L(2, 77)},                    // negative country: the default
        {"{ 5, , 3 }", MakeCompetitionId(5, 0, 3)},       // no keyword reads as type 0
        {"{ 5, BOGUS, 3 }", MakeCompetitionId(5, 0, 3)},
        {"{ 5, REL2, 1 }", MakeCompetitionId(5, COMP_REL2, 1)},
        {"{ 5, RELEGATION, 1 }", MakeCompetitionId(5, COMP_RELEGATION, 1)},
        {"{ 5, EURO_SUPERCUP, 0 }", MakeCompetitionId(5, COMP_EURO_SUPERCUP, 0)},
        {"{ 7 }", MakeCompetitionId(7, 0, 0)},             // missing parts are 0
        {"{ 7 },{ 8, LEAGUE, 4 }", MakeCompetitionId(7, 0, 0)},
        {"0", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToId(c.text, 77), c.id) << c.text;
}

TEST(CompetitionTexts, FlagAndEnumerationTexts)
{
    // The low value prints as REL_RULE_n, then each set flag keyword follows, with commas and no
    // spaces: 2 | REL_RULE_TAKE_POINTS gives the two words shown.
    EXPECT_EQ(FormatEnumFlags(RelRuleKeywords(), 2 | REL_RULE_TAKE_POINTS), "REL_RULE_2,REL_RULE_TAKE_POINTS");
    EXPECT_EQ(FormatEnumFlags(RelRuleKeywords(), 0), "REL_RULE_0");
    // For pool sort modes a low value of 0 prints nothing, so the text starts with a comma.
    EXPECT_EQ(FormatEnumFlags(PoolSortKeywords(), POOL_RESERVE_TEAMS), ",POOL_RESERVE_TEAMS");
    EXPECT_EQ(FormatBitSet(BegFlagKeywords(), 1 | 4), "BEG_1ST_LEG, BEG_WITH_REPLAY");
    EXPECT_EQ(FormatBitSet(BegFlagKeywords(), 0), "0");
    EXPECT_EQ(FormatBitSet(BegFlagKeywords(), BEG_NO_PREMIERLEAGUE_TEAMS | BEG_NO_SHUFFLE),
              "BEG_NO_SHUFFLE, BEG_NO_PREMIERLEAGUE_TEAMS");

    // Extra spaces are skipped and the unknown word JUNK adds nothing: BEG_2ND_LEG and
    // BEG_WITH_EXTRA_TIME give 2 | 8.
    EXPECT_EQ(ParseFlags(BegFlagKeywords(), "BEG_2ND_LEG,  BEG_WITH_EXTRA_TIME, JUNK"), 2u | 8u);
    EXPECT_EQ(ParseFlags(RelRuleKeywords(), "REL_RULE_3,REL_RULE_INDOOR"), 3u | REL_RULE_INDOOR);
    // The leading space is skipped, and ROUND_QUALI2 is matched as the whole word rather than as
    // its prefix ROUND_QUALI.
    EXPECT_EQ(ParseKeyword(RoundCodeKeywords(), " ROUND_QUALI2"), 2u);
    EXPECT_EQ(ParseKeyword(RoundCodeKeywords(), "ROUND_QUALI"), 1u);
    EXPECT_EQ(ParseKeyword(RoundCodeKeywords(), "ROUND_NONE"), 0u);

    // Every value survives its own text, also values without a keyword.
    for (uint32_t v : {0u, 1u, 5u, 7u, 37u, 133u, 255u})
        EXPECT_EQ(ParseFlags(RelRuleKeywords(), FormatEnumFlags(RelRuleKeywords(), v)), v) << v;
    // Values with bits no keyword names, up to 0xFFFFFFFF, must come back unchanged, so the
    // formatter writes leftover bits in a form ParseFlags reads.
    for (uint32_t v : {0u, 1u, 6u, 0x80u, 0x3C000F00u, 0xFFFFFFFFu})
        EXPECT_EQ(ParseFlags(BegFlagKeywords(), FormatBitSet(BegFlagKeywords(), v)), v) << v;
}

TEST(CompetitionTexts, MatchdayListLines)
{
    MatchdayCalendar cal;
    // The last argument caps the number of matchdays assigned, here 34.
    ParseMatchdayList("30,10", cal, MATCHDAY_LAST_LIST_DAY, 34);
    EXPECT_EQ(cal.Get(30), 1);  // list order, not day order
    EXPECT_EQ(cal.Get(10), 2);

    cal.Clear();
    // Entries 0, 365, -4 and abc are rejected and use up no matchday number, so day 12 still gets
    // 1. The cap of 3 stops the list after day 14.
    ParseMatchdayList("0,365,-4,12,abc,13,14,15", cal, MATCHDAY_LAST_LIST_DAY, 3);
    EXPECT_EQ(cal.Get(12), 1);
    EXPECT_EQ(cal.Get(13), 2);
    EXPECT_EQ(cal.Get(14), 3);
    EXPECT_EQ(cal.Get(15), 0);  // over the count
    EXPECT_EQ(cal.Get(365), 0);

    // One entry is written per matchday from 1 to the count, with 0 where no day holds it:
    // matchdays 4 and 5 are absent, giving "12,13,14,0,0".
    EXPECT_EQ(FormatMatchdayList(cal, MATCHDAY_LAST_LIST_DAY, 5), "12,13,14,0,0");
    cal.Clear();
    EXPECT_EQ(FormatMatchdayList(cal, MATCHDAY_LAST_LIST_DAY, 0), "");
    // Day 400 is found only when the day limit passed in reaches it: under MATCHDAY_LAST_LIST_DAY
    // matchday 1 prints as 0, under MATCHDAY_LAST_DAY as 400.
    cal.Set(400, 1);
    EXPECT_EQ(FormatMatchdayList(cal, MATCHDAY_LAST_LIST_DAY, 1), "0");
    EXPECT_EQ(FormatMatchdayList(cal, MATCHDAY_LAST_DAY, 1), "400");
}

// ---- calendar operations -----------------------------------------------------------------

TEST(CompetitionCalendar, LeagueShapeFollowsSizeAndRounds)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 17);
    EXPECT_EQ(league->GetMatchdayCount(), 34);
    EXPECT_EQ(league->Fixture().Rows(), 34);
    EXPECT_EQ(league->Fixture().Columns(), 8);
    league->SetFixture(0, 0, 1, 2);
    // Setting the same size does not rebuild the fixture, so the pairing set at row 0 survives.
    league->SetSize(17);  // unchanged: keeps the list
    uint8_t home = 0, away = 0;
    league->GetFixture(0, 0, home, away);
    EXPECT_EQ(home, 1);
    league->SetRounds(3);
    // ResetFixture rebuilds for three rounds, 3 × 17 = 51 rows, and clears the pairings, so home
    // reads 0.
    league->ResetFixture();
    EXPECT_EQ(league->Fixture().Rows(), 51);
    league->GetFixture(0, 0, home, away);
    EXPECT_EQ(home, 0);
    // Row 51 is one past the last row; the setter ignores it and GetFixture returns false.
    league->SetFixture(51, 0, 9, 9);  // outside: nothing happens
    EXPECT_FALSE(league->GetFixture(51, 0, home, away));
}

TEST(CompetitionCalendar, SetMatchdayInsertsAndRenumbers)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 4, {10, 20, 30});  // 6 matchdays
    // Inserting day 15 gives it matchday 2 and moves the later days up by one: 20 becomes 3 and 30
    // becomes 4.
    league->SetMatchday(0, 15);
    EXPECT_EQ(Days(*league), (std::vector<int>{1001, 1502, 2003, 3004}));
    league->SetMatchday(0, 5);
    EXPECT_EQ(Days(*league), (std::vector<int>{501, 1002, 1503, 2004, 3005}));
    league->SetMatchday(0, 40);
    // Six matchdays are already used (days 5, 10, 15, 20, 30 and 40). Day 1 takes matchday 1, and
    // day 40 would be the seventh, so it drops out.
    league->SetMatchday(0, 1);  // full: the last one is pushed out
    EXPECT_EQ(Days(*league), (std::vector<int>{101, 502, 1003, 1504, 2005, 3006}));
}

TEST(CompetitionCalendar, SetMatchdayRenumbersOnlyUpToDay359)
{
    struct Case {
        int day;
        int day359After;
    };
    // Before the insert, day 359 holds matchday 2. Inserting day 358 pushes it to 3. Setting day
    // 359 itself keeps 2, and day 360 stays 3 either way.
    for (const Case c : {Case{358, 3}, Case{359, 2}}) {
        CCompetitionRegistry r;
        CDBLeague* league = MakeLeague(r, 0, 4, {100, 359, 360});
        league->SetMatchday(0, c.day);
        EXPECT_EQ(league->GetMatchday(0, 359), c.day359After) << c.day;
        EXPECT_EQ(league->GetMatchday(0, 360), 3) << c.day;  // never renumbered
    }
}

TEST(CompetitionCalendar, FullNodeHandsMatchdayToSameLevelStages)
{
    CCompetitionRegistry r;
    auto* round = r.Create<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 0), 0);  // 1 matchday
    round->SetLevel(0);
    round->Calendar(0).Set(50, 1);
    auto* same = r.Create<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 1), 0);
    same->SetLevel(0);
    auto* other = r.Create<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 2), 0);
    other->SetLevel(1);
    // The level is never set on this round; the test relies on the default of 255 matching any
    // level.
    auto* any = r.Create<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 3), 0);  // level 255 matches any
    round->AddFollowing(other->GetId());
    round->AddFollowing(same->GetId());
    round->AddFollowing(any->GetId());
    // A cycle back to the first round must not loop.
    any->AddFollowing(round->GetId());

    // The round's one matchday is already on day 50, so day 60 goes to its following stages whose
    // level is 0 or 255. The level-1 stage gets nothing, and the cycle through any back to round
    // ends the walk.
    round->SetMatchday(0, 60);
    EXPECT_EQ(round->GetMatchday(0, 60), 0);
    EXPECT_EQ(same->GetMatchday(0, 60), 1);
    EXPECT_EQ(other->GetMatchday(0, 60), 0);
    EXPECT_EQ(any->GetMatchday(0, 60), 1);

    // GetMatchdayAnyStage and IsMatchDay also look through following stages, so round reports day
    // 60 even though its own calendar lacks it.
    EXPECT_EQ(round->GetMatchdayAnyStage(0, 60), 1);
    EXPECT_TRUE(round->IsMatchDay(0, 60));
    EXPECT_FALSE(round->IsMatchDay(0, 61));
    EXPECT_FALSE(other->IsMatchDay(0, 60));
}

TEST(CompetitionCalendar, RemoveMatchday)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 4, {10, 20, 30, 400});
    // Removing the last matchday leaves the numbers before it as they were. Removing day 10 then
    // moves days 20 and 30 down to matchdays 1 and 2.
    league->RemoveMatchday(0, 400);  // the last: earlier days stay
    EXPECT_EQ(Days(*league), (std::vector<int>{1001, 2002, 3003}));
    league->RemoveMatchday(0, 10);
    EXPECT_EQ(Days(*league), (std::vector<int>{2001, 3002}));

    auto* next = r.Create<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 0), 0);
    next->SetLevel(0);
    next->Calendar(0).Set(70, 1);
    league->AddFollowing(next->GetId());
    next->AddFollowing(league->GetId());  // cycle
    // The league does not play day 70, so the removal is passed to its following stage next. The
    // cycle back to the league does not repeat it.
    league->RemoveMatchday(0, 70);
    EXPECT_EQ(next->GetMatchday(0, 70), 0);
    league->RemoveMatchday(0, 71);  // nobody plays: nothing happens
    EXPECT_EQ(Days(*league), (std::vector<int>{2001, 3002}));
}

TEST(CompetitionCalendar, LookUps)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 4, {10, 20, 30});
    // Returns the matchday of the last day strictly before the given day, or -1: day 10 itself has
    // none before it, day 11 gives 1, day 734 gives 3, and season 2 is empty.
    EXPECT_EQ(league->GetPreviousMatchday(0, 10), -1);
    EXPECT_EQ(league->GetPreviousMatchday(0, 11), 1);
    EXPECT_EQ(league->GetPreviousMatchday(0, 734), 3);
    EXPECT_EQ(league->GetPreviousMatchday(2, 734), -1);
    // FindMatchdayDay takes a zero-based index, so 0 gives day 10, 2 gives day 30, and 3, past the
    // last, gives 0.
    EXPECT_EQ(league->FindMatchdayDay(0, 0), 10);
    EXPECT_EQ(league->FindMatchdayDay(0, 2), 30);
    EXPECT_EQ(league->FindMatchdayDay(0, 3), 0);
    EXPECT_EQ(league->GetMatchdayAnyStage(0, 20), 2);
    EXPECT_EQ(league->GetMatchdayAnyStage(0, 21), 0);
}

// ---- validation --------------------------------------------------------------------------

TEST(CompetitionValidate, LeagueFlags)
{
    const auto complete = [](CCompetitionRegistry& r) {
        // A league that passes validation: two teams, both legs paired in the single column, and a
        // day for each matchday.
        CDBLeague* league = MakeLeague(r, 0, 2, {10, 20});  // 2 teams, 2 matchdays, 1 column
        league->SetFixture(0, 0, 1, 2);
        league->SetFixture(1, 0, 2, 1);
        league->AddTeam(0x50001);
        league->AddTeam(0x50002);
        return league;
    };
    {
        CCompetitionRegistry r;
        EXPECT_EQ(complete(r)->Validate(0, 0), 0u);
    }
    {
        CCompetitionRegistry r;
        CDBLeague* league = complete(r);
        // An away side of 0 leaves the fixture incomplete, and removing day 20 leaves matchday 2
        // without a day. Both flags are reported for first argument 0 and 1.
        league->SetFixture(1, 0, 2, 0);
        league->RemoveMatchday(0, 20);
        EXPECT_EQ(league->Validate(0, 0), FixtureIncomplete | CalendarIncomplete);
        EXPECT_EQ(league->Validate(1, 0), FixtureIncomplete | CalendarIncomplete);
    }
    {
        CCompetitionRegistry r;
        CDBLeague* league = complete(r);
        league->RemoveTeam(0x50002);
        EXPECT_EQ(league->Validate(0, 0), TeamsMissing);
        // A feeder that exists supplies the teams.
        auto* pool = r.Create<CDBPool>(MakeCompetitionId(5, COMP_POOL, 0), 0);
        // A feeder id with no registered node supplies no teams; only the registered pool clears
        // TeamsMissing.
        league->AddFeeder(MakeCompetitionId(5, COMP_POOL, 9));
        EXPECT_EQ(league->Validate(0, 0), TeamsMissing);
        league->AddFeeder(pool->GetId());
        EXPECT_EQ(league->Validate(0, 0), 0u);
    }
    {
        CCompetitionRegistry r;
        CDBLeague* league = complete(r);
        league->RemoveTeam(0x50002);
        // Bit 0x1000000 marks a reserve team (GetReserveTeamCount counts it in AddInsertRemove).
        // At level 1 it is barred under second argument 2 but not under 1.
        league->AddTeam(0x1050002);
        league->SetLevel(1);
        EXPECT_EQ(league->Validate(0, 2), ReserveTeamsBarred);
        EXPECT_EQ(league->Validate(0, 1), 0u);
    }
}

TEST(CompetitionValidate, FollowingStageFlagsAreAdded)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 2, {10, 20});
    league->SetFixture(0, 0, 1, 2);
    league->SetFixture(1, 0, 2, 1);
    league->AddTeam(0x50001);
    league->AddTeam(0x50002);
    // Without a cup allocation the cup has no matchday layout, so its CalendarIncomplete is added
    // to the league's result.
    auto* cup = r.Create<CDBCup>(MakeCompetitionId(5, COMP_RELEGATION, 0), 0);  // no allocation
    league->AddFollowing(cup->GetId());
    EXPECT_EQ(league->Validate(0, 0), CalendarIncomplete);
    cup->AddFollowing(league->GetId());  // a cycle ends
    EXPECT_EQ(cup->Validate(0, 0), CalendarIncomplete);

    // Not asked when the league itself lacks teams.
    league->RemoveTeam(0x50001);
    // A league lacking teams reports TeamsMissing alone, without the cup's flag.
    EXPECT_EQ(league->Validate(0, 0), TeamsMissing);

    LoadTestAllocations(r);
    // Allocation 2 has two matchdays, and days 100 and 107 fill both, clearing the cup's calendar
    // flag.
    cup->SetCupAllocation(2);  // one round of two legs
    cup->Calendar(0).Set(100, 1);
    cup->Calendar(0).Set(107, 2);
    EXPECT_EQ(cup->Validate(0, 0) & CalendarIncomplete, 0u);
    auto* round = r.Create<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 1), 0);
    // BEG_WITH_REPLAY makes the round need two matchdays, so a single day leaves it incomplete.
    // BEG_WITH_1_LEG makes the one day enough.
    round->SetFlags1(BEG_WITH_REPLAY);
    round->Calendar(0).Set(5, 1);
    EXPECT_EQ(round->GetMatchdayCount(), 2);
    EXPECT_EQ(round->Validate(0, 0), CalendarIncomplete);
    round->SetFlags1(BEG_WITH_1_LEG);
    EXPECT_EQ(round->Validate(0, 0), 0u);
}

// ---- teams -------------------------------------------------------------------------------

TEST(CompetitionTeams, AddInsertRemove)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 4);
    // AddTeam returns 1 when it adds. It returns 0 for club number 0, for a team already present
    // and once the size is reached.
    EXPECT_EQ(league->AddTeam(0x50000), 0);  // club number 0
    EXPECT_EQ(league->AddTeam(0x50001), 1);
    EXPECT_EQ(league->AddTeam(0x50001), 1);  // present: nothing happens
    // InsertTeam puts index 0 at the front, while 99 and -1 both append at the end, giving the
    // order checked below.
    EXPECT_EQ(league->InsertTeam(0, 0x50002), 1);
    EXPECT_EQ(league->InsertTeam(99, 0x50003), 1);
    EXPECT_EQ(league->InsertTeam(-1, 0x1050001), 1);
    EXPECT_EQ(league->GetTeamCount(), 4);
    EXPECT_EQ(league->AddTeam(0x50009), 0);  // size reached
    EXPECT_EQ((std::array{league->GetTeam(0), league->GetTeam(1), league->GetTeam(2), league->GetTeam(3)}),
              (std::array<uint32_t, 4>{0x50002, 0x50001, 0x50003, 0x1050001}));
    EXPECT_EQ(league->FindTeam(0x50003), 2);
    EXPECT_EQ(league->GetReserveTeamCount(), 1);
    // Removing shifts later teams up one place, so 0x50003 moves from index 2 to 1. A second
    // removal of the same team returns false.
    EXPECT_TRUE(league->RemoveTeam(0x50001));
    EXPECT_FALSE(league->RemoveTeam(0x50001));
    EXPECT_EQ(league->GetTeam(1), 0x50003u);
    EXPECT_EQ(league->FindTeam(0x50001), -1);

    CDBLeague* big = MakeLeague(r, 1, 100);
    for (uint32_t n = 1; n <= 100; ++n)
        ASSERT_EQ(big->AddTeam(0x50000 + n), 1);
    // At the full size of 100, both adding and inserting a 101st team are refused.
    EXPECT_EQ(big->AddTeam(0x50200), 0);
    EXPECT_EQ(big->InsertTeam(0, 0x50201), 0);
}

TEST(CompetitionTeams, LoanRuleFieldsAreSetOneByOne)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 0, 4);
    // A-rules are 4-bit fields starting at 15, with field n in bits 4n to 4n + 3. Setting field 2
    // to 3 turns 0xFFFFFFFF into 0xFFFFF3FF.
    EXPECT_EQ(league->GetLoanRuleA(7), 15);
    league->SetLoanRuleA(2, 3);
    EXPECT_EQ(league->GetLoanRulesA(), 0xFFFFF3FFu);
    league->SetLoanRuleB(CDBLeagueBase::LOAN_B_MIN_UNDER_21, 31);
    league->SetLoanRuleB(CDBLeagueBase::LOAN_B_OTHER_LEAGUES, 2);
    // Setting two B-fields changes only those fields, and MIN_UNDER_21 reads back the 31 stored
    // from bit 21 on.
    EXPECT_EQ(league->GetLoanRulesB(), 0xFF2Fu | (31u << 21));
    EXPECT_EQ(league->GetLoanRuleB(CDBLeagueBase::LOAN_B_MIN_UNDER_21), 31);
    league->SetFlag(1, false);
    EXPECT_EQ(league->GetFlags(), 1);
}

// ---- unlinking and ownership -------------------------------------------------------------

TEST(CompetitionRegistry, UnlinkKeepsListsReciprocal)
{
    CCompetitionRegistry r;
    CDBLeague* a = MakeLeague(r, 0, 4);
    CDBLeague* b = MakeLeague(r, 1, 4);
    CDBLeague* c = MakeLeague(r, 2, 4);
    auto* rel = r.Create<CDBCup>(MakeCompetitionId(5, COMP_RELEGATION, 0), 0);
    auto* pool = r.Create<CDBPool>(MakeCompetitionId(5, COMP_POOL, 0), 0);
    a->SetNext(b->GetId());
    b->SetPrevious(a->GetId());
    b->SetNext(c->GetId());
    c->SetPrevious(b->GetId());
    // b feeds the relegation round and the pool; an unregistered id stands between.
    b->AddFollowing(rel->GetId());
    b->AddFollowing(MakeCompetitionId(5, COMP_POOL, 7));
    b->AddFollowing(pool->GetId());
    rel->AddFeeder(a->GetId());
    rel->AddFeeder(b->GetId());
    pool->AddFeeder(b->GetId());
    b->AddFeeder(MakeCompetitionId(5, COMP_POOL, 8));
    b->AddFeeder(a->GetId());
    a->AddFollowing(b->GetId());
    a->AddFollowing(rel->GetId());

    const CompetitionId bId = b->GetId();
    // Unlinking b joins a straight to c and drops b from every feeder and following list. The
    // unregistered ids in b's own lists are passed over.
    ASSERT_TRUE(r.UnlinkAndDelete(bId));
    EXPECT_EQ(r.Find(bId), nullptr);
    EXPECT_EQ(a->GetNext(), c->GetId());
    EXPECT_EQ(c->GetPrevious(), a->GetId());
    ASSERT_EQ(rel->Feeders().size(), 1u);
    EXPECT_EQ(rel->Feeders()[0], a->GetId());
    EXPECT_TRUE(pool->Feeders().empty());
    ASSERT_EQ(a->Following().size(), 1u);
    EXPECT_EQ(a->Following()[0], rel->GetId());
    // Once b is gone, a second unlink of its id returns false.
    EXPECT_FALSE(r.UnlinkAndDelete(bId));

    // The nodes that referred to b still work.
    EXPECT_FALSE(a->IsMatchDay(0, 5));
    a->SetMatchday(0, 5);
    EXPECT_EQ(a->Validate(0, 0) & ReserveTeamsBarred, 0u);
}

TEST(CompetitionRegistry, UnlinkHandsOverOwnershipAndReRegisterWorks)
{
    CCompetitionRegistry r;
    CDBLeague* a = MakeLeague(r, 0, 4);
    // Unlink returns ownership and clears the node's registry. Its instruction list is then empty
    // and SetInstructions fails, because instructions are kept in the registry's pool (see
    // r.Instructions() in BuildersCommitAndDraw).
    std::unique_ptr<CDBCompetition> owned = r.Unlink(a->GetId());
    ASSERT_EQ(owned.get(), a);
    EXPECT_EQ(owned->Registry(), nullptr);
    EXPECT_TRUE(owned->Instructions().empty());
    EXPECT_FALSE(owned->SetInstructions({}));
    // Register takes ownership back and returns the same raw pointer with the registry restored.
    EXPECT_EQ(r.Register(std::move(owned)), a);
    EXPECT_EQ(a->Registry(), &r);
    EXPECT_TRUE(a->SetInstructions({}));
}

TEST(CompetitionRegistry, RegisteringUnderATakenIdReplacesAndDestroysTheOld)
{
    CCompetitionRegistry r;
    MakeLeague(r, 0, 4);
    // Creating under the id of the existing league replaces it, so the registry still holds one
    // node.
    auto* cup = r.Create<CDBCup>(L(0), 0);
    EXPECT_EQ(r.Size(), 1u);
    EXPECT_EQ(r.Find(L(0)), cup);
    r.Clear();
    EXPECT_EQ(r.Size(), 0u);
}

// ---- copying -----------------------------------------------------------------------------

TEST(CompetitionCopy, CopySettingsAndCopyFrom)
{
    CCompetitionRegistry r;
    CDBLeague* src = MakeLeague(r, 0, 6, {3, 4, 5});
    src->SetName(1, "Source");
    src->SetRounds(3);
    src->ResetFixture();
    src->SetFixture(14, 2, 5, 6);
    src->SetRelegationRule(2);
    src->SetMoneyValue(2, 777);
    src->SetLoanRulesB(0x1234);
    src->AddFeeder(MakeCompetitionId(5, COMP_POOL, 0));
    src->AddTeam(0x50001);
    src->AddTeam(0x50002);
    src->SetFirstInstruction(42);

    CDBLeague* dst = MakeLeague(r, 1, 4, {100});
    dst->AddTeam(0x50009);
    // CopySettings takes names, size, the fixture shape, money, loan rules, feeders and the first
    // instruction. Six teams over 3 rounds give 3 × 5 = 15 rows. Teams and calendar stay as dst
    // had them.
    dst->CopySettings(*src);
    EXPECT_STREQ(dst->GetName(1), "Source");
    EXPECT_EQ(dst->GetSize(), 6);
    EXPECT_EQ(dst->Fixture().Rows(), 15);
    EXPECT_EQ(dst->GetMoneyValue(2), 777);
    EXPECT_EQ(dst->GetLoanRulesB(), 0x1234u);
    EXPECT_EQ(dst->Feeders().size(), 1u);
    EXPECT_EQ(dst->GetFirstInstruction(), 42);
    EXPECT_EQ(dst->GetTeamCount(), 1);  // teams and calendar are not settings
    EXPECT_EQ(dst->GetMatchday(0, 100), 1);

    // CopyFrom also replaces teams, calendar and pairings: 0x50009 and day 100 vanish, and src's
    // day 5 (matchday 3) and row-14 pairing appear.
    dst->CopyFrom(*src);
    EXPECT_EQ(dst->GetTeamCount(), 2);
    EXPECT_EQ(dst->FindTeam(0x50009), -1);
    EXPECT_EQ(dst->GetMatchday(0, 100), 0);
    EXPECT_EQ(dst->GetMatchday(0, 5), 3);
    uint8_t home = 0, away = 0;
    dst->GetFixture(14, 2, home, away);
    EXPECT_EQ(home, 5);
    EXPECT_EQ(away, 6);
}

// ---- cups, money and names ---------------------------------------------------------------

TEST(CompetitionCup, MatchdayNamesAndCounts)
{
    CCompetitionRegistry r;
    LoadTestAllocations(r);
    auto* cup = r.Create<CDBCup>(MakeCompetitionId(5, COMP_FA_CUP, 0), 0);
    // With no allocation the cup has no matchdays, and names fall back to the matchday number as
    // text.
    EXPECT_EQ(cup->GetMatchdayCount(), 0);
    EXPECT_EQ(cup->GetMatchdayName(1), "1");
    cup->SetCupAllocation(1);
    // Allocation 1 from LoadTestAllocations has four matchdays with table names. Matchday 5 is
    // past them, so it falls back to "5".
    EXPECT_EQ(cup->GetMatchdayCount(), 4);
    EXPECT_EQ(cup->GetMatchdayName(1), "1\xB0 turno");
    EXPECT_EQ(cup->GetMatchdayName(2), "1\xB0 turno");
    EXPECT_EQ(cup->GetMatchdayName(3), "Semifinale");
    EXPECT_EQ(cup->GetMatchdayName(4), "Finale");
    EXPECT_EQ(cup->GetMatchdayName(5), "5");
    cup->SetCupAllocation(3);
    EXPECT_EQ(cup->GetMatchdayCount(), 1);
    // An allocation index outside the loaded table leaves Allocation() null and zero matchdays.
    cup->SetCupAllocation(9);  // outside the table
    EXPECT_EQ(cup->GetMatchdayCount(), 0);
    EXPECT_EQ(cup->Allocation(), nullptr);

    auto* league = MakeLeague(r, 0, 4);
    EXPECT_EQ(league->GetMatchdayName(7), "7");
    EXPECT_STREQ(league->GetName(3), "Competizione");
}

TEST(CompetitionCup, MoneyTables)
{
    CCompetitionRegistry r;
    auto* cup = r.Create<CDBCup>(MakeCompetitionId(5, COMP_FA_CUP, 0), 0);
    std::array<int32_t, 32> values{};
    for (int i = 0; i < 32; ++i)
        values[static_cast<size_t>(i)] = i + 1;
    cup->SetMoney(values);
    EXPECT_EQ(cup->MoneyCount(), 32);
    // The 32 cup values read as rounds of 8: round 3, slot 7 is index 3 × 8 + 7 = 31, holding
    // value 32. Round 4 is past the table and reads 0.
    EXPECT_EQ(cup->GetRoundMoney(3, 7), 32);
    EXPECT_EQ(cup->GetRoundMoney(4, 0), 0);
    cup->SetRoundMoney(1, 8, 5);  // outside: ignored
    std::array<int32_t, 32> back{};
    cup->GetMoney(back);
    EXPECT_EQ(back, values);

    CDBLeague* league = MakeLeague(r, 0, 4);
    // Only two values are given, so index 1 reads 2 and index 2 stays 0. Index 4 is outside the
    // league's money slots, so setting it is ignored.
    league->SetMoney(std::span<const int32_t>(values.data(), 2));  // a short record
    EXPECT_EQ(league->GetMoneyValue(1), 2);
    EXPECT_EQ(league->GetMoneyValue(2), 0);
    league->SetMoneyValue(4, 9);
    EXPECT_EQ(league->GetMoneyValue(4), 0);
}

// ---- pools -------------------------------------------------------------------------------

TEST(CompetitionPool, BuildersCommitAndDraw)
{
    CCompetitionRegistry r;
    CDBLeague* league = MakeLeague(r, 2, 18);
    auto* pool = r.Create<CDBPool>(MakeCompetitionId(5, COMP_POOL, 1), 0);
    // Bytes 2 and 3 of each pending instruction are start place and team count. For 18 teams,
    // AddMiddle(2, 3) skips 2 at the top and 3 at the bottom: start 3, count 18 - 5 = 13.
    pool->AddMiddle(2, 3, *league);
    pool->AddTop(2, *league);
    pool->AddBottom(3, *league);
    pool->AddChampion(4);
    pool->AddSpare();
    // Start 11, and the count 18 - 20 would be negative, so it becomes 0.
    pool->AddMiddle(10, 10, *league);  // more than the league holds
    ASSERT_EQ(pool->Pending().size(), 6u);
    const auto xy = [&](size_t i) { return std::pair<int, int>(pool->Pending()[i].Byte(2), pool->Pending()[i].Byte(3)); };
    EXPECT_EQ(xy(0), (std::pair<int, int>(3, 13)));
    EXPECT_EQ(xy(1), (std::pair<int, int>(1, 2)));
    // AddBottom(3) starts at 18 - 3 + 1 = 16 and takes 3.
    EXPECT_EQ(xy(2), (std::pair<int, int>(16, 3)));
    EXPECT_EQ(xy(3), (std::pair<int, int>(1, 1)));
    EXPECT_EQ(pool->Pending()[3].m_u32Ref, L(4));
    EXPECT_EQ(pool->Pending()[4].m_iOpcode, OP_GET_TAB_SPARE);
    EXPECT_EQ(xy(5), (std::pair<int, int>(11, 0)));

    // These three instructions take the pool's low indices, so the committed list starts at 4 and
    // holds the six pending entries plus OP_END_OF_ENTRY.
    r.Instructions().Append(std::vector<CompInstruction>(3, CompInstruction{OP_GET_HOST, 0, 0}));
    ASSERT_TRUE(CommitPool(*pool));
    EXPECT_TRUE(pool->Pending().empty());
    EXPECT_EQ(pool->GetFirstInstruction(), 4);
    ASSERT_EQ(pool->Instructions().size(), 7u);
    EXPECT_EQ(pool->Instructions()[6].m_iOpcode, OP_END_OF_ENTRY);

    // The league's list references the pool and carries 16 and the league size 18 in bytes 2 and
    // 3. The spare entry that follows repeats the same parameters.
    ASSERT_TRUE(DrawFromPool(*league, *pool, 16));
    const auto list = league->Instructions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_iOpcode, OP_GET_POOL);
    EXPECT_EQ(list[0].m_u32Ref, pool->GetId());
    EXPECT_EQ(list[0].Byte(2), 16);
    EXPECT_EQ(list[0].Byte(3), 18);
    EXPECT_EQ(list[1].m_iOpcode, OP_GET_TAB_SPARE);
    EXPECT_EQ(list[1].m_u32Params, list[0].m_u32Params);

    // The pool accepts three checks and refuses the fourth.
    EXPECT_TRUE(pool->AddCheck(1));
    EXPECT_TRUE(pool->AddCheck(2));
    EXPECT_TRUE(pool->AddCheck(3));
    EXPECT_FALSE(pool->AddCheck(4));
    pool->SetReserveTeams(true);
    EXPECT_EQ(pool->GetSortMode(), POOL_RESERVE_TEAMS);
}

TEST(CompetitionPool, InstructionListWithoutTerminatorEndsAtPoolEnd)
{
    InstructionPool pool;
    // An empty pool and indices outside it, -1 and 99, all give empty lists.
    EXPECT_TRUE(pool.List(0).empty());
    const CompInstruction one[] = {CompInstruction{OP_GET_HOST, 0, 0}};
    const int32_t first = pool.Append(one);
    // From the first appended index the list has two entries, and from the next index one.
    EXPECT_EQ(pool.List(first).size(), 2u);
    EXPECT_EQ(pool.List(first + 1).size(), 1u);
    EXPECT_TRUE(pool.List(-1).empty());
    EXPECT_TRUE(pool.List(99).empty());
}

// ---- international day marks -------------------------------------------------------------

TEST(CompetitionDayMarks, MarkDependsOnTypeSeasonAndRoundCode)
{
    struct Case {
        int type;
        int roundCode;
        int season;
        int day;
        int index;  // where the mark lands
        int mark;
    };
    // Season 1 days are stored 365 on, so day 400 lands at index 35 and day 380 at index 15.
    // Season 0 ignores days past 364. The mark depends on type and round code as tabled.
    const Case cases[] = {
        {COMP_CHAMPIONSLEAGUE, ROUND_LAST_16, 0, 50, 50, ROUND_LAST_16},
        {COMP_CHAMPIONSLEAGUE, ROUND_FINAL, 0, 50, 50, 31},
        {COMP_UEFA_CUP, ROUND_FINAL, 1, 400, 35, 32},
        {COMP_TOYOTA, ROUND_FINAL, 0, 50, 50, 0},
        {COMP_EURO_SUPERCUP, ROUND_FINAL, 0, 50, 50, 30},
        {COMP_WORLD_CLUB_CHAMP, ROUND_FINAL, 0, 50, 50, 33},
        {COMP_UIC, ROUND_1, 0, 50, 50, 34},
        {COMP_QUALI_WC, ROUND_GROUP1, 0, 50, 50, 29},
        {COMP_QUALI_EC, ROUND_GROUP1, 1, 50, 50, 0},  // season 1 looks only past day 364
        {COMP_QUALI_EC, ROUND_GROUP1, 1, 380, 15, 29},
        {COMP_WORLD_CUP, ROUND_FINAL, 0, 50, 50, 0},
        {COMP_WORLD_CUP, ROUND_FINAL, 1, 50, 50, 29},
        {COMP_RELEGATION, ROUND_2, 0, 50, 50, ROUND_2},
        {COMP_RELEGATION, 0, 0, 50, 50, 0},
        {COMP_RELEGATION, ROUND_2, 0, 380, 15, 0},  // season 0 ends at day 364
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.roundCode << "/" << c.season << "/" << c.day);
        CCompetitionRegistry r;
        auto* round = r.Create<CDBRound>(MakeCompetitionId(250, c.type, 0), 0);
        round->SetRoundCode(c.roundCode);
        round->Calendar(c.season).Set(c.day, 1);
        DayKindArray marks = {};
        MarkInternationalDays(*round, c.season, marks);
        EXPECT_EQ(marks[c.season][c.index], c.mark);
    }

    // An existing mark stays, except 34 which gives way.
    CCompetitionRegistry r;
    auto* round = r.Create<CDBRound>(MakeCompetitionId(250, COMP_CHAMPIONSLEAGUE, 0), 0);
    round->SetRoundCode(ROUND_2);
    round->Calendar(0).Set(10, 1);
    round->Calendar(0).Set(11, 2);
    DayKindArray marks = {};
    marks[0][10] = 34;
    marks[0][11] = 29;
    // An existing 34 is overwritten with the round code, while the existing 29 on day 11 stays.
    MarkInternationalDays(*round, 0, marks);
    EXPECT_EQ(marks[0][10], ROUND_2);
    EXPECT_EQ(marks[0][11], 29);
    auto* pool = r.Create<CDBPool>(MakeCompetitionId(250, COMP_POOL, 0), 0);
    pool->SetRoundCode(ROUND_2);
    pool->Calendar(0).Set(12, 1);
    // A pool node with a round code and a match day still marks nothing.
    MarkInternationalDays(*pool, 0, marks);
    EXPECT_EQ(marks[0][12], 0);
}
