/*
 * Drives the editor's start-up from its input to the end of the main window, returning an outcome
 * that StartupExitCode turns into an exit code. The steps run in a fixed order: the
 * single-instance lock, the path check, the installation lock and the mapping renames. After that
 * comes either the console build, or the game check, the agreement, the splash and the main
 * window. Each early stop returns at once. On the full path the windows are closed first, then the
 * three locks are released in reverse order of taking.
 */
#include "app/EditorStartup.h"

#include "app/InstallationLock.h"
#include "app/StartupChecks.h"
#include "common/FileUtil.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "world/Random.h"

#include <chrono>
#include <exception>

namespace {

uint32_t TickCount()
{
    using namespace std::chrono;
    // Steady-clock milliseconds cut to 32 bits, so the value wraps around; it is used only as a
    // seed.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Runs the main window; anything that escapes it is told and ends the run in
// order rather than tearing the process down with unsaved work unreported.
StartupOutcome RunMainWindowGuarded(IStartupShell& shell, const TStartup& startup,
                                    IUserPrompt& prompt, std::string& failure)
{
    try {
        shell.RunMainWindow(startup);
        return StartupOutcome::Closed;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // The user is shown a fixed message; the exception text goes only into failure for the caller.
    prompt.Tell(0, kUnhandledExceptionText, PromptIcon::Error);
    return StartupOutcome::MainWindowFailed;
}

}  // namespace

TStartupResult RunEditorStartup(const TStartupInput& input, IStartupShell& shell,
                                IAgreementStore& agreement, IUserPrompt& prompt)
{
    TStartupResult result;

    // A lock file that cannot be made leaves the editor unguarded rather than unusable.
    CNamedLock singleInstance;
    // Only a lock held by another copy stops the start-up; any other result, a failure included,
    // lets it carry on.
    if (singleInstance.TryAcquire(kSingleInstanceLockName, input.m_strLockDir) ==
        CNamedLock::Result::HeldElsewhere) {
        result.m_eOutcome = StartupOutcome::SecondCopy;
        return result;
    }

    // The renames wait until the paths are known to be usable.
    result.m_startup = PrepareStartup(input.m_strCommandLine, input.m_strSettingsInstallDir,
                                      input.m_strStartDir, false);
    TStartup& startup = result.m_startup;
    if (!CheckStartupPaths(startup.m_install.m_strPath, input.m_strDocumentsDir, prompt)) {
        result.m_eOutcome = StartupOutcome::UnsupportedPath;
        return result;
    }
    // One writer at a time: while the editor runs, the kora-db commands that write
    // this installation wait for it, and the editor waits for one of them to end.
    CInstallationLock installation;
    // A console build locks the database folder under its own directory; otherwise the editor's
    // database folder is locked.
    const std::string lockedFolder = startup.m_eval.m_bMaster
                                         ? ResolvePathNoCase(startup.m_strConsoleDir + "/database")
                                         : startup.m_paths.m_strDatabaseDir;
    if (installation.Acquire(lockedFolder, "kora-editor", InstallationLockWait(), input.m_strLockDir) ==
        CNamedLock::Result::HeldElsewhere) {
        // Tells the prompt which folder is busy and the holder's name.
        prompt.Tell(0,
                    StrFormat("La cartella %s \xE8 in uso da un altro programma (%s). Riprova quando avr\xE0 finito.",
                              lockedFolder.c_str(), installation.Holder().c_str()),
                    PromptIcon::Error);
        result.m_eOutcome = StartupOutcome::InstallationBusy;
        return result;
    }
    // The renames run only once the installation lock is held, and they run for the console build
    // too.
    startup.m_renames = PerformMappingRenames(startup.m_strRenameDir, startup.m_eval.m_u32BuildFlags);

    if (startup.m_eval.m_bMaster) {
        // Without a console-build callback nothing is built, but the outcome is still
        // ConsoleBuild.
        if (input.m_consoleBuild)
            input.m_consoleBuild(startup);
        result.m_eOutcome = StartupOutcome::ConsoleBuild;
        return result;
    }

    // Held until the main window has ended; the game looks for it.
    CNamedLock editorRunning;
    // With -external the game check is skipped and editorRunning is never taken.
    if (!startup.m_eval.m_bExternal) {
        if (const auto message = CheckGameRunning(editorRunning, startup.m_install.m_strPath,
                                                  input.m_iUserLanguageId, input.m_strLockDir)) {
            shell.ShowGameRunning(message->m_szCaption, message->m_szText);
            result.m_eOutcome = StartupOutcome::GameRunning;
            return result;
        }
    }

    // Any stored version below the current one asks again; the new version is remembered only
    // after the user accepts.
    if (agreement.AcceptedAgreementVersion() < kAgreementVersion) {
        if (!shell.AskAgreement()) {
            result.m_eOutcome = StartupOutcome::AgreementDeclined;
            return result;
        }
        agreement.RememberAgreement(kAgreementVersion);
    }

    shell.ShowSplash(kSplashTimeoutMs);
    // The random generator is seeded from the tick count just before the main window runs.
    SeedRand(TickCount());
    result.m_eOutcome = RunMainWindowGuarded(shell, startup, prompt, result.m_strFailure);

    shell.CloseStartupWindows();
    editorRunning.Release();
    installation.Release();
    singleInstance.Release();
    return result;
}

int StartupExitCode(StartupOutcome outcome)
{
    // Only a normal close of the main window gives 0; every early stop, the console build and a
    // failed window give 1.
    return outcome == StartupOutcome::Closed ? 0 : 1;
}

int WindowsLanguageId(std::string_view isoLanguage)
{
    // Several codes share one primary id; nb, nn and no all give 0x14.
    static const struct {
        const char* code;
        int primary;
    } kLanguages[] = {
        {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
        {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
        {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
        {"nl", 0x13}, {"nb", 0x14}, {"nn", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16},
        {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sr", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C},
        {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"id", 0x21}, {"uk", 0x22}, {"sl", 0x24},
        {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27},
    };
    // The code ends at the first _, -, . or @, so de_DE.UTF-8 becomes de, giving 0x07 | 0x400 =
    // 0x407.
    const size_t end = isoLanguage.find_first_of("_-.@");
    const std::string_view code = isoLanguage.substr(0, end);
    for (const auto& language : kLanguages) {
        if (EqualsNoCase(code, language.code))
            return language.primary | (1 << 10);  // SUBLANG_DEFAULT
    }
    // A code not in the table gives 0.
    return 0;
}
