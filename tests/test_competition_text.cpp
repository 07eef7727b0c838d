/*
 * Loads a country's competition section from text into a registry and writes it back, checking
 * that the bytes come out the same and that fields, team ids, links and instruction lists are read
 * as given. Records pass through CKLFile in temp files: LoadCountry fills a registry with test
 * allocations and a root, and WriteSection writes the section the other way. Other tests give old
 * file versions through OpenText, to show how older layouts and a one-day shift of season-1 days
 * are read. Broken and short records are dropped or cut back, while the records after them still
 * load. The last tests cover copying an allocation's instruction list into a cup and writing under
 * another country.
 */
#include "CompetitionFixtures.h"
#include "TestUtil.h"

#include "competitions/CompetitionText.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Country 5: two leagues, a relegation round, two pools, national cup, league cup
// without allocation and super cup, as the editor writes them.
const std::string kCountrySection = CrLf({
    "%INDEX%COMPETITION",
    "8",
    "%INDEX%COMP0",
    "DB_LEAGUE",
    "{ 5, LEAGUE, 0 }",
    "\"Erste Liga\",\"First League\",\"Premi\xE8re Ligue\",\"Primera Liga\",\"Prima Lega\"",
    "4",
    "0",
    "REL_RULE_1,REL_RULE_TAKE_POINTS",
    "7",
    "2",
    "ROUND_GROUP1",
    "12",
    "95",
    ";",
    "%INDEX%TEAMS",
    "50001,50002,1050003,50004",
    "%INDEXEND%TEAMS",
    ";",
    "%INDEX%MATCHDAYS",
    "10,17,24,31,38,45",
    "%INDEXEND%MATCHDAYS",
    "%INDEX%MATCHDAYS2",
    "11,18,25,0,0,0",
    "%INDEXEND%MATCHDAYS2",
    ";",
    "%INDEX%FIXTURE",
    "1,4,2,3",
    "4,3,1,2",
    "2,4,3,1",
    "4,1,3,2",
    "3,4,1,2",
    "1,3,2,4",
    "%INDEXEND%FIXTURE",
    "0",
    "500000",
    "25000",
    "1000000",
    "5",
    "-1",
    "65535",
    "3",
    "0",
    "0",
    "{ 5, RELEGATION, 0 },{ 5, POOL, 0 }",
    "1",
    "GET_POOL, {5, POOL, 0}",
    "0",
    "4",
    "%INDEXEND%COMP0",
    "%INDEX%COMP1",
    "DB_LEAGUE",
    "{ 5, LEAGUE, 1 }",
    "\"Zweite Liga\",\"Second League\",\"Deuxi\xE8me Ligue\",\"Segunda Liga\",\"Seconda Lega\"",
    "3",
    "1",
    "REL_RULE_0",
    "0",
    "2",
    "ROUND_GROUP1",
    "10",
    "100",
    ";",
    "%INDEX%TEAMS",
    "50005,50006,50007",
    "%INDEXEND%TEAMS",
    ";",
    "%INDEX%MATCHDAYS",
    "5,12,19,26,33,40",
    "%INDEXEND%MATCHDAYS",
    "%INDEX%MATCHDAYS2",
    "0,0,0,0,0,0",
    "%INDEXEND%MATCHDAYS2",
    ";",
    "%INDEX%FIXTURE",
    "1,2",
    "3,1",
    "2,3",
    "2,1",
    "1,3",
    "3,2",
    "%INDEXEND%FIXTURE",
    "0",
    "0",
    "0",
    "0",
    "3",
    "-1",
    "65535",
    "3",
    "1",
    "{ 5, LEAGUE, 0 }",
    "0",
    "0",
    "%INDEXEND%COMP1",
    "%INDEX%COMP2",
    "DB_CUP",
    "{ 5, RELEGATION, 0 }",
    "\"Relegation\",\"Relegation\",\"Barrage\",\"Promoci\xF3n\",\"Spareggio\"",
    "2",
    "7",
    "0",
    "%INDEX%MATCHDAYS",
    "100,107",
    "%INDEXEND%MATCHDAYS",
    "%INDEX%MATCHDAYS2",
    "101,108",
    "%INDEXEND%MATCHDAYS2",
    "1000",
    "2000",
    "3000",
    "4000",
    "3",
    "1",
    "{ 5, LEAGUE, 1 }",
    "0",
    "1",
    "GET_TAB_X_TO_Y, {5, LEAGUE, 1}",
    "3",
    "1",
    "%INDEXEND%COMP2",
    "%INDEX%COMP3",
    "DB_POOL",
    "{ 5, POOL, 0 }",
    "0",
    "7",
    "POOL_SORT_BEST_TAB_POS,POOL_RESERVE_TEAMS",
    "; how many comps to check",
    "1",
    "; which comps to check",
    "{ 5, POOL, 1 }",
    "0",
    "0",
    "0",
    "0",
    "3",
    "-1",
    "0",
    "0",
    "3",
    "GET_TAB_X_TO_Y, {5, LEAGUE, 0}",
    "1",
    "3",
    "GET_TAB_X_TO_Y, {5, LEAGUE, 1}",
    "1",
    "1",
    "GET_TAB_SPARE",
    "%INDEXEND%COMP3",
    "%INDEX%COMP4",
    "DB_POOL",
    "{ 5, POOL, 1 }",
    "0",
    "3",
    ",POOL_RESERVE_TEAMS",
    "; how many comps to check",
    "0",
    "; which comps to check",
    "0",
    "0",
    "0",
    "0",
    "3",
    "1",
    "0",
    "0",
    "2",
    "GET_TAB_X_TO_Y, {5, LEAGUE, 1}",
    "2",
    "2",
    "GET_CHAMP, {7, LEAGUE, 0}",
    "%INDEXEND%COMP4",
    "%INDEX%COMP5",
    "DB_CUP",
    "{ 5, FA_CUP, 0 }",
    "\"Pokal\",\"Cup\",\"Coupe\",\"Copa\",\"Coppa\"",
    "1",
    "0",
    "12",
    "%INDEX%MATCHDAYS",
    "60,67,120,200",
    "%INDEXEND%MATCHDAYS",
    "%INDEX%MATCHDAYS2",
    "61,68,121,370",
    "%INDEXEND%MATCHDAYS2",
    "10",
    "11",
    "12",
    "13",
    "20",
    "21",
    "22",
    "23",
    "30",
    "31",
    "32",
    "33",
    "3",
    "0",
    "{ 5, LEAGUE, 0 },{ 5, LEAGUE, 1 }",
    "0",
    "2",
    "GET_TAB_LEVEL_X_TO_Y",
    "0",
    "1",
    "16",
    "GET_CHAMP, {5, LEAGUE, 1}",
    "%INDEXEND%COMP5",
    "%INDEX%COMP6",
    "DB_CUP",
    "{ 5, LE_CUP, 0 }",
    "\"Ligapokal\",\"League Cup\",\"Coupe de la Ligue\",\"Copa de la Liga\",\"Coppa di Lega\"",
    "0",
    "0",
    "0",
    "%INDEXEND%COMP6",
    "%INDEX%COMP7",
    "DB_CUP",
    "{ 5, SUPERCUP, 0 }",
    "\"Supercup\",\"Super Cup\",\"Supercoupe\",\"Supercopa\",\"Supercoppa\"",
    "3",
    "0",
    "0",
    "%INDEX%MATCHDAYS",
    "2",
    "%INDEXEND%MATCHDAYS",
    "%INDEX%MATCHDAYS2",
    "3",
    "%INDEXEND%MATCHDAYS2",
    "50000",
    "0",
    "0",
    "0",
    "3",
    "0",
    "0",
    "0",
    "2",
    "GET_WINNER, {5, FA_CUP, 0}",
    "GET_CHAMP, {5, LEAGUE, 0}",
    "%INDEXEND%COMP7",
    "2",
    "\"Liga 1\",\"League 1\",\"Ligue 1\",\"Liga 1\",\"Lega 1\"",
    "\"Liga 2\",\"League 2\",\"Ligue 2\",\"Liga 2\",\"Lega 2\"",
    "%INDEXEND%COMPETITION",
});

