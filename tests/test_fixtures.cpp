/*
 * Tests the fixture scheduling code: the creator that builds round-robin schedules by rotation,
 * the built-in standard tables, filling a league's fixture list from those tables, and the helpers
 * that edit and check a fixture list. The helpers in the anonymous namespace turn creator cells
 * and flat table rows into lists of (home, away) pairs. They then check those lists for single
 * round-robin shape and measure home or away runs, so schedules from every source are judged the
 * same way. Creator teams are numbered from 0, with -1 marking the rest slot; tables and fixture
 * lists number teams from 1, with 0 marking an empty place.
 */
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "competitions/FixtureCreator.h"
#include "competitions/FixtureEdit.h"
#include "competitions/StandardFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<int, int>;

// The pairs of one creator row, the resting team's pair left out.
std::vector<Pair> CreatorRow(const CFixtureCreator& c, int row)
{
    std::vector<Pair> out;
    for (int col = 0; col < c.Columns(); ++col) {
        int32_t home = 0, away = 0;
        // Get leaves -1 on one side of the resting pair for an odd team count, and on both sides
        // for a cell outside the grid, so a negative number on either side means the cell is no
        // match.
        c.Get(row, col, home, away);
        if (home >= 0 && away >= 0)
            out.emplace_back(home, away);
    }
    return out;
}

// Longest run of home or away matches of any team over the rows [from, to).
int LongestRun(const std::vector<std::vector<Pair>>& rows, int teams)
{
    // Runs are counted per team across row boundaries. A home match resets the away counter and
    // the reverse. A row without the team (a rest) changes neither counter, so a rest does not end
    // a run: home, home, rest, home gives a run of 3. The maximum is taken after every pair, over
    // all teams.
    int worst = 0;
    for (int t = 0; t < teams; ++t) {
        int home = 0, away = 0;
        for (const auto& row : rows) {
            for (const Pair& p : row) {
                if (p.first == t) {
                    ++home;
                    away = 0;
                } else if (p.second == t) {
                    ++away;
                    home = 0;
                }
                worst = std::max({worst, home, away});
            }
        }
    }
    return worst;
}

// Table row k as pairs (1-based numbers).
std::vector<Pair> TableRow(const std::vector<uint8_t>& table, int size, int row)
{
    std::vector<Pair> out;
    // A table row is size bytes: size/2 home,away pairs, then one extra byte when size is odd. For
    // size 9, row 2 starts at byte 18, its pairs fill bytes 18..25 and byte 26 is the extra.
    for (int c = 0; c < size / 2; ++c) {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(size) + 2 * static_cast<size_t>(c);
        out.emplace_back(table[at], table[at + 1]);
    }
    return out;
}

// Every unordered pair of 1..teams exactly once in the rows, and no team twice in a row.
void ExpectSingleRoundRobin(const std::vector<std::vector<Pair>>& rows, int teams, int base, const char* what)
{
    // met is keyed by the unordered pair with the smaller number first, so 2-0 and 0-2 count on
    // the same key; inRow catches a team appearing twice on one matchday.
    std::map<Pair, int> met;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::set<int> inRow;
        for (const Pair& p : rows[r]) {
            // base is 0 for creator rows and 1 for tables, so valid numbers lie in [base, teams +
            // base); a failing ASSERT leaves only this helper, and the test goes on.
            ASSERT_NE(p.first, p.second) << what << " row " << r;
            ASSERT_GE(std::min(p.first, p.second), base) << what << " row " << r;
            ASSERT_LT(std::max(p.first, p.second), teams + base) << what << " row " << r;
            EXPECT_TRUE(inRow.insert(p.first).second) << what << " row " << r << " team " << p.first;
            EXPECT_TRUE(inRow.insert(p.second).second) << what << " row " << r << " team " << p.second;
            ++met[{std::min(p.first, p.second), std::max(p.first, p.second)}];
        }
    }
    // The helper demands teams*(teams-1)/2 distinct pairs, for example 28 for 8 teams, and each
    // must be counted exactly once. Together these prove that every pair meets exactly once and
    // that no extra pair appears.
    EXPECT_EQ(met.size(), static_cast<size_t>(teams * (teams - 1) / 2)) << what;
    for (const auto& [pair, n] : met)
        EXPECT_EQ(n, 1) << what << " pair " << pair.first << "-" << pair.second;
}

}  // namespace

