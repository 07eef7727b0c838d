/*
 * Supplies the squad editor's list pages, sorting, status line, member commands, ability tools and
 * the check run when the dialog is confirmed. Pages split a club's members into first-team
 * players, reserve players and management by staff kind and the reserve flag. Commands change the
 * world's register and the club's member list together. Anything that moves a person out of the
 * club goes through the transfer rules. New players take their names, looks and body from the
 * club's country. Those values are drawn with Rand, so the result depends on the generator's
 * state.
 */
#include "world/SquadEditRules.h"

#include "common/Collate.h"
#include "common/Date.h"
#include "common/Text.h"
#include "world/Club.h"
#include "world/Generator.h"
#include "world/GeneratorNames.h"
#include "world/NameLists.h"
#include "world/PersonTransfer.h"
#include "world/Random.h"
#include "world/Staff.h"
#include "world/World.h"
#include "world/YouthLook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

int Lang(int language) { return std::clamp(language, 0, 4); }

const char* NationalityAbbreviation(const TCompleteWorld& world, const CPlayer& p, int language)
{
    return world.Country(p.m_u8Nationality).m_aszAbbreviation[Lang(language)];
}

template <size_t N>
void FillName(char (&buffer)[N], const std::string& name)
{
    // Only an empty buffer is filled, so a name the register already set is kept. snprintf cuts
    // the name to N-1 characters.
    if (buffer[0] != 0 || name.empty())
        return;
    std::snprintf(buffer, N, "%s", name.c_str());
}

// Names for a person the register cleared without lists.
void GiveNames(CPlayer& p, const TCompleteWorld& world, int country, const CNameLists* names)
{
    // Without caller lists the program's own lists are used. The names are picked in the country's
    // first language.
    const CNameLists& lists = names ? *names : ProgramNameLists();
    const int language = world.CountryFirstLanguage(country);
    FillName(p.m_szFirstName, lists.Pick(CNameLists::MALE, language));
    FillName(p.m_szLastName, lists.Pick(CNameLists::SURNAME, language));
}

bool YouthLookGiven(const CCountry& country)
{
    // A country with every mask word zero has no youth look set, and new players then keep the
    // register's default look.
    return std::any_of(std::begin(country.m_aYouthLookMasks), std::end(country.m_aYouthLookMasks),
                       [](uint32_t w) { return w != 0; });
}

uint8_t ToByteRange(double value, int low, int high)
{
    // The value is rounded to the nearest integer before clamping, so 180.6 becomes 181.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(value)), low, high));
}

}  // namespace

// ---- list pages ---------------------------------------------------------------------------

bool IsOnSquadPage(const CPlayer& person, int page)
{
    switch (page) {
    // Players are split by the reserve flag, and every person with a nonzero staff kind lands on
    // management whatever his flag. An unknown page matches nobody.
    case SQUADPAGE_FIRST_TEAM: return person.m_u8StaffKind == 0 && person.m_bReserve == 0;
    case SQUADPAGE_RESERVES: return person.m_u8StaffKind == 0 && person.m_bReserve != 0;
    case SQUADPAGE_MANAGEMENT: return person.m_u8StaffKind != 0;
    default: return false;
    }
}

std::vector<uint32_t> SquadPageMembers(const TCompleteWorld& world, const std::vector<uint32_t>& clubIds, int page)
{
    std::vector<uint32_t> ids;
    for (uint32_t clubId : clubIds) {
        // The country is derived from each club id. A club that cannot be found is skipped, and
        // the output keeps club order, then member order.
        const CClub* club = world.Country(ClubCountryOf(clubId)).FindClub(clubId);
        if (!club)
            continue;
        for (int i = 0; i < club->MemberCount(); ++i)
            if (const CPlayer* p = world.Persons().Find(club->Member(i)); p && IsOnSquadPage(*p, page))
                ids.push_back(p->m_iId);
    }
    return ids;
}

int SquadRating(const CPlayer& person)
{
    return person.RatingAt(person.m_au8Position[0]);
}

