// Runs kora-db info and save on real installation folders.
#include "KoraDbRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// An installation whose database folder is the world fixture.
void MakeInstall(const TempDir& dir)
{
    fs::create_directories(dir.Path() / "inst");
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/world", dir.Path() / "inst" / "database");
}

}  // namespace

TEST(WorldCli, InfoCountsTheLoadedWorldAndReportsMissingFiles)
{
    TempDir dir;
    MakeInstall(dir);
    // 204 country files are missing: the load reports them, so the exit code is 1.
    const TRun info = KoraDb(dir, "info " + dir.File("inst"));
    EXPECT_EQ(info.exitCode, 1);
    for (const char* line : {"countries: 2\n", "clubs: 2\n", "national_teams: 206\n", "players: 4\n", "staff: 2\n",
                             "free_agents: 1\n", "referees: 2\n", "stadiums: 2\n", "leagues: 1\n", "cups: 0\n", "pools: 0\n"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line;
    EXPECT_NE(info.err.find("Impossibile aprire il file "), std::string::npos);
    EXPECT_NE(info.err.find("Country206.sav"), std::string::npos);

    const TRun bundled = KoraDb(dir, std::string("info ") + KORA_SOURCE_DIR + "/data/install");
    EXPECT_EQ(bundled.exitCode, 0);
    EXPECT_NE(bundled.out.find("national_teams: 206\n"), std::string::npos);

    EXPECT_EQ(KoraDb(dir, "info").exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "info " + dir.File("nowhere")).exitCode, 2);  // nothing to load
}

TEST(WorldCli, SaveCopiesInPlaceAndFailsVisibly)
{
    TempDir dir;
    MakeInstall(dir);
    const std::string data = std::string(KORA_TEST_DATA_DIR) + "/world/";

    // The fixture lacks 204 country files: reported, so 1; the files are made.
    const TRun copy = KoraDb(dir, "save " + dir.File("inst") + " --to " + dir.File("copy"));
    EXPECT_EQ(copy.exitCode, 1) << copy.err;
    for (const char* name : {"Country1.sav", "Country2.sav", "Rules.sav", "Without.sav", "countries.sav", "Assessment.sav"})
        EXPECT_TRUE(ReadBytes(dir.File("copy/") + name) == ReadBytes(data + name)) << name;
    EXPECT_TRUE(fs::exists(dir.File("copy/Country206.sav")));

    const TRun inPlace = KoraDb(dir, "save " + dir.File("inst"));
    EXPECT_EQ(inPlace.exitCode, 1);
    EXPECT_TRUE(ReadBytes(dir.File("inst/database/Country1.sav")) == ReadBytes(data + "Country1.sav"));

    // A file in the way of the target folder: nothing can be written.
    WriteBytes(dir.File("blocked"), "x");
    const TRun failed = KoraDb(dir, "save " + dir.File("inst") + " --to " + dir.File("blocked"));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("Si \xC3\xA8 verificato almeno un errore durante il salvataggio"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("blocked")), "x");

    EXPECT_EQ(KoraDb(dir, "save").exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "save " + dir.File("inst") + " --to").exitCode, 2);
}

TEST(WorldCli, SaveInPlaceKeepsARestorePointUnlessToldNot)
{
    TempDir dir;
    MakeInstall(dir);
    const std::string database = dir.File("inst/database");
    // Country206.sav is missing from the fixture: a save creates it, so it has no copy.
    const TRun first = KoraDb(dir, "save " + dir.File("inst"));
    ASSERT_EQ(first.exitCode, 1) << first.err;  // the missing files are reported
    std::vector<fs::path> points;
    for (const auto& entry : fs::directory_iterator(database + "/backup"))
        points.push_back(entry.path());
    ASSERT_EQ(points.size(), 1u);
    const std::string data = std::string(KORA_TEST_DATA_DIR) + "/world/";
    for (const char* name : {"Country1.sav", "Rules.sav", "Without.sav"})
        EXPECT_TRUE(ReadBytes((points[0] / name).string()) == ReadBytes(data + name)) << name;
    EXPECT_FALSE(fs::exists(points[0] / "Country206.sav"));
    EXPECT_FALSE(fs::exists(points[0] / "countries.sav"));

    // The fixture has no script folder: the missing CupAlloc.txt is reported, so 1.
    const TRun without = KoraDb(dir, "save " + dir.File("inst") + " --no-backup");
    ASSERT_EQ(without.exitCode, 1) << without.err;
    EXPECT_NE(without.err.find("CupAlloc.txt: cannot open"), std::string::npos) << without.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(database + "/backup"), fs::directory_iterator()), 1);

    // A restore point that cannot be made stops the save before it writes anything.
    fs::remove_all(database + "/backup");
    WriteBytes(database + "/backup", "in the way");
    fs::remove(database + "/Country206.sav");
    const TRun blocked = KoraDb(dir, "save " + dir.File("inst"));
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("Impossibile creare il punto di ripristino"), std::string::npos) << blocked.err;
    EXPECT_FALSE(fs::exists(database + "/Country206.sav"));
}
