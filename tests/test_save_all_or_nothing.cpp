// The database save replaces every file or none, and one writer at a time works on
// an installation.
#include "KoraDbRun.h"

#include "app/InstallationLock.h"
#include "common/FileUtil.h"
#include "common/UserPrompt.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kWorld = std::string(KORA_TEST_DATA_DIR) + "/world";

// Every entry of a folder (hidden ones included) with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<other>";
    return out;
}

// The world fixture as the database of an installation, with the test scripts and
// every file a save writes, so that it loads without a reported problem.
std::string MakeInstall(const TempDir& dir)
{
    fs::create_directories(dir.Path() / "inst");
    fs::copy(kWorld, dir.Path() / "inst" / "database");
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/scripts", dir.Path() / "inst" / "script");
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    world.ReadCountriesFile(kWorld);
    world.Load(kWorld);
    EXPECT_TRUE(world.Save(nullptr, dir.File("inst/database")));
    return dir.File("inst");
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(m_name); }

private:
    const char* m_name;
};

}  // namespace

TEST(SaveAllOrNothing, AWriteFailingAtAnyFileLeavesTheDatabaseAsItWas)
{
    TempDir dir;
    const std::string db = dir.File("db");
    fs::copy(kWorld, db);
    // Every file of a save exists beforehand, with bytes a save would not write.
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    world.ReadCountriesFile(kWorld);
    world.Load(kWorld);
    const std::vector<std::string> files = world.SavedFiles(db);
    for (const std::string& file : files)
        WriteBytes(file, "old " + file);
    // The five-year table is only written when it would not load as the world's
    // values: one that differs in one value must be.
    TAssessmentValues other = world.AssessmentValues();
    other[1][1] = static_cast<uint16_t>(other[1][1] + 100);
    ASSERT_TRUE(world.WriteAssessmentValues(db + "/Assessment.sav", other));
    const auto before = Snapshot(db);

    for (const std::string& failing : files) {
        SetFileWriteFaultForTesting([&](const std::string& target) { return target == failing ? ENOSPC : 0; });
        prompt.Clear();
        const bool saved = world.Save(nullptr, db);
        SetFileWriteFaultForTesting({});
        ASSERT_FALSE(saved) << failing;
        ASSERT_EQ(world.SaveErrors().size(), 1u) << failing;
        EXPECT_EQ(world.SaveErrors()[0].m_strPath, failing);
        EXPECT_EQ(world.SaveErrors()[0].m_strReason, std::strerror(ENOSPC));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_NE(prompt.Messages()[0].text.find(failing + ": " + std::strerror(ENOSPC)), std::string::npos);
        // Byte for byte the old files, and no temporary file beside them.
        ASSERT_TRUE(Snapshot(db) == before) << "failing at " << failing;
    }

    // Without a fault the same save replaces them all.
    ASSERT_TRUE(world.Save(nullptr, db));
    EXPECT_EQ(ReadBytes(dir.File("db/Country1.sav")), ReadBytes(kWorld + "/Country1.sav"));
    EXPECT_EQ(Snapshot(db).size(), before.size());
}

TEST(SaveAllOrNothing, KoraDbSaveCleansUpKilledSavesAndKeepsLinks)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    const std::string db = inst + "/database";
    // What a save killed between writing and renaming leaves behind.
    WriteBytes(db + "/.Country1.sav.kora-Q1w2E3", "torn");
    WriteBytes(db + "/.Without.sav.kora-zzzzzz", "torn");
    // Country2.sav lives elsewhere, behind a link.
    fs::create_directory(dir.Path() / "elsewhere");
    fs::rename(db + "/Country2.sav", dir.File("elsewhere/Country2.sav"));
    WriteBytes(dir.File("elsewhere/Country2.sav"), ReadBytes(kWorld + "/Country2.sav") + "; stale line\r\n");
    fs::create_symlink(dir.File("elsewhere/Country2.sav"), db + "/Country2.sav");

    const TRun run = KoraDb(dir, "save " + inst + " --no-backup");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& [name, bytes] : Snapshot(db))
        EXPECT_EQ(name.find(".kora-"), std::string::npos) << name;
    EXPECT_TRUE(fs::is_symlink(db + "/Country2.sav"));
    EXPECT_EQ(ReadBytes(dir.File("elsewhere/Country2.sav")), ReadBytes(kWorld + "/Country2.sav"));
    EXPECT_EQ(ReadBytes(db + "/Country1.sav"), ReadBytes(kWorld + "/Country1.sav"));
}

