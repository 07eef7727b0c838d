/*
 * Checks the startup chain from a raw command line onward. The line is split into a fixed table of
 * words, which is then evaluated for mode, path, build-flag and language words. The evaluated
 * words drive backup renames of mapping files, and the chain resolves the install, database and
 * language folders, reads locale.ini, picks the game-running message language, refuses
 * unrepresentable paths and takes named lock files. Split and Evaluate pass every line through
 * SplitCommandLine into the same word table the application uses, so these cases see that table's
 * limits. File-system cases run in fresh temporary folders, and one lock case forks a child so
 * that another process holds the lock.
 */
#include "app/CommandLine.h"
#include "app/Paths.h"
#include "app/Startup.h"
#include "app/StartupChecks.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Copies only the first m_iWordCount entries of the table into strings, so unused slots never take
// part in a comparison.
std::vector<std::string> Split(std::string_view line)
{
    TCommandLineWords words;
    SplitCommandLine(line, words);
    return std::vector<std::string>(words.m_aszWord, words.m_aszWord + words.m_iWordCount);
}

// Runs the same split and then evaluates the resulting table. Anything the split drops, such as
// words past the limit or characters past the cut, never reaches the evaluation.
TStartupWords Evaluate(std::string_view line)
{
    TCommandLineWords words;
    SplitCommandLine(line, words);
    return EvaluateStartupWords(words);
}

// ASCII text as a UTF-16 file with its byte-order mark.
std::string Utf16Le(std::string_view ascii)
{
    // Each byte becomes a little-endian code unit by appending a zero high byte. Input above 0x7F
    // would not give valid UTF-16 this way.
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Builds count words w0, w1, ..., each followed by a blank, so appending one more word gives
// exactly count + 1 words. For example, Numbered(3) is "w0 w1 w2 ".
std::string Numbered(int count)
{
    std::string line;
    for (int i = 0; i < count; ++i)
        line += "w" + std::to_string(i) + " ";
    return line;
}

}  // namespace