// Writes the country's section into a temp file and returns its bytes; failures are only reported,
// so a broken write still gives bytes to compare.
std::string WriteSection(const CCompetitionRegistry& registry, int country, const LevelNameTable* names,
                         const TeamIdTranslator& translate = {})
{
    TempDir dir;
    CKLFile out;
    EXPECT_TRUE(out.OpenWrite(dir.File("out.sav")));
    EXPECT_TRUE(WriteCompetitionSection(out, registry, country, names, translate));
    EXPECT_TRUE(out.Close());
    return ReadBytes(dir.File("out.sav"));
}

// The registry, plus the level name table the reader fills: levels[level][language].
struct LoadedCountry {
    CCompetitionRegistry registry;
    LevelNameTable levels = {};
};

// Allocations are loaded first, because a cup record is read past its header only when the table
// is there; the root of country 5 is created first so that read nodes have a parent.
void LoadCountry(LoadedCountry& c, const std::string& text)
{
    LoadTestAllocations(c.registry);
    c.registry.Create<CDBRoot>(5);
    TempDir dir;
    WriteBytes(dir.File("Country5.sav"), text);
    CKLFile file;
    ASSERT_TRUE(file.OpenRead(dir.File("Country5.sav")));
    ASSERT_TRUE(ReadCompetitionSection(file, c.registry, 5, &c.levels));
}

}  // namespace

TEST(CompetitionText, CountrySectionRoundTripsToIdenticalBytes)
{
    LoadedCountry c;
    LoadCountry(c, kCountrySection);
    // The root, plus one node for each of the eight COMP records.
    EXPECT_EQ(c.registry.Size(), 9u);  // root and eight records
    // A byte-for-byte round trip: CRLF line ends, spacing of ids, the comment lines of pool
    // records and the level names all survive.
    EXPECT_EQ(WriteSection(c.registry, 5, &c.levels), kCountrySection);
}