// ---- creator ---------------------------------------------------------------------------------

TEST(FixtureCreator, ThreeTeamsOneRound)
{
    CFixtureCreator c;
    ASSERT_TRUE(c.Create(3, 1));
    // With three teams there are 3 matchdays per round and (3+1)/2 = 2 columns: one match and the
    // rest slot.
    EXPECT_EQ(c.Rows(), 3);
    EXPECT_EQ(c.Columns(), 2);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(CreatorRow(c, r).size(), 1u) << "row " << r;
        int32_t home = 0, away = 0;
        c.Get(r, 1, home, away);
        EXPECT_TRUE(home == -1 || away == -1) << "the resting pair stands last in row " << r;
    }
}

TEST(FixtureCreator, EightTeamsFirstRowAndMirroredReturn)
{
    CFixtureCreator c;
    // Eight teams over two rounds give 7 matchdays per round, so 14 rows; row 0 puts the
    // odd-numbered team of each pair at home.
    ASSERT_TRUE(c.Create(8, 2));
    ASSERT_EQ(c.Rows(), 14);
    EXPECT_EQ(CreatorRow(c, 0), (std::vector<Pair>{{1, 0}, {3, 2}, {5, 4}, {7, 6}}));
    // Round two repeats round one row for row with home and away swapped: row r + 7 mirrors row r.
    for (int r = 0; r < 7; ++r) {
        for (int col = 0; col < 4; ++col) {
            int32_t h0 = 0, a0 = 0, h1 = 0, a1 = 0;
            c.Get(r, col, h0, a0);
            c.Get(r + 7, col, h1, a1);
            EXPECT_EQ(h1, a0);
            EXPECT_EQ(a1, h0);
        }
    }
}

TEST(FixtureCreator, NineTeamsRestingTeamLast)
{
    CFixtureCreator c;
    ASSERT_TRUE(c.Create(9, 2));
    ASSERT_EQ(c.Rows(), 18);
    ASSERT_EQ(c.Columns(), 5);
    // Column 4 is the rest slot of 9 teams. Exactly one side there is -1 and the other names the
    // resting team. Nine distinct resting teams over the 9 rows of round one mean each team rests
    // once.
    std::set<int> rested;
    for (int r = 0; r < 9; ++r) {
        int32_t home = 0, away = 0;
        c.Get(r, 4, home, away);
        ASSERT_TRUE((home == -1) != (away == -1)) << "row " << r;
        rested.insert(home == -1 ? away : home);
        EXPECT_EQ(CreatorRow(c, r).size(), 4u);
    }
    EXPECT_EQ(rested.size(), 9u) << "every team rests once per round";
}