// Quoted words may hold blanks. Only a quote at the start of a word opens one, and the next quote
// closes it whatever follows.
TEST(CommandLine, SplitsWordsBlanksAndQuotes)
{
    using V = std::vector<std::string>;
    const struct {
        std::string line;
        V words;
    } cases[] = {
        {"\"C:\\Program Files\\KORA\\Editor.exe\" -master ger",
         {"C:\\Program Files\\KORA\\Editor.exe", "-master", "ger"}},
        {"   a    b   ", {"a", "b"}},
        {"", {}},
        {"     ", {}},
        {"a\"b c", {"a\"b", "c"}},                  // a quote inside a word is a character
        {"\"a b\"c d", {"a b", "c", "d"}},          // the closing quote ends the word
        {"\"unterminated word", {"unterminated word"}},
        {"\"\" x \"\"", {"x "}},  // empty quotes give no word but leave the quote delimiting
        {"\"   lead\"", {"lead"}},                 // blanks skipped until the word starts
        {"\"a  \" b", {"a  ", "b"}},
        {"a\tb", {"a\tb"}},                         // only blanks separate
        {std::string("a b\0c d", 7), {"a", "b"}},   // the line ends at a zero byte
        {"pathC:\\db x", {"pathC:\\db", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.words) << c.line;
}

TEST(CommandLine, CutsLongWordsAndStopsAfterSixtyFourWords)
{
    // A 70-character word keeps its first 63 characters. The rest is dropped rather than turned
    // into a further word, as the following "next" shows.
    const std::string seventy(70, 'x');
    EXPECT_EQ(Split("prog " + seventy + " next"), (std::vector<std::string>{"prog", std::string(63, 'x'), "next"}));
    // A quoted word is cut the same way, blanks included.
    EXPECT_EQ(Split("\"" + std::string(40, 'a') + " " + std::string(40, 'b') + "\""),
              std::vector<std::string>{std::string(40, 'a') + " " + std::string(22, 'b')});

    // Words past the 64th are discarded, so 70 numbered words plus "-master" keep only w0 to w63.
    // A last word still open at the end of the line counts like any other.
    const struct {
        std::string line;
        int count;
        const char* last;
    } cases[] = {
        {Numbered(70) + "-master", 64, "w63"},
        {Numbered(64), 64, "w63"},
        {Numbered(63) + "open", 64, "open"},  // still open at the end: counted
        {Numbered(65), 64, "w63"},
    };
    for (const auto& c : cases) {
        const auto words = Split(c.line);
        ASSERT_EQ(static_cast<int>(words.size()), c.count) << c.line;
        EXPECT_EQ(words.back(), c.last);
    }
    // Numbered(64) fills the table, so "-master" is the 65th word and is never evaluated. With 63
    // numbered words it is the 64th word and counts.
    EXPECT_FALSE(Evaluate(Numbered(64) + "-master").m_bMaster);
    EXPECT_TRUE(Evaluate(Numbered(63) + "-master").m_bMaster);
}

TEST(CommandLine, ClearsTheTableBeforeEveryParse)
{
    TCommandLineWords words;
    // The first parse fills every slot. The second must leave one word, with every byte of the
    // other slots zero and not just their first characters.
    SplitCommandLine(Numbered(64), words);
    SplitCommandLine(std::string(70, 'y'), words);
    EXPECT_EQ(words.m_iWordCount, 1);
    EXPECT_EQ(std::string(words.m_aszWord[0]), std::string(63, 'y'));
    for (int i = 1; i < kCommandLineMaxWords; ++i) {
        for (int k = 0; k < kCommandLineWordSize; ++k)
            ASSERT_EQ(words.m_aszWord[i][k], '\0') << i << "," << k;
    }
}

TEST(CommandLine, JoinedArgumentsSplitBackUnchanged)
{
    const std::vector<std::string> args = {"/opt/kora editor/kora-editor", "-master", "path/my db", "a\"b", "x"};
    TCommandLineWords words;
    // JoinCommandLine must quote words that contain blanks so the split returns each as one word.
    // "a\"b" survives unquoted because a quote inside a word is an ordinary character.
    SplitCommandLine(JoinCommandLine(args), words);
    EXPECT_EQ(std::vector<std::string>(words.m_aszWord, words.m_aszWord + words.m_iWordCount), args);
}

TEST(CommandLine, EvaluatesModeAndPathWords)
{
    // Only whole words starting with lower-case "path" after the program word count. The directory
    // is the rest of the word, and the first such word wins even when its rest is empty. Quoting
    // keeps blanks inside the directory.
    const struct {
        const char* line;
        bool master;
        bool hasPath;
        const char* path;
    } cases[] = {
        {"prog -master", true, false, ""},
        {"prog -MASTER", false, false, ""},       // case-sensitive
        {"prog x-master", false, false, ""},      // whole words only
        {"prog pathC:\\db", false, true, "C:\\db"},
        {"prog -master pathC:\\db", true, true, "C:\\db"},
        {"prog \"path/my db\"", false, true, "/my db"},
        {"prog mypath/db xpath", false, false, ""},  // "path" further on in a word
        {"prog PATH/db", false, false, ""},
        {"prog path/first path/second", false, true, "/first"},
        {"prog path path/second", false, true, ""},  // the first one wins, even empty
        {"pathfinder/kora-editor -master", true, false, ""},  // not the program's own path
    };
    for (const auto& c : cases) {
        const TStartupWords s = Evaluate(c.line);
        EXPECT_EQ(s.m_bMaster, c.master) << c.line;
        EXPECT_EQ(s.m_bHasPath, c.hasPath) << c.line;
        EXPECT_EQ(s.m_strPath, c.path) << c.line;
    }
    // A bare "path" sets m_bHasPath with an empty directory, which HasPathDirectory reports as no
    // directory.
    EXPECT_FALSE(Evaluate("prog path").HasPathDirectory());
    // 63 characters of word leave 59 for the directory.
    const TStartupWords longPath = Evaluate("prog path" + std::string(80, 'd'));
    EXPECT_EQ(longPath.m_strPath, std::string(59, 'd'));
}

TEST(CommandLine, BuildFlagsAreAssignedThenOred)
{
    // Each flag word sets its own bit, and the bits are ORed whatever their order or repetition,
    // with case-sensitive matching. The rows show ps2 is 0x1 and OutputKits is 0x8, so the full
    // line gives 0x1 | 0x7C | 0xE0000000 = 0xE000007D.
    const struct {
        const char* line;
        uint32_t flags;
    } cases[] = {
        {"prog", 0},
        {"prog ps2 OutputKits", 0x9},
        {"prog OutputKits ps2", 0x9},
        {"prog OutputBadge OutputKits OutputStadium killdata logPS2", 0x7C},
        {"prog export", 0x80000000},
        {"prog exportLeagues", 0x20000000},
        {"prog exporttoworlddb", 0x40000000},
        {"prog ps2 OutputBadge OutputKits OutputStadium killdata logPS2 export exportLeagues exporttoworlddb",
         0xE000007D},
        {"prog PS2 Export outputkits exportleagues", 0},
        {"prog ps2 ps2", 0x1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.line).m_u32BuildFlags, c.flags) << c.line;
}

TEST(CommandLine, LanguagesFollowTableOrderNotLineOrder)
{
    // Without language words the console language is 0 and the database language is 4. Console
    // words are bare and database words carry a leading dash, both case-sensitive. When several
    // match, table order decides and not line order, so "fra eng" gives console 2 although "eng"
    // comes last.
    const struct {
        const char* line;
        int console;
        int database;
    } cases[] = {
        {"prog", 0, 4},
        {"", 0, 4},
        {"prog eng", 1, 4},
        {"prog spa ger", 3, 4},
        {"prog fra eng", 2, 4},
        {"prog ita GER", 0, 4},  // no Italian console word; case-sensitive
        {"prog -ger", 0, 0},
        {"prog -ita -ger", 0, 4},
        {"prog -spa -eng", 0, 3},
        {"prog -fra eng", 1, 2},
        {"prog -ENG", 0, 4},
    };
    for (const auto& c : cases) {
        const TStartupWords s = Evaluate(c.line);
        EXPECT_EQ(s.m_iConsoleLanguage, c.console) << c.line;
        EXPECT_EQ(s.m_iDatabaseLanguage, c.database) << c.line;
    }
}

TEST(CommandLine, SwitchesTheModes)
{
    // "lang" works with or without a dash, but "external" works only with one. The internal-tools
    // word must match exactly, so one extra character disables it. The three modes are set
    // independently.
    const struct {
        const char* line;
        bool selector, external, internal;
    } cases[] = {
        {"prog", false, false, false},
        {"prog lang", true, false, false},
        {"prog -lang", true, false, false},
        {"prog Lang language", false, false, false},
        {"prog -external", false, true, false},
        {"prog leiysqgnxwpjpu_hqk", false, false, true},
        {"prog -lang -external leiysqgnxwpjpu_hqk", true, true, true},
        {"prog leiysqgnxwpjpu_hqkx external", false, false, false},
    };
    for (const auto& c : cases) {
        const TStartupWords s = Evaluate(c.line);
        EXPECT_EQ(s.m_bLanguageSelector, c.selector) << c.line;
        EXPECT_EQ(s.m_bExternal, c.external) << c.line;
        EXPECT_EQ(s.m_bInternalTools, c.internal) << c.line;
    }
}

// Each case gets its own empty temporary folder. Files() lists the folder's entries sorted, so
// results compare regardless of directory order.
class MappingRenameTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string Dir() const { return dir.Path().string(); }
    bool Exists(const char* name) const { return fs::exists(dir.Path() / name); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MappingRenameTest, MovesOnlyTheFilesOfTheGivenFlags)
{
    WriteBytes(dir.File("MappingTeamIDs.txt"), "teams");
    WriteBytes(dir.File("MappingLeagues.txt"), "leagues");
    WriteBytes(dir.File("MappingPlayer.txt"), "players");

    // Only the export and export-to-world-database bits ask for renames, so the team-ID and player
    // files move to their first backup names. The leagues file, whose flag is absent, stays, and
    // the PS2 bit adds no rename.
    const auto results = PerformMappingRenames(Dir(), BUILDFLAG_EXPORT | BUILDFLAG_EXPORT_TO_WORLDDB | BUILDFLAG_PS2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].m_eOutcome, RenameOutcome::Renamed);
    EXPECT_EQ(results[1].m_eOutcome, RenameOutcome::Renamed);
    EXPECT_EQ(results[1].m_strTo, dir.File("MappingPlayer1.txt"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"MappingLeagues.txt", "MappingPlayer1.txt", "MappingTeamIDs1.txt"}));
    EXPECT_EQ(ReadBytes(dir.File("MappingTeamIDs1.txt")), "teams");
    EXPECT_EQ(ReadBytes(dir.File("MappingPlayer1.txt")), "players");
    EXPECT_EQ(ReadBytes(dir.File("MappingLeagues.txt")), "leagues");

    // 0x7D holds none of the three export bits, so nothing is planned and the result is empty.
    EXPECT_TRUE(PerformMappingRenames(Dir(), 0x7D).empty());
}