TEST(CompetitionText, CountrySectionFieldsAreRead)
{
    LoadedCountry c;
    LoadCountry(c, kCountrySection);
    const CCompetitionRegistry& r = c.registry;

    const auto* league = r.FindAs<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0));
    ASSERT_NE(league, nullptr);
    // Read records hang under the country's root.
    EXPECT_EQ(league->GetParent(), MakeCompetitionId(5, COMP_ROOT, 0));
    EXPECT_STREQ(league->GetName(2), "Premi\xE8re Ligue");
    EXPECT_EQ(league->GetSize(), 4);
    // Two rounds of four teams: 2 * (4 - 1) = 6 matchdays.
    EXPECT_EQ(league->GetMatchdayCount(), 6);
    // The text's rule list "REL_RULE_1,REL_RULE_TAKE_POINTS" becomes 1 ORed with the flag.
    EXPECT_EQ(league->GetRelegationRule(), 1 | REL_RULE_TAKE_POINTS);
    EXPECT_EQ(league->GetRoundCode(), ROUND_GROUP1);
    EXPECT_EQ(league->GetTeamCount(), 4);
    // Team ids are written as hex digits: "1050003" is 0x1050003, a reserve team of country 5.
    EXPECT_EQ(league->GetTeam(2), 0x1050003u);
    EXPECT_EQ(league->GetReserveTeamCount(), 1);
    // Days 10 and 45 of the first list are matchdays 1 and 6; day 25 of MATCHDAYS2 is season 1's
    // matchday 3.
    EXPECT_EQ(league->GetMatchday(0, 10), 1);
    EXPECT_EQ(league->GetMatchday(0, 45), 6);
    EXPECT_EQ(league->GetMatchday(1, 25), 3);
    uint8_t home = 0, away = 0;
    // Fixture row 5 reads "1,3,2,4", so match 1 is home 2, away 4.
    ASSERT_TRUE(league->GetFixture(5, 1, home, away));
    EXPECT_EQ(home, 2);
    EXPECT_EQ(away, 4);
    EXPECT_EQ(league->GetMoneyValue(3), 1000000);
    // The text's -1 is stored as all bits set.
    EXPECT_EQ(league->GetLoanRulesA(), 0xFFFFFFFFu);
    ASSERT_EQ(league->Following().size(), 2u);
    EXPECT_EQ(league->Following()[1], MakeCompetitionId(5, COMP_POOL, 0));
    // The size counts the terminator: one GET_POOL entry plus the end.
    ASSERT_EQ(league->Instructions().size(), 2u);
    EXPECT_EQ(league->Instructions()[0].m_iOpcode, OP_GET_POOL);
    EXPECT_EQ(league->Instructions()[0].Byte(3), 4);

    const auto* pool = r.FindAs<CDBPool>(MakeCompetitionId(5, COMP_POOL, 0));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTotal(), 7);
    EXPECT_EQ(pool->GetSortMode(), POOL_SORT_BEST_TAB_POS | POOL_RESERVE_TEAMS);
    // The pool's level line -1 is stored as 255.
    EXPECT_EQ(pool->GetLevel(), 255);
    EXPECT_EQ(pool->GetCheck(0), MakeCompetitionId(5, COMP_POOL, 1));

    // Cups take their allocation's instructions with the country and level filled in.
    const auto* cup = r.FindAs<CDBCup>(MakeCompetitionId(5, COMP_FA_CUP, 0));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->GetMatchdayCount(), 4);
    // Day 370 of season 1 is kept, matching the fourth day of MATCHDAYS2.
    EXPECT_EQ(cup->GetMatchday(1, 370), 4);
    // The twelve money lines fill slots 5 to 7 in turn, categories 0 to 3 each, so category 2 of
    // slot 6 is 22.
    EXPECT_EQ(cup->GetRoundMoney(2, 6), 22);
    const auto list = cup->Instructions();
    // The cup's instructions count the terminator.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Level(), 0);
    EXPECT_EQ(list[1].m_u32Ref, MakeCompetitionId(5, COMP_LEAGUE, 1));
    EXPECT_EQ(r.FindAs<CDBCup>(MakeCompetitionId(5, COMP_RELEGATION, 0))->GetLevel(), 1);

    // A cup with allocation 0 gets neither days nor instructions.
    const auto* leagueCup = r.FindAs<CDBCup>(MakeCompetitionId(5, COMP_LE_CUP, 0));
    ASSERT_NE(leagueCup, nullptr);
    EXPECT_TRUE(leagueCup->Instructions().empty());
    EXPECT_EQ(leagueCup->GetMatchdayCount(), 0);

    // Fifth language name of level index 1.
    EXPECT_STREQ(c.levels[1][4], "Lega 2");
}

TEST(CompetitionText, TeamIdsAreWrittenInTheirFileForm)
{
    LoadedCountry c;
    LoadCountry(c, kCountrySection);
    // A renumbering that moves every club up by 0x10 and loses club 7.
    const TeamIdTranslator translate = [](uint32_t id) -> uint32_t {
        if ((id & 0xFFFF) == 7)
            return 0;
        return id + 0x10;
    };
    const std::string out = WriteSection(c.registry, 5, &c.levels, translate);
    // 0x50001 + 0x10 is 0x50011, printed as "50011"; the reserve team keeps its high bit.
    EXPECT_NE(out.find("\r\n50011,50012,1050013,50014\r\n"), std::string::npos);
    // The second league's club 7 is written as 0.
    EXPECT_NE(out.find("\r\n50015,50016,0\r\n"), std::string::npos);
}

TEST(CompetitionText, CountryPartNamesFirstLeagueOrDefaults)
{
    TempDir dir;
    LoadedCountry c;
    LoadCountry(c, kCountrySection);
    {
        CKLFile out;
        ASSERT_TRUE(out.OpenWrite(dir.File("a.sav")));
        // The part section holds the first league's names, the national cup's names and eight team
        // lines: four clubs, then 0 for the empty places.
        ASSERT_TRUE(WriteCompetitionPartSection(out, c.registry, 5));
        ASSERT_TRUE(out.Close());
    }
    EXPECT_EQ(ReadBytes(dir.File("a.sav")),
              CrLf({"%INDEX%COMPETITIONPART",
                    "\"Erste Liga\",\"First League\",\"Premi\xE8re Ligue\",\"Primera Liga\",\"Prima Lega\"",
                    "\"Pokal\",\"Cup\",\"Coupe\",\"Copa\",\"Coppa\"", "50001", "50002", "1050003", "50004", "0",
                    "0", "0", "0", "%INDEXEND%COMPETITIONPART"}));

    CCompetitionRegistry empty;
    {
        CKLFile out;
        ASSERT_TRUE(out.OpenWrite(dir.File("b.sav")));
        // An empty registry gets default names and clubs; with the translator adding 1, the lines
        // run from 90002 to 90009, so the defaults are 0x90001 to 0x90008.
        ASSERT_TRUE(WriteCompetitionPartSection(out, empty, 9, [](uint32_t id) { return id + 1; }));
        ASSERT_TRUE(out.Close());
    }
    EXPECT_EQ(ReadBytes(dir.File("b.sav")),
              CrLf({"%INDEX%COMPETITIONPART", "1. Divisione", "Coppa nazionale", "90002", "90003", "90004",
                    "90005", "90006", "90007", "90008", "90009", "%INDEXEND%COMPETITIONPART"}));
}