TEST(FixtureCreator, RefusesBadArgumentsAndAnswersMinusOneOutside)
{
    struct Case {
        int teams, rounds;
        CFixtureCreator::EFailure why;
    };
    // Below 3 teams (a negative count too) gives TooFewTeams and 0 rounds gives NoRounds; 255
    // teams, or 100000 rounds, is refused as too large.
    const Case cases[] = {
        {2, 2, CFixtureCreator::EFailure::TooFewTeams},
        {-4, 2, CFixtureCreator::EFailure::TooFewTeams},
        {6, 0, CFixtureCreator::EFailure::NoRounds},
        {255, 2, CFixtureCreator::EFailure::TooLarge},
        {6, 100000, CFixtureCreator::EFailure::TooLarge},
    };
    for (const Case& tc : cases) {
        CFixtureCreator c;
        // Each case first builds a valid 6-team schedule, so the test shows that a refused Create
        // drops it: Rows is 0 and every cell reads -1.
        ASSERT_TRUE(c.Create(6, 2));
        EXPECT_FALSE(c.Create(tc.teams, tc.rounds)) << tc.teams << "/" << tc.rounds;
        EXPECT_EQ(c.LastFailure(), tc.why) << tc.teams << "/" << tc.rounds;
        EXPECT_EQ(c.Rows(), 0) << "a refused schedule is not kept";
        int32_t home = 0, away = 0;
        c.Get(0, 0, home, away);
        EXPECT_EQ(home, -1);
        EXPECT_EQ(away, -1);
    }
    CFixtureCreator c;
    ASSERT_TRUE(c.Create(6, 2));
    // Six teams over two rounds have 10 rows (5 per round) and 3 columns, so row -1, row 10,
    // column 3 and column -1 each lie just outside.
    for (Pair cell : {Pair{-1, 0}, Pair{10, 0}, Pair{0, 3}, Pair{0, -1}}) {
        int32_t home = 0, away = 0;
        c.Get(cell.first, cell.second, home, away);
        EXPECT_EQ(home, -1);
        EXPECT_EQ(away, -1);
    }
}

// The checks on hand-made first rounds: what makes each of them refuse.
TEST(FixtureCreator, PairingAndStreakChecks)
{
    using Row = CFixtureCreator::Row;
    // Four teams, a clean single round robin.
    const std::vector<Row> good = {{{0, 1}, {2, 3}}, {{2, 0}, {3, 1}}, {{0, 3}, {1, 2}}};
    // pairing tells whether the rows form one complete single round robin of teams; streaks tells
    // whether every team's home and away runs stay within the allowed length.
    struct Case {
        const char* what;
        int teams;
        std::vector<Row> rows;
        bool pairing, streaks;
    };
    const Case cases[] = {
        {"clean round", 4, good, true, true},
        {"a team meets itself", 4, {{{0, 0}, {2, 3}}, {{2, 0}, {3, 1}}, {{0, 3}, {1, 2}}}, false, true},
        // 0-1 twice (once each way), 1-3 never.
        {"a pair twice, another never", 4, {{{0, 1}, {2, 3}}, {{2, 0}, {1, 0}}, {{0, 3}, {1, 2}}}, false, true},
        {"a team outside the count", 4, {{{0, 1}, {2, 3}}, {{2, 0}, {3, 4}}, {{0, 3}, {1, 2}}}, false, true},
        {"a missing round", 4, {{{0, 1}, {2, 3}}, {{2, 0}, {3, 1}}}, false, true},
        // Three teams with the rest pair last: each pair once.
        {"odd count with rests", 3, {{{0, 1}, {2, -1}}, {{2, 0}, {1, -1}}, {{1, 2}, {-1, 0}}}, true, true},
        // Team 0 at home four times running.
        {"four home matches in a row", 5, {{{0, 1}}, {{0, 2}}, {{0, 3}}, {{0, 4}}}, false, false},
        {"three in a row is allowed", 5, {{{0, 1}}, {{0, 2}}, {{0, 3}}, {{4, 0}}}, false, true},
        {"a rest does not end the run", 5, {{{0, 1}}, {{0, 2}}, {{-1, 0}}, {{0, 3}}, {{0, 4}}}, false, false},
        {"away runs count too", 5, {{{1, 0}}, {{2, 0}}, {{3, 0}}, {{4, 0}}}, false, false},
    };
    // The two checks are independent: the streak cases hold one match per matchday, so they fail
    // pairing, yet their streak result still depends only on the runs.
    for (const Case& tc : cases) {
        EXPECT_EQ(CFixtureCreator::PairingHolds(tc.rows, tc.teams), tc.pairing) << tc.what;
        EXPECT_EQ(CFixtureCreator::StreaksHold(tc.rows, tc.teams), tc.streaks) << tc.what;
    }
}