TEST_F(MappingRenameTest, NeverReplacesAnEarlierBackup)
{
    // Backups 1 and 2 already exist, the second spelled in another case, so the lookup must
    // compare names without case and choose number 3. RenamedNumbered marks a target other than
    // the first number.
    WriteBytes(dir.File("MappingPlayer.txt"), "third");
    WriteBytes(dir.File("MappingPlayer1.txt"), "first");
    WriteBytes(dir.File("mappingplayer2.TXT"), "second");  // another case is the same name there

    const auto results = PerformMappingRenames(Dir(), BUILDFLAG_EXPORT_TO_WORLDDB);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].m_eOutcome, RenameOutcome::RenamedNumbered);
    EXPECT_EQ(results[0].m_strTo, dir.File("MappingPlayer3.txt"));
    EXPECT_EQ(ReadBytes(dir.File("MappingPlayer1.txt")), "first");
    EXPECT_EQ(ReadBytes(dir.File("mappingplayer2.TXT")), "second");
    EXPECT_EQ(ReadBytes(dir.File("MappingPlayer3.txt")), "third");
    EXPECT_FALSE(Exists("MappingPlayer.txt"));
}

TEST_F(MappingRenameTest, FindsTheFileInAnyCaseAndSkipsWhatIsNoFile)
{
    // The source is found in any case, and its backup gets the canonical spelling. Results come in
    // the order team IDs, leagues, players, with one entry per requested flag even when nothing
    // moves.
    WriteBytes(dir.File("MAPPINGTEAMIDS.TXT"), "teams");
    fs::create_directory(dir.Path() / "MappingLeagues.txt");

    const auto results = PerformMappingRenames(Dir(), 0xE0000000);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].m_eOutcome, RenameOutcome::Renamed);
    EXPECT_EQ(results[1].m_eOutcome, RenameOutcome::NoSource);  // a folder is left alone
    EXPECT_EQ(results[2].m_eOutcome, RenameOutcome::NoSource);
    EXPECT_EQ(Files(), (std::vector<std::string>{"MappingLeagues.txt", "MappingTeamIDs1.txt"}));
    EXPECT_EQ(ReadBytes(dir.File("MappingTeamIDs1.txt")), "teams");
}

