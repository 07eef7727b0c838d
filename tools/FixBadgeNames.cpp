/*
 * Writes each club's id and badge name to a hotfix file and reads such a file back to rename
 * badges. It covers the current country or, when none is current, every country. Create writes id
 * and name line pairs and ends them with a mark. ReadBadgeList reads those pairs into a map keyed
 * by the id without the reserve flag. Apply matches each club against that map and logs each
 * change or refusal in the report.
 */
#include "tools/FixBadgeNames.h"

#include "common/Text.h"
#include "tools/HotfixSupport.h"
#include "tools/ToolsContext.h"
#include "world/World.h"

#include <algorithm>

namespace {

// This mark ends the list of pairs; a file without it is read until ReadLine fails.
constexpr const char* kEndMark = "[EOF]";
// The longest badge name a club keeps through a save and a load.
constexpr size_t kMaxBadgeName = 39;

// The current country, or every country slot when none is current.
TCountrySlots Countries(const TToolsContext& context)
{
    return context.m_iCurrentCountry > 0 ? CountrySlots(context.m_iCurrentCountry, context.m_iCurrentCountry)
                                         : CountrySlots();
}

}  // namespace

std::map<uint32_t, std::string> CFixBadgeNames::ReadBadgeList(CHotfixFile& file)
{
    std::map<uint32_t, std::string> badges;
    std::string idLine, name;
    // An id with no name after it, or a name equal to the end mark, stops reading. A repeated id
    // replaces the earlier name, and an id that does not parse is skipped along with its name.
    while (file.ReadLine(idLine) && idLine != kEndMark) {
        if (!file.ReadLine(name) || name == kEndMark)
            break;
        std::replace(name.begin(), name.end(), '\t', ' ');
        int32_t id = 0;
        if (ParseHotfixNumber(idLine, id))
            badges[static_cast<uint32_t>(id) & ~CLUB_RESERVE_FLAG] = name;
    }
    return badges;
}

void CFixBadgeNames::Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report)
{
    if (!file || !context.m_pWorld)
        return;
    const std::map<uint32_t, std::string> badges = ReadBadgeList(*file);
    ForEachClubByCountry(report, *context.m_pWorld, Countries(context),
                         [&](CCountry&, CClub& club, CLazyCategory& category) {
        const auto found = badges.find(club.m_iId & ~CLUB_RESERVE_FLAG);
        // An empty name, or one equal to the current badge when case is ignored, changes nothing
        // and is not reported.
        if (found == badges.end() || found->second.empty() || EqualsNoCase(found->second, club.m_szBadge))
            return;
        // A cut name would point at a file that does not exist: the club keeps its own.
        if (found->second.size() > kMaxBadgeName) {
            category.Add(RITYPE_ERROR, ClubName(club),
                         StrFormat("Original badge: %s\r\nNew badge: %s\r\nThe new badge name is longer than %zu "
                                   "characters and was not set.",
                                   club.m_szBadge, found->second.c_str(), kMaxBadgeName));
            return;
        }
        category.Add(RITYPE_SUCCESS, ClubName(club),
                      StrFormat("Original badge: %s\r\nNew badge: %s", club.m_szBadge, found->second.c_str()));
        CopyFixedText(club.m_szBadge, found->second);
    });
}

void CFixBadgeNames::Create(TToolsContext& context, CHotfixFile* file, CReportModel& report)
{
    if (!file || !context.m_pWorld)
        return;
    std::string data;
    ForEachClub(*context.m_pWorld, Countries(context), [&](CCountry&, CClub& club) {
        data += StrFormat("%u\r\n%s\r\n", club.m_iId & ~CLUB_RESERVE_FLAG, club.m_szBadge);
    });
    data += kEndMark;
    // The success entry is added only when the write succeeds; a failed write adds nothing to the
    // report.
    if (file->Write(data))
        report.AddEntry(0, RITYPE_SUCCESS, "All club badges saved", "All club badges saved");
}
