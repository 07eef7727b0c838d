/*
 * Tests the editor's start-up sequence by running RunEditorStartup against recording doubles for
 * the window shell, the agreement store and the prompt. Each fixture test points a TStartupInput
 * at its own temporary install, documents and lock folders. It then compares the recorded shell
 * calls, the outcome, its exit code, the prompt messages and the files left behind. Named locks
 * are probed by trying to take them from a second CNamedLock in the same lock folder, so a held
 * lock shows as not free. The fixture clears the install-folder environment variable for each test
 * and puts it back afterwards.
 */
#include "app/EditorStartup.h"
#include "app/InstallationLock.h"
#include "app/Paths.h"
#include "app/StartupChecks.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records what the start-up asked of the windows, in order.
class CRecordingShell : public IStartupShell {
public:
    // One entry per shell call, with its arguments folded into the text, so a whole sequence can
    // be compared with a single EXPECT_EQ.
    std::vector<std::string> m_calls;
    // What AskAgreement answers; false drives the declined path.
    bool m_bAccept = true;
    // It runs inside RunMainWindow while the start-up still holds its locks, so tests use it to
    // look at locks and files in the middle of a run.
    std::function<void(const TStartup&)> m_mainWindow;  // what the main window does meanwhile

    void ShowGameRunning(const std::string& caption, const std::string& text) override
    {
        m_calls.push_back("game running: " + caption + " " + text);
    }
    bool AskAgreement() override
    {
        m_calls.push_back("agreement");
        return m_bAccept;
    }
    void ShowSplash(int timeoutMs) override { m_calls.push_back("splash " + std::to_string(timeoutMs)); }
    void RunMainWindow(const TStartup& startup) override
    {
        m_calls.push_back("main window " + startup.m_install.m_strPath);
        // Left empty, the main window returns at once and the run goes straight on to closing.
        if (m_mainWindow)
            m_mainWindow(startup);
    }
    void CloseStartupWindows() override { m_calls.push_back("close"); }
};

// Keeps the accepted agreement version in memory; 0, the starting value, is what tests expect when
// nothing was accepted.
class CMemoryAgreementStore : public IAgreementStore {
public:
    int m_iVersion = 0;
    int AcceptedAgreementVersion() const override { return m_iVersion; }
    void RememberAgreement(int version) override { m_iVersion = version; }
};

class EditorStartupTest : public ::testing::Test {
protected:
    // The installation comes from the input here, not from the caller's environment.
    void SetUp() override
    {
        if (const char* env = std::getenv(kInstallDirEnvironment)) {
            m_savedEnv = env;
            ::unsetenv(kInstallDirEnvironment);
        }
    }
    void TearDown() override
    {
        // An empty saved value means the variable was unset or empty before, so nothing is put
        // back.
        if (!m_savedEnv.empty())
            ::setenv(kInstallDirEnvironment, m_savedEnv.c_str(), 1);
    }

    std::string m_savedEnv;
    // Each test gets fresh folders, so locks, renamed files and documents never carry over between
    // tests.
    TempDir m_locks;
    TempDir m_install;
    TempDir m_documents;
    CRecordingShell m_shell;
    CMemoryAgreementStore m_agreement;
    CRecordingPrompt m_prompt;

    // The program path is quoted because it holds a space, and the test's words follow it. 0x0410
    // is the id WindowsLanguageId gives for "it_IT" in the table further down.
    TStartupInput Input(const std::string& words = {}) const
    {
        TStartupInput in;
        in.m_strCommandLine = "\"/opt/kora/kora editor\" " + words;
        in.m_strStartDir = m_install.Path().string();
        in.m_strDocumentsDir = m_documents.Path().string();
        in.m_strLockDir = m_locks.Path().string();
        in.m_iUserLanguageId = 0x0410;
        return in;
    }

    TStartupResult Run(const std::string& words = {})
    {
        return RunEditorStartup(Input(words), m_shell, m_agreement, m_prompt);
    }

    // Whether another process could take the named lock now.
    bool LockFree(const char* name) const
    {
        CNamedLock probe;
        return probe.TryAcquire(name, m_locks.Path().string()) == CNamedLock::Result::Acquired;
    }

    // Must match the text CRecordingShell records for RunMainWindow when the installation is
    // m_install.
    std::string MainWindowCall() const { return "main window " + m_install.Path().string(); }
};

}  // namespace

