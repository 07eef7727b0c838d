/*
 * Reads a "starhead|empics" list from the hotfix file and walks every player club by club,
 * matching each player's star-head id against it. Matches are reported as already set or as
 * differing. The player's empics id is overwritten only if the user answered yes to the one
 * question asked before the walk. Creating a file is not supported; the user is only told so.
 */
#include "tools/FixEmpics.h"

#include "common/Text.h"
#include "common/UserPrompt.h"
#include "tools/HotfixSupport.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

#include <string_view>

std::map<int32_t, int32_t> CFixEmpics::ReadEmpicsList(CHotfixFile& file)
{
    std::map<int32_t, int32_t> empics;
    std::string line;
    file.ReadLine(line);  // the column names
    // The first line was consumed above, so a data row in the first line is never read.
    while (file.ReadLine(line)) {
        const size_t bar = line.find('|');
        if (bar == std::string::npos)
            continue;
        // A line whose numbers cannot be read is passed over rather than taken for
        // id 0, which would wipe the players' empics ids.
        int32_t starhead = 0, id = 0;
        const std::string_view text(line);
        if (!ParseHotfixNumber(text.substr(0, bar), starhead) || !ParseHotfixNumber(text.substr(bar + 1), id))
            continue;
        // Players without a star head hold 0; a list entry for 0 would hit them all.
        if (starhead != 0)
            empics[starhead] = id;
    }
    return empics;
}

void CFixEmpics::Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report)
{
    if (!file || !context.m_pWorld)
        return;
    const std::map<int32_t, int32_t> empics = ReadEmpicsList(*file);
    // Asked once, before any player is visited. Without a prompt object the answer counts as no,
    // so the run only reports.
    const bool change = context.m_pPrompt && context.m_pPrompt->Ask(0, kQuestion, PromptButtons::YesNo,
                                                                     PromptIcon::Question) == PromptAnswer::Yes;
    TCompleteWorld& world = *context.m_pWorld;
    // Players whose star-head id is not in the list get no report entry at all.
    ForEachPlayerByClub(report, world, CountrySlots(), [&](CPlayer& player, CLazyCategory& club) {
        const auto found = empics.find(player.m_iStarheadId);
        if (found == empics.end())
            return;
        // Equal ids get an info entry only; differing ids get a success entry whether or not they
        // are written.
        if (found->second == player.m_iEmpicsId) {
            club.Add(RITYPE_INFO, PlayerName(player), "Already set");
            return;
        }
        club.Add(RITYPE_SUCCESS, PlayerName(player),
                 StrFormat("Current empics id: %d, found empics id: %d", player.m_iEmpicsId, found->second));
        if (change)
            player.m_iEmpicsId = found->second;
    });
}

void CFixEmpics::Create(TToolsContext& context, CHotfixFile*, CReportModel&)
{
    if (context.m_pPrompt)
        context.m_pPrompt->Tell(0, "No creation here", PromptIcon::Information);
}