void SortSquadMembers(const TCompleteWorld& world, std::vector<uint32_t>& ids, int sort, int language)
{
    struct Key {
        uint32_t id;
        std::string text;
        std::string text2;
        int kind;
        int number;
    };
    std::vector<Key> keys;
    keys.reserve(ids.size());
    // Keys are built once per id, so collation keys are not recomputed on each comparison. An id
    // missing from the register gets empty keys and kind 0, so it sorts with the players.
    for (uint32_t id : ids) {
        const CPlayer* p = world.Persons().Find(id);
        if (!p) {
            keys.push_back({id, {}, {}, 0, 0});
            continue;
        }
        Key k{id, {}, {}, p->m_u8StaffKind, 0};
        switch (sort) {
        case SQUADSORT_NAME:
            k.text = CollationKey(p->m_szLastName);
            k.text2 = CollationKey(p->m_szFirstName);
            break;
        case SQUADSORT_POSITION: k.number = p->m_au8Position[0]; break;
        case SQUADSORT_NATIONALITY: k.text = CollationKey(NationalityAbbreviation(world, *p, language)); break;
        default: k.number = SquadRating(*p); break;
        }
        keys.push_back(std::move(k));
    }
    // The sort is stable, so ties keep the incoming order. Position and rating sort by staff kind
    // first, putting players ahead of staff. Rating runs from highest to lowest: kind 0 ratings
    // 70, 85, 60 become 85, 70, 60.
    std::stable_sort(keys.begin(), keys.end(), [sort](const Key& a, const Key& b) {
        switch (sort) {
        case SQUADSORT_NAME: return a.text != b.text ? a.text < b.text : a.text2 < b.text2;
        case SQUADSORT_POSITION: return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
        case SQUADSORT_NATIONALITY: return a.text < b.text;
        default: return a.kind != b.kind ? a.kind < b.kind : a.number > b.number;
        }
    });
    for (size_t i = 0; i < keys.size(); ++i)
        ids[i] = keys[i].id;
}

std::string SquadListLine(const TCompleteWorld& world, const CPlayer& person, int language)
{
    const std::string name = person.DisplayName();
    // Staff use a separate line format with no position, nationality or rating.
    if (!person.IsPlayer())
        return StaffListText(name, person.m_u8StaffKind);
    const char* position = PositionAbbreviation(person.m_au8Position[0]);
    // Position 0, or one with no abbreviation, shows "-".
    if (person.m_au8Position[0] == 0 || !*position)
        position = "-";
    return StrFormat("%s\t%s\t%s\t%d", name.c_str(), position, NationalityAbbreviation(world, person, language),
                     SquadRating(person));
}

TSquadStatus SquadStatus(const TCompleteWorld& world, const std::vector<uint32_t>& ids)
{
    TSquadStatus status;
    std::vector<int> ratings;
    for (uint32_t id : ids)
        if (const CPlayer* p = world.Persons().Find(id))
            ratings.push_back(SquadRating(*p));
    // The count includes every id, but ids missing from the register add no rating. For ratings
    // 80, 70 and 60, the average and the top-11 value are both 70.
    status.m_iCount = static_cast<int>(ids.size());
    if (ratings.empty())
        return status;
    double sum = 0;
    for (int r : ratings)
        sum += r;
    status.m_dAverage = sum / static_cast<double>(ratings.size());
    std::sort(ratings.begin(), ratings.end(), std::greater<int>());
    // With fewer than eleven ratings all of them are averaged. With twelve or more the lowest are
    // left out.
    const size_t top = std::min<size_t>(11, ratings.size());
    double topSum = 0;
    for (size_t i = 0; i < top; ++i)
        topSum += ratings[i];
    status.m_dTop11 = topSum / static_cast<double>(top);
    return status;
}

std::string SquadStatusText(const TSquadStatus& status, bool management)
{
    // Management pages show only the count, since their averages would mean nothing.
    if (management)
        return StrFormat("Conto: %d", status.m_iCount);
    return StrFormat("Giocatori: %d    Valut. media: %2.1f    Top 11: %2.1f", status.m_iCount, status.m_dAverage,
                     status.m_dTop11);
}

