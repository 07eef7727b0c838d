// Damaged copies of the bundled installation, one kind of damage per row: the load
// says what it could not take as it stood (file and line), keeps every intact
// record, and a save in place neither replaces the damaged files without --force
// nor writes less than was loaded with it.
#include "KoraDbRun.h"
#include "TestUtil.h"

#include "app/Document.h"
#include "common/CountrySlots.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "world/Installation.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Record totals compared before the damage, after the damaged load and after the forced save; the
// defaulted == compares all five fields at once.
struct TCounts {
    size_t clubs = 0, players = 0, referees = 0, freeAgents = 0, stadiums = 0;
    bool operator==(const TCounts&) const = default;
};

// Lets EXPECT_EQ print both sides of a TCounts mismatch; the players field is printed under the
// label persons.
std::ostream& operator<<(std::ostream& os, const TCounts& c)
{
    return os << "{clubs " << c.clubs << ", persons " << c.players << ", referees " << c.referees << ", free agents "
              << c.freeAgents << ", stadiums " << c.stadiums << "}";
}

// Sums clubs, referees and stadiums over country indices 1 to COUNTRY_COUNT - 1, so slot 0 never
// counts. Persons are counted by walking every CPlayer, and free agents are the size of
// m_aWithoutClub.
TCounts CountsOf(TCompleteWorld& world)
{
    TCounts c;
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        c.clubs += world.Country(i).Clubs().size();
        c.referees += world.Country(i).Referees().size();
        c.stadiums += world.Country(i).Stadiums().size();
    }
    world.Persons().ForEach([&](CPlayer&) { ++c.players; });
    c.freeAgents = world.m_aWithoutClub.size();
    return c;
}

// Every file under dir with its bytes (restore points left aside).
std::map<std::string, std::string> Snapshot(const fs::path& dir)
{
    // Keyed by path relative to dir, so two snapshots of the same tree are equal only when every
    // file has the same name and the same bytes. Any path containing /backup/ is skipped, so
    // restore points a save writes do not count as a change.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().string().find("/backup/") == std::string::npos)
            files[fs::relative(entry.path(), dir).string()] = ReadBytes(entry.path().string());
    }
    return files;
}

// Replaces the first line after the line `after` with `with`.
void ReplaceLineAfter(const std::string& path, const std::string& after, const std::string& with)
{
    std::string bytes = ReadBytes(path);
    // The marker must be followed by CR LF, so this only works on CR LF files. With
    // "%INDEX%CLUBS\r\n12\r\n", start points at the '1' and end at the CR after the '2', so only
    // "12" is replaced and both line ends stay.
    const size_t at = bytes.find(after + "\r\n");
    // An ASSERT in a void helper returns from the helper only; the calling test records the
    // failure and goes on.
    ASSERT_NE(at, std::string::npos) << after;
    const size_t start = at + after.size() + 2;
    const size_t end = bytes.find("\r\n", start);
    bytes.replace(start, end - start, with);
    WriteBytes(path, bytes);
}

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    // Each search restarts after the inserted text, so a replacement that contains from, such as
    // CR LF into CR CR LF, is not replaced again and the loop ends.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// One kind of damage: name becomes the test's suffix, damage edits the copied file in place, and
// cannotOpen chooses which report check applies.
struct TDamage {
    const char* name;
    const char* file;  // relative to the installation
    std::function<void(const std::string& path)> damage;
    bool cannotOpen = false;  // the report says the file could not be opened
};