// Every size 3..30 with 1..4 rounds either gives a valid schedule or fails for a
// reason the schedule really has.
TEST(FixtureCreator, EverySizeAndRoundCountIsValidOrRefusedWithReason)
{
    for (int n = 3; n <= 30; ++n) {
        for (int rounds = 1; rounds <= 4; ++rounds) {
            // SCOPED_TRACE tags every failure below with the team and round count of the loop.
            SCOPED_TRACE(testing::Message() << n << " teams, " << rounds << " rounds");
            CFixtureCreator c;
            const bool ok = c.Create(n, rounds);
            if (!ok) {
                // Only five teams fail: the rotation sends team 2 away on matchdays
                // 1, 2, 4 and 5, its rest on matchday 3 not breaking the run.
                EXPECT_EQ(n, 5);
                EXPECT_EQ(c.LastFailure(), CFixtureCreator::EFailure::Streak);
                continue;
            }
            // m is the number of matchdays per round: n for an odd count, since each team rests
            // once, and n - 1 for an even count. So 9 teams give 9 and 8 teams give 7.
            const int m = n + (n & 1) - 1;
            ASSERT_EQ(c.Rows(), rounds * m);
            ASSERT_EQ(c.Columns(), (n + 1) / 2);
            std::vector<std::vector<Pair>> first;
            for (int r = 0; r < m; ++r) {
                first.push_back(CreatorRow(c, r));
                EXPECT_EQ(first.back().size(), static_cast<size_t>(n / 2));
            }
            ExpectSingleRoundRobin(first, n, 0, "first round");
            // Only the first round is checked for runs; later rounds are checked by mirroring
            // below.
            EXPECT_LE(LongestRun(first, n), CFixtureCreator::kMaxStreak);
            // Each later round is the one before it with sides swapped, so round three equals
            // round one again and round four equals round two.
            for (int k = 1; k < rounds; ++k) {
                for (int r = 0; r < m; ++r) {
                    std::vector<Pair> swapped;
                    for (const Pair& p : CreatorRow(c, (k - 1) * m + r))
                        swapped.emplace_back(p.second, p.first);
                    EXPECT_EQ(CreatorRow(c, k * m + r), swapped) << "round " << k << " row " << r;
                }
            }
        }
    }
}

// ---- standard tables -------------------------------------------------------------------------

TEST(StandardFixtures, EveryTableIsADoubleRoundRobinWithTheStatedShape)
{
    // Every size that has a standard table is checked for length, for the rest byte on odd sizes,
    // for a single round robin in each half, for each ordered pair appearing once, for mirroring,
    // and for the length of the first half's runs.
    for (int s = STANDARD_FIXTURE_MIN_SIZE; s <= STANDARD_FIXTURE_MAX_SIZE; ++s) {
        SCOPED_TRACE(testing::Message() << "size " << s);
        const std::vector<uint8_t> table = StandardFixtureTable(s);
        const int m = s + (s & 1) - 1;
        // Two rounds of m rows of s bytes each: 8 teams give 2 * 7 * 8 = 112 bytes, and 9 teams
        // give 2 * 9 * 9 = 162.
        ASSERT_EQ(table.size(), static_cast<size_t>(2 * m * s));
        std::vector<std::vector<Pair>> halves[2];
        for (int r = 0; r < 2 * m; ++r) {
            halves[r / m].push_back(TableRow(table, s, r));
            // For odd s the extra byte is the last of the row, at r * s + s - 1; even rows have no
            // extra byte, and 0 stands in as a placeholder.
            const uint8_t extra = (s & 1) ? table[static_cast<size_t>(r) * s + static_cast<size_t>(s) - 1] : 0;
            if (s & 1) {
                // The byte after the pairs names the resting team for 9, else 0.
                std::set<int> playing;
                for (const Pair& p : halves[r / m].back()) {
                    playing.insert(p.first);
                    playing.insert(p.second);
                }
                if (s == 9) {
                    ASSERT_GE(extra, 1);
                    ASSERT_LE(extra, 9);
                    EXPECT_FALSE(playing.count(extra)) << "row " << r;
                } else {
                    EXPECT_EQ(extra, 0) << "row " << r;
                }
            }
        }
        ExpectSingleRoundRobin(halves[0], s, 1, "first half");
        ExpectSingleRoundRobin(halves[1], s, 1, "second half");
        // Across the table every ordered pair comes up exactly once.
        std::set<Pair> ordered;
        for (const auto& half : halves) {
            for (const auto& row : half) {
                for (const Pair& p : row)
                    EXPECT_TRUE(ordered.insert(p).second) << p.first << "-" << p.second;
            }
        }
        // Mirroring is compared row by row. Tables 10 and 23 still hold every ordered pair once,
        // but their second half is not the first swapped matchday by matchday, and the test
        // expects exactly that.
        bool mirrored = true;
        for (int r = 0; r < m; ++r) {
            std::vector<Pair> swapped;
            for (const Pair& p : halves[0][static_cast<size_t>(r)])
                swapped.emplace_back(p.second, p.first);
            mirrored = mirrored && swapped == halves[1][static_cast<size_t>(r)];
        }
        EXPECT_EQ(mirrored, s != 10 && s != 23);
        // s + 1 is passed as the team count because table numbers run 1..s; index 0 never appears
        // and costs nothing.
        EXPECT_LE(LongestRun(halves[0], s + 1), CFixtureCreator::kMaxStreak);
    }
}

