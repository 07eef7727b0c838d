// Writing files so that they appear whole or not at all, alone or as a set.
#include "common/FileSet.h"
#include "common/FileUtil.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Four starting files; c.sav is left out of the set below, so it shows that a commit leaves files
// outside the set untouched.
const char* const kNames[] = {"a.sav", "b.sav", "c.sav", "d.sav"};

// What a folder holds: every entry (hidden ones included) with its bytes.
std::vector<std::pair<std::string, std::string>> Listing(const TempDir& dir)
{
    // Hidden entries are listed as well, so a temporary file left after a commit or a failure
    // makes the listing differ.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        out.emplace_back(entry.path().filename().string(),
                         entry.is_regular_file() ? ReadBytes(entry.path().string()) : std::string("<other>"));
    // Sorted so that two listings compare equal whatever order the directory iterator yields.
    std::sort(out.begin(), out.end());
    return out;
}

class FileFault : public ::testing::Test {
protected:
    // Clears the injected write fault, so a test that stops early does not leave later tests
    // failing their writes.
    void TearDown() override { SetFileWriteFaultForTesting({}); }
};

}  // namespace

TEST_F(FileFault, ASetReplacesAllFilesOrNoneWhicheverFileFails)
{
    // -1: no failure. Otherwise the write of that file fails as on a full disk.
    for (int failing = -1; failing < 4; ++failing) {
        TempDir dir;
        for (const char* name : kNames)
            WriteBytes(dir.File(name), std::string("old ") + name);
        // A new file is part of the set too.
        const std::vector<std::string> targets = {dir.File("a.sav"), dir.File("b.sav"), dir.File("new.sav"),
                                                  dir.File("d.sav")};
        const auto before = Listing(dir);
        // The lambda captures failing by reference and returns the errno to inject for a target,
        // or 0 for no fault.
        SetFileWriteFaultForTesting(
            [&](const std::string& target) { return failing >= 0 && target == targets[size_t(failing)] ? ENOSPC : 0; });

        CFileSet set;
        for (const std::string& target : targets) {
            CAtomicFile& file = set.Add(target);
            ASSERT_TRUE(file.IsOpen()) << target;
            ASSERT_TRUE(file.Write("new " + fs::path(target).filename().string()));
        }
        const bool committed = set.Commit();

        if (failing < 0) {
            EXPECT_TRUE(committed);
            EXPECT_TRUE(set.Errors().empty());
            for (const std::string& target : targets)
                EXPECT_EQ(ReadBytes(target), "new " + fs::path(target).filename().string());
            EXPECT_EQ(ReadBytes(dir.File("c.sav")), "old c.sav");
            // a, b, c and d, plus new.sav, makes five; any temporary file left behind would raise
            // the count.
            EXPECT_EQ(Listing(dir).size(), 5u) << "no temporary file is left";
        } else {
            EXPECT_FALSE(committed) << failing;
            ASSERT_EQ(set.Errors().size(), 1u) << failing;
            EXPECT_EQ(set.Errors()[0].m_strPath, targets[size_t(failing)]);
            EXPECT_EQ(set.Errors()[0].m_strReason, std::strerror(ENOSPC));
            // Equal to the listing taken before the writes: no file replaced, new.sav not created,
            // and no temporary file left, whichever of the four failed.
            EXPECT_EQ(Listing(dir), before) << "failing at " << failing;
        }
    }
}

TEST_F(FileFault, AFileGivenUpOrNotOpenedKeepsTheSetFromCommitting)
{
    TempDir dir;
    WriteBytes(dir.File("a.sav"), "old");
    const auto before = Listing(dir);
    {
        CFileSet set;
        set.Add(dir.File("a.sav")).Write("new");
        CAtomicFile& b = set.Add(dir.File("b.sav"));
        b.Write("half");
        // b.sav was written, then given up; that alone makes the commit fail, and its path is the
        // one error reported.
        b.Discard();
        EXPECT_FALSE(set.Commit());
        ASSERT_EQ(set.Errors().size(), 1u);
        EXPECT_EQ(set.Errors()[0].m_strPath, dir.File("b.sav"));
    }
    {
        CFileSet set;
        set.Add(dir.File("a.sav")).Write("new");
        // The folder "missing" does not exist, so opening fails with ENOENT and the set records
        // that reason.
        EXPECT_FALSE(set.Add(dir.File("missing/b.sav")).IsOpen());
        EXPECT_FALSE(set.Commit());
        ASSERT_EQ(set.Errors().size(), 1u);
        EXPECT_EQ(set.Errors()[0].m_strReason, std::strerror(ENOENT));
    }
    {
        // Dropped without Commit: nothing happens.
        CFileSet set;
        // The write reaches only the temporary file; the set is destroyed without Commit, so a.sav
        // keeps "old".
        set.Add(dir.File("a.sav")).Write("new");
    }
    EXPECT_EQ(Listing(dir), before);
}