// m_iVersion starts at 0, so the agreement is asked first. The order shows the splash comes after
// it, and close only after the main window returns.
TEST_F(EditorStartupTest, FirstRunAsksForTheAgreementThenSplashThenMainWindow)
{
    const TStartupResult result = Run();

    EXPECT_EQ(result.m_eOutcome, StartupOutcome::Closed);
    EXPECT_EQ(StartupExitCode(result.m_eOutcome), 0);
    const std::vector<std::string> expected = {"agreement", "splash 20000", MainWindowCall(), "close"};
    EXPECT_EQ(m_shell.m_calls, expected);
    EXPECT_EQ(m_agreement.m_iVersion, kAgreementVersion);
    EXPECT_TRUE(m_prompt.Messages().empty());
    // Both locks are given back once the main window has closed.
    EXPECT_TRUE(LockFree(kSingleInstanceLockName));
    EXPECT_TRUE(LockFree(kEditorRunningLockName));
}

// The second run skips the agreement because the stored version equals kAgreementVersion. Lowering
// it by one brings the question back, so a stored version below the current one counts as not
// accepted.
TEST_F(EditorStartupTest, AgreementIsRememberedAndAskedAgainOnlyForANewerText)
{
    ASSERT_EQ(Run().m_eOutcome, StartupOutcome::Closed);
    m_shell.m_calls.clear();

    ASSERT_EQ(Run().m_eOutcome, StartupOutcome::Closed);
    const std::vector<std::string> accepted = {"splash 20000", MainWindowCall(), "close"};
    EXPECT_EQ(m_shell.m_calls, accepted);

    // An acceptance of an older text does not count for the current one.
    m_agreement.m_iVersion = kAgreementVersion - 1;
    m_shell.m_calls.clear();
    ASSERT_EQ(Run().m_eOutcome, StartupOutcome::Closed);
    EXPECT_EQ(m_shell.m_calls.front(), "agreement");
}

// After a refusal nothing else is shown, the store keeps 0 and both locks are free, so the next
// run starts as a first run.
TEST_F(EditorStartupTest, DecliningTheAgreementEndsTheRunWithoutRememberingIt)
{
    m_shell.m_bAccept = false;
    const TStartupResult result = Run();

    EXPECT_EQ(result.m_eOutcome, StartupOutcome::AgreementDeclined);
    EXPECT_EQ(StartupExitCode(result.m_eOutcome), 1);
    EXPECT_EQ(m_shell.m_calls, std::vector<std::string>{"agreement"});
    EXPECT_EQ(m_agreement.m_iVersion, 0);
    EXPECT_TRUE(LockFree(kSingleInstanceLockName));
    EXPECT_TRUE(LockFree(kEditorRunningLockName));

    // Next start asks again.
    m_shell.m_bAccept = true;
    m_shell.m_calls.clear();
    EXPECT_EQ(Run().m_eOutcome, StartupOutcome::Closed);
    EXPECT_EQ(m_shell.m_calls.front(), "agreement");
}

// The held single-instance lock stands for a running editor. Neither "export" nor the mapping file
// leads to a rename, and the editor-running lock is still free. So the refusal comes before
// renames and before that lock is taken.
TEST_F(EditorStartupTest, SecondCopyIsRefusedSilentlyAndTouchesNothing)
{
    WriteBytes(m_install.File("MappingTeamIDs.txt"), "1\t2\r\n");
    CNamedLock firstCopy;
    ASSERT_EQ(firstCopy.TryAcquire(kSingleInstanceLockName, m_locks.Path().string()),
              CNamedLock::Result::Acquired);

    const TStartupResult result = Run("export");

    EXPECT_EQ(result.m_eOutcome, StartupOutcome::SecondCopy);
    EXPECT_EQ(StartupExitCode(result.m_eOutcome), 1);
    EXPECT_TRUE(m_shell.m_calls.empty());
    EXPECT_TRUE(m_prompt.Messages().empty());
    EXPECT_EQ(m_agreement.m_iVersion, 0);
    EXPECT_TRUE(fs::exists(m_install.File("MappingTeamIDs.txt")));
    EXPECT_TRUE(LockFree(kEditorRunningLockName));
}

