#pragma once

#include "app/EditorStartup.h"

#include <string>
#include <vector>

class QSettings;

// The editor's settings (the installation directory and the agreement), kept
// where a desktop keeps them for "Quillon Sports" / "KORA Manager 07".
inline constexpr const char* kSettingsOrganisation = "Quillon Sports";
inline constexpr const char* kSettingsInstallDirKey = "INSTALL DIR";
inline constexpr const char* kSettingsAgreementKey = "AGREEMENT ACCEPTED";

// Acceptance of the end-user agreement in the settings.
class CSettingsAgreementStore : public IAgreementStore {
public:
    explicit CSettingsAgreementStore(QSettings& settings) : m_settings(settings) {}
    int AcceptedAgreementVersion() const override;
    void RememberAgreement(int version) override;

private:
    QSettings& m_settings;
};

// The start-up's windows with Qt: the game's message box, the agreement, the
// splash and the main window.
class CQtStartupShell : public IStartupShell {
public:
    // userLanguageId: the user's language as a Windows language id (the main
    // window starts in the country of that language).
    explicit CQtStartupShell(int userLanguageId = 0x0409) : m_iUserLanguageId(userLanguageId) {}

    void ShowGameRunning(const std::string& caption, const std::string& text) override;
    bool AskAgreement() override;
    void ShowSplash(int timeoutMs) override;
    void RunMainWindow(const TStartup& startup) override;
    void CloseStartupWindows() override;

private:
    int m_iUserLanguageId;
};

// What the start-up needs to know of this process and user.
TStartupInput MakeStartupInput(const std::vector<std::string>& arguments, const QSettings& settings);

// The interactive run of kora-editor inside the CEditorApplication main has made:
// arguments are the program's own, as it was started. Returns the exit status.
int RunInteractiveEditor(const std::vector<std::string>& arguments);

// Whether the command line asks for the console build ("-master").
bool IsConsoleBuild(const std::vector<std::string>& arguments);

// The console build of kora-editor, run before any application object exists so that
// it needs no display: the start-up up to its command line (lock, installation, path
// check, mapping files moved aside), then the build with its lines on standard output
// and messages on standard error. Returns the exit status.
int RunConsoleEditor(const std::vector<std::string>& arguments);
