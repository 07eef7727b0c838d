// Runs kora-db league-system, fixtures and import-clubs on a copy of the world fixture.
#include "KoraDbRun.h"

#include "common/Language.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The fixture holds two of the 206 country files: the load reports the others as
// missing, so a command that does its work here exits 1, not 0.
constexpr int kDoneAfterReportedLoad = 1;

// The world fixture as the database and the test scripts as the script folder.
std::string MakeInstall(const TempDir& dir)
{
    // The inst folder is made first so that the two copies below land inside it as database and
    // script; each test has its own TempDir, so the tests write only into this copy and never into
    // KORA_TEST_DATA_DIR.
    fs::create_directories(dir.Path() / "inst");
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/world", dir.Path() / "inst" / "database");
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/scripts", dir.Path() / "inst" / "script");
    // Returns the install root as a string: the commands take it as their first argument, and the
    // tests append "/database" to it to reload or read the country files.
    return dir.File("inst");
}

}  // namespace

TEST(LeagueCli, SchemeIsAppliedAndSaved)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    // Scheme 1-2 asks for one league on level 0 and two on level 1, with three teams relegated
    // from the top league.
    const TRun run = KoraDb(dir, "league-system " + inst + " --country 1 --scheme 1-2 --relegation 3");
    // The load report makes 1 the expected code for a run that did its work; on failure, the
    // command's stderr is printed.
    ASSERT_EQ(run.exitCode, kDoneAfterReportedLoad) << run.err;
    EXPECT_EQ(run.out, "level 0: 1 league\nlevel 1: 2 leagues\n");

    // A fresh world is read back from the saved database. Every reload in these tests calls
    // ReadCountriesFile before Load.
    TCompleteWorld world;
    world.ReadCountriesFile(inst + "/database");
    world.Load(inst + "/database");
    const CCompetitionRegistry& r = world.Competitions();
    EXPECT_EQ(CountLeaguesPerLevel(r, 1), (LevelCounts{1, 2, 0, 0, 0}));
    EXPECT_EQ(world.Country(1).m_u8Relegation[0], 0) << "3 cannot be shared by two leagues";
    const auto* pool = r.FindAs<CDBPool>(MakeCompetitionId(1, COMP_POOL, 1));
    ASSERT_NE(pool, nullptr);
    // The level-1 pool collects the positions of both level-1 leagues: 36 teams in all.
    EXPECT_EQ(pool->GetTotal(), 36);
    ASSERT_NE(r.FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0)), nullptr);
    // The top league is the old one, kept as it was; the new ones get schedules.
    for (int i = 1; i < 3; ++i) {
        // Leagues 1 and 2 are the ones the scheme added; league 0 was only checked for presence
        // above.
        const auto* league = r.FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, i));
        ASSERT_NE(league, nullptr) << i;
        EXPECT_TRUE(league->Fixture().IsComplete()) << i;
    }

    // A second run asks for the scheme the country already has and gives no --relegation.
    const TRun again = KoraDb(dir, "league-system " + inst + " --country 1 --scheme 1-2");
    EXPECT_EQ(again.exitCode, 0) << "the first save made the missing files: " << again.err;
    // rfind with position 0 matches only at the start, so this checks that the output begins with
    // "unchanged\n".
    EXPECT_EQ(again.out.rfind("unchanged\n", 0), 0u);
}

TEST(LeagueCli, RefusesClearlyAndLeavesTheFilesAlone)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    // The country file's bytes are kept so that the end of the test can show that no refused run
    // rewrote it.
    const std::string before = ReadBytes(inst + "/database/Country1.sav");
    struct Case {
        const char* args;
        int exitCode;
        const char* err;
    };
    // As the table shows, a request that parses but cannot be carried out exits 1, and bad or
    // missing arguments exit 2. Each err is a piece of text looked for anywhere in stderr, not the
    // whole message.
    const Case cases[] = {
        {" --country 1 --scheme 1-7", 1, "no scheme '1-7'"},
        {" --country 1 --script 9", 1, "script 9 cannot be read"},
        {" --country 1 --scheme 1-2 --script 2", 2, "either --scheme"},
        {" --country 1", 2, "either --scheme"},
        {" --country 300 --scheme 1", 2, "bad value '300'"},
        {" --country 1 --scheme 1 --relegation 1,2,3,4,5,6", 2, "--relegation"},
        {" --scheme 1", 2, "--country N"},
    };
    for (const Case& tc : cases) {
        const TRun run = KoraDb(dir, "league-system " + inst + tc.args);
        EXPECT_EQ(run.exitCode, tc.exitCode) << tc.args;
        EXPECT_NE(run.err.find(tc.err), std::string::npos) << tc.args << ": " << run.err;
    }
    // An install folder that does not exist is refused with 2, like an argument error.
    EXPECT_EQ(KoraDb(dir, "league-system " + dir.File("nowhere") + " --country 1 --scheme 1").exitCode, 2);
    EXPECT_EQ(ReadBytes(inst + "/database/Country1.sav"), before);
}

