/*
 * Tests BuildMasterFile and its helpers against a small in-memory world. Each Fixture points the
 * database and working directories at a temporary folder, and Build hands the world, competitions
 * and colour lists to BuildMasterFile with a prompt that records its messages and a progress that
 * does nothing. The tests check result codes, the file header and body blocks, which countries are
 * completed or left out and why, the prompts shown in interactive mode, where the file goes, the
 * optional club list, the rules block layout and the trimming of clubs.
 */
#include "master/MasterBuild.h"

#include "common/Language.h"
#include "common/Progress.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "world/World.h"

#include "CompetitionFixtures.h"
#include "MasterTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Packs the country into the high 16 bits and the club number into the low 16. For example,
// Club(3, 2) is 0x00030002, the form the club list prints.
constexpr uint32_t Club(uint32_t country, uint32_t n)
{
    return (country << 16) | n;
}

// Reads four bytes in host byte order. The caller must first check that the string holds at least
// at + 4 bytes.
uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// A world in which the countries given are complete: ten clubs each, a first league of
// eight. Its database directory and working directory are temporary folders.
struct Fixture {
    TempDir dir;
    TCompleteWorld world;
    CCompetitionRegistry competitions;
    CTextList teamColours;
    CTextList merchandiseColours;
    CRecordingPrompt prompt;
    CNullProgress progress;
    TMasterBuildOptions options;

    // A build sets the process-wide database language; other tests expect theirs.
    int savedLanguage = GetDatabaseLanguage();

    // Each listed country gets a name, clubs 1..10 and a level-0 first league of size 8 filled
    // with clubs 1..8. The database folder gets one-entry name lists, and "Mario" is later
    // searched for in the body.
    explicit Fixture(std::initializer_list<int> complete)
    {
        std::filesystem::create_directories(dir.Path() / "database");
        WriteBytes(dir.File("database/MaleNames.txt"), "%4\r\nMario\r\n");
        WriteBytes(dir.File("database/Surnames.txt"), "%4\r\nRossi\r\n");
        world.m_strDatabaseDir = dir.File("database");
        options.m_strWorkingDir = dir.Path().string();
        LoadTestAllocations(competitions);
        for (int country : complete) {
            CCountry& c = world.Country(country);
            for (auto& name : c.m_aszName)
                std::snprintf(name, sizeof name, "Paese %c", 'Z' - country);
            for (uint32_t n = 1; n <= 10; ++n)
                c.AddClub(n);
            // A league record with no name set, which the body check later finds under
            // "Competizione".
            auto* league = competitions.Create<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, 0), 0);
            league->SetLevel(0);
            league->SetSize(8);
            for (uint32_t n = 1; n <= 8; ++n)
                league->AddTeam(Club(static_cast<uint32_t>(country), n));
        }
    }

    ~Fixture() { SetDatabaseLanguage(savedLanguage); }

    TMasterBuildReport Build()
    {
        const TMasterBuildSources sources{world, competitions, teamColours, merchandiseColours, nullptr};
        return BuildMasterFile(sources, options, prompt, progress);
    }
};

}  // namespace

