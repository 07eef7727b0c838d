/*
 * Connects the platform-independent start-up to Qt, both for the interactive run and for the
 * console build. CQtStartupShell shows the warning box, agreement, splash and main window that
 * RunEditorStartup asks for. The accepted agreement version is kept in QSettings. Both entry
 * points build the same TStartupInput and map the startup outcome to an exit code. The console
 * path uses a shell that shows nothing, and it runs the build through the m_consoleBuild callback.
 */
#include "ui/shell/EditorStartupShell.h"

#include "app/CommandLine.h"
#include "app/ConsoleBuild.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "ui/common/QtUserPrompt.h"
#include "ui/common/UiText.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/pictures/RenderManager.h"
#include "ui/report/DlgCommonReport.h"  // the main window keeps a pointer to one
#include "ui/shell/Art.h"
#include "ui/shell/DlgAgreement.h"
#include "ui/shell/EditorApplication.h"
#include "ui/shell/SplashWindow.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <iostream>

// A missing or non-numeric setting counts as version 0.
int CSettingsAgreementStore::AcceptedAgreementVersion() const
{
    bool ok = false;
    const int version = m_settings.value(QString::fromLatin1(kSettingsAgreementKey)).toInt(&ok);
    return ok ? version : 0;
}

void CSettingsAgreementStore::RememberAgreement(int version)
{
    m_settings.setValue(QString::fromLatin1(kSettingsAgreementKey), version);
    // sync writes the acceptance to storage at once, not only when the settings object goes away.
    m_settings.sync();
}

