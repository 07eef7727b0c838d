/*
 * Runs the three parts of the original-kit hotfix in a fixed order: star heads, kits, then the
 * player list. Each of the first two loads its own list with LoadFixList and returns early on its
 * own. The player list is still written when either list is missing.
 */
#include "tools/FixOriginalKitNames.h"

#include "common/Language.h"
#include "common/Text.h"
#include "persistence/TabbedConfig.h"
#include "tools/ToolsContext.h"
#include "tools/ToolsFiles.h"
#include "world/World.h"

void CFixOriginalKitNames::Apply(TToolsContext& context, CHotfixFile*, CReportModel& report)
{
    if (!context.m_pWorld)
        return;
    // The player list written last shows the star heads as this step leaves them.
    FixStarHeads(context, report);
    FixOriginalKits(context, report);
    WriteStarHeadPlayerList(context);
}

bool LoadFixList(const TToolsContext& context, CReportModel& report, ReportHandle category,
                 const char* windowsPath, const char* title, const char* text, CTabbedConfig& config)
{
    if (!config.Load(ToolsInputPath(context, windowsPath))) {
        report.AddEntry(category, RITYPE_ERROR, title, text);
        return false;
    }
    // A successful load still returns false if the user closed the report during it, so the
    // calling part stops without adding an error.
    return !report.IsCloseRequested();
}

void WriteStarHeadPlayerList(TToolsContext& context)
{
    TCompleteWorld& world = *context.m_pWorld;
    const int language = GetDatabaseLanguage();
    std::string text = "[StarHead-ID]\t[Player]\t[Club]\r\n";
    world.Persons().ForEach([&](const CPlayer& player) {
        // Only persons that are players are listed; a player without a star head shows 0.
        if (!player.IsPlayer())
            return;
        text += StrFormat("%d\t%s %s\t%s\r\n", player.m_iStarheadId, player.m_szFirstName, player.m_szLastName,
                          ClubNameOf(world, player.m_iClub, language).c_str());
    });
    WriteToolsFile(context, "C:\\Output - Playerlist.txt", text);
}