TEST(CompetitionText, WriterFollowsFixedOrderAndSkipsOtherNodes)
{
    CCompetitionRegistry r;
    r.Create<CDBRoot>(3);
    // Nodes created out of order, so that the written order is the writer's own.
    r.Create<CDBCup>(MakeCompetitionId(3, COMP_SUPERCUP, 0), 0);
    r.Create<CDBPool>(MakeCompetitionId(3, COMP_POOL, 0), 0);
    r.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0), 0);
    r.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 2), 0);  // after a gap: not written
    r.Create<CDBCup>(MakeCompetitionId(3, COMP_RELEGATION, 0), 0);
    // A Champions League node under country 3, which the writer leaves out.
    r.Create<CDBCup>(MakeCompetitionId(3, COMP_CHAMPIONSLEAGUE, 0), 0);
    r.Create<CDBLeague>(MakeCompetitionId(4, COMP_LEAGUE, 0), 0);  // another country
    const std::string out = WriteSection(r, 3, nullptr);
    const size_t league = out.find("{ 3, LEAGUE, 0 }");
    const size_t rel = out.find("{ 3, RELEGATION, 0 }");
    const size_t pool = out.find("{ 3, POOL, 0 }");
    const size_t super = out.find("{ 3, SUPERCUP, 0 }");
    ASSERT_NE(super, std::string::npos);
    // Leagues, then relegation, then pools, then cups.
    EXPECT_LT(league, rel);
    EXPECT_LT(rel, pool);
    EXPECT_LT(pool, super);
    EXPECT_EQ(out.find("{ 3, LEAGUE, 2 }"), std::string::npos);
    EXPECT_EQ(out.find("CHAMPIONSLEAGUE"), std::string::npos);
    EXPECT_EQ(out.find("{ 4,"), std::string::npos);
    // Exactly one COMP3 header and no COMP4: four records, COMP0 to COMP3.
    EXPECT_EQ(out.rfind("%INDEX%COMP3\r\n"), out.find("%INDEX%COMP3\r\n"));
    EXPECT_EQ(out.find("%INDEX%COMP4\r\n"), std::string::npos);
    // One league of level 255 (a new league): no level names.
    EXPECT_NE(out.find("%INDEXEND%COMP3\r\n0\r\n%INDEXEND%COMPETITION"), std::string::npos);
}

TEST(CompetitionText, SectionFileWithRoundsAndSwissNodeRoundTrips)
{
    const std::string text = CrLf({
        "2",
        "%INDEX%EURO0",
        "; --------------------------------------",
        "DB_ROUND",
        "{ 250, CHAMPIONSLEAGUE, 3 }",
        "\"Finale\",\"Final\",\"Finale\",\"Final\",\"Finale\"",
        "17",
        "ROUND_FINAL",
        "140",
        "0",
        "141",
        "0",
        "BEG_WITH_EXTRA_TIME, BEG_WITH_PENALTY, 128",
        "0",
        "100",
        "200",
        "300",
        "400",
        "4",
        "-1",
        "{ 250, CHAMPIONSLEAGUE, 2 }",
        "0",
        "1",
        "GET_WINNER, {250, CHAMPIONSLEAGUE, 2}",
        "%INDEXEND%EURO0",
        "%INDEX%EURO1",
        "DB_SWITZERLAND",
        "{ 250, , 1 }",
        "\"A\",\"B\",\"C\",\"D\",\"E\"",
        "0",
        "2",
        "9",
        "-5",
        "%INDEXEND%EURO1",
    });
    CCompetitionRegistry r;
    r.Create<CDBRoot>(INTERNATIONAL_COUNTRY);
    CKLFile in;
    ASSERT_TRUE(OpenText(in, text));
    DayKindArray marks = {};
    // Returns the number of records read; the section's day kinds are marked in marks.
    ASSERT_EQ(ReadCompetitionSectionFile(in, r, "EURO", INTERNATIONAL_COUNTRY, INTERNATIONAL_ROOT_ID, &marks), 2);

    const auto* round = r.FindAs<CDBRound>(MakeCompetitionId(250, COMP_CHAMPIONSLEAGUE, 3));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->GetFlags1(), BEG_WITH_EXTRA_TIME | BEG_WITH_PENALTY | 128u);
    // One matchday: days 140 and 141 are the first legs of the two seasons, with no second legs.
    EXPECT_EQ(round->GetMatchdayCount(), 1);
    EXPECT_EQ(round->GetMatchday(1, 141), 1);
    EXPECT_EQ(marks[0][140], 31);  // final of the champions' competition
    // The empty type field in "{ 250, , 1 }" is read as the Swiss type, index 1.
    const auto* swiss = r.FindAs<CDBRelSwitzerland>(MakeCompetitionId(250, COMP_SWITZERLAND, 1));
    ASSERT_NE(swiss, nullptr);
    EXPECT_EQ(swiss->GetLevel(), 2);
    // The third value line, 9, is the second value; the last line, -5, is not checked here.
    EXPECT_EQ(swiss->GetSecondValue(), 9);

    TempDir dir;
    CKLFile out;
    ASSERT_TRUE(out.OpenWrite(dir.File("s.txt")));
    // Rebuilds the file around the records: the count line, then each record framed by its tag.
    out.WriteInt(2);
    for (const auto* node : {static_cast<const CDBCompetition*>(round), static_cast<const CDBCompetition*>(swiss)}) {
        const std::string tag = node == round ? "EURO0" : "EURO1";
        out.WriteIndex(tag);
        ASSERT_TRUE(WriteNodeRecord(out, *node, {}));
        out.WriteIndexEnd(tag);
    }
    ASSERT_TRUE(out.Close());
    // Same bytes as the input, flag names and the empty type field included.
    EXPECT_EQ(ReadBytes(dir.File("s.txt")), text);
}

