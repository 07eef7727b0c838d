/*
 * Shared helpers for hotfixes: names in the database language, text parsing and formatting, and
 * walks over countries, clubs and players. The walks can file report entries under CLazyCategory
 * objects, which add a country or club category only when a first entry arrives.
 */
#include "tools/HotfixSupport.h"

#include "common/Date.h"
#include "common/Language.h"
#include "common/Text.h"
#include "tools/MappingTools.h"
#include "world/Country.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>

namespace {
// Clamped so that an out-of-range language picks the nearest valid name column instead of indexing
// past it.
size_t Language()
{
    return static_cast<size_t>(std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1));
}
}  // namespace

std::string CountryName(const CCountry& country)
{
    return country.m_aszName[Language()];
}

std::string ClubName(const CClub& club)
{
    return club.m_aszName[Language()];
}

std::string PlayerName(const CPlayer& player)
{
    // The space is kept even when one part is empty.
    return StrFormat("%s %s", player.m_szFirstName, player.m_szLastName);
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    // Bytes outside 'A' to 'Z', including non-ASCII ones, stay as they are.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool ParseHotfixNumber(std::string_view text, int32_t& value)
{
    const size_t first = text.find_first_not_of(" \t");
    // Empty or all-blank text is rejected.
    if (first == std::string_view::npos)
        return false;
    // Trims both ends; the last non-blank cannot be missing, since a first one exists.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    return ParseMappingId(text, value);
}

std::string HotfixDateText(int32_t dayNumber)
{
    // Day number 0 means no date.
    if (dayNumber == 0)
        return "-";
    int year = 0, month = 0, day = 0;
    SplitDayNumber(dayNumber, year, month, day);
    // Day 5, month 3, year 2001 gives "05.03.2001".
    return StrFormat("%02d.%02d.%04d", day, month, year);
}

void ForEachClub(TCompleteWorld& world, TCountrySlots slots, const std::function<void(CCountry&, CClub&)>& visit)
{
    for (int n : slots) {
        CCountry& country = world.Country(n);
        for (const auto& entry : country.Clubs())
            visit(country, *entry.second);
    }
}

void ForEachMember(TCompleteWorld& world, const CClub& club, bool playersOnly,
                   const std::function<void(CPlayer&)>& visit)
{
    // Capped at CLUB_MAX_MEMBERS; ids with no person are skipped.
    for (int i = 0; i < club.MemberCount() && i < CLUB_MAX_MEMBERS; ++i) {
        CPlayer* person = world.Persons().Find(club.Member(i));
        if (person && (!playersOnly || person->IsPlayer()))
            visit(*person);
    }
}

void ForEachClubByCountry(CReportModel& report, TCompleteWorld& world, TCountrySlots slots,
                          const std::function<void(CCountry&, CClub&, CLazyCategory&)>& visit)
{
    for (int n : slots) {
        CCountry& country = world.Country(n);
        // One lazy category per country, created only when a visit adds to it.
        CLazyCategory category(report, nullptr, CountryName(country));
        for (const auto& entry : country.Clubs())
            visit(country, *entry.second, category);
    }
}

void ForEachPlayerByClub(CReportModel& report, TCompleteWorld& world, TCountrySlots slots,
                         const std::function<void(CPlayer&, CLazyCategory& club)>& visit)
{
    ForEachClubByCountry(report, world, slots, [&](CCountry&, CClub& club, CLazyCategory& country) {
        // The club category's parent is the country's, so its first entry also creates the country
        // category.
        CLazyCategory clubCategory(report, &country, ClubName(club));
        ForEachMember(world, club, true, [&](CPlayer& player) { visit(player, clubCategory); });
    });
}
