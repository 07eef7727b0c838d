// The internal-tools side of the main window: the context the tools work on, their
// menus and their place in the command handling.
#include "ui/main/DlgMainMenu.h"

#include "tools/HotfixManager.h"
#include "tools/HotfixRegistry.h"
#include "tools/ToolsContext.h"
#include "ui/common/QtFileChooser.h"
#include "ui/common/UiText.h"
#include "ui/report/DlgCommonReport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

// A non-empty KORA_TOOLS_DIR environment variable wins. Otherwise the result is a fixed folder
// under the user's Documents location, or under the home directory when Qt reports no Documents
// location.
std::string DefaultToolsDir()
{
    const QByteArray fromEnvironment = qgetenv("KORA_TOOLS_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment.toStdString();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    // encodeName gives the name in the local file-system encoding, and its length is copied
    // explicitly.
    const QByteArray local = QFile::encodeName(QDir(documents).filePath(QStringLiteral("KORA Manager 07 Tools")));
    return std::string(local.constData(), static_cast<size_t>(local.size()));
}

TToolsContext DlgMainMenu::ToolsContext()
{
    // The file chooser is created once, on first use, and owned here. A chooser already set in
    // m_pToolsFiles is used as it is.
    if (!m_pToolsFiles) {
        m_ownToolsFiles = std::make_unique<CQtFileChooser>(this);
        m_pToolsFiles = m_ownToolsFiles.get();
    }
    // The context is a fresh snapshot: the country and club are the ones selected at the moment of
    // the call.
    TToolsContext context;
    context.m_pWorld = m_pWorld;
    context.m_pPrompt = m_pPrompt;
    context.m_pFiles = m_pToolsFiles;
    context.m_strInstallDir = m_Options.m_strInstallDir;
    context.m_strToolsDir = m_Options.m_strToolsDir;
    context.m_iCurrentCountry = m_iCountry;
    context.m_uCurrentClub = m_uClub;
    return context;
}

CHotfixManager& DlgMainMenu::Hotfixes()
{
    // The manager is created on first use and gets the standard hotfixes registered once.
    if (!m_pHotfixes) {
        m_pHotfixes = std::make_unique<CHotfixManager>();
        RegisterStandardHotfixes(*m_pHotfixes);
    }
    return *m_pHotfixes;
}

void DlgMainMenu::AppendInternalToolMenus()
{
    // The "AdminTools" menu comes first, then the "Hotfixes" menu.
    AppendAdminToolsMenu();
    const std::optional<THotfixMenu> hotfixes = Hotfixes().BuildMenu();
    // Without a menu from the manager, no Hotfixes menu is added.
    if (!hotfixes)
        return;
    QMenu* menu = m_menuBar->addMenu(FromWin1252(hotfixes->m_strTitle));
    for (const THotfixMenuItem& item : hotfixes->m_items) {
        if (item.m_bSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromWin1252(item.m_strText));
        action->setData(item.m_iId);
        action->setCheckable(item.m_bCheckable);
        action->setChecked(item.m_bChecked);
        // This action is remembered so RunHotfixCommand can keep its check mark in step with
        // CreateMode.
        if (item.m_iId == Hotfixes().CreateCommandId())
            m_createHotfixAction = action;
    }
}

bool DlgMainMenu::HandleToolCommand(int commandId)
{
    // Outside internal-tools mode, no tool command is handled here.
    if (!m_Options.m_bInternalTools)
        return false;
    // The administration tools see every command with the current country and club.
    if (RunAdminTool(commandId))
        return true;
    return RunHotfixCommand(commandId);
}

bool DlgMainMenu::RunHotfixCommand(int commandId)
{
    CHotfixManager& manager = Hotfixes();
    const TToolsContext context = ToolsContext();
    // The manager gets the current country and club before the command runs.
    manager.SetCurrent(context.m_iCurrentCountry, context.m_uCurrentClub);
    bool ran = false;
    const bool handled = manager.Command(
        commandId, context,
        [this, &ran](std::unique_ptr<ICommonReportHandler> handler, const std::string& title, bool hidden) {
            ran = true;
            RunReport(std::move(handler), [&](CDlgCommonReport& report) {
                report.Model().SetReportTitle(title);
                if (hidden) {
                    // Runs unseen and closes itself when the hotfix is done.
                    report.setAttribute(Qt::WA_DontShowOnScreen);
                    // When the producer finishes, reject closes the hidden report.
                    connect(&report, &CDlgCommonReport::ProducerFinished, &report, &QDialog::reject);
                }
            });
        });
    // The check mark is synced after every command, whether or not it was handled.
    if (m_createHotfixAction)
        m_createHotfixAction->setChecked(manager.CreateMode());
    if (ran) {
        // A hotfix may have changed any club or player.
        RebuildClubList();
        RebuildWorldStatistics();
    }
    return handled;
}