// The nested start-up runs while both locks are held; it gets SecondCopy and never reaches the
// shell.
TEST_F(EditorStartupTest, LocksAreHeldWhileTheMainWindowRuns)
{
    m_agreement.m_iVersion = kAgreementVersion;
    std::vector<StartupOutcome> nested;
    m_shell.m_mainWindow = [&](const TStartup&) {
        EXPECT_FALSE(LockFree(kSingleInstanceLockName));
        EXPECT_FALSE(LockFree(kEditorRunningLockName));
        // A second editor started now is kept out.
        CRecordingShell other;
        CMemoryAgreementStore otherAgreement;
        CRecordingPrompt otherPrompt;
        nested.push_back(RunEditorStartup(Input(), other, otherAgreement, otherPrompt).m_eOutcome);
        EXPECT_TRUE(other.m_calls.empty());
    };

    EXPECT_EQ(Run().m_eOutcome, StartupOutcome::Closed);
    EXPECT_EQ(nested, std::vector<StartupOutcome>{StartupOutcome::SecondCopy});
}

// While the window runs, a writer asking for the database lock with zero wait gets HeldElsewhere,
// and Holder names the editor with this process id.
TEST_F(EditorStartupTest, TheDatabaseFolderIsLockedAgainstWritersWhileTheEditorRuns)
{
    m_agreement.m_iVersion = kAgreementVersion;
    const std::string database = m_install.File("database");
    ::setenv("KORA_LOCK_WAIT_MS", "100", 1);
    m_shell.m_mainWindow = [&](const TStartup&) {
        CInstallationLock writer;
        EXPECT_EQ(writer.Acquire(database, "kora-db save", std::chrono::milliseconds(0), m_locks.Path().string()),
                  CNamedLock::Result::HeldElsewhere);
        EXPECT_EQ(writer.Holder(), "kora-editor, pid " + std::to_string(::getpid()));
    };
    EXPECT_EQ(Run().m_eOutcome, StartupOutcome::Closed);

    // Started while a writer holds it: told who, no window, nothing renamed.
    m_shell.m_calls.clear();
    WriteBytes(m_install.File("MappingTeamIDs.txt"), "1\t2\r\n");
    CInstallationLock writer;
    ASSERT_EQ(writer.Acquire(database, "kora-db save", std::chrono::milliseconds(0), m_locks.Path().string()),
              CNamedLock::Result::Acquired);
    // With the writer holding the database lock, the start-up stops with InstallationBusy. It
    // shows one message naming the writer's label and pid, opens no window and leaves the mapping
    // file unrenamed.
    const TStartupResult busy = Run("export");
    ::unsetenv("KORA_LOCK_WAIT_MS");
    EXPECT_EQ(busy.m_eOutcome, StartupOutcome::InstallationBusy);
    EXPECT_EQ(StartupExitCode(busy.m_eOutcome), 1);
    EXPECT_TRUE(m_shell.m_calls.empty());
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_NE(m_prompt.Messages()[0].text.find("kora-db save, pid " + std::to_string(::getpid())), std::string::npos);
    EXPECT_TRUE(fs::exists(m_install.File("MappingTeamIDs.txt")));
}

// The cases cover a language named in locale.ini, an empty TEXT_LANGUAGE, no locale.ini at all,
// and a named language that ends in the English text.
TEST_F(EditorStartupTest, RunningGameStopsTheStartWithTheMessageOfItsLanguage)
{
    const struct {
        const char* localeIni;  // nullptr: no file
        int userLanguageId;
        const char* shown;
    } cases[] = {
        {"[OPTIONS]\r\nTEXT_LANGUAGE=ITA\r\n", 0x0409,
         "game running: Errore! Non \xE8 possibile avviare il gioco e l'editor contemporaneamente."},
        {"[OPTIONS]\r\nTEXT_LANGUAGE=\r\n", 0x040C,
         "game running: Erreur! Vous ne pouvez pas lancer le jeu et l'\xE9" "diteur en m\xEAme temps."},
        {nullptr, 0x0407,
         "game running: Fehler! Der Editor und das Spiel k\xF6nnen nicht gleichzeitig gestartet werden."},
        {"[OPTIONS]\r\nTEXT_LANGUAGE=POR\r\n", 0x0416,
         "game running: Error! Starting the game and the editor at the same time is not possible."},
    };
    // Holding the editor-running lock stands for the running game, the guard the start-up checks.
    CNamedLock game;
    ASSERT_EQ(game.TryAcquire(kEditorRunningLockName, m_locks.Path().string()), CNamedLock::Result::Acquired);
    for (const auto& c : cases) {
        // Removed before each case so the previous case's file never leaks in; removing a missing
        // file is not an error.
        fs::remove(m_install.File("locale.ini"));
        if (c.localeIni)
            WriteBytes(m_install.File("locale.ini"), c.localeIni);
        m_shell.m_calls.clear();
        TStartupInput in = Input();
        in.m_iUserLanguageId = c.userLanguageId;

        EXPECT_EQ(RunEditorStartup(in, m_shell, m_agreement, m_prompt).m_eOutcome, StartupOutcome::GameRunning);
        EXPECT_EQ(m_shell.m_calls, std::vector<std::string>{c.shown});
    }
    // No case reached the agreement, and each refusal released the single-instance lock.
    EXPECT_EQ(m_agreement.m_iVersion, 0);
    EXPECT_TRUE(LockFree(kSingleInstanceLockName));

    // External mode does not look for the game.
    m_shell.m_calls.clear();
    // With "-external" the run goes to close even though the game's lock is still held here.
    EXPECT_EQ(Run("-external").m_eOutcome, StartupOutcome::Closed);
    EXPECT_EQ(m_shell.m_calls.back(), "close");
}

