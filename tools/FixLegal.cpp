/*
 * Builds a tab-separated name list for review and strips names and flags from the database for the
 * final build. LegalList writes a header row, then for each country its competitions, then five
 * name rows per club, then a blank row. Create writes that text to the hotfix file.
 * CFixLegalIssues::Apply works country by country, one progress step each, clearing pools,
 * additional managers, phones and nicknames in place.
 */
#include "tools/FixLegal.h"

#include "common/Date.h"
#include "common/Language.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "tools/HotfixSupport.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

#include <set>
#include <vector>

namespace {

// The list's language columns: English, French, German, Italian, Spanish.
constexpr int kColumnLanguages[5] = {LANG_ENGLISH, LANG_FRENCH, LANG_GERMAN, LANG_ITALIAN, LANG_SPANISH};
// Caps the competitions that ListedCompetitions adds after the fixed super cup, cup, league cup
// and league slots.
constexpr size_t kMaxFurtherCompetitions = 64;

// Formats one row: id as 8 hex digits, kind as 4 hex digits, the label, then the five names,
// ending in CRLF. For example id 0x1A, kind 2 gives "[0000001A-0002]".
std::string Line(uint32_t id, int kind, const char* what, const char* const (&names)[5])
{
    return StrFormat("[%08X-%04X]\t%s\t%s\t%s\t%s\t%s\t%s\r\n", id, kind, what, names[0], names[1], names[2],
                     names[3], names[4]);
}

// Takes a club's per-language name array, indexed by language constant, and picks the five columns
// in the list's column order.
template <size_t N>
std::string NameLine(uint32_t id, int kind, const char* what, const char (&names)[5][N])
{
    const char* columns[5];
    for (int c = 0; c < 5; ++c)
        columns[c] = names[kColumnLanguages[c]];
    return Line(id, kind, what, columns);
}

// The country's competitions, each once: super cup, national cup and league cups,
// the leagues 0..19, then up to 64 more in id order.
std::vector<const CDBCompetition*> ListedCompetitions(const CCompetitionRegistry& registry, int country)
{
    std::vector<const CDBCompetition*> nodes;
    std::set<CompetitionId> seen;
    // The set keeps a competition found under two lookups, such as a league that is also found in
    // the id scan, to a single row.
    auto take = [&](const CDBCompetition* node) {
        if (node && seen.insert(node->GetId()).second)
            nodes.push_back(node);
    };
    take(registry.Find(country, COMP_SUPERCUP, 0));
    take(registry.Find(country, COMP_FA_CUP, 0));
    for (int k = 0; k < 4; ++k)
        take(registry.Find(country, COMP_LE_CUP, k));
    for (int i = 0; i < 20; ++i)
        take(registry.Find(country, COMP_LEAGUE, i));
    size_t further = 0;
    for (const auto& [id, node] : registry.Nodes()) {
        if (CompCountry(id) != country || CompTypeOf(id) == COMP_ROOT || seen.count(id))
            continue;
        // The count goes up before the check, so the 65th candidate ends the scan after 64 have
        // been passed to take.
        if (further++ == kMaxFurtherCompetitions)
            break;
        take(node.get());
    }
    return nodes;
}

}  // namespace

std::string CFixForLegal::LegalList(TCompleteWorld& world)
{
    const char* const header[5] = {"[English]", "[French]", "[German]", "[Italian]", "[Spanish]"};
    // Kind 0 marks the header row; competitions use kind 1 and the five club name fields use kinds
    // 2 to 6.
    std::string text = Line(0, 0, "[Information]", header);
    const CCompetitionRegistry& registry = world.Competitions();
    // The international level has no names of its own to review.
    for (int n : CountrySlots(1)) {
        for (const CDBCompetition* node : ListedCompetitions(registry, n)) {
            const char* names[5];
            for (int c = 0; c < 5; ++c)
                names[c] = node->GetName(kColumnLanguages[c]);
            text += Line(node->GetId(), 1, "Competition (29 chars)", names);
        }
        for (const auto& [id, club] : world.Country(n).Clubs()) {
            // National teams get no rows.
            if (club->IsNationalTeam())
                continue;
            text += NameLine(id, 2, "Full Name (29 chars)", club->m_aszName);
            text += NameLine(id, 3, "Short Form (10 chars)", club->m_aszShortName);
            text += NameLine(id, 4, "Abbreviation (4 chars)", club->m_aszAbbreviation);
            text += NameLine(id, 5, "Town (29 chars)", club->m_aszTown);
            text += NameLine(id, 6, "Stadium (29 chars)", club->m_aszStadiumName);
        }
        // An empty id column and five empty name columns separate one country's block from the
        // next.
        text += StrFormat("\t%s\t%s\t%s\t%s\t%s\t%s\r\n", "", "", "", "", "", "");
    }
    return text;
}

void CFixForLegal::Create(TToolsContext& context, CHotfixFile* file, CReportModel& report)
{
    if (!file || !context.m_pWorld)
        return;
    // The success entry is added only when the write reports success; a failed write adds nothing
    // to the report.
    if (file->Write(LegalList(*context.m_pWorld)))
        report.AddEntry(0, RITYPE_SUCCESS, "List written", file->Path());
}

void CFixLegalIssues::Apply(TToolsContext& context, CHotfixFile*, CReportModel& report)
{
    if (!context.m_pWorld)
        return;
    TCompleteWorld& world = *context.m_pWorld;
    const int32_t youthBirth = DayNumber(1991, 1, 1);
    // One progress step per country slot, taken at the top of each pass.
    report.SetProgressRange(0, static_cast<int>(CountrySlots().size()));
    for (int n : CountrySlots()) {
        report.StepProgress(1);
        CCountry& country = world.Country(n);
        for (CPoolEntry& entry : country.PlayerPool()) {
            // Each pool entry is replaced with a default entry, so all its names are lost; only
            // the birth date is set again.
            entry = CPoolEntry();
            entry.m_BirthDate = youthBirth;
        }
        // The persons stay in the register; they are no longer written with the country.
        country.AdditionalManagers().clear();
        // Restricted to slot n, so a country's clubs are handled inside that country's own
        // progress step.
        ForEachClub(world, CountrySlots(n, n), [&](CCountry&, CClub& club) {
            // Clearing the first character leaves the rest of the phone buffer as it was, but the
            // stored string reads as empty.
            club.m_szPhone[0] = '\0';
            ForEachMember(world, club, false, [](CPlayer& person) {
                person.m_szNickname[0] = '\0';
                person.SetPersonFlags(PERSON_FLAG_REAL, true);
            });
        });
    }
    report.AddEntry(0, RITYPE_SUCCESS, "Database fixed for the final build",
                    "Youth pools reset, additional managers removed, club telephone numbers and nicknames "
                    "cleared, every club member marked as a real player.");
}
