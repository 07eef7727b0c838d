/*
 * Reassigns the clubs' original kit ids from the KORA kit list. First every club's kit id is
 * cleared, with ids used twice reported. Then list entries are given to the clubs they name, first
 * come first served. After that come reports on clubs with a KORA id but no kit, on unused kits
 * and on clubs that lost their kit. Finally one kit name file is written per language.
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
#include <vector>

// The kit list: key = KORA kit id, the language columns = the kit's name, further
// column 0 = the id of the club that wears it, in hexadecimal.
namespace {

constexpr const char* kKitInput = "C:\\Fix-Kora2Team.txt";

// A kit's name in a language; the English one where that language has none.
const std::string& KitName(const CTabbedEntry& kit, int language)
{
    // Falls back to the English text when the language column is empty; the result may still be
    // empty if English is empty too.
    const std::string& name = kit.Text(language);
    return name.empty() ? kit.Text(LANG_ENGLISH) : name;
}

}  // namespace

void FixOriginalKits(TToolsContext& context, CReportModel& report)
{
    TCompleteWorld& world = *context.m_pWorld;
    const int language = GetDatabaseLanguage();
    const ReportHandle top = report.AddCategory(0, "Orginal Kits");
    CTabbedConfig config;
    if (!LoadFixList(context, report, top, kKitInput, "Error!",
                     "The configuration file C:\\Fix-Kora2Team.txt is missing. Skipping orginal kits", config))
        return;

    std::vector<TIdHolder<CClub>> clubs;
    ForEachClub(world, CountrySlots(),
                [&](CCountry&, CClub& club) { clubs.push_back({&club, club.m_Kit.m_iBaseKit}); });
    auto nameOf = [language](const CClub& club) { return std::string(club.m_aszName[language]); };
    // Progress steps: one per club while clearing, one per list entry while assigning, and one per
    // club in the missing-kit check. For example, 300 entries and 120 clubs give 540 steps. The
    // unused and removed reports take no steps.
    report.SetProgressRange(0, static_cast<int>(config.Count() + 2 * clubs.size()));
    report.SetProgressPos(0);

    const ReportHandle current = report.AddCategory(top, "Current kit state");
    DropOldIds(clubs, report, [](CClub& club) -> int32_t& { return club.m_Kit.m_iBaseKit; },
               [&](const CClub& first, const CClub& club) {
                   const std::string text = StrFormat("KORA kit ID: %d was used twice. First at %s, now at %s",
                                                      club.m_Kit.m_iBaseKit, nameOf(first).c_str(),
                                                      nameOf(club).c_str());
                   report.AddEntry(current, RITYPE_ERROR, text, text);
               });

    const ReportHandle assigned = report.AddCategory(top, "New kit state");
    std::map<int32_t, const CClub*> newOwner;
    for (size_t i = 0; i < config.Count(); ++i) {
        report.StepProgress(1);
        const CTabbedEntry& kit = *config.EntryAt(i);
        // Entries with key 0 are neither assigned nor reported as unused.
        if (kit.Key() == 0)
            continue;
        // The hex club id is masked before lookup, and the country to search is derived from the
        // masked id. Id 0 skips the lookup and is reported as not found.
        const uint32_t clubId = static_cast<uint32_t>(kit.ValueInt(0, 16)) & CLUB_ID_MASK;
        CClub* club = clubId ? world.Country(ClubCountryOf(clubId)).FindClub(clubId) : nullptr;
        std::string text;
        int type = RITYPE_INFO;
        if (!club) {
            text = StrFormat("Club with ID %.8X (Kora ID: %d) not found", clubId, kit.Key());
            type = RITYPE_ERROR;
        } else if (club->m_Kit.m_iBaseKit != 0) {
            text = StrFormat("Club %s has already kit ID: %d - Skipping kit ID: %d", nameOf(*club).c_str(),
                             club->m_Kit.m_iBaseKit, kit.Key());
            type = RITYPE_WARNING;
        } else {
            club->m_Kit.m_iBaseKit = kit.Key();
            // emplace keeps the first club recorded for a key. The map is only used to tell which
            // kits went to some club.
            newOwner.emplace(kit.Key(), club);
            text = StrFormat("Assigned kit with ID %d to %s", kit.Key(), nameOf(*club).c_str());
        }
        report.AddEntry(assigned, type, text, text);
    }
    for (const TIdHolder<CClub>& entry : clubs) {
        report.StepProgress(1);
        const CClub& club = *entry.holder;
        // Clubs with a KORA id that no list entry reached get a warning; clubs with KORA id 0 are
        // not checked.
        if (club.m_iKoraId != 0 && club.m_Kit.m_iBaseKit == 0) {
            const std::string text = StrFormat("Kit for club %s not found, even it has KORA ID: %d",
                                               nameOf(club).c_str(), club.m_iKoraId);
            report.AddEntry(assigned, RITYPE_WARNING, text, text);
        }
    }

    const ReportHandle unused = report.AddCategory(top, "Unused kits");
    for (size_t i = 0; i < config.Count(); ++i) {
        const CTabbedEntry& kit = *config.EntryAt(i);
        if (kit.Key() != 0 && !newOwner.count(kit.Key())) {
            const std::string text = StrFormat("Kit with KORA ID: %d is unused. The config string is %s", kit.Key(),
                                               KitName(kit, LANG_ENGLISH).c_str());
            report.AddEntry(unused, RITYPE_WARNING, text, text);
        }
    }
    const ReportHandle removed = report.AddCategory(top, "Removed kits");
    for (const TIdHolder<CClub>& entry : clubs) {
        // Covers clubs that had a kit before clearing and got none from the list.
        if (entry.oldId != 0 && entry.holder->m_Kit.m_iBaseKit == 0) {
            const std::string text = StrFormat("Club %s has no kit anymore. It had the kit with the ID: %d",
                                               nameOf(*entry.holder).c_str(), entry.oldId);
            report.AddEntry(removed, RITYPE_WARNING, text, text);
        }
    }

    report.AddCategory(top, "Writing localised kit files to C:\\");
    for (int l = 0; l < LANG_COUNT; ++l) {
        std::vector<std::pair<std::string, int>> pairs;
        for (size_t i = 0; i < config.Count(); ++i) {
            const CTabbedEntry& kit = *config.EntryAt(i);
            // Kits with no name in this language and none in English are left out of that
            // language's file.
            if (!KitName(kit, l).empty())
                pairs.emplace_back(KitName(kit, l), kit.Key());
        }
        // The file name carries the language number, not its name.
        WriteToolsFile(context, StrFormat("C:\\Output - Kits %d.txt", l), CountedPairsText(pairs));
    }
}