// Each row damages exactly one file of a fresh copy. The Country14.sav rows rewrite one count line
// or drop a record end; the rest flip a byte, empty, cut or remove a file.
const TDamage kDamages[] = {
    {"NegativeClubCount", "database/Country14.sav",
     [](const std::string& p) { ReplaceLineAfter(p, "%INDEX%CLUBS", "-1"); }},
    {"AbsurdRefereeCount", "database/Country14.sav",
     [](const std::string& p) { ReplaceLineAfter(p, "%INDEX%REFEREES", "-2147483648"); }},
    {"TooSmallStadiumCount", "database/Country14.sav",
     [](const std::string& p) { ReplaceLineAfter(p, "%INDEX%STADIUMS", "1"); }},
    {"FlippedByteInRefereeCount", "database/Country21.sav",
     [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         // 17 is the length of "%INDEX%REFEREES\r\n", so at is the first character of the count
         // line, and the XOR flips one bit of it.
         const size_t at = bytes.find("%INDEX%REFEREES\r\n") + 17;
         bytes[at] = static_cast<char>(bytes[at] ^ 0x04);
         WriteBytes(p, bytes);
     }},
    {"FreeAgentCountTooLarge", "database/Without.sav",
     [](const std::string& p) { ReplaceLineAfter(p, "%INDEX%WITHOUT", "9999"); }},
    {"MissingRecordEnd", "database/Country14.sav",
     [](const std::string& p) {
         std::string bytes = ReadBytes(p);
         const size_t at = bytes.find("%INDEXEND%RECORD\r\n");
         // 18 is the length of "%INDEXEND%RECORD\r\n", so exactly the first record-end marker
         // line, with its line end, disappears.
         bytes.erase(at, 18);
         WriteBytes(p, bytes);
     }},
    {"EmptyCupAllocation", "script/CupAlloc.txt", [](const std::string& p) { WriteBytes(p, ""); }},
    {"CutCupAllocation", "script/CupAlloc.txt",
     [](const std::string& p) {
         const std::string bytes = ReadBytes(p);
         // Keeps the first third of the bytes, which can stop in the middle of a line.
         WriteBytes(p, bytes.substr(0, bytes.size() / 3));
     }},
    {"MissingCountryList", "database/countries.sav", [](const std::string& p) { fs::remove(p); }, true},
};

class DamagedDatabase : public ::testing::TestWithParam<TDamage> {
protected:
    void SetUp() override
    {
        // Every test gets its own copy of the bundled installation under m_dir, so damage never
        // reaches the source tree or another row.
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", m_dir.Path() / "install", fs::copy_options::recursive);
    }
    std::string Install() const { return (m_dir.Path() / "install").string(); }
    // d.file is joined under the copy, so the damage and every later read hit only this test's
    // files.
    std::string FileOf(const TDamage& d) const { return (m_dir.Path() / "install" / d.file).string(); }

    TempDir m_dir;
};

}  // namespace

TEST_P(DamagedDatabase, IsReportedKeptAndNotSavedOverWithoutForce)
{
    // Phase one loads the undamaged copy and requires an empty report, so any issue seen later
    // comes from the row's damage. The counts taken here are the baseline.
    const TDamage& d = GetParam();
    TCounts intact;
    {
        TCompleteWorld world;
        LoadInstallation(world, Install());
        ASSERT_TRUE(world.LoadReport().Empty()) << world.LoadReport().Text();
        intact = CountsOf(world);
    }
    // The damage is applied only after the baseline world's block has closed, and only to the
    // copy.
    d.damage(FileOf(d));

    // The report names the file, and the line where it was opened but damaged.
    TCounts loaded;
    {
        TCompleteWorld world;
        LoadInstallation(world, Install());
        bool named = false;
        for (const TLoadIssue& issue : world.LoadReport().Issues()) {
            // Only the file-name part is compared. The row passes if at least one issue names its
            // file, and each such issue must be a CannotOpen issue or carry a line above zero, as
            // the row's cannotOpen says.
            if (fs::path(issue.m_strFile).filename() != fs::path(d.file).filename())
                continue;
            named = true;
            if (d.cannotOpen)
                EXPECT_EQ(issue.m_eKind, TLoadIssue::Kind::CannotOpen);
            else
                EXPECT_GT(issue.m_iLine, 0) << CLoadReport::Format(issue);
        }
        EXPECT_TRUE(named) << world.LoadReport().Text();
        // Every intact record is kept.
        loaded = CountsOf(world);
        // Even with a broken count line or a removed file, the totals must equal the baseline: no
        // record that was intact before the damage may be dropped.
        EXPECT_EQ(loaded, intact);
        // Besides the report issue, the world must also have recorded at least one damaged file.
        EXPECT_FALSE(world.DamagedFiles().empty());
    }

    // Without --force nothing is written, and the report is on standard error.
    const auto before = Snapshot(m_dir.Path() / "install");
    const TRun refused = KoraDb(m_dir, "save " + Install());
    // Exit code 1, with the damaged file's name on standard error, marks the refusal. Exit code 2
    // is reserved for the no-database case tested further down.
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find(fs::path(d.file).filename().string()), std::string::npos) << refused.err;
    // Compared with == rather than EXPECT_EQ, so a mismatch prints the short message and not two
    // maps of whole file contents.
    EXPECT_TRUE(Snapshot(m_dir.Path() / "install") == before) << "a refused save changed files on disk";

    // With --force every record that was loaded is written.
    const TRun forced = KoraDb(m_dir, "save " + Install() + " --force --no-backup");
    // A forced save still exits with 1, so the damage stays reported even though the files are
    // written.
    EXPECT_EQ(forced.exitCode, 1) << forced.err;
    TCompleteWorld again;
    LoadInstallation(again, Install());
    // The reload must match the damaged load, not the baseline: a forced save may not write fewer
    // records than it had loaded.
    EXPECT_EQ(CountsOf(again), loaded);
}