// ---- version gates -----------------------------------------------------------------------

TEST(CompetitionText, OlderLeagueAndCupLayoutsLoad)
{
    // Major 0x2005: short-name lists, cups without the 16-bit and int values, and no
    // level in the base record.
    const std::string text = CrLf({
        "%INDEX%COMPETITION",
        "2",
        "%INDEX%COMP0",
        "DB_LEAGUE",
        "{ -1, LEAGUE, 0 }",
        "\"L\",\"L\",\"L\",\"L\",\"L\"",
        "\"S\",\"S\",\"S\",\"S\",\"S\"",
        "2",
        "3",
        "REL_RULE_2",
        "0",
        "2",
        "ROUND_GROUP1",
        "10",
        "100",
        "%INDEX%TEAMS",
        "60001,60002",
        "%INDEXEND%TEAMS",
        "%INDEX%MATCHDAYS",
        "20,30",
        "%INDEXEND%MATCHDAYS",
        "0", "0", "0", "0",
        "3",
        "-1",
        "65535",
        "5",
        "0",
        "0",
        "0",
        "%INDEXEND%COMP0",
        "%INDEX%COMP1",
        "DB_CUP",
        "{ -1, FA_CUP, 0 }",
        "\"C\",\"C\",\"C\",\"C\",\"C\"",
        "\"s\",\"s\",\"s\",\"s\",\"s\"",
        "2",
        "%INDEX%MATCHDAYS",
        "50,57",
        "%INDEXEND%MATCHDAYS",
        "1", "2", "3", "4",
        "3",
        "{ 6, LEAGUE, 0 }",
        "0",
        "0",
        "%INDEXEND%COMP1",
        "0",
        "%INDEXEND%COMPETITION",
    });
    CCompetitionRegistry r;
    LoadTestAllocations(r);
    CKLFile file;
    // The third argument is the file version the reader sees, here a major of 0x2005.
    ASSERT_TRUE(OpenText(file, text, 0x2005FFFF));
    ASSERT_TRUE(ReadCompetitionSection(file, r, 6));
    const auto* league = r.FindAs<CDBLeague>(MakeCompetitionId(6, COMP_LEAGUE, 0));
    ASSERT_NE(league, nullptr);
    // The second quoted line holds the short names, so the size still comes from the line after
    // it.
    EXPECT_EQ(league->GetSize(), 2);
    EXPECT_EQ(league->GetLevel(), 3);  // the base record holds no level here
    EXPECT_EQ(league->GetSubstitutions(), 5);
    EXPECT_EQ(league->GetTeam(1), 0x60002u);
    // No season-1 list: season 1 repeats season 0.
    EXPECT_EQ(league->GetMatchday(1, 30), 2);
    const auto* cup = r.FindAs<CDBCup>(MakeCompetitionId(6, COMP_FA_CUP, 0));
    ASSERT_NE(cup, nullptr);
    // A cup of this layout goes straight from names and short names to its allocation.
    EXPECT_EQ(cup->GetCupAllocation(), 2);
    EXPECT_EQ(cup->GetMatchday(0, 57), 2);
    // Allocation 2 has one money round, so the four money lines land in slot 7.
    EXPECT_EQ(cup->GetRoundMoney(3, 7), 4);
    EXPECT_EQ(cup->GetLevel(), 3);  // its first feeder's
    // The cup's instructions come from its allocation, with league references bound to country 6.
    EXPECT_EQ(cup->Instructions()[0].m_u32Ref, MakeCompetitionId(6, COMP_LEAGUE, 1));
}

TEST(CompetitionText, OldRoundOrderAndVersionZeroBaseLevel)
{
    const std::string text = CrLf({
        "1",
        "%INDEX%LG0",
        "DB_ROUND",
        "{ -1, RELEGATION, 4 }",
        "\"R\",\"R\",\"R\",\"R\",\"R\"",
        "\"r\",\"r\",\"r\",\"r\",\"r\"",
        "0",
        "ROUND_QUALI2",
        "30",
        "31",
        "BEG_WITH_2_LEG",
        "37",
        "38",
        "BEG_FINISHED",
        "0", "0", "0", "0",
        "3",
        "2",
        "0",
        "0",
        "0",
        "%INDEXEND%LG0",
    });
    CCompetitionRegistry r;
    CKLFile file;
    // Version 0 reads a round's days in the old order: season 0 leg 1, season 1 leg 1, flags1,
    // then the same for leg 2 and flags2.
    ASSERT_TRUE(OpenText(file, text, 0));
    ASSERT_EQ(ReadCompetitionSectionFile(file, r, "LG", 8, MakeCompetitionId(8, COMP_ROOT, 0)), 1);
    const auto* round = r.FindAs<CDBRound>(MakeCompetitionId(8, COMP_RELEGATION, 4));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->GetRoundCode(), ROUND_QUALI2);
    EXPECT_EQ(round->GetMatchday(0, 30), 1);
    EXPECT_EQ(round->GetMatchday(0, 37), 2);
    // Days 31 and 38 belong to season 1, so both seasons have their two legs.
    EXPECT_EQ(round->GetMatchday(1, 31), 1);
    EXPECT_EQ(round->GetMatchday(1, 38), 2);
    EXPECT_EQ(round->GetFlags2(), BEG_FINISHED);
    // Version 0 base records also carry a level: the 2 after substitutions 3.
    EXPECT_EQ(round->GetLevel(), 2);
    // The record read this way raises no validation bits.
    EXPECT_EQ(round->Validate(0, 0), 0u);
}

