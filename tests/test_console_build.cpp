// The console build of the editor and the player mapping export of the master build.
#include "app/CommandLine.h"
#include "app/ConsoleBuild.h"
#include "app/LongtimeWriteDB.h"
#include "app/Paths.h"
#include "app/Startup.h"
#include "common/Date.h"
#include "common/StringTable.h"
#include "master/MappingPlayerExport.h"
#include "persistence/MasterReader.h"

#include "KoraDbRun.h"
#include "MasterInstallFixture.h"
#include "MasterTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Counts overlapping matches, because each search restarts one character after the previous hit
// rather than after its end. For example, Count("aaa", "aa") finds positions 0 and 1 and returns
// 2. An empty `what` matches at every position up to the end, so it returns text.size() + 1.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

// Clubs are created as zeta, Alfa, beta but are expected as Alfa, beta, zeta, so the export orders
// them by name and not by club number. The player's line follows the line of the club that holds
// him.
TEST(MappingPlayerExport, ClubsSortedAndPlayerLines)
{
    TCompleteWorld world;
    CCompetitionRegistry competitions;
    CCountry& italy = world.Country(1);
    // Name slot 1 is the one the export prints, here as the player's nationality because
    // m_u8Nationality is 1.
    std::snprintf(italy.m_aszName[1], sizeof italy.m_aszName[1], "Italy");
    auto* league = competitions.Create<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0), 0);
    // Only slot 1 reaches the output, and its comma turns into a semicolon, as league1 below
    // shows. Slot 4 ("Serie A") never appears.
    league->SetName(1, "Serie A, girone unico");
    league->SetName(4, "Serie A");
    // Only the first six leagues are exported.
    auto* seventh = competitions.Create<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 6), 0);
    seventh->SetName(1, "Hidden");
    const char* names[] = {"zeta", "Alfa", "beta"};
    for (uint32_t n = 1; n <= 3; ++n) {
        CClub* club = italy.AddClub(n);
        std::snprintf(club->m_aszName[1], sizeof club->m_aszName[1], "%s", names[n - 1]);
        league->AddTeam(club->m_iId);
        seventh->AddTeam(club->m_iId);
    }
    // The reserve entry of club 1 adds no line of its own, so zeta still appears exactly once.
    league->AddTeam(MakeClubId(1, 1) | CLUB_RESERVE_FLAG);

    CClub* alfa = italy.FindClub(MakeClubId(1, 2));
    CPlayer* p = world.Persons().Create(5, 0, 1);
    std::snprintf(p->m_szFirstName, sizeof p->m_szFirstName, "Mario");
    std::snprintf(p->m_szLastName, sizeof p->m_szLastName, "Rossi");
    std::snprintf(p->m_szPseudonym, sizeof p->m_szPseudonym, "Rossino");
    p->m_iStarheadId = 77;
    // Printed day first as 05/03/1980.
    p->m_BirthDate = DayNumber(1980, 3, 5);
    p->m_au8ShirtNumber[0] = 9;
    // The expected line shows positions 16 and 17 as AT and PC, while the zero third slot leaves
    // an empty field.
    p->m_au8Position[0] = 16;
    p->m_au8Position[1] = 17;
    p->m_au8Position[2] = 0;
    p->m_u8Nationality = 1;
    // A zero second nationality gives the empty field right after Italy.
    p->m_u8Nationality2 = 0;
    p->SetTalent(2);
    p->SetPreferredFoot(2);
    p->m_u8Potential = 88;
    p->m_u8PlayingStyle = 3;
    p->m_u8Tactics = 5;
    p->m_s8NationalExperience = 4;
    p->m_s8InternationalExperience = 2;
    p->m_u8Height = 182;
    p->m_u8Weight = 77;
    p->m_u8InternationalCaps = 12;
    alfa->AddMember(p->m_iId);
    // Although this person is added to Alfa, only one person line follows Alfa in the expected
    // text, so this member is not exported.
    CPlayer* coach = world.Persons().Create(6, 1, 1);
    alfa->AddMember(coach->m_iId);

    const std::string lines = MappingPlayerText(world, competitions);
    const std::string league1 = "Serie A; girone unico";
    EXPECT_EQ(lines, "0," + league1 + "," + std::to_string(MakeClubId(1, 2)) + ",Alfa\r\n" +
                         "77,Mario,Rossi,Rossino,05/03/1980,9,AT,PC,,Italy,,entrambi; preferisce il destro,0,0,"
                         "2,88,3,5,4,2,182,77,12\r\n" +
                         "0," + league1 + "," + std::to_string(MakeClubId(1, 3)) + ",beta\r\n" + "0," + league1 + "," +
                         std::to_string(MakeClubId(1, 1)) + ",zeta\r\n");
}

