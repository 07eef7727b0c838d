/*
 * Holds the window-free logic behind the squad editor's helper dialogs. It builds and edits
 * shirt-number lists that are copied into the persons only by ApplyShirtNumbers. It lists and
 * filters players for the chooser, deletes persons or sends them to the free-agent list, and
 * assembles or trims a country's national squad. Player lists are sorted by collated last name,
 * then first name. Several helpers dereference register lookups directly, so the ids they sort
 * must exist in the register.
 */
#include "world/SquadDialogRules.h"

#include "common/Collate.h"
#include "world/Club.h"
#include "world/Player.h"
#include "world/World.h"

#include <algorithm>

namespace {

ETeamPart PartOf(const CPlayer& person) { return person.m_bReserve ? ETeamPart::Reserves : ETeamPart::FirstTeam; }

bool ByName(const CPlayer& a, const CPlayer& b)
{
    // Last names decide first; the first name only breaks a tie.
    if (const int c = CompareCollated(a.m_szLastName, b.m_szLastName); c != 0)
        return c < 0;
    return CompareCollated(a.m_szFirstName, b.m_szFirstName) < 0;
}

void SortByName(const TCompleteWorld& world, std::vector<uint32_t>& ids)
{
    std::stable_sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) {
        // Find is dereferenced without a check, so every id must be in the register.
        return ByName(*world.Persons().Find(a), *world.Persons().Find(b));
    });
}

const CClub* ClubOf(const TCompleteWorld& world, uint32_t clubId)
{
    // Country 0 and indices from COUNTRY_COUNT up give null, so an id that encodes no valid
    // country finds no club.
    const int country = ClubCountryOf(clubId);
    if (country < 1 || country >= COUNTRY_COUNT)
        return nullptr;
    return world.Country(country).FindClub(clubId & CLUB_ID_MASK);
}

bool Lists(const CClub& club, uint32_t personId)
{
    for (int i = 0; i < club.MemberCount(); ++i)
        if (club.Member(i) == personId)
            return true;
    return false;
}

// "a\tb\tc\td", the list lines' "%s\t%s\t%s\t%d".
std::string TabLine(const std::string& a, const std::string& b, const std::string& c, int d)
{
    return a + "\t" + b + "\t" + c + "\t" + std::to_string(d);
}

}  // namespace

// ---- shirt numbers ---------------------------------------------------------------------------

std::vector<TShirtNumberEntry> ShirtNumberEntries(const TCompleteWorld& world, const CClub& club)
{
    std::vector<TShirtNumberEntry> entries;
    for (int i = 0; i < club.MemberCount(); ++i) {
        const CPlayer* person = world.Persons().Find(club.Member(i));
        if (person && person->IsPlayer())
            entries.push_back({person->m_iId, PartOf(*person), person->m_au8ShirtNumber[0], person->m_u8Misc228 & 7});
    }
    return entries;
}

int AssignShirtNumber(std::vector<TShirtNumberEntry>& entries, size_t index, int number)
{
    if (index >= entries.size())
        return -1;
    // Out-of-range requests are clamped, so asking for 0 gives 1 and asking for 120 gives 99.
    number = std::clamp(number, 1, 99);
    TShirtNumberEntry& entry = entries[index];
    const int old = entry.m_iNumber;
    if (old == number)
        return -1;
    int other = -1;
    // Only an entry of the same part counts as the holder. For example, with A first team 7, B
    // first team 9 and C reserves 9, giving A the number 9 sets B to 7 and returns 1, while C
    // keeps 9.
    for (size_t i = 0; i < entries.size(); ++i)
        if (i != index && entries[i].m_ePart == entry.m_ePart && entries[i].m_iNumber == number) {
            other = static_cast<int>(i);
            break;
        }
    entry.m_iNumber = number;
    if (other >= 0)
        entries[static_cast<size_t>(other)].m_iNumber = old;
    return other;
}

std::vector<int> FreeNumbersOfPart(const std::vector<TShirtNumberEntry>& entries, ETeamPart part)
{
    bool worn[100] = {};
    for (const TShirtNumberEntry& e : entries)
        if (e.m_ePart == part && e.m_iNumber >= 0 && e.m_iNumber < 100)
            worn[e.m_iNumber] = true;
    std::vector<int> free;
    for (int n = 1; n <= 99; ++n)
        if (!worn[n])
            free.push_back(n);
    return free;
}

