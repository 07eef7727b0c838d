/*
 * Moves persons between clubs and the free-agent list, and creates new staff. FindPersonPlace
 * finds where a person is actually listed. TransferPerson checks every refusal before changing
 * anything, then takes the person out of the source club and the free-agent list, puts them into
 * the destination and sets their club reference, reserve flag and shirt number. The shirt-number
 * helpers count the numbers in use in one team part of a club. CreateClubStaff and
 * CreateCountryStaff make a named staff person through the register and attach them to a club or
 * to the country's additional managers.
 */
#include "world/PersonTransfer.h"

#include "world/Club.h"
#include "world/NameLists.h"
#include "world/Player.h"
#include "world/Staff.h"
#include "world/World.h"

#include <algorithm>

namespace {

// Copies at most N - 1 characters and zero-fills the rest, so the field always ends in a nul; a
// 40-character name in a 29-byte field keeps 28 characters.
template <size_t N>
void CopyName(char (&dst)[N], const std::string& src)
{
    const size_t n = std::min(src.size(), N - 1);
    std::copy_n(src.data(), n, dst);
    std::fill(dst + n, dst + N, '\0');
}

// A plain scan of the club's member ids.
bool Lists(const CClub& club, uint32_t personId)
{
    for (int i = 0; i < club.MemberCount(); ++i)
        if (club.Member(i) == personId)
            return true;
    return false;
}

ETeamPart PartOf(const CPlayer& person) { return person.m_bReserve ? ETeamPart::Reserves : ETeamPart::FirstTeam; }

// The country comes from the club id; a country outside 1..COUNTRY_COUNT - 1 gives null, and the
// lookup uses the id masked with CLUB_ID_MASK.
const CClub* FindClub(const TCompleteWorld& world, uint32_t clubId)
{
    const int country = ClubCountryOf(clubId);
    if (country < 1 || country >= COUNTRY_COUNT)
        return nullptr;
    return world.Country(country).FindClub(clubId & CLUB_ID_MASK);
}

CClub* FindClub(TCompleteWorld& world, uint32_t clubId)
{
    return const_cast<CClub*>(FindClub(static_cast<const TCompleteWorld&>(world), clubId));
}

// Id 0 makes the register choose the next free id; first and last names are picked in the
// country's first language, the first name always from the male list.
CPlayer* NewStaff(TCompleteWorld& world, int country, int kind, const CNameLists& names)
{
    CPlayer* person = world.Persons().Create(0, static_cast<uint8_t>(kind), static_cast<uint8_t>(country), &world);
    const int language = world.CountryFirstLanguage(country);
    CopyName(person->m_szFirstName, names.Pick(CNameLists::MALE, language));
    CopyName(person->m_szLastName, names.Pick(CNameLists::SURNAME, language));
    person->m_au8Position[0] = 1;
    return person;
}

}  // namespace

// Unknown values give an empty text, as None does.
const char* TransferRefusalText(ETransferRefusal refusal)
{
    switch (refusal) {
    case ETransferRefusal::None: return "";
    case ETransferRefusal::UnknownPerson: return "no such person";
    case ETransferRefusal::UnknownClub: return "no such club";
    case ETransferRefusal::DestinationFull: return "the club already has 60 members";
    case ETransferRefusal::AlreadyThere: return "the person is there already";
    case ETransferRefusal::KindNotHeld: return "the destination cannot hold staff";
    case ETransferRefusal::NationalTeam: return "national-team squads are not changed by transfers";
    }
    return "";
}

// Tries the person's club reference first, then the free-agent list, then every club of countries
// 1..COUNTRY_COUNT - 1; an unknown person, or one listed nowhere, gets the default place.
TPersonPlace FindPersonPlace(const TCompleteWorld& world, uint32_t personId)
{
    const CPlayer* person = world.Persons().Find(personId);
    if (!person)
        return {};
    // The club reference is right almost always; the full walk is for records whose
    // reference went astray (a national team's player keeps the club he plays for).
    if (const CClub* club = FindClub(world, person->m_iClub); club && Lists(*club, personId))
        return {TPersonPlace::Club, club->m_iId, PartOf(*person)};
    if (std::find(world.m_aWithoutClub.begin(), world.m_aWithoutClub.end(), personId) != world.m_aWithoutClub.end())
        return {TPersonPlace::FreeAgents, 0, ETeamPart::FirstTeam};
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : world.Country(c).Clubs())
            if (Lists(*club, personId))
                return {TPersonPlace::Club, id, PartOf(*person)};
    return {};
}

ETeamPart TeamPartOfChoice(uint32_t clubReference)
{
    return (clubReference & CLUB_RESERVE_FLAG) ? ETeamPart::Reserves : ETeamPart::FirstTeam;
}

TShirtNumberTable TakenShirtNumbersOfPart(const TCompleteWorld& world, const CClub& club, ETeamPart part,
                                          uint32_t exceptPerson)
{
    // Entry 0 is marked taken so number 0 never counts as free; only players of the given part
    // whose number fits the table are counted, and the excepted person is skipped so their own
    // number does not block them.
    TShirtNumberTable taken{};
    taken[0] = 1;
    for (int i = 0; i < club.MemberCount(); ++i) {
        const uint32_t id = club.Member(i);
        const CPlayer* member = id == exceptPerson ? nullptr : world.Persons().Find(id);
        if (member && member->IsPlayer() && PartOf(*member) == part && member->m_au8ShirtNumber[0] < taken.size())
            ++taken[member->m_au8ShirtNumber[0]];
    }
    return taken;
}

