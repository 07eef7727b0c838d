// The "AdminTools" menu of the internal-tools mode and the dispatch of its commands.
#include "ui/main/DlgMainMenu.h"

#include "tools/AdminTools.h"
#include "tools/ToolsContext.h"
#include "ui/common/UiText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void DlgMainMenu::AppendAdminToolsMenu()
{
    auto* menu = new QMenu(FromWin1252(ADMIN_TOOLS_MENU_TITLE), m_menuBar);
    for (const TAdminMenuEntry& entry : AdminToolsMenu()) {
        if (entry.m_iId == 0) {
            // A heading: a separator, then the text greyed.
            menu->addSeparator();
            menu->addAction(FromWin1252(entry.m_szText))->setEnabled(false);
            continue;
        }
        menu->addAction(FromWin1252(entry.m_szText))->setData(entry.m_iId);
    }
    m_menuBar->addMenu(menu);
}

bool DlgMainMenu::RunAdminTool(int commandId)
{
    if (!m_pAdminTools) {
        m_pAdminTools = std::make_unique<CAdminTools>(m_Options.m_bInternalTools);
        m_pAdminTools->SetWriteForGame([this](uint32_t flags) { WriteForGame(flags); });
    }
    TToolsContext context = ToolsContext();
    if (!m_pAdminTools->Command(commandId, context))
        return false;
    // The tools change squads, names and counts the lists and statistics show.
    RebuildClubList();
    RebuildWorldStatistics();
    return true;
}