TEST(CompetitionText, SeasonOneListsOfEarly2007FilesMoveOneDay)
{
    // A league whose season-1 list, if any, stands inside MATCHDAYS right after season 0's.
    const auto league = [](const char* matchdays2) {
        return CrLf({"%INDEX%COMPETITION", "1", "%INDEX%COMP0", "DB_LEAGUE", "{ 5, LEAGUE, 0 }",
                     "\"a\",\"b\",\"c\",\"d\",\"e\"", "2", "0", "REL_RULE_0", "0", "2", "ROUND_GROUP1", "10", "100",
                     "%INDEX%MATCHDAYS", "20,30", matchdays2, "%INDEXEND%MATCHDAYS", "%INDEXEND%COMP0", "0",
                     "%INDEXEND%COMPETITION"});
    };
    struct Case {
        uint32_t version;
        const char* secondList;  // given inside MATCHDAYS
        int day;                 // where season 1's first matchday lands
    };
    // Versions 0x20070005 and 0x2007000B move season-1 days up by one, 21 to 22; 0x2007000C and
    // 0x2006FFFF read them as written.
    const Case cases[] = {
        {0x20070005, "21,31", 22},
        {0x2007000B, "21,31", 22},
        {0x2007000C, "21,31", 21},
        {0x2006FFFF, "21,31", 21},
        {0x20070005, "", 21},  // no second list: season 0 is copied, unshifted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CCompetitionRegistry r;
        CKLFile file;
        ASSERT_TRUE(OpenText(file, league(c.secondList), c.version));
        ASSERT_TRUE(ReadCompetitionSection(file, r, 5));
        const auto* node = r.Find(MakeCompetitionId(5, COMP_LEAGUE, 0));
        ASSERT_NE(node, nullptr);
        // FindMatchdayDay(1, 0) gives season 1's first day; with no second list it is season 0's
        // day 20.
        EXPECT_EQ(node->FindMatchdayDay(1, 0), *c.secondList ? c.day : 20);
        EXPECT_EQ(node->GetMatchday(0, 20), 1);
    }
}

// ---- bad input ---------------------------------------------------------------------------

TEST(CompetitionText, BadRecordsAreSkippedAndLaterOnesStillLoad)
{
    const std::string text = CrLf({
        "%INDEX%COMPETITION",
        "7",
        "%INDEX%COMP0",
        "DB_STRANGE",
        "{ 5, LEAGUE, 3 }",
        "%INDEXEND%COMP0",
        "%INDEX%COMP1",
        "DB_REL2",
        "{ 5, RELEGATION, 9 }",
        "\"x\",\"x\",\"x\",\"x\",\"x\"",
        "0",
        "0",
        "0",
        "%INDEXEND%COMP1",
        "%INDEX%COMP2",
        "DB_POOL",
        "{ 5, NOSUCHTYPE, 0 }",  // would take the root's id
        "%INDEXEND%COMP2",
        // COMP3 is missing
        "%INDEX%COMP4",
        "DB_POOL",
        "{ 5, POOL, 2 }",
        "0",
        "9",
        "POOL_SORT_BOGUS,POOL_RESERVE_TEAMS",
        "5",
        "{ 5, POOL, 0 }",
        "{ 5, POOL, 1 }",
        "{ 5, POOL, 3 }",
        "{ 5, POOL, 4 }",
        "{ 5, POOL, 5 }",
        "0", "0", "0", "0",
        "2",
        "1",
        "{1,LEAGUE,1},{1,LEAGUE,2},{1,LEAGUE,3},{1,LEAGUE,4},{1,LEAGUE,5},{1,LEAGUE,6},{1,LEAGUE,7},"
        "{1,LEAGUE,8},{1,LEAGUE,9},{1,LEAGUE,10},{1,LEAGUE,11},{1,LEAGUE,12}",
        "{ 5 }",
        "9",
        "NO_SUCH_OPCODE, 1",
        "GET_TAB_LEVEL_X_TO_Y",
        "-2",
        "1",
        "4",
        "GET_INTERNATIONAL_TEAMS, -1, 6",
        "END_OF_ENTRY",
        "GET_HOST",
        "%INDEXEND%COMP4",
        "%INDEX%COMP5",
        "DB_ROUND",
        "{ 5, RELEGATION, 7 }",
        "\"r\",\"r\",\"r\",\"r\",\"r\"",
        "0",
        "ROUND_1",
        "900", "-3", "0", "0",
        "NONSENSE, BEG_WITH_REPLAY",
        "0",
        "%INDEXEND%COMP5",
        "%INDEX%COMP6",
        "DB_POOL",
        "{ 5, POOL, 6 }",
        "0", "1", "", "0",
        "0", "0", "0", "0",
        "3", "0", "0", "0",
        "40000",
        "GET_HOST",
        "%INDEXEND%COMP6",
        "0",
        "%INDEXEND%COMPETITION",
    });
    CCompetitionRegistry r;
    CDBRoot* root = r.Create<CDBRoot>(5);
    CKLFile file;
    ASSERT_TRUE(OpenText(file, text));
    ASSERT_TRUE(ReadCompetitionSection(file, r, 5));

    // An unknown kind is skipped whole.
    EXPECT_EQ(r.Find(MakeCompetitionId(5, COMP_LEAGUE, 3)), nullptr);
    // A DB_REL2 record is not loaded either.
    EXPECT_EQ(r.Find(MakeCompetitionId(5, COMP_RELEGATION, 9)), nullptr);
    // A record whose type cannot be read would take the root's id; the root stays as it was.
    EXPECT_EQ(r.Find(MakeCompetitionId(5, COMP_ROOT, 0)), root);

    const auto* pool = r.FindAs<CDBPool>(MakeCompetitionId(5, COMP_POOL, 2));
    ASSERT_NE(pool, nullptr);
    // The unknown sort name is dropped; only the known flag stays.
    EXPECT_EQ(pool->GetSortMode(), POOL_RESERVE_TEAMS);
    // Five checks were listed; three are kept.
    EXPECT_EQ(pool->GetCheckCount(), 3);
    EXPECT_EQ(pool->GetCheck(2), MakeCompetitionId(5, COMP_POOL, 3));
    // The longer check list did not shift the base record.
    EXPECT_EQ(pool->GetSubstitutions(), 2);
    // Substitutions 2 and level 1 come from the lines after all five checks, so the extra checks
    // were still read past.
    EXPECT_EQ(pool->GetLevel(), 1);
    // Twelve feeders given, ten kept, the tenth being league 10.
    ASSERT_EQ(pool->Feeders().size(), 10u);
    EXPECT_EQ(pool->Feeders()[9], MakeCompetitionId(1, COMP_LEAGUE, 10));
    ASSERT_EQ(pool->Following().size(), 1u);
    // "{ 5 }", with country only, reads as the country's root id.
    EXPECT_EQ(pool->Following()[0], MakeCompetitionId(5, COMP_ROOT, 0));
    const auto list = pool->Instructions();
    // NO_SUCH_OPCODE is dropped; END_OF_ENTRY ends the list, so the GET_HOST after it is not read.
    ASSERT_EQ(list.size(), 3u);  // two entries and the terminator
    EXPECT_EQ(list[0].m_iOpcode, OP_GET_TAB_LEVEL_X_TO_Y);
    EXPECT_EQ(list[0].Level(), -2);
    EXPECT_EQ(list[0].Byte(3), 4);
    EXPECT_EQ(list[1].m_iOpcode, OP_GET_INTERNATIONAL_TEAMS);
    // A reference of -1 reads as league 0 of the record's country.
    EXPECT_EQ(list[1].m_u32Ref, MakeCompetitionId(5, COMP_LEAGUE, 0));
    EXPECT_EQ(list[1].m_u32Params, 6u);
    EXPECT_EQ(list[2].m_iOpcode, OP_END_OF_ENTRY);

    // A round with days outside the calendar and a record cut short.
    const auto* round = r.FindAs<CDBRound>(MakeCompetitionId(5, COMP_RELEGATION, 7));
    ASSERT_NE(round, nullptr);
    // Days 900 and -3 are rejected, leaving no first day.
    EXPECT_EQ(round->FindMatchdayDay(0, 0), 0);
    // NONSENSE is dropped; BEG_WITH_REPLAY is kept.
    EXPECT_EQ(round->GetFlags1(), BEG_WITH_REPLAY);
    // The record ends before its base record, so only the terminator is there.
    EXPECT_EQ(round->Instructions().size(), 1u);

    // An instruction count beyond the lines there are stops at the section end.
    const auto* short_ = r.FindAs<CDBPool>(MakeCompetitionId(5, COMP_POOL, 6));
    ASSERT_NE(short_, nullptr);
    // A count of 40000 yields GET_HOST and then the terminator.
    ASSERT_EQ(short_->Instructions().size(), 2u);
    EXPECT_EQ(short_->Instructions()[0].m_iOpcode, OP_GET_HOST);
}