// The 16-byte header holds the tag, a fixed value, the body length and the checksum of the body.
// The report lists completed countries by name, but body blocks follow country index, so
// leagueAt(3) comes before leagueAt(7).
TEST(MasterBuild, ConsoleBuildWritesACheckedFile)
{
    Fixture f({3, 7});
    const TMasterBuildReport report = f.Build();
    ASSERT_EQ(report.m_eResult, MasterBuildResult::Written);
    EXPECT_EQ(report.m_strPath, f.dir.File("database/Master.dat"));
    // Sorted by name: "Paese S" (7) before "Paese W" (3).
    EXPECT_EQ(report.m_aCompleted, (std::vector<int>{7, 3}));
    EXPECT_TRUE(f.prompt.Messages().empty());

    const std::string file = ReadBytes(report.m_strPath);
    ASSERT_GE(file.size(), 16u);
    const std::string body = file.substr(16);
    EXPECT_EQ(file.substr(0, 4), "BFDB");
    EXPECT_EQ(U32At(file, 4), 0x2007000Cu);
    EXPECT_EQ(U32At(file, 8), body.size());
    EXPECT_EQ(U32At(file, 12), MasterChecksum(body));
    EXPECT_EQ(report.m_uBodySize, body.size());

    // Country 1 leads with an empty header; the first complete one has its league.
    ExpectedBytes empty;
    // Country 1 is not complete yet still gets a header: a zero byte, five empty texts, a zero
    // byte and a zero 32-bit value.
    empty.u8(0).text("").text("").text("").text("").text("").u8(0).u32(0);
    EXPECT_EQ(body.substr(0, empty.bytes.size()), empty.bytes);
    size_t gldt = body.find("GLDT");
    ASSERT_NE(gldt, std::string::npos);
    EXPECT_NE(body.find("GLDT", gldt + 4), std::string::npos);
    // The names of the files are in the tables; persons add none here.
    EXPECT_NE(body.find(std::string("Mario\0", 6)), std::string::npos);
    // Both complete countries' clubs are numbered.
    EXPECT_NE(body.find(std::string("CLUB\x01\x00\x07\x00", 8)), std::string::npos);
    EXPECT_NE(body.find(std::string("CLUB\x0A\x00\x03\x00", 8)), std::string::npos);

    // The body blocks after the second mark hold each country's league record, the
    // countries in index order.
    const size_t bodies = body.find("GLDT", gldt + 4);
    // Looks for a league record after the second mark: its id, a 16-bit 1 and the name
    // "Competizione", since the fixture names no league.
    auto leagueAt = [&](int country) {
        ExpectedBytes head;
        head.u32(MakeCompetitionId(country, COMP_LEAGUE, 0)).u16(1).text("Competizione");
        return body.find(head.bytes, bodies);
    };
    EXPECT_NE(leagueAt(3), std::string::npos);
    EXPECT_NE(leagueAt(7), std::string::npos);
    EXPECT_LT(leagueAt(3), leagueAt(7));
}

// The two fixtures have separate temporary folders, yet their files match byte for byte. Building
// again overwrites the file with the same bytes.
TEST(MasterBuild, SameWorldSameBytes)
{
    Fixture a({5});
    Fixture b({5});
    ASSERT_EQ(a.Build().m_eResult, MasterBuildResult::Written);
    ASSERT_EQ(b.Build().m_eResult, MasterBuildResult::Written);
    const std::string first = ReadBytes(a.dir.File("database/Master.dat"));
    EXPECT_EQ(first, ReadBytes(b.dir.File("database/Master.dat")));
    // A second build of the same world gives the same file.
    ASSERT_EQ(a.Build().m_eResult, MasterBuildResult::Written);
    EXPECT_EQ(ReadBytes(a.dir.File("database/Master.dat")), first);
}

// When no country is complete, console mode stays silent and interactive mode shows message 618.
// Neither writes a file.
TEST(MasterBuild, NoCompletedCountryWritesNothing)
{
    Fixture console({});
    EXPECT_EQ(console.Build().m_eResult, MasterBuildResult::NoCompletedCountry);
    EXPECT_TRUE(console.prompt.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(console.dir.File("database/Master.dat")));

    Fixture interactive({});
    interactive.options.m_bInteractive = true;
    EXPECT_EQ(interactive.Build().m_eResult, MasterBuildResult::NoCompletedCountry);
    ASSERT_EQ(interactive.prompt.Messages().size(), 1u);
    EXPECT_EQ(interactive.prompt.Messages()[0].stringId, 618);
    EXPECT_EQ(interactive.prompt.Messages()[0].text, "Nessun paese attualmente inizializzato!");
}

