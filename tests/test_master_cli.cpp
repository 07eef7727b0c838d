// Runs kora-db master on real installation folders.
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"
#include "world/World.h"

#include "KoraDbRun.h"
#include "MasterInstallFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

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
    // The fixture has no female names, surnames or colour table: the build says so.
    for (const char* file : {"/database/FemaleNames.txt: cannot open", "/database/Surnames.txt: cannot open",
                             "/database/GUIColors.txt: cannot open"})
        EXPECT_NE(run.err.find(inst + file), std::string::npos) << file << "\n" << run.err;
    EXPECT_EQ(run.err.find("MaleNames.txt: cannot open"), std::string::npos) << run.err;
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
    EXPECT_EQ(KoraDb(dir, "master " + dir.File("nowhere")).exitCode, 2);  // nothing to load
}