TEST(CompetitionText, MissingSectionLeavesPositionAndRegistryAlone)
{
    CCompetitionRegistry r;
    CKLFile file;
    ASSERT_TRUE(OpenText(file, CrLf({"%INDEX%CLUBS", "0", "%INDEXEND%CLUBS"})));
    // The read fails, adds nothing, and leaves the file where it was: the CLUBS section can still
    // be found.
    EXPECT_FALSE(ReadCompetitionSection(file, r, 5));
    EXPECT_EQ(r.Size(), 0u);
    EXPECT_TRUE(file.FindIndex("CLUBS"));
}

TEST(CompetitionText, OversizedLeagueAndFixtureLinesStayInBounds)
{
    const std::string text = CrLf({
        "%INDEX%COMPETITION", "1", "%INDEX%COMP0", "DB_LEAGUE", "{ 5, LEAGUE, 0 }", "\"a\",\"b\",\"c\",\"d\",\"e\"",
        "100000", "0", "REL_RULE_0", "0", "-7", "ROUND_GROUP1", "10", "100",
        "%INDEX%FIXTURE", "1,2,3,4,5,6,7,8,9,10,11,12", "1,", "%INDEXEND%FIXTURE",
        "%INDEXEND%COMP0", "0", "%INDEXEND%COMPETITION"});
    CCompetitionRegistry r;
    CKLFile file;
    ASSERT_TRUE(OpenText(file, text));
    ASSERT_TRUE(ReadCompetitionSection(file, r, 5));
    const auto* league = r.FindAs<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0));
    ASSERT_NE(league, nullptr);
    // Size 100000 is cut to LEAGUE_MAX_TEAMS.
    EXPECT_EQ(league->GetSize(), LEAGUE_MAX_TEAMS);
    // Rounds -7 is kept as read, and yields no matchdays.
    EXPECT_EQ(league->GetRounds(), -7);
    EXPECT_EQ(league->GetMatchdayCount(), 0);
    // With no matchdays, the oversized fixture lines leave the fixture empty.
    EXPECT_EQ(league->Fixture().Rows(), 0);
}