void CQtStartupShell::ShowGameRunning(const std::string& caption, const std::string& text)
{
    // The box stays on top, so the warning is seen even behind other windows.
    QMessageBox box(QMessageBox::Critical, FromWin1252(caption), FromWin1252(text), QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowIcon(EditorIcon());
    box.activateWindow();
    box.exec();
}

bool CQtStartupShell::AskAgreement()
{
    // Closing the window or pressing Esc gives Rejected, which counts as declining.
    CDlgAgreement dialog;
    return dialog.exec() == QDialog::Accepted;
}

void CQtStartupShell::ShowSplash(int timeoutMs)
{
    CSplashWindow::Instance().ShowSplash(ArtPixmap(ArtPicture::Splash), timeoutMs);
    // Processing events lets the splash paint before the start-up continues with its blocking
    // work.
    QApplication::processEvents();
}

void CQtStartupShell::RunMainWindow(const TStartup& startup)
{
    // Relative names of the installation ("database", "script") resolve from here,
    // and the file dialogs open here.
    QDir::setCurrent(QString::fromStdString(startup.m_install.m_strPath));
    // The database language is set before the main menu opens.
    SetDatabaseLanguage(startup.m_eval.m_iDatabaseLanguage);
    TMainMenuOptions options;
    options.m_strInstallDir = startup.m_install.m_strPath;
    options.m_iPrimaryLanguage = m_iUserLanguageId & 0x3FF;
    options.m_bInternalTools = startup.m_eval.m_bInternalTools;
    options.m_bLanguageSelector = startup.m_eval.m_bLanguageSelector;
    options.m_bExternal = startup.m_eval.m_bExternal;
    // The main menu calls this once it has started, so the splash stays until then.
    options.m_onStarted = HideSplashWindow;
    // The plug-in is loaded before the window opens, so that it can say whether 3D
    // pictures are possible; it stays loaded until the window has closed.
    TRenderManagerOptions renderer;
    renderer.m_strInstallDir = startup.m_install.m_strPath;
    renderer.m_bExternal = startup.m_eval.m_bExternal;
    // The options are set before Instance() is first asked for.
    CRenderManager::SetInstanceOptions(renderer);
    options.m_bRendererLoaded = CRenderManager::Instance().IsLoaded();
    RunMainMenu(options);
    // The renderer outlives the main menu and is destroyed only after it returns.
    CRenderManager::DestroyInstance();
    // What escaped an event handler meanwhile goes on to the start-up from here.
    CEditorApplication::RethrowEscaped();
}

void CQtStartupShell::CloseStartupWindows()
{
    CSplashWindow::Destroy();
}

TStartupInput MakeStartupInput(const std::vector<std::string>& arguments, const QSettings& settings)
{
    TStartupInput input;
    input.m_strCommandLine = JoinCommandLine(arguments);
    // The start directory is read before RunMainWindow changes the current directory.
    input.m_strStartDir = QDir::currentPath().toStdString();
    input.m_strSettingsInstallDir =
        settings.value(QString::fromLatin1(kSettingsInstallDirKey)).toString().toStdString();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is created when missing; an empty location is passed on empty.
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    input.m_strDocumentsDir = documents.toStdString();
    input.m_iUserLanguageId = WindowsLanguageId(QLocale::system().name().toStdString());
    return input;
}

int RunInteractiveEditor(const std::vector<std::string>& arguments)
{
    // The result is ignored: without the Italian translation the run goes on with Qt's English
    // texts.
    SetUpEditorApplication();

    QSettings settings(QString::fromLatin1(kSettingsOrganisation), UiString(IDS_APP_NAME));
    CSettingsAgreementStore agreement(settings);
    const TStartupInput input = MakeStartupInput(arguments, settings);
    CQtStartupShell shell(input.m_iUserLanguageId);
    CQtUserPrompt prompt;
    const TStartupResult result = RunEditorStartup(input, shell, agreement, prompt);

    // Only these outcomes print a line on stderr; all the others end silently.
    switch (result.m_eOutcome) {
    case StartupOutcome::SecondCopy:
        std::fprintf(stderr, "kora-editor: another copy of the editor is running\n");
        break;
    case StartupOutcome::ConsoleBuild:
        // main runs "-master" before any window; nothing is built from here.
        std::fprintf(stderr, "kora-editor: -master is run without windows, before the interactive start\n");
        break;
    case StartupOutcome::MainWindowFailed:
        std::fprintf(stderr, "kora-editor: %s\n", result.m_strFailure.c_str());
        break;
    default:
        break;
    }
    return StartupExitCode(result.m_eOutcome);
}

namespace {

// The console build opens no window: the start-up ends before it would.
class CNoWindowsShell : public IStartupShell {
public:
    // Declining the agreement is the only answer this shell can give.
    void ShowGameRunning(const std::string&, const std::string&) override {}
    bool AskAgreement() override { return false; }
    void ShowSplash(int) override {}
    void RunMainWindow(const TStartup&) override {}
    void CloseStartupWindows() override {}
};

}  // namespace

// The arguments are joined and split again so that -master is parsed the same way as in the full
// start-up.
bool IsConsoleBuild(const std::vector<std::string>& arguments)
{
    TCommandLineWords words;
    SplitCommandLine(JoinCommandLine(arguments), words);
    return EvaluateStartupWords(words).m_bMaster;
}

int RunConsoleEditor(const std::vector<std::string>& arguments)
{
    QSettings settings(QString::fromLatin1(kSettingsOrganisation), UiString(IDS_APP_NAME));
    CSettingsAgreementStore agreement(settings);
    CNoWindowsShell shell;
    CConsolePrompt prompt(std::cerr);
    TStartupInput input = MakeStartupInput(arguments, settings);
    // This exit code stays if the start-up never reaches the console build.
    int exitCode = CONSOLE_BUILD_EXIT_CODE;
    // The lambda captures by reference and runs inside RunEditorStartup, while exitCode and prompt
    // are still alive.
    input.m_consoleBuild = [&](const TStartup& startup) { exitCode = RunConsoleBuild(startup, std::cout, prompt); };
    const TStartupResult result = RunEditorStartup(input, shell, agreement, prompt);
    // A second copy ends silently, as the interactive start does.
    return result.m_eOutcome == StartupOutcome::ConsoleBuild ? exitCode : StartupExitCode(result.m_eOutcome);
}
