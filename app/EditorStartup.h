#pragma once

#include "app/Startup.h"

#include <functional>
#include <string>
#include <string_view>

class IUserPrompt;

// The windows of the interactive run, as the start-up drives them. The GUI shows
// them with Qt; the tests record the calls.
class IStartupShell {
public:
    virtual ~IStartupShell() = default;

    // The topmost error box of the game-running check, with its own caption
    // (Windows-1252 texts).
    virtual void ShowGameRunning(const std::string& caption, const std::string& text) = 0;
    // Shows the end-user agreement and answers whether the user accepted it.
    virtual bool AskAgreement() = 0;
    // Shows the splash picture; it goes by itself after timeoutMs, or when the
    // main window has finished opening.
    virtual void ShowSplash(int timeoutMs) = 0;
    // Runs the main window modally on the installation the start-up settled and
    // returns when it has closed. May throw.
    virtual void RunMainWindow(const TStartup& startup) = 0;
    // Closes what the start-up left open (the splash, if it is still up).
    virtual void CloseStartupWindows() = 0;
};

// Where the acceptance of the end-user agreement is kept (the GUI's settings).
// Versions let a changed agreement be asked for again.
class IAgreementStore {
public:
    virtual ~IAgreementStore() = default;
    virtual int AcceptedAgreementVersion() const = 0;  // 0: never accepted
    virtual void RememberAgreement(int version) = 0;
};

// The version of the agreement text the editor shows now.
inline constexpr int kAgreementVersion = 1;
inline constexpr int kSplashTimeoutMs = 20000;

// What the start-up found about the process it runs in.
struct TStartupInput {
    std::string m_strCommandLine;         // raw line, the program's own path first
    std::string m_strStartDir;            // the working directory at process start
    std::string m_strSettingsInstallDir;  // "INSTALL DIR" of the settings (may be empty)
    std::string m_strDocumentsDir;        // the user's documents folder
    std::string m_strLockDir;             // where the named locks live (empty: LockDirectory())
    int m_iUserLanguageId = 0x0409;       // the user's language as a Windows language id
    // Runs the console build ("-master") while the lock is held and the mapping files
    // have been moved aside; none: the outcome alone tells the caller.
    std::function<void(const TStartup&)> m_consoleBuild;
};

enum class StartupOutcome {
    SecondCopy,         // another editor runs: no message, no window
    UnsupportedPath,    // string 888 was told
    InstallationBusy,   // a writer (kora-db) kept the installation's lock; it was told
    ConsoleBuild,       // "-master": the console build takes over, no window
    GameRunning,        // the game's message was shown
    AgreementDeclined,  // the user did not accept the agreement
    Closed,             // the main window ran and was closed
    MainWindowFailed,   // an exception escaped the main window; it was told
};

struct TStartupResult {
    StartupOutcome m_eOutcome = StartupOutcome::Closed;
    TStartup m_startup;
    std::string m_strFailure;  // what escaped the main window, for the log
};

// The message told when an exception escapes the main window.
inline constexpr const char* kUnhandledExceptionText = "Unhandled exception - application will be closed";

// The whole interactive start-up, in order: the lock against a second editor, the
// installation, the path check, the command line (the export words move their
// mapping files aside on every start), then either ConsoleBuild, or the
// game-running check (not in external mode), the agreement (until accepted once),
// the splash, a fresh seed for the random generator and the main window. Every
// lock taken is released before it returns, whatever happened.
TStartupResult RunEditorStartup(const TStartupInput& input, IStartupShell& shell,
                                IAgreementStore& agreement, IUserPrompt& prompt);

// Exit status of the editor: 0 when the main window ran and was closed, 1 when the
// start-up refused or the main window failed.
int StartupExitCode(StartupOutcome outcome);

// The Windows language id (primary language, default sub-language) of an ISO 639
// language code such as "it" or "de_CH"; the game's tables are keyed by these
// numbers. 0 (neutral) for a language without one.
int WindowsLanguageId(std::string_view isoLanguage);

