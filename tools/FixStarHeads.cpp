/*
 * Reassigns the players' star-head ids from a list keyed by star-head id with the player's name in
 * the English column. Every player's id is first cleared, with ids used twice reported. List
 * entries are then grouped by lower-cased name and matched against each player's "last, first"
 * name. The first free entry for a name goes to the player. Unused entries and players who lost
 * their star head are reported, and the names and ids are written out for the game.
 */
#include "common/Language.h"
#include "common/Text.h"
#include "persistence/TabbedConfig.h"
#include "report/ReportModel.h"
#include "tools/FixOriginalKitNames.h"
#include "tools/HotfixSupport.h"
#include "tools/ToolsContext.h"
#include "tools/ToolsFiles.h"
#include "world/World.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kStarHeadInput = "C:\\Fix-Starheads.txt";
constexpr const char* kStarHeadOutput = "C:\\Output - Starheads.txt";

}  // namespace

void FixStarHeads(TToolsContext& context, CReportModel& report)
{
    TCompleteWorld& world = *context.m_pWorld;
    const int language = GetDatabaseLanguage();
    const ReportHandle top = report.AddCategory(0, "Star Heads");
    CTabbedConfig config;
    if (!LoadFixList(context, report, top, kStarHeadInput, "FILE NOT FOUND: C:\\Fix-Starheads.txt",
                     "Error opening the config file - skipping star heads.", config))
        return;

    std::vector<TIdHolder<CPlayer>> players;
    // Only persons that are players take part; other persons keep their star-head id untouched.
    world.Persons().ForEach([&](CPlayer& p) {
        if (p.IsPlayer())
            players.push_back({&p, p.m_iStarheadId});
    });
    auto clubOf = [&](const CPlayer& p) { return ClubNameOf(world, p.m_iClub, language); };
    // Progress steps: one per player while clearing, one per player while matching, and one per
    // list entry in the unused scan.
    report.SetProgressRange(0, static_cast<int>(config.Count() + 2 * players.size()));
    report.SetProgressPos(0);

    const ReportHandle current = report.AddCategory(top, "Current database starheads (will be reseted)");
    DropOldIds(players, report, [](CPlayer& p) -> int32_t& { return p.m_iStarheadId; },
               [&](const CPlayer& first, const CPlayer& p) {
                   report.AddEntry(current, RITYPE_ERROR, StrFormat("Starhead ID: %d", p.m_iStarheadId),
                                   StrFormat("The starhead with the ID: %d was used twice. The first player is "
                                             "named \"%s %s\". Skipping \"%s %s\" (%s)",
                                             p.m_iStarheadId, first.m_szFirstName, first.m_szLastName,
                                             p.m_szFirstName, p.m_szLastName, clubOf(p).c_str()));
               });

    // Entry positions by name, in list order.
    std::unordered_map<std::string, std::vector<size_t>> byName;
    for (size_t i = 0; i < config.Count(); ++i) {
        const CTabbedEntry& head = *config.EntryAt(i);
        // Entries with key 0 or without an English name can never be matched to a player.
        if (head.Key() != 0 && !head.Text(LANG_ENGLISH).empty())
            byName[LowerAscii(head.Text(LANG_ENGLISH))].push_back(i);
    }
    const ReportHandle assigned = report.AddCategory(top, "New player heads");
    std::map<int32_t, const CPlayer*> newOwner;
    for (TIdHolder<CPlayer>& entry : players) {
        report.StepProgress(1);
        CPlayer& p = *entry.holder;
        // For example, "Smith" and "John" give the key "smith, john".
        const auto found = byName.find(LowerAscii(StrFormat("%s, %s", p.m_szLastName, p.m_szFirstName)));
        if (found == byName.end())
            continue;
        // Entries with the same name are tried in list order. With ids 10 and 11 both under
        // "smith, john", the first John Smith gets 10 and the second gets 11. A third gets none,
        // with one warning for each taken id.
        for (const size_t i : found->second) {
            const CTabbedEntry& head = *config.EntryAt(i);
            // newOwner records the first player to take a key, so a key that appears twice in the
            // list is still handed out only once.
            const auto [it, fresh] = newOwner.emplace(head.Key(), &p);
            if (!fresh) {
                report.AddEntry(assigned, RITYPE_WARNING, StrFormat("Starhead ID: %d", head.Key()),
                                StrFormat("The starhead with the ID: %d can be used twice. The first player is "
                                          "named \"%s %s\". The current player \"%s %s\" (%s) will be skipped!",
                                          head.Key(), it->second->m_szFirstName, it->second->m_szLastName,
                                          p.m_szFirstName, p.m_szLastName, clubOf(p).c_str()));
                continue;
            }
            p.m_iStarheadId = head.Key();
            report.AddEntry(assigned, RITYPE_INFO, StrFormat("Starhead ID: %d", head.Key()),
                            StrFormat("The starhead with the ID: %d will be assigned to %s", head.Key(),
                                      PlayerName(p).c_str()));
            // One star head per player: the loop stops after the first free entry.
            break;
        }
    }

    const ReportHandle unused = report.AddCategory(top, "Unused star heads");
    std::vector<std::pair<std::string, int>> pairs;
    for (size_t i = 0; i < config.Count(); ++i) {
        report.StepProgress(1);
        const CTabbedEntry& head = *config.EntryAt(i);
        const std::string& name = head.Text(LANG_ENGLISH);
        if (name.empty())
            continue;
        // Every entry with an English name is written out, assigned or not, in list order; entries
        // with key 0 are included too.
        pairs.emplace_back(name, head.Key());
        if (!newOwner.count(head.Key()))
            report.AddEntry(unused, RITYPE_WARNING, StrFormat("Unused star head ID: %d", head.Key()),
                            StrFormat("The starhead with the ID: %d is not assigned to a player. In the "
                                      "configuration the name of the player is \"%s\"",
                                      head.Key(), name.c_str()));
    }
    for (const TIdHolder<CPlayer>& entry : players) {
        if (entry.oldId != 0 && entry.holder->m_iStarheadId == 0) {
            const std::string name = PlayerName(*entry.holder);
            // This warning goes straight into the top category, not into a subcategory.
            report.AddEntry(top, RITYPE_WARNING, StrFormat("Starhead removed from %s", name.c_str()),
                            StrFormat("The player %s has no longer a starhead, before fixing he had the ID: %d",
                                      name.c_str(), entry.oldId));
        }
    }

    report.AddCategory(top, "Writing starheads config file to C:\\Output - Starheads.txt");
    WriteToolsFile(context, kStarHeadOutput, CountedPairsText(pairs));
}