// Country 5 drops to 9 clubs, and country 3's league needs 9 teams but has 8, so only 7 is
// written. Country 9 has a club but no league and is not listed. The text starts with the count,
// then gives each country by name with its reason, every line ending in CRLF. With nothing left
// out, the text is empty.
TEST(MasterBuild, CountriesWithLeaguesThatStayOutAreNamedWithTheirReason)
{
    Fixture f({3, 5, 7});
    f.options.m_iLanguage = LANG_ITALIAN;
    // 5 loses a club, 3's first league grows by a team it lacks; 9 has no leagues
    // and is not named.
    f.world.Country(5).DeleteClub(Club(5, 10));
    auto* first = f.competitions.FindAs<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0));
    first->SetName(LANG_ITALIAN, "Serie A");
    first->SetSize(9);
    f.world.Country(9).AddClub(1);
    const TMasterBuildReport report = f.Build();
    ASSERT_EQ(report.m_eResult, MasterBuildResult::Written);
    EXPECT_EQ(report.m_aCompleted, (std::vector<int>{7}));
    ASSERT_EQ(report.m_aLeftOut.size(), 2u);
    // In name order: "Paese U" (5) before "Paese W" (3).
    EXPECT_EQ(report.m_aLeftOut[0].m_iCountry, 5);
    EXPECT_EQ(report.m_aLeftOut[1].m_iCountry, 3);
    EXPECT_EQ(MasterLeftOutText(report, f.world, LANG_ITALIAN),
              "Questi paesi hanno campionati, ma non sono completi e non sono stati scritti per il gioco (2):\r\n"
              "Paese U: Solo 9 club, nazionale compresa: ne servono almeno 10\r\n"
              "Paese W: Serie A: 8 squadre su 9\r\n");

    // With every country in, nothing is said.
    Fixture all({3});
    const TMasterBuildReport complete = all.Build();
    EXPECT_TRUE(complete.m_aLeftOut.empty());
    EXPECT_EQ(MasterLeftOutText(complete, all.world, LANG_ITALIAN), "");
}

// Interactive builds put the file under the working directory's database folder. They show 623
// listing the completed names in name order, then 619. Answering Cancel yields NotConfirmed and
// writes no file.
TEST(MasterBuild, InteractiveBuildAsksAndReports)
{
    Fixture f({3, 7});
    f.options.m_bInteractive = true;
    const TMasterBuildReport report = f.Build();
    ASSERT_EQ(report.m_eResult, MasterBuildResult::Written);
    EXPECT_EQ(report.m_strPath, f.dir.Path().string() + "/database/Master.dat");
    ASSERT_EQ(f.prompt.Messages().size(), 2u);
    EXPECT_EQ(f.prompt.Messages()[0].stringId, 623);
    EXPECT_EQ(f.prompt.Messages()[0].text,
              "I seguenti paesi sono stati inizializzati correttamente. (2)\r\nPaese S, Paese W\r\n");
    EXPECT_EQ(f.prompt.Messages()[1].stringId, 619);

    Fixture cancelled({3});
    cancelled.options.m_bInteractive = true;
    cancelled.prompt = CRecordingPrompt(PromptAnswer::Cancel);
    EXPECT_EQ(cancelled.Build().m_eResult, MasterBuildResult::NotConfirmed);
    EXPECT_FALSE(std::filesystem::exists(cancelled.dir.File("database/Master.dat")));
}

// Both failures report message 798. An unloaded cup allocation table stops the build. An output
// path that is a folder makes the write fail, while the existing Master.dat keeps its bytes.
TEST(MasterBuild, FailuresReport798AndKeepTheOldFile)
{
    Fixture noTable({3});
    noTable.competitions.Allocations().Unload();
    EXPECT_EQ(noTable.Build().m_eResult, MasterBuildResult::NoCupAllocations);
    ASSERT_EQ(noTable.prompt.Messages().size(), 1u);
    EXPECT_EQ(noTable.prompt.Messages()[0].stringId, 798);

    Fixture blocked({3});
    WriteBytes(blocked.dir.File("database/Master.dat"), "old master");
    // The file's place is taken by a folder: the write fails.
    blocked.options.m_strOutputPath = blocked.dir.File("database");
    EXPECT_EQ(blocked.Build().m_eResult, MasterBuildResult::WriteFailed);
    ASSERT_EQ(blocked.prompt.Messages().size(), 1u);
    EXPECT_EQ(blocked.prompt.Messages()[0].stringId, 798);
    EXPECT_EQ(ReadBytes(blocked.dir.File("database/Master.dat")), "old master");
}