bool ApplyShirtNumbers(TCompleteWorld& world, const std::vector<TShirtNumberEntry>& entries)
{
    bool changed = false;
    for (const TShirtNumberEntry& e : entries) {
        CPlayer* person = world.Persons().Find(e.m_iPerson);
        if (!person)
            continue;
        // Entries can hold any int, so the number is limited to a byte. The upper five bits of
        // m_u8Misc228 are kept, and only bits 0..2 take the small value.
        const auto number = static_cast<uint8_t>(std::clamp(e.m_iNumber, 0, 255));
        const auto misc = static_cast<uint8_t>((person->m_u8Misc228 & ~7) | (e.m_iSmallValue & 7));
        // Once changed is true the comparison is skipped, but every person is still written.
        changed = changed || person->m_au8ShirtNumber[0] != number || person->m_u8Misc228 != misc;
        person->m_au8ShirtNumber[0] = number;
        person->m_u8Misc228 = misc;
    }
    return changed;
}

// ---- choosing a player -------------------------------------------------------------------------

std::vector<uint32_t> PlayersOfSource(const TCompleteWorld& world, uint32_t source)
{
    std::vector<uint32_t> ids;
    auto take = [&](uint32_t id) {
        if (const CPlayer* p = world.Persons().Find(id); p && p->IsPlayer())
            ids.push_back(id);
    };
    // Source 0 means the free-agent list. Any other value is treated as a club id, and an id that
    // finds no club yields an empty list.
    if (source == PLAYER_SOURCE_FREE_AGENTS) {
        for (uint32_t id : world.m_aWithoutClub)
            take(id);
    } else if (const CClub* club = ClubOf(world, source)) {
        for (int i = 0; i < club->MemberCount(); ++i)
            take(club->Member(i));
    }
    SortByName(world, ids);
    return ids;
}

bool PlayerNameMatches(const CPlayer& player, std::string_view text)
{
    if (text.empty())
        return true;
    // The primary level of the sort key: base letters, case and accents folded.
    auto primary = [](std::string_view t) {
        // The key is cut at its first NUL byte, so only the primary level is compared and "Müller"
        // matches "mull".
        std::string key = CollationKey(t);
        key.resize(key.find('\0'));
        return key;
    };
    const std::string wanted = primary(text);
    for (const std::string& name : {player.DisplayName(), std::string(player.m_szFirstName), std::string(player.m_szLastName)})
        if (primary(name).find(wanted) != std::string::npos)
            return true;
    return false;
}

std::string PlayerSelectLine(const TCompleteWorld& world, const CPlayer& player, int language)
{
    const int position = player.m_au8Position[0];
    // A position outside 1..POSITION_MAX shows "-", and so does a nationality outside the country
    // range. The rating is still taken at the raw position.
    const char* abbreviation = position >= 1 && position <= POSITION_MAX ? PositionAbbreviation(position) : "-";
    const int nationality = player.m_u8Nationality;
    const std::string country =
        nationality >= 1 && nationality < COUNTRY_COUNT ? world.Country(nationality).m_aszAbbreviation[language] : "-";
    return TabLine(player.DisplayName(), abbreviation, country, player.RatingAt(position));
}

// ---- deleting a player -------------------------------------------------------------------------

bool DeletePerson(TCompleteWorld& world, uint32_t personId)
{
    if (!world.Persons().Find(personId))
        return false;
    // The person leaves every club of every country and each additional-manager list before the
    // register drops him, so no list keeps an id with no record behind it.
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        CCountry& country = world.Country(c);
        for (const auto& [id, club] : country.Clubs())
            club->RemoveMember(personId);
        country.AdditionalManagers().erase(personId);
    }
    std::erase(world.m_aWithoutClub, personId);
    world.Persons().Remove(personId);
    return true;
}