TEST(AtomicFile, WritesThroughLinksAndKeepsThem)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    WriteBytes(dir.File("real/a.sav"), "old");
    // The link targets are relative, so they resolve against the link's own folder, which is dir.
    fs::create_symlink("real/a.sav", dir.Path() / "a.sav");
    // A link to a link, and a link to a file that does not exist yet.
    fs::create_symlink("a.sav", dir.Path() / "b.sav");
    fs::create_symlink("real/c.sav", dir.Path() / "c.sav");

    EXPECT_TRUE(WriteWholeFile(dir.File("a.sav"), "one"));
    CFileSet set;
    set.Add(dir.File("b.sav")).Write("two");
    set.Add(dir.File("c.sav")).Write("three");
    ASSERT_TRUE(set.Commit());

    for (const char* link : {"a.sav", "b.sav", "c.sav"})
        EXPECT_TRUE(fs::is_symlink(dir.Path() / link)) << link;
    // a.sav and then b.sav both end up writing real/a.sav through their links; the later set
    // commit gives "two".
    EXPECT_EQ(ReadBytes(dir.File("real/a.sav")), "two");
    EXPECT_EQ(ReadBytes(dir.File("real/c.sav")), "three");
    EXPECT_EQ(fs::read_symlink(dir.Path() / "b.sav"), "a.sav");
}

TEST(AtomicFile, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    TempDir dir;
    // Opening a FIFO for reading would block until a writer appears; the test expects a refusal
    // instead of a wait.
    ASSERT_EQ(::mkfifo(dir.File("pipe.sav").c_str(), 0600), 0);
    fs::create_symlink("pipe.sav", dir.Path() / "link.sav");
    fs::create_directory(dir.Path() / "folder.sav");
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"pipe.sav", "not a regular file"},
        {"link.sav", "not a regular file"},
        {"folder.sav", std::strerror(EISDIR)},
    };
    for (const Case& c : cases) {
        CAtomicFile file;
        EXPECT_FALSE(file.Open(dir.File(c.name))) << c.name;
        EXPECT_EQ(file.Error(), c.reason) << c.name;
        // Reading does not wait for a writer at the other end of a pipe either.
        std::string bytes;
        EXPECT_EQ(ReadWholeFile(dir.File(c.name), bytes, 1024), ReadResult::CannotOpen) << c.name;
    }
    // The pipe is still a FIFO after the attempts, so nothing replaced it.
    EXPECT_EQ(fs::status(dir.Path() / "pipe.sav").type(), fs::file_type::fifo);
}

TEST(AtomicFile, TemporariesOfKilledWritersGoOthersStay)
{
    TempDir dir;
    WriteBytes(dir.File("a.sav"), "old");
    // Ours, for a file of the set.
    const char* const stale[] = {".a.sav.kora-Ab12Cd", ".a.sav.kora-000000"};
    // Not ours: another file's, other suffixes, other shapes.
    const char* const kept[] = {".b.sav.kora-Ab12Cd", ".a.sav.backup", ".a.sav.kora-1234567", "a.sav.kora-Ab12Cd",
                                ".a.sav.kora-Ab1-Cd", ".a.sav.x9Y8z7"};
    for (const char* name : stale)
        WriteBytes(dir.File(name), "torn");
    for (const char* name : kept)
        WriteBytes(dir.File(name), "keep");

    CFileSet set;
    set.Add(dir.File("a.sav")).Write("new");
    // Committing a set that holds a.sav removes both stale temporaries of a.sav and keeps every
    // name listed in kept.
    ASSERT_TRUE(set.Commit());

    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(dir.Path() / name)) << name;
    for (const char* name : kept)
        EXPECT_EQ(ReadBytes(dir.File(name)), "keep") << name;
    EXPECT_EQ(ReadBytes(dir.File("a.sav")), "new");
}