TEST_F(MappingRenameTest, PlanningChangesNothing)
{
    // Planning reports the same outcome and target a real run would, number 2 since 1 is taken,
    // but leaves the folder unchanged.
    WriteBytes(dir.File("MappingTeamIDs.txt"), "teams");
    WriteBytes(dir.File("MappingTeamIDs1.txt"), "old");
    const auto plan = PlanMappingRenames(Dir(), BUILDFLAG_EXPORT | BUILDFLAG_EXPORT_LEAGUES);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].m_eOutcome, RenameOutcome::RenamedNumbered);
    EXPECT_EQ(plan[0].m_strTo, dir.File("MappingTeamIDs2.txt"));
    EXPECT_EQ(plan[1].m_eOutcome, RenameOutcome::NoSource);
    EXPECT_EQ(Files(), (std::vector<std::string>{"MappingTeamIDs.txt", "MappingTeamIDs1.txt"}));
}

TEST_F(MappingRenameTest, InteractiveStartRenamesInTheInstallation)
{
    // "export" without "-master" still moves the file, in the installation; with
    // "-master" and a path the build works (and exports) in that folder instead.
    fs::create_directory(dir.Path() / "db");
    WriteBytes(dir.File("MappingTeamIDs.txt"), "install");
    WriteBytes(dir.File("db/MappingTeamIDs.txt"), "build");

    const TStartupWords interactive = Evaluate("prog export pathdb");
    EXPECT_EQ(MappingRenameDirectory(Dir(), interactive), Dir());
    PerformMappingRenames(MappingRenameDirectory(Dir(), interactive), interactive.m_u32BuildFlags);
    EXPECT_EQ(ReadBytes(dir.File("MappingTeamIDs1.txt")), "install");
    // The interactive rename leaves the build folder's file in place.
    EXPECT_TRUE(Exists("db/MappingTeamIDs.txt"));

    const TStartupWords console = Evaluate("prog -master export pathdb");
    // With "-master" the relative path word is joined to the installation folder, so only
    // db/MappingTeamIDs.txt is renamed.
    EXPECT_EQ(MappingRenameDirectory(Dir(), console), dir.File("db"));
    PerformMappingRenames(MappingRenameDirectory(Dir(), console), console.m_u32BuildFlags);
    EXPECT_EQ(ReadBytes(dir.File("db/MappingTeamIDs1.txt")), "build");
}

