/*
 * Carries out the world changes behind the admin tools without asking anyone, leaving every
 * question and message to the caller. ForEachWorldClub walks every club in all country slots and
 * can skip national teams, and ChangeClubPlayers builds on it to count the players a change
 * function reports as changed. The other functions edit one club, one country or the whole world
 * in place: shoes, staff names, stadium names, record clearing and staff deletion. Most of them
 * return how many items they changed.
 */
#include "tools/AdminToolEffects.h"

#include "common/Date.h"
#include "common/Text.h"
#include "tools/HotfixSupport.h"
#include "world/GeneratorWorld.h"
#include "world/NameLists.h"
#include "world/World.h"

#include <algorithm>
#include <vector>

void ForEachWorldClub(TCompleteWorld& world, bool withNationalTeams, const std::function<void(CClub&)>& f)
{
    // ForEachClub also passes the country, which is not needed here.
    ForEachClub(world, CountrySlots(), [&](CCountry&, CClub& club) {
        if (withNationalTeams || !club.IsNationalTeam())
            f(club);
    });
}

int ShoesToBlack(TCompleteWorld& world, CClub& club)
{
    int changed = 0;
    ForEachMember(world, club, true, [&](CPlayer& p) {
        // Only indexes above 4 are changed: 5 becomes 2, while 4 and below stay and are not
        // counted.
        if (p.m_u8Shoes > ADMIN_SHOES_LAST_KEPT) {
            p.m_u8Shoes = ADMIN_SHOES_BLACK;
            ++changed;
        }
    });
    return changed;
}

// ---- staff names --------------------------------------------------------------------------

namespace {

// New first and last names from the lists of the language; false, and the names
// kept, when the lists have none to give (a missing names file must not wipe them).
template <class TPerson>
bool DrawNames(TPerson& person, const CNameLists& names, int language)
{
    // Both names are drawn before either is written, so if one list is empty the person keeps both
    // old names.
    const std::string first = names.Pick(CNameLists::MALE, language);
    const std::string last = names.Pick(CNameLists::SURNAME, language);
    if (first.empty() || last.empty())
        return false;
    CopyFixedText(person.m_szFirstName, first);
    CopyFixedText(person.m_szLastName, last);
    return true;
}

}  // namespace

int RenameStaff(TCompleteWorld& world, int country, const CNameLists& names)
{
    // The generators' own rule picks the language of a nationality's names.
    CWorldGeneratorSource source(world);
    int renamed = 0;
    CCountry& home = world.Country(country);
    for (const auto& [id, club] : home.Clubs()) {
        ForEachMember(world, *club, false, [&](CPlayer& person) {
            // Players are skipped. Staff for whom no names could be drawn keep their names,
            // nickname and pseudonym and are not counted.
            if (person.IsPlayer() ||
                !DrawNames(person, names, PersonNameLanguage(source.Country(person.m_u8Nationality))))
                return;
            // Nickname and pseudonym are cleared only once new names are in place.
            person.m_szNickname[0] = '\0';
            person.m_szPseudonym[0] = '\0';
            ++renamed;
        });
    }
    // Free staff entries take the country's own language, not a nationality of their own.
    const int language = PersonNameLanguage(source.Country(country));
    // An entry counts only if it got new names.
    for (CFreeStaff& staff : home.FreeStaffs())
        renamed += DrawNames(staff, names, language) ? 1 : 0;
    return renamed;
}

// ---- stadiums -----------------------------------------------------------------------------

std::string RenamedStadiumName(const CStadium& stadium)
{
    // Each initial takes 3 characters ("X. "), so at most 10 initials are added; later words are
    // dropped, but the town is still appended.
    constexpr size_t kMaxInitials = 30;
    const std::string_view name(stadium.m_szName);
    // "!!Arena" gives "Arena", without the town.
    if (name.starts_with("!!"))
        return std::string(name.substr(2));
    std::string result;
    bool wordStart = true;
    // Runs of spaces start no empty initial. For example, "Stadio  Olimpico" with town "Roma"
    // gives "S. O. Roma".
    for (char c : name) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart && result.size() + 3 <= kMaxInitials) {
            result += c;
            result += ". ";
        }
        wordStart = false;
    }
    return result + stadium.m_szTown;
}

