// Loading a whole installation: database folder plus script folder.
#include "TestUtil.h"

#include "common/UserPrompt.h"
#include "competitions/CupAlloc.h"
#include "world/Installation.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Creates the target with any missing parents, then copies the source folder's contents into it
// recursively; with no overwrite option, std::filesystem::copy throws if a copied file already
// exists there.
void CopyFolder(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

}  // namespace

TEST(Installation, LoadsScriptsBeforeTheCountryFiles)
{
    TempDir install;
    // Builds the layout LoadInstallation expects under one root: the data set in a database folder
    // and the scripts in a script folder.
    CopyFolder(fs::path(KORA_TEST_DATA_DIR) / "world", install.Path() / "database");
    CopyFolder(fs::path(KORA_TEST_DATA_DIR) / "scripts", install.Path() / "script");

    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    ASSERT_TRUE(LoadInstallation(world, install.Path().string()));

    // Cups of the country files need the allocation table while they are read;
    // without it a save would drop their calendars and money.
    EXPECT_NE(FindCupAllocation(world.Competitions(), 1), nullptr);
    EXPECT_NE(world.Competitions().Find(MakeCompetitionId(250, 0, 0)), nullptr);
    // The world keeps the database folder as the root joined with database, in the same string
    // form as this path.
    EXPECT_EQ(world.m_strDatabaseDir, (install.Path() / "database").string());
    EXPECT_GT(world.LoadedCountryFiles(), 0);
}

TEST(Installation, MissingScriptFolderIsReportedAndTheDatabaseStillLoads)
{
    TempDir install;
    // Only the database folder is copied, so the script files are absent, yet LoadInstallation
    // must still return true.
    CopyFolder(fs::path(KORA_TEST_DATA_DIR) / "world", install.Path() / "database");

    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    ASSERT_TRUE(LoadInstallation(world, install.Path().string()));
    EXPECT_EQ(FindCupAllocation(world.Competitions(), 1), nullptr);
    EXPECT_GT(world.LoadedCountryFiles(), 0);
    bool reportedCupAlloc = false;
    // Any recorded prompt message that names CupAlloc.txt counts as the report.
    for (const auto& m : prompt.Messages())
        reportedCupAlloc = reportedCupAlloc || m.text.find("CupAlloc.txt") != std::string::npos;
    EXPECT_TRUE(reportedCupAlloc);
}