TEST_F(MappingRenameTest, StartupRenamesAtOnceOnlyWhenAsked)
{
    // The test must not see an installation of the person running it.
    struct EnvGuard {
        // Members initialise in declaration order, so the value is copied before the constructor
        // body unsets the variable and may invalidate the pointer getenv returned.
        const char* saved = std::getenv(kInstallDirEnvironment);
        std::string value = saved ? saved : "";
        EnvGuard() { ::unsetenv(kInstallDirEnvironment); }
        // Restores the variable only if it was set before; otherwise it stays unset.
        ~EnvGuard()
        {
            if (saved)
                ::setenv(kInstallDirEnvironment, value.c_str(), 1);
        }
    } guard;

    fs::create_directory(dir.Path() / "database");
    WriteBytes(dir.File("MappingLeagues.txt"), "leagues");
    // The quoted program path contains a blank, so the line splits into three words.
    const std::string line = "\"/opt/kora editor/kora-editor\" exportLeagues -lang";

    // With the variable unset, the given settings folder becomes the installation and its database
    // subfolder is used. Passing false only plans the renames: the result reports Renamed while
    // the file stays.
    const TStartup planned = PrepareStartup(line, Dir(), "/", false);
    EXPECT_EQ(planned.m_install.m_eSource, InstallDirSource::Settings);
    EXPECT_EQ(planned.m_paths.m_strDatabaseDir, dir.File("database"));
    ASSERT_EQ(planned.m_renames.size(), 1u);
    EXPECT_EQ(planned.m_renames[0].m_eOutcome, RenameOutcome::Renamed);
    EXPECT_TRUE(Exists("MappingLeagues.txt"));

    // Passing true performs the rename at once, leaving MappingLeagues1.txt beside the database
    // folder.
    const TStartup started = PrepareStartup(line, Dir(), "/", true);
    EXPECT_TRUE(started.m_eval.m_bLanguageSelector);
    EXPECT_EQ(started.m_words.m_iWordCount, 3);
    EXPECT_EQ(Files(), (std::vector<std::string>{"MappingLeagues1.txt", "database"}));
}