// ---- commands ---------------------------------------------------------------------------------

THeightWeight DrawHeightWeight(double averageHeight, double averageWeight, const std::function<int()>& draw)
{
    // The four draws are made up front in a fixed order, so a given sequence always yields the
    // same result. Each draw is scaled by 32767.
    const int r1 = draw();
    const int r2 = draw();
    const int r3 = draw();
    const int r4 = draw();
    // The height deviation is at most 3% of the average, with its sign set by r2's parity.
    // Example: average 180, weight 75, r1 = 32767 and odd r2 give d = 5.4 and height 185.4.
    double d = r1 / 32767.0 * 0.03 * averageHeight;
    if (r2 % 2 == 0)
        d = -d;
    THeightWeight result;
    result.m_dHeight = averageHeight + d;
    // The average weight is scaled by the height ratio; a zero average height avoids the division.
    // In the example, base = 75 · 185.4 / 180 = 77.25.
    const double base = averageHeight > 0 ? averageWeight * result.m_dHeight / averageHeight : averageWeight;
    // An even r4 subtracts the height deviation, so the example gives 77.25 − 5.4 = 71.85. An odd
    // r4 adds up to 6% of base, scaled by r3.
    result.m_dWeight = r4 % 2 == 0 ? base - d : base + r3 / 32767.0 * 0.06 * base;
    return result;
}

uint32_t CreateSquadPlayer(TCompleteWorld& world, CClub& club, bool reserve, int previousPosition,
                           const CNameLists* names)
{
    // A full club gets no new player, and 0 signals the refusal.
    if (club.MemberCount() >= CLUB_MAX_MEMBERS)
        return 0;
    const int countryIndex = club.Country();
    const CCountry& country = world.Country(countryIndex);
    CPlayer* p = world.Persons().Create(0, 0, static_cast<uint8_t>(countryIndex), &world);
    GiveNames(*p, world, countryIndex, names);
    p->m_bReserve = reserve ? 1 : 0;
    p->m_iClub = club.m_iId;
    // A previous position outside 1..POSITION_MAX falls back to 1.
    const int position = previousPosition >= 1 && previousPosition <= POSITION_MAX ? previousPosition : 1;
    p->m_au8Position[0] = static_cast<uint8_t>(position);
    p->m_au8ShirtNumber[0] = static_cast<uint8_t>(ClubFreeShirtNumber(world, club, ETeamPart::FirstTeam, position));
    if (YouthLookGiven(country)) {
        // Hair, skin and face only: the shoes keep their default.
        const uint8_t shoes = p->m_u8Shoes;
        DrawYouthLook(*p, country.m_aYouthLookMasks, {});
        // The default shoes are put back after the look is drawn.
        p->m_u8Shoes = shoes;
    }
    const THeightWeight hw = DrawHeightWeight(country.m_u8YouthHeight, country.m_u8YouthWeight, [] { return Rand(); });
    // Height and weight are rounded and held within the player limits.
    p->m_u8Height = ToByteRange(hw.m_dHeight, PLAYER_HEIGHT_MIN, PLAYER_HEIGHT_MAX);
    p->m_u8Weight = ToByteRange(hw.m_dWeight, PLAYER_WEIGHT_MIN, PLAYER_WEIGHT_MAX);
    const uint32_t id = p->m_iId;
    // The member is added only after every field is set. Returning the id lets the caller select
    // the new row.
    club.AddMember(id);
    return id;
}

uint32_t CreateSquadStaff(TCompleteWorld& world, CClub& club, int kind, const CNameLists* names)
{
    const CPlayer* p = CreateClubStaff(world, club.m_iId, kind, names ? *names : ProgramNameLists());
    // 0 means no staff member was created.
    return p ? p->m_iId : 0;
}

namespace {

bool IsMember(const CClub& club, uint32_t personId)
{
    for (int i = 0; i < club.MemberCount(); ++i)
        if (club.Member(i) == personId)
            return true;
    return false;
}

}  // namespace