// A build with flags 0 must not create the file. With BUILDFLAG_EXPORT_TO_WORLDDB the build
// appends, and the earlier content stays at the start.
TEST(MappingPlayerExport, WrittenOnceByABuildWithTheSwitchAndAppended)
{
    TMasterTestWorld w;
    const std::string path = w.dir.File(MAPPING_PLAYER_FILE_NAME);
    ASSERT_EQ(w.Build(0).m_eResult, MasterBuildResult::Written);
    EXPECT_FALSE(fs::exists(path));

    WriteBytes(path, "earlier\r\n");
    ASSERT_EQ(w.Build(BUILDFLAG_EXPORT_TO_WORLDDB).m_eResult, MasterBuildResult::Written);
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.rfind("earlier\r\n", 0), 0u);
    // Both passes of the build run the block writers; the export comes once.
    EXPECT_EQ(Count(text, ",Club 1\r\n"), 1u);
    // This is one line for "earlier\r\n", plus one per league club, plus one per player. A second
    // copy of the export would double the last two terms.
    EXPECT_EQ(Count(text, "\r\n"), 1 + TMasterTestWorld::kLeagueClubs + w.players);
}

// The folder "missing" does not exist, so opening fails. The function returns false and reports
// exactly one message, whose text names MappingPlayer.txt and not the full path it was given.
TEST(MappingPlayerExport, UnwritableFolderIsTold)
{
    TMasterTestWorld w;
    CRecordingPrompt prompt;
    EXPECT_FALSE(AppendMappingPlayerFile(w.dir.File("missing"), *w.world, w.competitions, prompt));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
    EXPECT_EQ(prompt.Messages()[0].text, "Impossibile aprire il file MappingPlayer.txt");
}

// RunHere runs the whole build on the calling thread and returns 0. Afterwards the operation is
// Done, the progress state still holds the title and range without ever creating a window, and no
// prompt message was raised.
TEST(LongtimeWriteDB, ConsoleOperationRunsHereAndStoresItsProgress)
{
    TMasterTestWorld w;
    TMasterBuildOptions options;
    options.m_strWorkingDir = w.dir.Path().string();
    options.m_strOutputPath = w.dir.File("Master.dat");
    // The last source is left null here, yet the build still reports Written.
    const TMasterBuildSources sources{*w.world, w.competitions, w.colours, w.merchandise, nullptr};
    CRecordingPrompt prompt;
    CLongtimeWriteDB operation(sources, options, prompt);
    EXPECT_EQ(operation.RunHere(), 0);
    EXPECT_TRUE(operation.Done());
    EXPECT_EQ(operation.Report().m_eResult, MasterBuildResult::Written);
    const CLongtimeProgress::State state = operation.Progress().Snapshot();
    EXPECT_FALSE(state.windowExists);
    EXPECT_EQ(state.title, LoadString(833));
    EXPECT_EQ(state.high, MASTER_PROGRESS_RANGE);
    EXPECT_EQ(state.position, 3 * 206);
    EXPECT_TRUE(prompt.Messages().empty());
}

// The word "path" is joined straight to the install directory without a space. The language word
// "spa" together with "ps2" makes the output read Language 3 and the file Master3.dat, which is
// single-language. The guard keeps the database language change from leaking into other tests.
TEST(ConsoleBuild, PrintsItsLinesAndBuildsThePathDirectory)
{
    TDatabaseLanguageGuard language;
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    MakeCountryComplete(inst);
    const TStartup startup =
        PrepareStartup(JoinCommandLine({"kora-editor", "-master", "spa", "ps2", "path" + inst}), "", dir.Path().string(), false);
    std::ostringstream out, err;
    CConsolePrompt prompt(err);
    // The console build returns CONSOLE_BUILD_EXIT_CODE instead of 0 when it succeeds.
    EXPECT_EQ(RunConsoleBuild(startup, out, prompt), CONSOLE_BUILD_EXIT_CODE);
    EXPECT_EQ(out.str(), "Build Master.dat : Language 3\nPath is " + inst + "\nReady\n");
    const TMasterReadResult read = ReadMasterFile(ReadBytes(inst + "/database/Master3.dat"));
    EXPECT_TRUE(read.m_bOk) << read.m_strError;
    EXPECT_TRUE(read.m_summary.m_bSingleLanguage);
}

#ifdef KORA_EDITOR_EXE