bool IsShirtNumberFree(const TCompleteWorld& world, const CClub& club, ETeamPart part, int number, uint32_t person)
{
    // Only numbers 1..99 can be free.
    if (number < 1 || number > 99)
        return false;
    return TakenShirtNumbersOfPart(world, club, part, person)[static_cast<size_t>(number)] == 0;
}

int ClubFreeShirtNumber(const TCompleteWorld& world, const CClub& club, ETeamPart part, int position,
                        uint32_t exceptPerson)
{
    return FreeShirtNumber(TakenShirtNumbersOfPart(world, club, part, exceptPerson), position);
}

TTransferResult TransferPerson(TCompleteWorld& world, uint32_t personId, uint32_t destinationClub, ETeamPart part)
{
    TTransferResult result;
    auto refuse = [&](ETransferRefusal why) {
        result.m_eRefusal = why;
        return result;
    };
    CPlayer* person = world.Persons().Find(personId);
    if (!person)
        return refuse(ETransferRefusal::UnknownPerson);
    // Set before any check so that a refusal still reports the person's current number.
    result.m_iShirtNumber = person->m_au8ShirtNumber[0];

    const bool toFreeAgents = destinationClub == TRANSFER_TO_FREE_AGENTS;
    CClub* destination = toFreeAgents ? nullptr : FindClub(world, destinationClub);
    if (!toFreeAgents && !destination)
        return refuse(ETransferRefusal::UnknownClub);
    // The free-agent list has no reserves, so the part is forced to the first team there.
    if (toFreeAgents)
        part = ETeamPart::FirstTeam;

    const TPersonPlace from = FindPersonPlace(world, personId);
    CClub* source = from.m_eKind == TPersonPlace::Club ? FindClub(world, from.m_iClub) : nullptr;
    if ((destination && destination->IsNationalTeam()) || (source && source->IsNationalTeam()))
        return refuse(ETransferRefusal::NationalTeam);
    // Moving a person between the first team and the reserves of the same club is allowed; only
    // the same club and the same part, or a free agent sent to the free agents again, is refused.
    if (toFreeAgents ? from.m_eKind == TPersonPlace::FreeAgents
                     : (source == destination && from.m_ePart == part))
        return refuse(ETransferRefusal::AlreadyThere);
    // Staff are players' business neither in the free-agent list nor in the reserves:
    // a club file writes no team part for staff, so the reserves would not survive a save.
    if (!person->IsPlayer() && (toFreeAgents || part == ETeamPart::Reserves))
        return refuse(ETransferRefusal::KindNotHeld);
    // A move inside one club needs no free place, since the member list does not change.
    if (destination && destination != source && destination->MemberCount() >= CLUB_MAX_MEMBERS)
        return refuse(ETransferRefusal::DestinationFull);

    // Staff numbers are not kept in the files (a STAFF section has none): left alone.
    int number = person->m_au8ShirtNumber[0];
    // The number stays when nobody else in the destination part wears it; otherwise a free one is
    // chosen from the person's first position.
    if (destination && person->IsPlayer() && !IsShirtNumberFree(world, *destination, part, number, personId))
        number = ClubFreeShirtNumber(world, *destination, part, person->m_au8Position[0], personId);

    // Leave, then join: nothing below can fail any more.
    if (source && source != destination)
        source->RemoveMember(personId);
    // Erased in every case, so a person listed both at a club and among free agents ends up only
    // where the move puts them.
    std::erase(world.m_aWithoutClub, personId);
    if (destination) {
        if (destination != source)
            destination->AddMember(personId);
        person->m_iClub = destination->m_iId;
        person->m_bReserve = part == ETeamPart::Reserves ? 1 : 0;
        person->m_au8ShirtNumber[0] = static_cast<uint8_t>(number);
    } else {
        // A free agent gets club 0 and no reserve flag, and keeps their shirt number.
        world.m_aWithoutClub.push_back(personId);
        person->m_iClub = 0;
        person->m_bReserve = 0;
    }
    result.m_iShirtNumber = person->m_au8ShirtNumber[0];
    return result;
}

CPlayer* CreateClubStaff(TCompleteWorld& world, uint32_t clubId, int kind, const CNameLists& names)
{
    // Returns null, creating nothing, for an unknown club, a national team, a kind outside
    // STAFF_KIND_MIN..STAFF_KIND_MAX or a club that already holds CLUB_MAX_MEMBERS.
    CClub* club = FindClub(world, clubId);
    if (!club || club->IsNationalTeam() || kind < STAFF_KIND_MIN || kind > STAFF_KIND_MAX ||
        club->MemberCount() >= CLUB_MAX_MEMBERS)
        return nullptr;
    CPlayer* person = NewStaff(world, club->Country(), kind, names);
    club->AddMember(person->m_iId);
    person->m_iClub = club->m_iId;
    return person;
}

CPlayer* CreateCountryStaff(TCompleteWorld& world, int country, int kind, const CNameLists& names)
{
    // The country must lie in 1..COUNTRY_COUNT - 1 and the kind in the staff range, or nothing is
    // created.
    if (country < 1 || country >= COUNTRY_COUNT || kind < STAFF_KIND_MIN || kind > STAFF_KIND_MAX)
        return nullptr;
    CPlayer* person = NewStaff(world, country, kind, names);
    world.Country(country).AdditionalManagers().insert(person->m_iId);
    return person;
}