// Each row's name becomes the test name suffix; gtest allows only letters, digits and underscores
// there, and every name in kDamages keeps to that.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedDatabase, ::testing::ValuesIn(kDamages),
                         [](const auto& row) { return std::string(row.param.name); });

// Line ends of every kind, and a file far above the old size limit, read as the
// original: nothing to report, nothing lost.
TEST(DamagedDatabaseLineEnds, EveryLineEndAndSizeReadsTheSame)
{
    // One variation of the bytes: change maps the unchanged file contents to what is written for
    // that row.
    struct TRow {
        const char* name;
        std::function<std::string(const std::string&)> change;
    };
    const TRow rows[] = {
        {"LF", [](const std::string& b) { return Replace(b, "\r\n", "\n"); }},
        {"lone CR", [](const std::string& b) { return Replace(b, "\r\n", "\r"); }},
        {"CR CR LF", [](const std::string& b) { return Replace(b, "\r\n", "\r\r\n"); }},
        {"mixed", [](const std::string& b) {
             // Cycles the four line ends over successive CR LFs: the 1st stays CR LF, the 2nd
             // becomes LF, the 3rd CR, the 4th CR CR LF, and the 5th CR LF again.
             std::string out;
             int k = 0;
             for (size_t i = 0; i < b.size(); ++i) {
                 // At the last byte compare sees only one character and does not match, so a
                 // trailing lone CR is copied as it is.
                 if (b.compare(i, 2, "\r\n") == 0) {
                     static const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\r\n"};
                     out += kEnds[k++ % 4];
                     // Skips the LF of the pair that was just replaced.
                     ++i;
                 } else {
                     out += b[i];
                 }
             }
             return out;
         }},
        {"10 MB of comments", [](const std::string& b) {
             // Each padding line is 1003 bytes: a semicolon, 1000 x and CR LF. The loop stops at
             // the first total of at least 10 << 20 = 10,485,760 bytes, which is 10,455 lines or
             // 10,486,365 bytes, all placed before the file's own content.
             std::string pad;
             while (pad.size() < 10u << 20)
                 pad += ";" + std::string(1000, 'x') + "\r\n";
             return pad + b;
         }},
    };
    TempDir dir;
    fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
    const std::string install = (dir.Path() / "install").string();
    TCounts intact;
    {
        TCompleteWorld world;
        LoadInstallation(world, install);
        // The baseline comes from the untouched copy, before any row rewrites a file.
        intact = CountsOf(world);
    }
    const std::string country = (dir.Path() / "install/database/Country14.sav").string();
    const std::string without = (dir.Path() / "install/database/Without.sav").string();
    // The bytes are read once, so each row transforms the unchanged files and not the previous
    // row's output.
    const std::string countryBytes = ReadBytes(country), withoutBytes = ReadBytes(without);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Country14.sav and Without.sav get the same change. The load must then report nothing and
        // give the baseline counts.
        WriteBytes(country, row.change(countryBytes));
        WriteBytes(without, row.change(withoutBytes));
        TCompleteWorld world;
        LoadInstallation(world, install);
        EXPECT_TRUE(world.LoadReport().Empty()) << world.LoadReport().Text();
        EXPECT_EQ(CountsOf(world), intact);
    }
}

// A file that could not be read at all is never replaced by an empty country, not
// even with --force; the rest is saved.
TEST(DamagedDatabaseUnreadable, AnUnreadCountryIsLeftOutOfTheSave)
{
    TempDir dir;
    fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
    const std::string install = (dir.Path() / "install").string();
    const std::string country = (dir.Path() / "install/database/Country14.sav").string();
    // Nothing in this content has a country file's structure, so the load can take nothing from
    // it.
    WriteBytes(country, "not a country file\r\n");
    const std::string rules = (dir.Path() / "install/database/Rules.sav").string();
    // With Rules.sav turned to LF, its rewrite becomes visible: the check below finds CR LF only
    // if the save wrote that file.
    WriteBytes(rules, Replace(ReadBytes(rules), "\r\n", "\n"));  // some other file the save rewrites

    // --force is given, yet Country14.sav must keep its bytes while the other files are still
    // saved.
    const TRun forced = KoraDb(dir, "save " + install + " --force --no-backup");
    EXPECT_EQ(forced.exitCode, 1) << forced.err;
    EXPECT_NE(forced.err.find("Country14.sav"), std::string::npos) << forced.err;
    EXPECT_EQ(ReadBytes(country), "not a country file\r\n");
    EXPECT_NE(ReadBytes(rules).find("\r\n"), std::string::npos) << "the other files were not saved";

    const TRun info = KoraDb(dir, "info " + install);
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_NE(info.err.find("Country14.sav:1: COUNTRY"), std::string::npos) << info.err;
}

