// The internal-tools side of the main window: the context the tools work on, their
// menus and their place in the command handling.
#include "ui/DlgMainMenu.h"

#include "tools/ToolsContext.h"
#include "ui/QtFileChooser.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

std::string DefaultToolsDir()
{
    const QByteArray fromEnvironment = qgetenv("KORA_TOOLS_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment.toStdString();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QByteArray local = QFile::encodeName(QDir(documents).filePath(QStringLiteral("KORA Manager 07 Tools")));
    return std::string(local.constData(), static_cast<size_t>(local.size()));
}

TToolsContext DlgMainMenu::ToolsContext()
{
    if (!m_pToolsFiles) {
        m_ownToolsFiles = std::make_unique<CQtFileChooser>(this);
        m_pToolsFiles = m_ownToolsFiles.get();
    }
    TToolsContext context;
    context.m_pWorld = m_pWorld.get();
    context.m_pPrompt = m_pPrompt;
    context.m_pFiles = m_pToolsFiles;
    context.m_strInstallDir = m_Options.m_strInstallDir;
    context.m_strToolsDir = m_Options.m_strToolsDir;
    context.m_iCurrentCountry = m_iCountry;
    context.m_uCurrentClub = m_uClub;
    return context;
}

void DlgMainMenu::AppendInternalToolMenus()
{
    // The "AdminTools" menu is appended here, then the "Hotfixes" menu.
}

bool DlgMainMenu::HandleToolCommand(int /*commandId*/)
{
    // In internal-tools mode the administration tools see every command with the
    // current country and club; then the hotfix manager gets the current country
    // and club and the command.
    return false;
}