TEST(StandardFixtures, QuotedFirstRowsAndCreatorTables)
{
    struct Case {
        int size;
        std::vector<Pair> first;
    };
    // Size 24 opens with 24-1 and then 2-3, 4-5, … up to 22-23: twelve pairs.
    std::vector<Pair> first24{{24, 1}};
    for (int k = 2; k <= 22; k += 2)
        first24.emplace_back(k, k + 1);
    const Case cases[] = {
        {10, {{7, 9}, {3, 2}, {10, 4}, {6, 8}, {5, 1}}},
        {18, {{18, 12}, {6, 9}, {5, 4}, {3, 14}, {10, 16}, {11, 13}, {1, 7}, {8, 2}, {15, 17}}},
        {24, first24},
        {8, {{2, 1}, {4, 3}, {6, 5}, {8, 7}}},
    };
    for (const Case& tc : cases)
        EXPECT_EQ(TableRow(StandardFixtureTable(tc.size), tc.size, 0), tc.first) << tc.size;

    // 8 and 9 are the creator's schedules, numbered from 1, -1 becoming 0.
    CFixtureCreator c;
    ASSERT_TRUE(c.Create(9, 2));
    const std::vector<uint8_t> nine = StandardFixtureTable(9);
    // Table 9 equals the creator's 9-team schedule with every number raised by one, so 0 becomes 1
    // and the -1 rest marker becomes 0. Only the four match columns are compared, not the rest
    // byte.
    for (int r = 0; r < c.Rows(); ++r) {
        for (int col = 0; col < 4; ++col) {
            int32_t home = 0, away = 0;
            c.Get(r, col, home, away);
            EXPECT_EQ(nine[static_cast<size_t>(r) * 9 + 2 * static_cast<size_t>(col)], home + 1);
            EXPECT_EQ(nine[static_cast<size_t>(r) * 9 + 2 * static_cast<size_t>(col) + 1], away + 1);
        }
    }
    // Sizes outside the table range, and 7 within it, yield an empty table.
    for (int size : {0, 7, 25, 100})
        EXPECT_TRUE(StandardFixtureTable(size).empty()) << size;
}