// A std::exception's message becomes m_strFailure, and anything else thrown gives "unknown
// exception". Either way the user gets one fixed message, close is still recorded and both locks
// are released.
TEST_F(EditorStartupTest, ExceptionFromTheMainWindowIsToldAndShutdownGoesOn)
{
    m_agreement.m_iVersion = kAgreementVersion;
    const struct {
        std::function<void(const TStartup&)> thrower;
        const char* failure;
    } cases[] = {
        {[](const TStartup&) { throw std::runtime_error("list index out of range"); }, "list index out of range"},
        {[](const TStartup&) { throw 42; }, "unknown exception"},
    };
    for (const auto& c : cases) {
        m_shell.m_calls.clear();
        // Cleared per case so exactly one message is counted for each run.
        m_prompt.Clear();
        m_shell.m_mainWindow = c.thrower;

        const TStartupResult result = Run();

        EXPECT_EQ(result.m_eOutcome, StartupOutcome::MainWindowFailed);
        EXPECT_EQ(StartupExitCode(result.m_eOutcome), 1);
        EXPECT_EQ(result.m_strFailure, c.failure);
        ASSERT_EQ(m_prompt.Messages().size(), 1u);
        EXPECT_EQ(m_prompt.Messages()[0].text, "Unhandled exception - application will be closed");
        EXPECT_EQ(m_shell.m_calls.back(), "close");
        EXPECT_TRUE(LockFree(kSingleInstanceLockName));
        EXPECT_TRUE(LockFree(kEditorRunningLockName));
    }
}

// The documents path is checked first: nothing is renamed, no window is opened, one message with
// string id 888 is shown and the single-instance lock is free afterwards.
TEST_F(EditorStartupTest, UnsupportedDocumentsFolderIsToldBeforeAnythingElse)
{
    WriteBytes(m_install.File("MappingTeamIDs.txt"), "1\t2\r\n");
    TStartupInput in = Input("export");
    in.m_strDocumentsDir = "/home/\xE7\x94\xA8\xE6\x88\xB7/Documents";

    EXPECT_EQ(RunEditorStartup(in, m_shell, m_agreement, m_prompt).m_eOutcome, StartupOutcome::UnsupportedPath);
    ASSERT_EQ(m_prompt.Messages().size(), 1u);
    EXPECT_EQ(m_prompt.Messages()[0].stringId, 888);
    EXPECT_TRUE(m_shell.m_calls.empty());
    EXPECT_TRUE(fs::exists(m_install.File("MappingTeamIDs.txt")));
    EXPECT_TRUE(LockFree(kSingleInstanceLockName));
}