// An explicit output path wins. Otherwise interactive builds use the working directory's
// database/Master.dat. Otherwise the database dir is used, and flag 0x1 puts the language number
// into the name, giving Master2.dat for language 2.
TEST(MasterBuild, OutputPaths)
{
    TMasterBuildOptions options;
    options.m_strWorkingDir = "/inst";
    EXPECT_EQ(MasterOutputPath(options, "/db"), "/db/Master.dat");
    options.m_u32Flags = 0x1;
    options.m_iLanguage = 2;
    EXPECT_EQ(MasterOutputPath(options, "/db"), "/db/Master2.dat");
    options.m_bInteractive = true;
    EXPECT_EQ(MasterOutputPath(options, "/db"), "/inst/database/Master.dat");
    options.m_strOutputPath = "/elsewhere/M.dat";
    EXPECT_EQ(MasterOutputPath(options, "/db"), "/elsewhere/M.dat");

    Fixture f({3});
    f.options.m_u32Flags = 0x1;
    f.options.m_iLanguage = 2;
    const TMasterBuildReport report = f.Build();
    ASSERT_EQ(report.m_eResult, MasterBuildResult::Written);
    EXPECT_TRUE(std::filesystem::exists(f.dir.File("database/Master2.dat")));
}

// With internal tools on, Master.txt is written to the database folder. It holds a bracketed
// country name, then each club as eight hex digits of its id, " - " and its name from slot 4 (the
// build language here). The national team appears as 0003FFFF, and the list ends with a blank
// line.
TEST(MasterBuild, InternalToolsWriteTheClubList)
{
    Fixture f({3});
    std::strcpy(f.world.Country(3).FindClub(Club(3, 2))->m_aszName[4], "Secondo");
    f.world.Country(3).EnsureNationalTeam();
    f.options.m_bInternalTools = true;
    f.options.m_iLanguage = 4;
    ASSERT_EQ(f.Build().m_eResult, MasterBuildResult::Written);
    const std::string list = ReadBytes(f.dir.File("database/Master.txt"));
    EXPECT_EQ(list.substr(0, 14), "[ Paese W ]\r\n0");
    EXPECT_NE(list.find("00030002 - Secondo\r\n"), std::string::npos);
    EXPECT_NE(list.find("0003FFFF - "), std::string::npos);
    EXPECT_EQ(list.substr(list.size() - 4), "\r\n\r\n");
}

// Texts are written in set order, then the 18 values of table 1 with club ids replaced by their
// numbers. The unnumbered 0x00040009 at [2][5], the last of the 18, becomes 0. Table 2's stadium
// value is written unchanged, followed by zeros up to misc[7], written as -2.
TEST(MasterBuild, RulesBlockLayout)
{
    TRulesBlock rules;
    std::strcpy(rules.m_aaszNameSet1[0][0], "Regel");
    std::strcpy(rules.m_aszNameSet6[4], "Ultimo");
    // Title holders are written as the game numbers the clubs; one without a number is none.
    CMasterClubNumbers numbers;
    // The expected table shows 0x00030005 numbered 1 and 0x00030007 numbered 2, so [0][0] becomes
    // 0x00030001 and [1][0] becomes 0x01030002.
    numbers.AssignCountry(3, {{0x00030007u, 0, 0}, {0x00030005u, 1, 500}});
    rules.m_aaiTable1[0][0] = 0x00030005;
    rules.m_aaiTable1[1][0] = 0x01030007;  // the reserve team keeps its bit
    rules.m_aaiTable1[2][5] = 0x00040009;
    rules.m_aaiTable2[0][0] = 3 * 65536 + 2;  // a stadium, not a club
    rules.m_aiMisc[7] = -2;
    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) { WriteMasterRules(w, rules, numbers); });
    ExpectedBytes e;
    e.tag("RULS").text("Regel");
    for (int i = 1; i < 30 + 30 + 5 + 30 + 30 + 4; ++i)
        e.text("");
    e.text("Ultimo");
    const int32_t table1[18] = {0x00030001, 0, 0, 0, 0, 0, 0x01030002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t v : table1)
        e.s32(v);
    e.s32(3 * 65536 + 2);
    for (int i = 1; i < 18 + 7; ++i)
        e.s32(0);
    e.s32(-2);
    EXPECT_EQ(bytes, e.bytes);
}