TEST(StandardFixtures, ThreeRoundsTakeFirstSecondFirstHalf)
{
    CCompetitionRegistry registry;
    auto* league = registry.Create<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0), 0);
    league->SetSize(17);
    league->SetRounds(3);
    league->ResetFixture();
    // Seventeen teams play 17 matchdays per round, so three rounds need 51 rows.
    ASSERT_EQ(league->Fixture().Rows(), 51);
    ASSERT_TRUE(FillStandardFixture(*league));
    EXPECT_TRUE(league->Fixture().IsComplete());

    const std::vector<uint8_t> table = StandardFixtureTable(17);
    for (int r = 0; r < 51; ++r) {
        // Rounds one and three take the first table half and round two the second. For example, r
        // = 40 lies in round three (40 / 17 = 2) and reads table row 40 % 17 = 6.
        const int tableRow = (r / 17 == 1 ? 17 : 0) + r % 17;
        for (int col = 0; col < 8; ++col) {
            uint8_t home = 0, away = 0;
            league->GetFixture(r, col, home, away);
            EXPECT_EQ(home, table[static_cast<size_t>(tableRow) * 17 + 2 * static_cast<size_t>(col)]) << r;
            EXPECT_EQ(away, table[static_cast<size_t>(tableRow) * 17 + 2 * static_cast<size_t>(col) + 1]) << r;
        }
    }
}

TEST(StandardFixtures, FillRefusesSizesWithoutTableAndLeavesTheListAlone)
{
    CDBFixturelist list;
    // The list starts with a known pair 3-4 in cell (0, 0), so the test can see whether a refused
    // fill wrote anything.
    list.Reallocate(4, 2);
    list.Set(0, 0, 3, 4);
    // Sizes 7 and 25 have no table and 0 rounds is refused; after each refusal, cell (0, 0) must
    // still read 3-4.
    for (auto [size, rounds] : {Pair{7, 2}, Pair{25, 2}, Pair{18, 0}}) {
        EXPECT_FALSE(FillStandardFixture(list, size, rounds)) << size << "/" << rounds;
        uint8_t home = 0, away = 0;
        list.Get(0, 0, home, away);
        EXPECT_EQ(home, 3);
        EXPECT_EQ(away, 4);
    }
}

// ---- the fixture editor ----------------------------------------------------------------------

TEST(FixtureEdit, AddingClearingAndMirroring)
{
    CDBFixturelist list;
    list.Reallocate(4, 2);  // four matchdays of two pairs
    // An empty matchday lacks every team 1..4, listed in ascending order.
    EXPECT_EQ(TeamsNotInMatchday(list, 0, 4), (std::vector<int>{1, 2, 3, 4}));
    // Home places first, then away places.
    for (uint8_t team : {uint8_t{3}, uint8_t{1}, uint8_t{4}, uint8_t{2}})
        EXPECT_TRUE(AddTeamToMatchday(list, 0, team));
    EXPECT_FALSE(AddTeamToMatchday(list, 0, 2)) << "the matchday is full";
    EXPECT_FALSE(AddTeamToMatchday(list, 9, 2)) << "no such matchday";
    // Team 0 is refused even on an empty matchday.
    EXPECT_FALSE(AddTeamToMatchday(list, 1, 0));
    uint8_t home = 0, away = 0;
    list.Get(0, 0, home, away);
    // Teams 3 and 1 took the home places of pairs 0 and 1, then 4 and 2 the away places, giving
    // 3-4 and 1-2.
    EXPECT_EQ(Pair(home, away), Pair(3, 4));
    list.Get(0, 1, home, away);
    EXPECT_EQ(Pair(home, away), Pair(1, 2));
    EXPECT_TRUE(TeamsNotInMatchday(list, 0, 4).empty());

    // false clears the away side of pair 1 (team 2), true the home side of pair 0 (team 3); only
    // the cleared teams reappear as missing.
    ClearPairSide(list, 0, 1, false);
    EXPECT_EQ(TeamsNotInMatchday(list, 0, 4), (std::vector<int>{2}));
    ClearPairSide(list, 0, 0, true);
    EXPECT_EQ(TeamsNotInMatchday(list, 0, 4), (std::vector<int>{2, 3}));
    EXPECT_TRUE(AddTeamToMatchday(list, 0, 2));  // into the free home place
    list.Get(0, 0, home, away);
    EXPECT_EQ(Pair(home, away), Pair(2, 4));

    list.Set(1, 0, 4, 1);
    // The first half (rows 0..1) is written swapped into the second (rows 2..3): 2-4 becomes 4-2,
    // and 4-1 becomes 1-4.
    CopyFirstHalfAsReturn(list);
    list.Get(2, 0, home, away);
    EXPECT_EQ(Pair(home, away), Pair(4, 2));
    list.Get(3, 0, home, away);
    EXPECT_EQ(Pair(home, away), Pair(1, 4));

    ClearMatchday(list, 0);
    EXPECT_EQ(TeamsNotInMatchday(list, 0, 4).size(), 4u);
    // Clearing every matchday leaves each of the four rows missing all four teams.
    ClearAllMatchdays(list);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(TeamsNotInMatchday(list, r, 4).size(), 4u);
}