TEST(LeagueCli, FixturesFillTheLeagues)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    // Scheme 1-1 gives league 0 on level 0 and league 1 on level 1, which the edit below then
    // changes.
    ASSERT_EQ(KoraDb(dir, "league-system " + inst + " --country 1 --scheme 1-1").exitCode, kDoneAfterReportedLoad);
    {
        // Empty the second league's schedule through a round change, as the league
        // data editor would leave it.
        TCompleteWorld world;
        world.ReadCountriesFile(inst + "/database");
        world.Load(inst + "/database");
        // Save() is called below without a folder, so the database folder is set here for it to
        // write back into the install.
        world.m_strDatabaseDir = inst + "/database";
        auto* league = world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 1));
        ASSERT_NE(league, nullptr);
        // With 16 teams and 3 rounds, the schedule needs (16 - 1) x 3 = 45 matchdays, which is the
        // count the fixtures command reports below.
        league->SetSize(16);
        league->SetRounds(3);
        // The schedule is emptied here so that the fixtures command has a league to fill.
        league->ResetFixture();
        ASSERT_TRUE(world.Save());
    }
    const TRun run = KoraDb(dir, "fixtures " + inst + " --country 1 --league 1");
    ASSERT_EQ(run.exitCode, 0) << run.err;  // the save above made every file
    EXPECT_EQ(run.out, "league 1: 45 matchdays\n");
    TCompleteWorld world;
    world.ReadCountriesFile(inst + "/database");
    world.Load(inst + "/database");
    const auto* league = world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 1));
    ASSERT_NE(league, nullptr);
    EXPECT_TRUE(league->Fixture().IsComplete());

    // Scheme 1-1 made only leagues 0 and 1, so league 7 does not exist and the run exits 1.
    EXPECT_EQ(KoraDb(dir, "fixtures " + inst + " --country 1 --league 7").exitCode, 1);
    // Without --country and --league, the arguments are incomplete and the run exits 2.
    EXPECT_EQ(KoraDb(dir, "fixtures " + inst).exitCode, 2);
}

TEST(LeagueCli, ImportClubsFromAnotherCopyOfTheCountryFile)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    // Another copy of country 1 in which one club of the top league has a new name.
    uint32_t renamed = 0;
    {
        TCompleteWorld world;
        world.ReadCountriesFile(inst + "/database");
        world.Load(inst + "/database");
        const auto* league = world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0));
        ASSERT_NE(league, nullptr);
        // The loop takes the first team of the top league without CLUB_RESERVE_FLAG; because
        // renamed stays 0 until a club is found, the loop stops at the first one.
        for (int i = 0; i < league->GetTeamCount() && !renamed; ++i) {
            if (!(league->GetTeam(i) & CLUB_RESERVE_FLAG))
                renamed = league->GetTeam(i);
        }
        CClub* club = world.Country(1).FindClub(renamed);
        ASSERT_NE(club, nullptr) << "the fixture's top league has a club";
        // The same new name goes into each of the name slots 0 to 4, so it shows whichever
        // language is read back.
        for (int l = 0; l < 5; ++l)
            club->SetName(l, "Societ\xE0 Nuova");
        fs::create_directories(dir.Path() / "other");
        // Saving into the other folder writes a second set of country files and leaves the
        // install's files as they were.
        ASSERT_TRUE(world.Save(nullptr, dir.File("other")));
    }
    const std::string from = dir.File("other") + "/Country1.sav";

    const TRun run = KoraDb(dir, "import-clubs " + inst + " --country 1 --league 0 --from " + from);
    ASSERT_EQ(run.exitCode, kDoneAfterReportedLoad) << run.err;
    // The success line carries the new name as the command prints it; its bytes differ from those
    // passed to SetName, which are checked in the stored club below.
    EXPECT_NE(run.out.find("[success] Societ\xC3\xA0 Nuova \xC3\xA8 stata importata nel database attuale\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("imported: "), std::string::npos);
    {
        TCompleteWorld world;
        world.ReadCountriesFile(inst + "/database");
        world.Load(inst + "/database");
        const CClub* club = world.Country(1).FindClub(renamed);
        ASSERT_NE(club, nullptr);
        // The import was saved: a fresh load finds the Italian name with the same bytes that were
        // given to SetName.
        EXPECT_STREQ(club->m_aszName[LANG_ITALIAN], "Societ\xE0 Nuova") << "saved";
    }

    // Files that cannot serve change nothing.
    const std::string before = ReadBytes(inst + "/database/Country1.sav");
    struct Case {
        std::string args;
        int exitCode;
        const char* err;
    };
    // A missing file and a file of another country both exit 1 without change; leaving out --from
    // or --league is an argument error with exit 2. Country2.sav exists because the save into the
    // other folder wrote every country of the world.
    const Case cases[] = {
        {" --country 1 --league 0 --from " + dir.File("none.sav"), 1, "Impossibile aprire il file"},
        {" --country 1 --league 0 --from " + dir.File("other") + "/Country2.sav", 1, "non corrisponde"},
        {" --country 1 --league 0", 2, "--from FILE"},
        {" --country 1 --from " + from, 2, "--league I"},
    };
    for (const Case& tc : cases) {
        const TRun bad = KoraDb(dir, "import-clubs " + inst + tc.args);
        EXPECT_EQ(bad.exitCode, tc.exitCode) << tc.args;
        EXPECT_NE(bad.err.find(tc.err), std::string::npos) << tc.args << ": " << bad.err;
    }
    EXPECT_EQ(ReadBytes(inst + "/database/Country1.sav"), before);
}