// Flag 0x20 trims country 14 from 105 clubs to 100, not counting the national team. Clubs 1, 2, 3
// and 50 are in its league and stay. The five lowest unused numbers, 4..8, are removed, and club
// 4's member 4000 is deleted from the persons along with it.
TEST(MasterBuild, KilldataTrimsUnusedClubsOfCountry14)
{
    Fixture f({3});
    CCountry& c = f.world.Country(14);
    for (uint32_t n = 1; n <= 105; ++n)
        c.AddClub(n);
    c.EnsureNationalTeam();
    CPlayer* member = f.world.Persons().Create(4000, 0, 14);
    c.FindClub(Club(14, 4))->AddMember(member->m_iId);
    auto* league = f.competitions.Create<CDBLeague>(MakeCompetitionId(14, COMP_LEAGUE, 0), 0);
    for (uint32_t n : {1u, 2u, 3u, 50u})
        league->AddTeam(Club(14, n));

    f.options.m_u32Flags = 0x20;
    ASSERT_EQ(f.Build().m_eResult, MasterBuildResult::Written);
    EXPECT_EQ(c.ClubCountWithoutNational(), 100u);
    // The lowest unused numbers went, with their persons; used clubs stayed.
    for (uint32_t n = 4; n <= 8; ++n)
        EXPECT_EQ(c.FindClub(Club(14, n)), nullptr) << n;
    for (uint32_t n : {1u, 2u, 3u, 9u, 50u, 105u})
        EXPECT_NE(c.FindClub(Club(14, n)), nullptr) << n;
    EXPECT_NE(c.NationalTeam(), nullptr);
    EXPECT_EQ(f.world.Persons().Find(4000), nullptr);
}

// Slots are counted per league entry, so clubs 1..51 in both leagues give 102, more than 100.
// Nothing is removed, 0 is returned and a message is shown. After two entries are dropped there
// are 100 slots; then the 20 lowest unused clubs, 52..71, are removed and 72 remains.
TEST(MasterBuild, KilldataLeavesCountryWithTooManySlots)
{
    TCompleteWorld world;
    CCompetitionRegistry competitions;
    CCountry& c = world.Country(14);
    for (uint32_t n = 1; n <= 120; ++n)
        c.AddClub(n);
    auto* first = competitions.Create<CDBLeague>(MakeCompetitionId(14, COMP_LEAGUE, 0), 0);
    auto* second = competitions.Create<CDBLeague>(MakeCompetitionId(14, COMP_LEAGUE, 1), 0);
    first->SetSize(60);
    second->SetSize(60);
    // The same clubs in two leagues count twice: 102 slots.
    for (uint32_t n = 1; n <= 51; ++n) {
        first->AddTeam(Club(14, n));
        second->AddTeam(Club(14, n));
    }
    CRecordingPrompt prompt;
    EXPECT_EQ(TrimMasterClubs(world, competitions, prompt), 0);
    EXPECT_EQ(c.ClubCountWithoutNational(), 120u);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].text,
              "To many Teams used in current competition structure, please remove some leagues!");

    second->RemoveTeam(Club(14, 51));
    second->RemoveTeam(Club(14, 50));
    EXPECT_EQ(TrimMasterClubs(world, competitions, prompt), 20);
    EXPECT_EQ(c.FindClub(Club(14, 52)), nullptr);
    EXPECT_NE(c.FindClub(Club(14, 51)), nullptr);
    EXPECT_NE(c.FindClub(Club(14, 72)), nullptr);
}