namespace {

// exitCode keeps -1 unless the child process ends through a normal exit.
struct TEditorRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the real editor with no display at all, in dir, with its own settings and
// lock folder.
TEditorRun RunEditor(const TempDir& dir, const std::string& env, const std::string& args)
{
    // HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and TMPDIR all point at this folder, so the editor's
    // settings and lock live inside the test's directory. SecondCopyDoesNothing relies on this
    // when it takes the lock there itself.
    const std::string home = dir.File("home");
    fs::create_directories(home);
    // The display variables and KORA_INSTALL_DIR are unset before `env` and the caller's
    // assignments are added, so a test can set the install directory again. Paths are wrapped in
    // single quotes. Standard input comes from /dev/null, and both output streams go to files that
    // are read back afterwards.
    const std::string cmd = "cd '" + dir.Path().string() +
                            "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u KORA_INSTALL_DIR HOME='" +
                            home + "' XDG_CONFIG_HOME='" + home + "' XDG_RUNTIME_DIR='" + home + "' TMPDIR='" + home + "' LSAN_OPTIONS=suppressions='" +
                            KORA_SOURCE_DIR + "/tests/ui/lsan.supp' " + env + " " +
                            KORA_EDITOR_EXE + " " + args + " >" + dir.File(".out") + " 2>" + dir.File(".err") +
                            " </dev/null";
    TEditorRun r;
    // std::system returns -1 when no shell could be started. When the process ends on a signal,
    // WIFEXITED is false and the exit code stays at -1.
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    // Both files are read even when the run failed, so assertions can print stderr.
    r.out = ReadBytes(dir.File(".out"));
    r.err = ReadBytes(dir.File(".err"));
    return r;
}

}  // namespace

// Here the install directory comes only from KORA_INSTALL_DIR, so "Path is " prints empty. "eng"
// gives Language 1, yet the dump reports all languages in Master.dat.
TEST(ConsoleBuildEditor, BuildsWithoutADisplay)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    MakeCountryComplete(inst);
    WriteBytes(inst + "/MappingPlayer.txt", "old\r\n");

    const TEditorRun run = RunEditor(dir, "KORA_INSTALL_DIR='" + inst + "'", "-master eng exporttoworlddb");
    EXPECT_EQ(run.exitCode, CONSOLE_BUILD_EXIT_CODE) << run.err;
    EXPECT_EQ(run.out, "Build Master.dat : Language 1\nPath is \nReady\n") << run.err;
    const TRun dump = KoraDb(dir, "dump-master " + inst + "/database/Master.dat");
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("form: all languages\ncountries: 206, complete: 1\n"), std::string::npos) << dump.out;
    // The switch moved the earlier export aside before the build wrote a new one.
    EXPECT_EQ(ReadBytes(inst + "/MappingPlayer1.txt"), "old\r\n");
    EXPECT_EQ(ReadBytes(inst + "/MappingPlayer.txt").rfind("0,", 0), 0u);

    // "path" names the directory; the language words and "ps2" pick the file.
    fs::remove(inst + "/database/Master.dat");
    const TEditorRun ps2 = RunEditor(dir, "", "-master ps2 fra path" + inst);
    EXPECT_EQ(ps2.exitCode, CONSOLE_BUILD_EXIT_CODE) << ps2.err;
    EXPECT_EQ(ps2.out, "Build Master.dat : Language 2\nPath is " + inst + "\nReady\n") << ps2.err;
    EXPECT_TRUE(ReadMasterFile(ReadBytes(inst + "/database/Master2.dat")).m_bOk);
    EXPECT_FALSE(fs::exists(inst + "/database/Master.dat"));
}

// Without MakeCountryComplete no country is complete. The run still exits with the console code,
// prints its message before Ready and writes no Master.dat. With no language word it reports
// Language 0.
TEST(ConsoleBuildEditor, NoCompletedCountries)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    const TEditorRun run = RunEditor(dir, "", "-master path" + inst);
    EXPECT_EQ(run.exitCode, CONSOLE_BUILD_EXIT_CODE) << run.err;
    EXPECT_EQ(run.out, "Build Master.dat : Language 0\nPath is " + inst + "\nNo completed countries\nReady\n")
        << run.err;
    EXPECT_FALSE(fs::exists(inst + "/database/Master.dat"));
}

TEST(ConsoleBuildEditor, SecondCopyDoesNothing)
{
    TempDir dir;
    const std::string inst = MakeInstall(dir);
    MakeCountryComplete(inst);
    WriteBytes(inst + "/MappingPlayer.txt", "old\r\n");
    fs::create_directories(dir.File("home"));
    // Holding the single-instance lock in the same home folder makes the editor a second copy. It
    // prints nothing, exits with the console code, and leaves the mapping file, its backup and the
    // master file untouched.
    CNamedLock running;
    ASSERT_EQ(running.TryAcquire(kSingleInstanceLockName, dir.File("home")), CNamedLock::Result::Acquired);

    const TEditorRun run = RunEditor(dir, "", "-master exporttoworlddb path" + inst);
    EXPECT_EQ(run.exitCode, CONSOLE_BUILD_EXIT_CODE);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(inst + "/MappingPlayer.txt"), "old\r\n");
    EXPECT_FALSE(fs::exists(inst + "/MappingPlayer1.txt"));
    EXPECT_FALSE(fs::exists(inst + "/database/Master.dat"));
}

#endif
