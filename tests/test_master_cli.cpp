// Runs kora-db master on real installation folders.
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"
#include "world/World.h"

#include "KoraDbRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// An installation whose database folder is the world fixture, with the names files
// and the cup allocations of the test scripts.
std::string MakeInstall(const TempDir& dir)
{
    const fs::path inst = dir.Path() / "inst";
    fs::create_directories(inst);
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/world", inst / "database");
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/scripts", inst / "script");
    WriteBytes((inst / "database" / "MaleNames.txt").string(), "%0\r\nAlbert\r\n");
    return inst.string();
}

// Gives country 1 of the installation ten clubs and a first league of eight, so that
// it is complete.
void MakeCountryComplete(const std::string& inst)
{
    const std::string dbDir = inst + "/database";
    {
        TCompleteWorld world;
        world.ReadCountriesFile(dbDir);
        world.Load(dbDir);
        for (uint32_t n = 3; n <= 10; ++n) {
            CClub* club = world.Country(1).AddClub(n);
            ASSERT_NE(club, nullptr);
            for (int k = 0; k < 5; ++k)
                club->SetName(k, ("Club " + std::to_string(n)).c_str());
        }
        ASSERT_TRUE(world.Save(nullptr, dbDir));
    }
    CCompetitionRegistry registry;
    auto* league = registry.Create<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0), MakeCompetitionId(1, COMP_ROOT, 0));
    league->SetLevel(0);
    league->SetSize(8);
    for (uint32_t n = 1; n <= 8; ++n)
        league->AddTeam((1u << 16) | n);
    TempDir scratch;
    {
        CKLFile file;
        ASSERT_TRUE(file.OpenWrite(scratch.File("comp.sav")));
        ASSERT_TRUE(WriteCompetitionSection(file, registry, 1, nullptr));
        ASSERT_TRUE(file.Close());
    }
    const std::string section = ReadBytes(scratch.File("comp.sav"));
    std::string country = ReadBytes(dbDir + "/Country1.sav");
    const size_t begin = country.find("%INDEX%COMPETITION\r\n");
    const std::string endTag = "%INDEXEND%COMPETITION\r\n";
    const size_t end = country.find(endTag, begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    country.replace(begin, end + endTag.size() - begin, section);
    WriteBytes(dbDir + "/Country1.sav", country);
}

uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

}  // namespace

TEST(MasterCli, BuildsTheFileOfACompleteInstallation)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    MakeCountryComplete(inst);
    const TRun run = KoraDb(dir, "master " + inst);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string path = inst + "/database/Master.dat";
    EXPECT_NE(run.out.find(path), std::string::npos);
    EXPECT_NE(run.out.find("1 complete countries"), std::string::npos);
    const std::string file = ReadBytes(path);
    ASSERT_GT(file.size(), 16u);
    EXPECT_EQ(file.substr(0, 4), "BFDB");
    EXPECT_EQ(U32At(file, 8), file.size() - 16);
    EXPECT_EQ(U32At(file, 12), MasterChecksum(std::string_view(file).substr(16)));

    const TRun ps2 = KoraDb(dir, "master " + inst + " --ps2 --language 2");
    EXPECT_EQ(ps2.exitCode, 0) << ps2.err;
    EXPECT_TRUE(fs::exists(inst + "/database/Master2.dat"));
}

TEST(MasterCli, NothingWrittenAndExitCodes)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    // The fixture has no complete country.
    const TRun none = KoraDb(dir, "master " + inst);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "No completed countries\n");
    EXPECT_FALSE(fs::exists(inst + "/database/Master.dat"));

    MakeCountryComplete(inst);
    const TRun failed = KoraDb(dir, "master " + inst + " --out " + dir.File("missing/Master.dat"));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("Verifica di disporre"), std::string::npos);

    EXPECT_EQ(KoraDb(dir, "master").exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "master " + inst + " --language 9").exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "master " + inst + " --bogus").exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "master " + dir.File("nowhere")).exitCode, 1);
}