bool MoveBetweenTeams(TCompleteWorld& world, CClub& club, uint32_t personId)
{
    CPlayer* p = world.Persons().Find(personId);
    // Only members of this club can be moved, and a missing person is refused.
    if (!p || !IsMember(club, personId))
        return false;
    // Moving to the reserves keeps the shirt number.
    if (p->m_bReserve == 0) {
        p->m_bReserve = 1;
        return true;
    }
    // Moving up keeps the number if no other first-team member wears it. Otherwise a free
    // first-team number is chosen for the player's position, leaving his own number out of the
    // comparison.
    if (!IsShirtNumberFree(world, club, ETeamPart::FirstTeam, p->m_au8ShirtNumber[0], personId))
        p->m_au8ShirtNumber[0] = static_cast<uint8_t>(
            ClubFreeShirtNumber(world, club, ETeamPart::FirstTeam, p->m_au8Position[0], personId));
    p->m_bReserve = 0;
    return true;
}

bool ReleaseToFreeAgents(TCompleteWorld& world, CClub& club, uint32_t personId)
{
    if (!IsMember(club, personId))
        return false;
    return TransferPerson(world, personId, TRANSFER_TO_FREE_AGENTS).Done();
}

bool RemoveStaffMember(TCompleteWorld& world, CClub& club, uint32_t personId)
{
    const CPlayer* p = world.Persons().Find(personId);
    // Players are refused. Staff must first leave the club's list, and only then is the record
    // dropped from the register.
    if (!p || p->IsPlayer() || !club.RemoveMember(personId))
        return false;
    world.Persons().Remove(personId);
    return true;
}

namespace {

std::vector<uint32_t> TeamPlayers(const TCompleteWorld& world, const CClub& club, int page)
{
    std::vector<uint32_t> ids;
    // Only the two team pages yield players, so the management page gives an empty list and
    // releases nothing.
    if (page != SQUADPAGE_FIRST_TEAM && page != SQUADPAGE_RESERVES)
        return ids;
    for (int i = 0; i < club.MemberCount(); ++i)
        if (const CPlayer* p = world.Persons().Find(club.Member(i)); p && IsOnSquadPage(*p, page))
            ids.push_back(p->m_iId);
    return ids;
}

}  // namespace

int ReleaseTeam(TCompleteWorld& world, CClub& club, int page)
{
    int released = 0;
    // The ids are collected before any release, so members leaving the club during the loop do not
    // disturb the walk. Refused transfers are simply not counted.
    for (uint32_t id : TeamPlayers(world, club, page))
        released += ReleaseToFreeAgents(world, club, id) ? 1 : 0;
    return released;
}

void MarkTeamReal(TCompleteWorld& world, CClub& club, int page, bool real)
{
    for (uint32_t id : TeamPlayers(world, club, page))
        world.Persons().Find(id)->SetPersonFlags(PERSON_FLAG_REAL, real);
}

int CountTeamPlayers(const TCompleteWorld& world, const CClub& club, int page)
{
    return static_cast<int>(TeamPlayers(world, club, page).size());
}

// ---- abilities ---------------------------------------------------------------------------------

int RescaleAbility(int value, int factor)
{
    // Zero and negative values stay 0 whatever the factor.
    if (value <= 0)
        return 0;
    // The result is rounded to the nearest integer, then forced to move when rounding would keep
    // the value. Value 10 with factor 104 gives (1040 + 50) / 100 = 10, which becomes 11. A factor
    // of 100 also gives a step up, and the result is held to 0..99.
    int result = (value * factor + 50) / 100;
    if (result == value)
        result += factor < 100 ? -1 : 1;
    return std::clamp(result, 0, 99);
}

void RescaleAbilities(CPlayer& person, int factor)
{
    for (uint8_t& a : person.m_au8Ability)
        a = static_cast<uint8_t>(RescaleAbility(a, factor));
}