// The console words give ConsoleBuild with no window, and only the league mapping file is moved
// aside; the team mapping file stays for the interactive run below.
TEST_F(EditorStartupTest, ConsoleWordsOpenNoWindowButExportWordsRenameOnEveryStart)
{
    WriteBytes(m_install.File("MappingTeamIDs.txt"), "a");
    WriteBytes(m_install.File("MappingLeagues.txt"), "b");

    const TStartupResult console = Run("-master eng exportLeagues");
    EXPECT_EQ(console.m_eOutcome, StartupOutcome::ConsoleBuild);
    EXPECT_TRUE(m_shell.m_calls.empty());
    EXPECT_EQ(console.m_startup.m_eval.m_iConsoleLanguage, 1);
    EXPECT_TRUE(fs::exists(m_install.File("MappingLeagues1.txt")));
    EXPECT_TRUE(fs::exists(m_install.File("MappingTeamIDs.txt")));

    // The interactive run moves them aside too, before any window.
    m_agreement.m_iVersion = kAgreementVersion;
    // The renamed file already exists when the window opens, so the rename runs before it.
    m_shell.m_mainWindow = [&](const TStartup&) {
        EXPECT_TRUE(fs::exists(m_install.File("MappingTeamIDs1.txt")));
        EXPECT_FALSE(fs::exists(m_install.File("MappingTeamIDs.txt")));
    };
    const TStartupResult interactive = Run("export -external");
    EXPECT_EQ(interactive.m_eOutcome, StartupOutcome::Closed);
    // Only one rename is reported for "export", with outcome Renamed.
    ASSERT_EQ(interactive.m_startup.m_renames.size(), 1u);
    EXPECT_EQ(interactive.m_startup.m_renames[0].m_eOutcome, RenameOutcome::Renamed);
}

// The settings folder wins over m_strStartDir: the database folder handed to the window sits
// directly inside it.
TEST_F(EditorStartupTest, MainWindowGetsTheInstallationFromTheSettings)
{
    TempDir settingsInstall;
    TStartupInput in = Input();
    in.m_strSettingsInstallDir = settingsInstall.Path().string();
    m_agreement.m_iVersion = kAgreementVersion;
    std::string seen;
    m_shell.m_mainWindow = [&](const TStartup& startup) { seen = startup.m_paths.m_strDatabaseDir; };

    EXPECT_EQ(RunEditorStartup(in, m_shell, m_agreement, m_prompt).m_eOutcome, StartupOutcome::Closed);
    EXPECT_EQ(fs::path(seen).parent_path(), settingsInstall.Path());
}

// Region and encoding suffixes are ignored, case does not matter and "-" works like "_". "C", the
// empty string and three-letter codes give 0.
TEST(EditorStartup, WindowsLanguageIdOfTheUsersLocale)
{
    const struct {
        const char* iso;
        int id;
    } cases[] = {
        {"it_IT", 0x0410}, {"de_CH.UTF-8", 0x0407}, {"fr", 0x040C}, {"es-AR", 0x040A},
        {"EN_gb", 0x0409}, {"nb_NO", 0x0414}, {"C", 0}, {"", 0}, {"ita", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsLanguageId(c.iso), c.id) << c.iso;
    }
    // The game's message follows the user's language when the game names none.
    EXPECT_EQ(GameMessageLanguage("N/A", WindowsLanguageId("es_ES")), PRIMARY_LANG_SPANISH);
}

// Every lock taken by name without a folder lands in the same place, so that the
// editor, its console build and the game's guard see each other.
TEST(EditorStartup, LocksWithoutAFolderLiveInTheUsersRuntimeFolder)
{
    // A usable XDG_RUNTIME_DIR is taken as the lock folder. A missing folder, an empty value or an
    // unset variable all fall back to TempDirectory().
    TempDir runtime;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    const struct {
        const char* value;  // nullptr: unset
        std::string folder;
    } cases[] = {
        {runtime.Path().c_str(), runtime.Path().string()},
        {"/no/such/runtime/folder", TempDirectory()},
        {"", TempDirectory()},
        {nullptr, TempDirectory()},
    };
    for (const auto& c : cases) {
        if (c.value)
            ::setenv("XDG_RUNTIME_DIR", c.value, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(fs::path(LockFilePath(kSingleInstanceLockName)).parent_path(), fs::path(c.folder))
            << (c.value ? c.value : "(unset)");
    }

    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // A lock taken without a folder collides with one taken in the runtime folder, so both resolve
    // to the same file.
    CNamedLock byDefault;
    ASSERT_EQ(byDefault.TryAcquire(kSingleInstanceLockName), CNamedLock::Result::Acquired);
    CNamedLock named;
    EXPECT_EQ(named.TryAcquire(kSingleInstanceLockName, runtime.Path().string()), CNamedLock::Result::HeldElsewhere);

    // The previous value is put back, or the variable is unset again if it was unset before.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}