TEST(SaveAllOrNothing, APipeInPlaceOfAFileFailsFastAndIsLeftAlone)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    const std::string db = inst + "/database";
    fs::remove(db + "/Country7.sav");
    ASSERT_EQ(::mkfifo((db + "/Country7.sav").c_str(), 0600), 0);
    WriteBytes(db + "/Country1.sav", ReadBytes(kWorld + "/Country1.sav") + "; stale line\r\n");

    // Neither the load nor the save waits for a writer at the pipe's other end: the
    // pipe is reported as a file that cannot be read, the save leaves it in place and
    // writes the rest.
    const TRun info = KoraDb(dir, "info " + inst);
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_NE(info.err.find("Country7.sav: cannot open: not a regular file"), std::string::npos) << info.err;
    const TRun save = KoraDb(dir, "save " + inst + " --no-backup");
    EXPECT_EQ(save.exitCode, 1);
    EXPECT_NE(save.err.find("Country7.sav: cannot open: not a regular file"), std::string::npos) << save.err;
    struct stat st {};
    ASSERT_EQ(::lstat((db + "/Country7.sav").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(ReadBytes(db + "/Country1.sav"), ReadBytes(kWorld + "/Country1.sav"));
}

TEST(OneWriterAtATime, AWriterWaitsForTheLockThenNamesItsHolder)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    const std::string before = ReadBytes(inst + "/database/Country1.sav");
    const ScopedEnv wait("KORA_LOCK_WAIT_MS", "300");
    {
        // Held under another spelling of the same folder.
        CInstallationLock editor;
        ASSERT_EQ(editor.Acquire(dir.File("./inst/database/"), "kora-editor", std::chrono::milliseconds(0)),
                  CNamedLock::Result::Acquired);
        const std::string holder = "kora-editor, pid " + std::to_string(::getpid());
        for (const std::string& args : {"save " + inst, "league-system " + inst + " --country 1 --scheme 1-2",
                                        "master " + inst, "fixtures " + inst + " --country 1"}) {
            const TRun run = KoraDb(dir, args);
            EXPECT_EQ(run.exitCode, 1) << args;
            EXPECT_NE(run.err.find("is being written by " + holder), std::string::npos) << args << ": " << run.err;
        }
        // A save into another folder waits for that folder as well.
        CInstallationLock other;
        ASSERT_EQ(other.Acquire(dir.File("copy"), "kora-db save", std::chrono::milliseconds(0)),
                  CNamedLock::Result::Acquired);
        editor.Release();
        const TRun copy = KoraDb(dir, "save " + inst + " --to " + dir.File("copy"));
        EXPECT_EQ(copy.exitCode, 1);
        EXPECT_NE(copy.err.find("'" + dir.File("copy") + "' is being written by kora-db save, pid"), std::string::npos)
            << copy.err;
        EXPECT_FALSE(fs::exists(dir.File("copy")));
    }
    EXPECT_EQ(ReadBytes(inst + "/database/Country1.sav"), before);
    const TRun free = KoraDb(dir, "league-system " + inst + " --country 1 --scheme 1-2");
    EXPECT_EQ(free.exitCode, 0) << free.err;
    EXPECT_NE(ReadBytes(inst + "/database/Country1.sav"), before);
}

TEST(OneWriterAtATime, AChangeRacingASaveIsNeverLost)
{
    TempDir dir;
    for (int round = 0; round < 8; ++round) {
        const std::string inst = MakeInstall(dir);
        const std::string exe = KORA_DB_EXE;
        // Both start at once; each records its exit code.
        const std::string at = dir.Path().string() + "/";
        const auto run = [&](const std::string& args, const std::string& name) {
            return "(" + exe + " " + args + " >/dev/null 2>'" + at + name + ".err'; echo $? >'" + at + name + ".rc')";
        };
        const std::string cmd = run("save " + inst + " --no-backup", "save") + " & " +
                                run("league-system " + inst + " --country 1 --scheme 1-2", "league") + " & wait";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_EQ(ReadBytes(dir.File("save.rc")), "0\n") << ReadBytes(dir.File("save.err"));
        ASSERT_EQ(ReadBytes(dir.File("league.rc")), "0\n") << ReadBytes(dir.File("league.err"));

        // The change is on disk whichever ran first.
        const TRun again = KoraDb(dir, "league-system " + inst + " --country 1 --scheme 1-2");
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(again.out.rfind("unchanged\n", 0), 0u) << "round " << round << ": " << again.out;
        fs::remove_all(inst);
    }
}