void RenameStadiums(CCountry& country)
{
    // The buffer keeps the name within its 29 characters.
    for (auto& [number, stadium] : country.Stadiums())
        CopyFixedText(stadium.m_szName, RenamedStadiumName(stadium));
}

// ---- club history -------------------------------------------------------------------------

void ClearMatchRecords(CCountry& country)
{
    // Every record slot is reset to a default-constructed TClubRecord.
    for (const auto& [id, club] : country.Clubs())
        for (TClubRecord& record : club->m_aRecord)
            record = TClubRecord();
}

void ClearFirstLeagueRecords(CCountry& country)
{
    // Only these seven counters are reset; the club's other fields stay.
    for (const auto& [id, club] : country.Clubs()) {
        club->m_iLeaguePoints = 0;
        club->m_iWins = 0;
        club->m_iDraws = 0;
        club->m_iLosses = 0;
        club->m_iGoalsFor = 0;
        club->m_iGoalsAgainst = 0;
        club->m_iFirstPosition = 0;
    }
}

// ---- world-wide player fixes --------------------------------------------------------------

namespace {

// Counts the club players (national teams left out) for which change returns true.
int ChangeClubPlayers(TCompleteWorld& world, const std::function<bool(CPlayer&)>& change)
{
    int changed = 0;
    ForEachWorldClub(world, false, [&](CClub& club) {
        ForEachMember(world, club, true, [&](CPlayer& p) {
            if (change(p))
                ++changed;
        });
    });
    return changed;
}

}  // namespace

int RaiseTacticalEducation(TCompleteWorld& world)
{
    return ChangeClubPlayers(world, [](CPlayer& p) {
        // Only an exact 0 is raised; players with 1 or 2 keep their value.
        if (p.m_u8Tactics != 0)
            return false;
        p.m_u8Tactics = 3;
        return true;
    });
}

int FixPlaceholderBirthdays(TCompleteWorld& world)
{
    // The dates are computed once as day numbers, and only an exact match on one of the two days
    // is changed.
    const int32_t from1900 = DayNumber(1900, 1, 1);
    const int32_t from1920 = DayNumber(1920, 1, 1);
    const int32_t to = DayNumber(1980, 1, 1);
    return ChangeClubPlayers(world, [&](CPlayer& p) {
        if (p.m_BirthDate != from1900 && p.m_BirthDate != from1920)
            return false;
        p.m_BirthDate = to;
        return true;
    });
}

int DeleteMinorStaff(TCompleteWorld& world)
{
    int deleted = 0;
    ForEachWorldClub(world, false, [&](CClub& club) {
        // Ids are gathered first and removed after the walk, so members never leave the club while
        // ForEachMember is still iterating over them.
        std::vector<uint32_t> leaving;
        ForEachMember(world, club, false, [&](CPlayer& person) {
            if (person.m_u8StaffKind >= ADMIN_DELETE_STAFF_FROM_KIND)
                leaving.push_back(person.m_iId);
        });
        for (uint32_t id : leaving) {
            // Each person leaves both the club and the world's person register.
            club.RemoveMember(id);
            world.Persons().Remove(id);
            ++deleted;
        }
    });
    // National teams keep their staff, but the free staff list of every country slot is cleaned.
    for (int c : CountrySlots()) {
        std::vector<CFreeStaff>& free = world.Country(c).FreeStaffs();
        // remove_if moves the kept entries to the front, so end minus kept is the number of
        // entries dropped, measured before the erase.
        const auto kept = std::remove_if(free.begin(), free.end(), [](const CFreeStaff& staff) {
            return staff.m_u8Kind >= ADMIN_DELETE_STAFF_FROM_KIND;
        });
        deleted += static_cast<int>(free.end() - kept);
        free.erase(kept, free.end());
    }
    return deleted;
}