TEST(DamagedDatabaseUnreadable, NoDatabaseFolderExitsWithTwo)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "empty");
    // A folder without a database gives exit 2 for both info and save, distinct from the 1 used
    // for damaged data.
    EXPECT_EQ(KoraDb(dir, "info " + dir.File("empty")).exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "save " + dir.File("empty")).exitCode, 2);
}

// The editor's side, through the document: the first save in place asks whether to
// replace the damaged files (default No); No keeps them byte for byte and saves the
// rest; an unread file is replaced only by a changed country, and only on Yes.
TEST(DamagedDatabaseDocument, TheFirstSaveAsksAndNoKeepsTheDamagedFiles)
{
    // Each answer runs in its own fresh copy, so the No pass leaves nothing behind for the Yes
    // pass.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "Yes" : "No");
        TempDir dir;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", dir.Path() / "install", fs::copy_options::recursive);
        const std::string install = (dir.Path() / "install").string();
        const std::string damaged = (dir.Path() / "install/database/Country14.sav").string();
        const std::string unread = (dir.Path() / "install/database/Country15.sav").string();
        const std::string intact = (dir.Path() / "install/database/Country21.sav").string();
        // Three files with three roles: Country14 gets a negative referee count, Country15 becomes
        // unreadable, and Country21 stays intact but is turned to LF so that its rewrite shows.
        ReplaceLineAfter(damaged, "%INDEX%REFEREES", "-5");
        const std::string damagedBytes = ReadBytes(damaged);
        WriteBytes(unread, "garbage\r\n");
        WriteBytes(intact, Replace(ReadBytes(intact), "\r\n", "\n"));  // the save rewrites it with CR LF

        // The prompt is built with the answer under test, and it records the messages it is shown
        // for the checks below.
        CRecordingPrompt prompt(answer);
        CDocument document(&prompt);
        document.SetRestorePoints(false);
        LoadInstallation(document.World(), install);
        document.Reset();
        EXPECT_NE(document.LoadReportText().find("Country14.sav:"), std::string::npos) << document.LoadReportText();
        // Flipping Country 15's flag makes the unread country a changed one, which is the only
        // case in which it may be written.
        ASSERT_TRUE(document.Edit("flag", [](TCompleteWorld& w) { w.Country(15).m_iCompleteFlag ^= 1; }));
        // Clearing drops the messages shown during the load and the edit, so asked holds only what
        // this save asked.
        prompt.Clear();

        EXPECT_TRUE(document.Save());
        std::vector<int> asked;
        for (const auto& m : prompt.Messages()) {
            if (m.stringId == IDS_REPLACE_DAMAGED || m.stringId == IDS_WRITE_UNREAD) {
                asked.push_back(m.stringId);
                EXPECT_EQ(m.defaultAnswer, PromptAnswer::No);
            }
        }
        // Both questions are asked in this order, each with default No, whatever the answer; the
        // intact file is saved either way.
        EXPECT_EQ(asked, (std::vector<int>{IDS_REPLACE_DAMAGED, IDS_WRITE_UNREAD}));
        EXPECT_NE(ReadBytes(intact).find("\r\n"), std::string::npos) << "the intact file was not saved";
        // With No, the damaged and the unread file keep their exact bytes. With Yes, both are
        // rewritten as country files containing %INDEX%COUNTRY.
        if (answer == PromptAnswer::No) {
            EXPECT_EQ(ReadBytes(damaged), damagedBytes);
            EXPECT_EQ(ReadBytes(unread), "garbage\r\n");
        } else {
            EXPECT_NE(ReadBytes(damaged), damagedBytes);
            EXPECT_NE(ReadBytes(damaged).find("%INDEX%COUNTRY"), std::string::npos);
            EXPECT_NE(ReadBytes(unread).find("%INDEX%COUNTRY"), std::string::npos);
        }
        // Asked once: a second save does not ask again.
        prompt.Clear();
        // The first save's answer stands for the document, so the second save must not ask
        // IDS_REPLACE_DAMAGED again.
        EXPECT_TRUE(document.Save());
        for (const auto& m : prompt.Messages())
            EXPECT_NE(m.stringId, IDS_REPLACE_DAMAGED);
    }
}