TEST(FixtureEdit, CheckReportsIncompleteMatchdaysAndRepeatedPairs)
{
    CCompetitionRegistry registry;
    auto* league = registry.Create<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0), 0);
    league->SetSize(8);
    league->ResetFixture();
    ASSERT_TRUE(FillStandardFixture(*league));
    // names turns team 1 into "A", 2 into "B" and so on, so the repeat line can be matched
    // exactly.
    const auto names = [](int team) { return std::string(1, static_cast<char>('A' + team - 1)); };
    // The unchanged standard schedule for 8 teams yields no error lines.
    EXPECT_TRUE(CheckFixture(*league, names).Empty());

    uint8_t home = 0, away = 0;
    league->GetFixture(0, 0, home, away);
    league->SetFixture(13, 0, home, away);  // matchday 14 repeats a pair of matchday 1
    league->SetFixture(3, 2, 0, 5);         // matchday 4 incomplete
    league->SetFixture(3, 3, 9, 1);         // and out of range, still one line
    league->SetFixture(5, 1, 2, 200);       // matchday 6 out of range
    const TErrorList errors = CheckFixture(*league, names);
    EXPECT_EQ(errors.m_iHeaderId, 641);
    // Four cells changed but three lines come back: the two bad cells of matchday 4 share one
    // line. Incomplete matchdays are listed in order, before the repeated pair.
    ASSERT_EQ(errors.m_aLines.size(), 3u);
    EXPECT_EQ(errors.m_aLines[0].m_iStringId, 519);
    EXPECT_EQ(errors.m_aLines[0].m_strText, "Giornata 4 non completa.");
    EXPECT_EQ(errors.m_aLines[1].m_strText, "Giornata 6 non completa.");
    EXPECT_EQ(errors.m_aLines[2].m_iStringId, 520);
    EXPECT_EQ(errors.m_aLines[2].m_strText, std::string("Giornata 14: ") + names(home) + " vs " + names(away) +
                                                " gi\xE0 alla giornata: 1");
}

TEST(FixtureEdit, ThreeRoundsAllowEachPairTwiceAndListBothOnTheThird)
{
    CCompetitionRegistry registry;
    auto* league = registry.Create<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0), 0);
    league->SetSize(8);
    league->SetRounds(3);
    league->ResetFixture();
    ASSERT_TRUE(FillStandardFixture(*league));
    // With three rounds, round three repeats round one, so each pair may meet twice before an
    // error is reported.
    EXPECT_TRUE(CheckFixture(*league).Empty()) << "first and third round repeat the same pairs";

    uint8_t home = 0, away = 0;
    league->GetFixture(0, 0, home, away);
    league->SetFixture(7, 0, home, away);  // matchday 8 takes the pair of matchdays 1 and 15
    // Without a names function, the lines show plain team numbers.
    const TErrorList errors = CheckFixture(*league);
    ASSERT_EQ(errors.m_aLines.size(), 1u);
    // Matchday 15 opens round three and copies matchday 1. With matchday 8 now holding the same
    // pair, the line lists both earlier matchdays.
    EXPECT_EQ(errors.m_aLines[0].m_strText, "Giornata 15: " + std::to_string(home) + " vs " + std::to_string(away) +
                                                " gi\xE0 alla giornata: 1, 8");
}
