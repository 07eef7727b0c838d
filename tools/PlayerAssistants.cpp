/*
 * Helpers behind the player assistants: listing countries and players for fast transfers, finding
 * free shirt numbers and carrying out a transfer, signing and deleting free agents, and looking up
 * the captions of the comparison view. Each works directly on the world passed in. The transfer
 * functions go through TransferPerson and check its Done result before they change anything more.
 */
#include "tools/PlayerAssistants.h"

#include "common/CountrySlots.h"
#include "common/Text.h"
#include "world/World.h"

#include <algorithm>

std::vector<int> FastTransferCountries(const TCompleteWorld& world)
{
    std::vector<int> ids;
    // Country slot 0 is never looked at.
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        bool found = false;
        for (const auto& [id, club] : world.Country(c).Clubs()) {
            if (club->IsNationalTeam())
                continue;
            // The member loop stops at the first player who is not a reserve, and the break below
            // then leaves the club loop too, so each country is searched only until one such
            // player turns up.
            for (int i = 0; i < club->MemberCount() && !found; ++i) {
                const CPlayer* p = world.Persons().Find(club->Member(i));
                found = p && p->IsPlayer() && !p->m_bReserve;
            }
            if (found)
                break;
        }
        if (found)
            ids.push_back(c);
    }
    return ids;
}

std::vector<TFastTransferPlayer> FastTransferPlayers(const TCompleteWorld& world, int country, int language)
{
    std::vector<TFastTransferPlayer> players;
    if (country < 1 || country >= COUNTRY_COUNT)
        return players;
    // Languages outside 0..4 take the nearest end of that range.
    const int lang = std::clamp(language, 0, 4);
    for (const auto& [id, club] : world.Country(country).Clubs()) {
        if (club->IsNationalTeam())
            continue;
        for (int i = 0; i < club->MemberCount(); ++i) {
            const CPlayer* p = world.Persons().Find(club->Member(i));
            // Unknown ids and non-player members are left out; reserves are listed here, unlike in
            // FastTransferCountries.
            if (!p || !p->IsPlayer())
                continue;
            const char* pos = PositionAbbreviation(p->m_au8Position[0]);
            // The position shows "-" when its abbreviation is empty.
            players.push_back({p->m_iId, club->m_iId,
                               StrFormat("%s (%s)\t%s", p->DisplayName().c_str(), club->m_aszName[lang],
                                         pos[0] ? pos : "-")});
        }
    }
    return players;
}

std::vector<int> FreeShirtNumbers(const TCompleteWorld& world, uint32_t clubId, ETeamPart part,
                                  uint32_t exceptPerson)
{
    std::vector<int> numbers;
    const CClub* club = world.Country(ClubCountryOf(clubId)).FindClub(clubId & CLUB_ID_MASK);
    if (!club)
        return numbers;
    // Each number is tested on its own, so the list comes out ascending.
    for (int n = 1; n <= 99; ++n)
        if (IsShirtNumberFree(world, *club, part, n, exceptPerson))
            numbers.push_back(n);
    return numbers;
}

bool ApplyFastTransfer(TCompleteWorld& world, uint32_t personId, uint32_t clubId, ETeamPart part, int shirtNumber)
{
    const uint32_t id = clubId & CLUB_ID_MASK;
    const CClub* club = world.Country(ClubCountryOf(id)).FindClub(id);
    // The number is checked first, so a taken number refuses the call before any transfer happens.
    if (!club || !IsShirtNumberFree(world, *club, part, shirtNumber, personId))
        return false;
    if (!TransferPerson(world, personId, id, part).Done())
        return false;
    // The shirt number is written only after the transfer succeeded.
    if (CPlayer* p = world.Persons().Find(personId))
        p->m_au8ShirtNumber[0] = static_cast<uint8_t>(shirtNumber);
    return true;
}

std::vector<uint32_t> SignFreeAgents(TCompleteWorld& world, const std::vector<uint32_t>& personIds,
                                     uint32_t clubReference)
{
    std::vector<uint32_t> signed_;
    // A reference without a country signs nobody.
    if (ClubCountryOf(clubReference) == 0)
        return signed_;
    // The team part is read from the reference once and used for every person.
    const ETeamPart part = TeamPartOfChoice(clubReference);
    for (uint32_t id : personIds) {
        // Ids missing from the free-agent list are skipped, so club members cannot be moved this
        // way.
        if (std::find(world.m_aWithoutClub.begin(), world.m_aWithoutClub.end(), id) == world.m_aWithoutClub.end())
            continue;
        if (TransferPerson(world, id, clubReference & CLUB_ID_MASK, part).Done())
            signed_.push_back(id);
    }
    return signed_;
}

int DeleteFreeAgents(TCompleteWorld& world, const std::vector<uint32_t>& personIds)
{
    int deleted = 0;
    auto& list = world.m_aWithoutClub;
    for (uint32_t id : personIds) {
        const auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end())
            continue;
        // Only the first occurrence leaves the list, and the person then leaves the register as
        // well; a repeated id is deleted again only if the list held it twice.
        list.erase(it);
        world.Persons().Remove(id);
        ++deleted;
    }
    return deleted;
}

std::string FreeAgentLine(const TCompleteWorld& world, uint32_t personId)
{
    const CPlayer* p = world.Persons().Find(personId);
    // An unknown id gives an empty string.
    if (!p)
        return std::string();
    const char* pos = PositionAbbreviation(p->m_au8Position[0]);
    return StrFormat("%s (%s, %d)", p->DisplayName().c_str(), pos[0] ? pos : "-", p->Age());
}

namespace {

// Which of the 43 abilities stands for each caption.
constexpr TCompareValue kCompareValues[COMPARE_VALUE_COUNT] = {
    {"Passaggi", 10},
    {"Colpo di testa", 15},
    {"Potenza tiro", 0},
    {"Precisione tiro", 6},
    {"Accelerazione", 18},
    {"Velocit\xE0", 19},
    {"Contrasto", 13},
    {"Dribbling", 2},
    {"Tecnica", 3},
    {"Cross", 4},
    {"Riflessi", 41},
    {"Parate in tuffo", 39},
    {"Abilit\xE0 nel gioco aereo", 40},
    {"Uno contro uno", 38},
    {"Rinvii", 37},
    {"Rimesse", 42},
};

}  // namespace

const TCompareValue& CompareValue(int index)
{
    // Out-of-range indices are clamped: -1 gives the first entry, 20 the last, index 15.
    return kCompareValues[std::clamp(index, 0, COMPARE_VALUE_COUNT - 1)];
}