bool ApplyDeleteChoice(TCompleteWorld& world, uint32_t personId, EDeleteChoice choice)
{
    switch (choice) {
    case EDeleteChoice::Delete: return DeletePerson(world, personId);
    // Done() reports whether the transfer went through. A refused transfer, such as one for staff,
    // returns false.
    case EDeleteChoice::NoClub: return TransferPerson(world, personId, TRANSFER_TO_FREE_AGENTS).Done();
    case EDeleteChoice::Cancel: return false;
    }
    return false;
}

// ---- the national team -------------------------------------------------------------------------

std::vector<uint32_t> NationalTeamSquad(const TCompleteWorld& world, int country)
{
    std::vector<uint32_t> ids;
    if (country < 1 || country >= COUNTRY_COUNT)
        return ids;
    const CCountry& home = world.Country(country);
    const CClub* national = home.FindClub(MakeClubId(country, CLUB_NUMBER_NATIONAL));
    // National-club members are taken whatever their nationality or mark. Anyone else needs this
    // country's nationality and the in-team flag. The linear find keeps a person listed in both
    // places from appearing twice.
    auto take = [&](uint32_t id, bool member) {
        const CPlayer* p = world.Persons().Find(id);
        if (p && p->IsPlayer() && (member || (p->m_u8Nationality == country && (p->m_u8NationalFlags & NATIONAL_FLAG_IN_TEAM))) &&
            std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    if (national)
        for (int i = 0; i < national->MemberCount(); ++i)
            take(national->Member(i), true);
    // The national club is skipped here because its members were already taken unconditionally.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : world.Country(c).Clubs())
            if (!club->IsNationalTeam())
                for (int i = 0; i < club->MemberCount(); ++i)
                    take(club->Member(i), false);
    for (uint32_t id : world.m_aWithoutClub)
        take(id, false);
    // The sort is stable and keyed on the national shirt number, index 1, not the club number. So
    // numbers 3, 1, 3 come out 1, 3, 3, with the two 3s in name order.
    std::stable_sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) {
        const CPlayer& pa = *world.Persons().Find(a);
        const CPlayer& pb = *world.Persons().Find(b);
        if (pa.m_au8ShirtNumber[1] != pb.m_au8ShirtNumber[1])
            return pa.m_au8ShirtNumber[1] < pb.m_au8ShirtNumber[1];
        return ByName(pa, pb);
    });
    return ids;
}

std::string NationalTeamLine(const TCompleteWorld& world, const CPlayer& player, int language)
{
    const int position = player.m_au8Position[0];
    const char* abbreviation = position >= 1 && position <= POSITION_MAX ? PositionAbbreviation(position) : "-";
    const CClub* club = ClubOf(world, player.m_iClub);
    // The national number comes before the usual four fields, giving five tab-separated columns.
    std::string line = std::to_string(player.m_au8ShirtNumber[1]) + "\t";
    return line + TabLine(player.DisplayName(), abbreviation,
                         club ? club->m_aszName[language] : std::string("-"), player.RatingAt(position));
}

bool RemoveFromNationalTeam(TCompleteWorld& world, int country, uint32_t personId)
{
    // Rebuilding the squad proves the id is a registered player, which is why the Find below is
    // used without a check.
    const std::vector<uint32_t> squad = NationalTeamSquad(world, country);
    if (std::find(squad.begin(), squad.end(), personId) == squad.end())
        return false;
    CPlayer* person = world.Persons().Find(personId);
    person->SetNationalFlags(NATIONAL_FLAG_IN_TEAM, false);
    // The mark is cleared before the club list is touched. A person who is only flagged and not a
    // club member loses just the mark.
    if (CClub* national = world.Country(country).FindClub(MakeClubId(country, CLUB_NUMBER_NATIONAL));
        national && Lists(*national, personId))
        national->RemoveMember(personId);
    return true;
}

bool ApplyNationalTeamRemovals(TCompleteWorld& world, int country, const std::vector<uint32_t>& removed)
{
    bool any = false;
    for (uint32_t id : removed)
        any = RemoveFromNationalTeam(world, country, id) || any;
    return any;
}

std::string NationalTeamStepName(const TCompleteWorld& world, int country, int language)
{
    // The language is clamped to 0..4, but the country index is used as given.
    return std::string("Nazionali ") + world.Country(country).m_aszName[std::clamp(language, 0, 4)];
}