int RandomAbilityTarget(int strength, int talent, int age, int deeperLevels)
{
    // Example: strength 60, talent 2, age 22 gives 60 · 100 · 0.01 = 60, times 0.8 for age, which
    // is 48. That passes the 20..90 clamp, one deeper level makes 38.4, and truncation gives 38.
    double target = strength * (90.0 + 5.0 * talent) * 0.01;
    if (age < 26)
        target *= 1.0 - 0.05 * (26 - age);
    else if (age > 31)
        target *= 1.0 - 0.06667 * (age - 31);
    target = std::clamp(target, 20.0, 90.0);
    for (int i = 0; i < deeperLevels; ++i)
        target = std::max(20.0, target * 0.8);
    return static_cast<int>(target);
}

void RandomAbilities(CPlayer& person, int target)
{
    // The abilities are cleared first so the position's template alone sets the profile.
    std::fill(std::begin(person.m_au8Ability), std::end(person.m_au8Ability), uint8_t{0});
    int position = person.m_au8Position[0];
    if (position < 1 || position > POSITION_MAX)
        position = 1;
    ApplyAbilityTemplate(person, position, 1.0);
    uint8_t profile[PLAYER_ABILITY_COUNT];
    std::copy(std::begin(person.m_au8Ability), std::end(person.m_au8Ability), profile);
    auto scaled = [&](double factor) {
        for (int i = 0; i < PLAYER_ABILITY_COUNT; ++i)
            person.m_au8Ability[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(profile[i] * factor + 0.5), 0, 99));
        return person.RatingAt(position);
    };
    // Abilities cut at 99 pull the rating below a plain ratio: the factor is searched.
    // The rating grows with the factor, so the smallest one reaching the target wins.
    double low = 0.0;
    double high = 20.0;
    // Forty halvings of 0..20 narrow the factor far below one ability point. If even factor 20
    // misses the target, high stays 20 and the abilities end at that factor.
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        if (scaled(mid) >= target)
            high = mid;
        else
            low = mid;
    }
    // The abilities are rewritten at high because the last probe may have been a lower, failing
    // mid.
    scaled(high);
}

// ---- player page values ------------------------------------------------------------------------

int32_t ClampedBirthDate(int day, int month, int year)
{
    // The year is clamped first, then the month, so the day limit uses the final month. 31.2. in a
    // non-leap year becomes the 28th.
    year = std::clamp(year, PLAYER_BIRTH_YEAR_MIN, PLAYER_BIRTH_YEAR_MAX);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    return DayNumber(year, month, day);
}

// ---- squad check on OK --------------------------------------------------------------------------

std::vector<int> CheckSquad(const TCompleteWorld& world, const CClub& club)
{
    bool badName = false;
    int players = 0;
    int kinds[4] = {};
    bool reservePresident = false;
    // Names are checked for every member. A reserve member counts only when he is a president
    // (kind 3), so reserve players do not count toward the fourteen. Staff kinds above 3 are
    // ignored.
    for (int i = 0; i < club.MemberCount(); ++i) {
        const CPlayer* p = world.Persons().Find(club.Member(i));
        if (!p)
            continue;
        badName = badName || !p->m_szFirstName[0] || !p->m_szLastName[0];
        if (p->m_bReserve) {
            reservePresident = reservePresident || p->m_u8StaffKind == 3;
            continue;
        }
        if (p->m_u8StaffKind == 0)
            ++players;
        else if (p->m_u8StaffKind <= 3)
            ++kinds[p->m_u8StaffKind];
    }
    std::vector<int> problems;
    // Problem codes are appended in this fixed order, each at most once. An empty list means the
    // squad passes.
    if (badName)
        problems.push_back(674);
    if (players < 14)
        problems.push_back(579);
    if (kinds[1] > 1)
        problems.push_back(580);
    if (kinds[2] > 1)
        problems.push_back(581);
    if (kinds[3] > 1)
        problems.push_back(582);
    if (reservePresident)
        problems.push_back(583);
    return problems;
}

std::vector<uint32_t> CountrySquadClubs(const TCompleteWorld& world, int country)
{
    std::vector<uint32_t> ids;
    // Every club of the country except its national team, in the order Clubs() yields them.
    for (const auto& [id, club] : world.Country(country).Clubs())
        if (!club->IsNationalTeam())
            ids.push_back(id);
    return ids;
}