TEST(Paths, ConsoleBuildDirectory)
{
    // Relative path words are joined to the installation folder, backslashes act as separators and
    // ".." is resolved, so "/inst" with "..\\other\\db\\" gives "/other/db". An absolute path
    // replaces the installation, and an empty one keeps it.
    const struct {
        const char* line;
        const char* dir;
    } cases[] = {
        {"prog -master", "/inst"},
        {"prog -master path", "/inst"},
        {"prog -master pathdb", "/inst/db"},
        {"prog -master path..\\other\\db\\", "/other/db"},
        {"prog -master path/srv/db", "/srv/db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleBuildDirectory("/inst", Evaluate(c.line)), c.dir) << c.line;
}

TEST(Paths, InstallDirectoryFromEnvironmentSettingsOrStart)
{
    TempDir root;
    fs::create_directories(root.Path() / "env");
    fs::create_directories(root.Path() / "settings");
    WriteBytes(root.File("afile"), "x");
    const std::string start = root.Path().string();
    const std::string envDir = root.File("env");
    const std::string setDir = root.File("settings");

    // Candidates are tried in the order environment, settings, start folder. An unset or empty
    // variable is skipped without being rejected, and a relative one is resolved against the start
    // folder. A missing or non-folder candidate is added to m_rejected, so "afile" and "missing"
    // give two rejections before the start folder is used.
    const struct {
        const char* env;
        std::string settings;
        std::string path;
        InstallDirSource source;
        size_t rejected;
    } cases[] = {
        {envDir.c_str(), setDir, envDir, InstallDirSource::Environment, 0},
        {nullptr, setDir, setDir, InstallDirSource::Settings, 0},
        {"", setDir, setDir, InstallDirSource::Settings, 0},
        {"env", "", envDir, InstallDirSource::Environment, 0},  // relative to the start
        {"/no/such/dir", setDir, setDir, InstallDirSource::Settings, 1},
        {"afile", "missing", start, InstallDirSource::StartDirectory, 2},
        {nullptr, "", start, InstallDirSource::StartDirectory, 0},
    };
    for (const auto& c : cases) {
        const TInstallDir dir = ResolveInstallDir(c.env, c.settings, start);
        EXPECT_EQ(dir.m_strPath, c.path) << (c.env ? c.env : "(unset)") << " / " << c.settings;
        EXPECT_EQ(dir.m_eSource, c.source) << c.path;
        EXPECT_EQ(dir.m_rejected.size(), c.rejected) << c.path;
    }
}

TEST(Paths, ReadsLocaleIniValues)
{
    // Section and key match regardless of case and surrounding blanks, quotes around the value are
    // removed, lines starting with ';' are ignored and the first match wins. A key outside the
    // section, an empty file or garbage gives the default "N/A", while an empty value gives an
    // empty string. Values are cut to 63 characters, and both a UTF-8 and a UTF-16 little-endian
    // byte-order mark are accepted.
    const struct {
        std::string content;
        std::string value;
    } cases[] = {
        {"[OPTIONS]\r\nTEXT_LANGUAGE=ENG\r\n", "ENG"},
        {"[options]\ntext_language = ger \n", "ger"},
        {"  [ OPTIONS ]  \n\tTEXT_LANGUAGE\t=\tSPA\n", "SPA"},
        {"[OPTIONS]\nTEXT_LANGUAGE=\"FRE\"\n", "FRE"},
        {"[OPTIONS]\nTEXT_LANGUAGE=\n", ""},
        {"[OPTIONS]\n;TEXT_LANGUAGE=GER\nTEXT_LANGUAGE=ITA\n", "ITA"},
        {"[OTHER]\nTEXT_LANGUAGE=GER\n[OPTIONS]\nVOICE=ENG\n", "N/A"},
        {"[OPTIONS]\nTEXT_LANGUAGE=GER\nTEXT_LANGUAGE=ENG\n", "GER"},
        {"TEXT_LANGUAGE=GER\n", "N/A"},
        {"[OPTIONS]\nTEXT_LANGUAGE=" + std::string(100, 'L') + "\n", std::string(63, 'L')},
        {"\xEF\xBB\xBF[OPTIONS]\nTEXT_LANGUAGE=ITA\n", "ITA"},
        {Utf16Le("[OPTIONS]\r\nTEXT_LANGUAGE=ENG\r\n"), "ENG"},
        {"", "N/A"},
        {std::string("\0\0\0[OPTIONS\n\n=\n[", 16), "N/A"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WriteBytes(dir.File("locale.ini"), c.content);
        EXPECT_EQ(ReadTextLanguage(dir.Path().string()), c.value) << c.content;
    }
    // A file that does not exist returns the default passed in.
    EXPECT_EQ(ReadIniString(dir.File("missing.ini"), "OPTIONS", "TEXT_LANGUAGE", "N/A"), "N/A");
}

TEST(Paths, LanguageFolderAndAppPaths)
{
    TempDir inst;
    fs::create_directories(inst.Path() / "Database" / "ITA");
    fs::create_directories(inst.Path() / "Database" / "eng");
    const std::string root = inst.Path().string();

    // Without a locale.ini the folder name is "ita" in lower case, while the language directory
    // keeps the case found on disk.
    TAppPaths paths = MakeAppPaths("/start", root);
    EXPECT_EQ(paths.m_strStartDir, "/start");
    EXPECT_EQ(paths.m_strWorkingDir, root);
    EXPECT_EQ(paths.m_strDatabaseDir, root + "/Database");
    EXPECT_EQ(paths.m_strLanguageFolder, "ita");
    EXPECT_EQ(paths.m_strLanguageDir, root + "/Database/ITA");
    EXPECT_EQ(paths.m_strLocaleIni, root + "/locale.ini");

    // An upper-case LOCALE.INI is found and reported under its own spelling. Its value "Eng"
    // selects the existing "eng" folder.
    WriteBytes(inst.File("LOCALE.INI"), "[OPTIONS]\r\nTEXT_LANGUAGE=Eng\r\n");
    paths = MakeAppPaths("/start", root);
    EXPECT_EQ(paths.m_strLanguageFolder, "eng");
    EXPECT_EQ(paths.m_strLanguageDir, root + "/Database/eng");
    EXPECT_EQ(paths.m_strLocaleIni, root + "/LOCALE.INI");

    // A language the installation has no folder for keeps the editor's own.
    WriteBytes(inst.File("LOCALE.INI"), "[OPTIONS]\r\nTEXT_LANGUAGE=GER\r\n");
    EXPECT_EQ(LanguageFolderName(root), "ita");
    WriteBytes(inst.File("LOCALE.INI"), "[OPTIONS]\r\nTEXT_LANGUAGE=../../etc\r\n");
    EXPECT_EQ(LanguageFolderName(root), "ita");
}

TEST(StartupChecks, GameMessageLanguage)
{
    // A recognised three-letter text language picks the language in any case. An empty, "N/A" or
    // unknown value falls back to the low byte of the user language id, so 0x0413 gives 0x13 and
    // 0x0C0A gives 10. A language without its own text gets the caption "Error!".
    const struct {
        const char* textLanguage;
        int userLanguageId;
        int language;
        const char* caption;
    } cases[] = {
        {"ENG", 0x0410, 9, "Error!"},
        {"fre", 0x0409, 12, "Erreur!"},
        {"Ger", 0x0409, 7, "Fehler!"},
        {"ITA", 0x0409, 16, "Errore!"},
        {"SPA", 0x0409, 10, "\xA1" "Error!"},
        {"", 0x0410, 16, "Errore!"},       // empty value: the user's language
        {"N/A", 0x0C0A, 10, "\xA1" "Error!"},
        {"ENGLISH", 0x0407, 7, "Fehler!"},
        {"XYZ", 0x0413, 0x13, "Error!"},   // Dutch has no text of its own
    };
    for (const auto& c : cases) {
        const int language = GameMessageLanguage(c.textLanguage, c.userLanguageId);
        EXPECT_EQ(language, c.language) << c.textLanguage;
        EXPECT_STREQ(GameRunningMessage(language).m_szCaption, c.caption) << c.textLanguage;
    }
    EXPECT_STREQ(GameRunningMessage(16).m_szText,
                 "Non \xE8 possibile avviare il gioco e l'editor contemporaneamente.");
    EXPECT_STREQ(GameRunningMessage(12).m_szText,
                 "Vous ne pouvez pas lancer le jeu et l'\xE9" "diteur en m\xEAme temps.");
}

TEST(StartupChecks, GameRunningWhenTheSharedLockIsTaken)
{
    TempDir locks;
    TempDir inst;
    WriteBytes(inst.File("locale.ini"), "[OPTIONS]\r\nTEXT_LANGUAGE=\r\n");

    CNamedLock game;
    // Another object holding the shared lock stands for the running game.
    ASSERT_EQ(game.TryAcquire(kEditorRunningLockName, locks.Path().string()), CNamedLock::Result::Acquired);
    CNamedLock editor;
    // The empty TEXT_LANGUAGE makes the message follow the user language id, giving the "Fehler!"
    // caption. The editor's lock object is left unheld.
    const auto message = CheckGameRunning(editor, inst.Path().string(), 0x0407, locks.Path().string());
    ASSERT_TRUE(message.has_value());
    EXPECT_STREQ(message->m_szCaption, "Fehler!");
    EXPECT_FALSE(editor.IsHeld());

    game.Release();
    // Once the lock is free, the check returns no message and leaves the lock held by the editor's
    // object.
    EXPECT_FALSE(CheckGameRunning(editor, inst.Path().string(), 0x0407, locks.Path().string()).has_value());
    EXPECT_TRUE(editor.IsHeld());
}

TEST(StartupChecks, UnrepresentablePathsAreRefusedWithMessage888)
{
    // Both the working and the documents folder must be representable. Each refused pair shows
    // exactly one prompt, with string 888, and accepted pairs show none.
    const struct {
        const char* working;
        const char* documents;
        bool ok;
    } cases[] = {
        {"/home/anna/KORA Manager 07", "/home/anna/Documenti", true},
        {"/home/jos\xC3\xA9/k?", "/home/jos\xC3\xA9/Dokumente \xE2\x82\xAC", true},  // all in Windows-1252
        {"/home/\xE7\x94\xA8\xE6\x88\xB7/kora", "/home/x/Documents", false},
        {"/opt/kora", "/home/\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD/Documents", false},
        {"/opt/\xFF\xFE", "/home/x", false},  // not even UTF-8
    };
    for (const auto& c : cases) {
        CRecordingPrompt prompt;
        EXPECT_EQ(CheckStartupPaths(c.working, c.documents, prompt), c.ok) << c.working;
        if (c.ok) {
            EXPECT_TRUE(prompt.Messages().empty());
        } else {
            ASSERT_EQ(prompt.Messages().size(), 1u);
            EXPECT_EQ(prompt.Messages()[0].stringId, 888);
            EXPECT_EQ(prompt.Messages()[0].text, LoadString(888));
        }
    }
}

TEST(NamedLock, HeldTwiceInOneProcess)
{
    TempDir locks;
    const std::string dir = locks.Path().string();
    // Locks belong to objects, not to the process, so a second object in the same process is
    // refused with HeldElsewhere.
    CNamedLock first, second;
    ASSERT_EQ(first.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::Acquired);
    EXPECT_EQ(first.Path(), LockFilePath(kSingleInstanceLockName, dir));
    // The lock file's name must start with this fixed prefix.
    EXPECT_EQ(fs::path(first.Path()).filename().string().rfind("AFJ MJDHEF TBLPS", 0), 0u);
    EXPECT_EQ(second.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());

    // Another name is another lock.
    CNamedLock other;
    EXPECT_EQ(other.TryAcquire(kEditorRunningLockName, dir), CNamedLock::Result::Acquired);

    first.Release();
    EXPECT_EQ(second.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::Acquired);
    {
        // Destroying an object that never acquired the lock must not free the lock that second
        // holds.
        CNamedLock third;
        EXPECT_EQ(third.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::HeldElsewhere);
    }
    EXPECT_TRUE(second.IsHeld());
}

TEST(NamedLock, HeldByAnotherProcessUntilItEnds)
{
    TempDir locks;
    const std::string dir = locks.Path().string();
    // toParent carries the child's acquire result and toChild the parent's go-ahead, so the parent
    // checks while the child still holds the lock.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CNamedLock lock;
        const char got = lock.TryAcquire(kSingleInstanceLockName, dir) == CNamedLock::Result::Acquired ? 'y' : 'n';
        char go = 0;
        // Exits with 2 if the pipe exchange fails. _exit skips the exit handlers the forked copy
        // inherited.
        if (::write(toParent[1], &got, 1) != 1 || ::read(toChild[0], &go, 1) != 1)
            ::_exit(2);
        ::_exit(0);  // ends without releasing: the system drops the lock
    }
    char got = 0;
    ASSERT_EQ(::read(toParent[0], &got, 1), 1);
    ASSERT_EQ(got, 'y');
    CNamedLock mine;
    // Checked before sending the go-ahead, while the child is still blocked holding the lock.
    EXPECT_EQ(mine.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::HeldElsewhere);
    const char go = 'g';
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    // After waitpid the child's exit has dropped its lock, so the same object now acquires it.
    EXPECT_EQ(mine.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::Acquired);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

TEST(NamedLock, RefusesPlantedLinksAndMissingFolders)
{
    TempDir locks;
    const std::string dir = locks.Path().string();
    WriteBytes(locks.File("victim"), "keep me");
    // The lock path is a symbolic link to another file. Acquiring must refuse it rather than open
    // through it, leaving the target's content unchanged.
    fs::create_symlink(locks.Path() / "victim", LockFilePath(kSingleInstanceLockName, dir));

    CNamedLock lock;
    EXPECT_EQ(lock.TryAcquire(kSingleInstanceLockName, dir), CNamedLock::Result::Unavailable);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_EQ(ReadBytes(locks.File("victim")), "keep me");

    // A lock folder that does not exist is not created, and acquisition fails as Unavailable.
    EXPECT_EQ(lock.TryAcquire(kSingleInstanceLockName, locks.File("no/such/folder")),
              CNamedLock::Result::Unavailable);
}