TEST(CompetitionText, CupsWithoutTheirAllocationReadTheHeaderOnly)
{
    const std::string text = CrLf({
        "%INDEX%COMPETITION", "2",
        "%INDEX%COMP0", "DB_CUP", "{ 5, FA_CUP, 0 }", "\"a\",\"b\",\"c\",\"d\",\"e\"", "3", "4", "5",
        "%INDEX%MATCHDAYS", "20", "%INDEXEND%MATCHDAYS", "7", "0", "0", "0", "0", "1",
        "GET_CHAMP, {5, LEAGUE, 0}", "%INDEXEND%COMP0",
        "%INDEX%COMP1", "DB_CUP", "{ 5, LE_CUP, 0 }", "\"a\",\"b\",\"c\",\"d\",\"e\"", "0", "0", "0",
        "%INDEXEND%COMP1", "0", "%INDEXEND%COMPETITION"});
    struct Case {
        bool tableLoaded;
        int substitutions;  // the base record is read only with a table
    };
    // Without a table, nothing after the header is read and substitutions keep the default 3; with
    // a table, the 7 after the money lines is read even though entry 3 is missing.
    for (const Case c : {Case{false, 3}, Case{true, 7}}) {
        SCOPED_TRACE(c.tableLoaded);
        CCompetitionRegistry r;
        if (c.tableLoaded)
            r.Allocations().Reset(2);  // entry 3 is missing
        CKLFile file;
        ASSERT_TRUE(OpenText(file, text));
        ASSERT_TRUE(ReadCompetitionSection(file, r, 5));
        const auto* cup = r.FindAs<CDBCup>(MakeCompetitionId(5, COMP_FA_CUP, 0));
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(cup->GetCupAllocation(), 3);
        EXPECT_EQ(cup->GetSecondValue(), 4);
        EXPECT_EQ(cup->GetIntValue(), 5);
        EXPECT_EQ(cup->GetSubstitutions(), c.substitutions);
        // Either way the missing allocation yields no days and no instructions.
        EXPECT_EQ(cup->FindMatchdayDay(0, 0), 0);
        EXPECT_TRUE(cup->Instructions().empty());
        // The reader finds the next record, so the league cup still loads.
        EXPECT_NE(r.Find(MakeCompetitionId(5, COMP_LE_CUP, 0)), nullptr);
    }
}

TEST(CompetitionText, AllocationListIsCopiedWithCountryAndLevels)
{
    CCompetitionRegistry r;
    r.Allocations().Reset(2);
    CupAllocation alloc;
    // The allocation is given one round.
    alloc.m_aRounds[0].m_u8B = 1;
    std::vector<CompInstruction> list;
    // Three level-taking opcodes and the international one, each with levels -1, -2 and 3, all
    // referring to league 2 of country 0.
    for (int op : {OP_GET_TAB_LEVEL_X_TO_Y, OP_GET_TAB_LEVEL_START_X_TO_Y, OP_GET_TAB_LEVEL_INDOOR,
                   OP_GET_INTERNATIONAL_TAB_LEVEL_X_TO_Y}) {
        for (int level : {-1, -2, 3}) {
            CompInstruction ins;
            ins.m_iOpcode = op;
            ins.m_u32Ref = MakeCompetitionId(0, COMP_LEAGUE, 2);
            ins.SetWord(static_cast<uint16_t>(level));
            ins.SetByte(3, 9);
            list.push_back(ins);
        }
    }
    // The list goes into the registry's shared store, and the allocation keeps the index of its
    // first entry.
    alloc.m_iFirstInstruction = r.Instructions().Append(list);
    r.Allocations().Set(1, alloc);
    auto* league = r.Create<CDBLeague>(MakeCompetitionId(12, COMP_LEAGUE, 2), 0);
    league->SetLevel(2);
    auto* cup = r.Create<CDBCup>(MakeCompetitionId(12, COMP_LE_CUP, 1), 0);
    cup->SetCupAllocation(1);
    cup->AddFeeder(league->GetId());
    // The cup takes the level of its feeder league, 2.
    cup->SetLevel(cup->GetLeagueLevel());
    cup->ApplyAllocationInstructions();

    const auto copy = cup->Instructions();
    // The copy holds every entry plus the terminator.
    ASSERT_EQ(copy.size(), list.size() + 1);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // The country of each reference becomes the cup's country 12.
        EXPECT_EQ(copy[i].m_u32Ref, MakeCompetitionId(12, COMP_LEAGUE, 2));
        EXPECT_EQ(copy[i].Byte(3), 9);
        const bool levelOp = list[i].m_iOpcode != OP_GET_INTERNATIONAL_TAB_LEVEL_X_TO_Y;
        // With the cup at level 2, -1 becomes 2 and -2 becomes 3; level 3 stays 3, and the
        // international opcode keeps its own level.
        const int expected = !levelOp ? list[i].Level() : list[i].Level() == -1 ? 2 : list[i].Level() == -2 ? 3 : 3;
        EXPECT_EQ(copy[i].Level(), expected);
    }
    // The allocation's own list is left as it was.
    EXPECT_EQ(r.Instructions().List(alloc.m_iFirstInstruction)[0].m_u32Ref, MakeCompetitionId(0, COMP_LEAGUE, 2));
}

TEST(CompetitionText, AnotherCountryReplacesEveryIdWritten)
{
    LoadedCountry c;
    LoadCountry(c, kCountrySection);
    TempDir dir;
    CKLFile out;
    ASSERT_TRUE(out.OpenWrite(dir.File("moved.txt")));
    TCompWriteContext ctx;
    // Country 9 goes into every id written, links and instruction references included.
    ctx.m_iCountry = 9;
    for (CompetitionId id : {MakeCompetitionId(5, COMP_LEAGUE, 0), MakeCompetitionId(5, COMP_POOL, 0),
                             MakeCompetitionId(5, COMP_POOL, 1)})
        ASSERT_TRUE(WriteNodeRecord(out, *c.registry.Find(id), ctx));
    ASSERT_TRUE(out.Close());
    const std::string text = ReadBytes(dir.File("moved.txt"));
    // No record keeps country 5, and the GET_CHAMP reference to country 7 in POOL 1 is rewritten
    // too.
    for (const char* gone : {"{ 5,", "{5,", "{7,"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    for (const char* present : {"{ 9, LEAGUE, 0 }\r\n", "{ 9, RELEGATION, 0 },{ 9, POOL, 0 }\r\n",
                                "GET_POOL, {9, POOL, 0}\r\n", "{ 9, POOL, 1 }\r\n", "GET_CHAMP, {9, LEAGUE, 0}\r\n"})
        EXPECT_NE(text.find(present), std::string::npos) << present;
}
