#pragma once

#include "world/PersonTransfer.h"

#include <cstdint>
#include <string>
#include <vector>

class TCompleteWorld;

// ---- fast transfers ----------------------------------------------------------------------

// Countries 1..206 with at least one club (not the national team) that has a
// first-team player.
std::vector<int> FastTransferCountries(const TCompleteWorld& world);

struct TFastTransferPlayer {
    uint32_t m_uPersonId = 0;
    uint32_t m_uClubId = 0;
    // "%s (%s)\t%s": name, club name, position abbreviation.
    std::string m_strLine;
};
// Every player (staff kind 0) of every club of the country, national team left out,
// club by club.
std::vector<TFastTransferPlayer> FastTransferPlayers(const TCompleteWorld& world, int country, int language);

// Club shirt numbers 1..99 that no member of that part of the club wears, leaving
// out exceptPerson (empty for a club that does not exist).
std::vector<int> FreeShirtNumbers(const TCompleteWorld& world, uint32_t clubId, ETeamPart part,
                                  uint32_t exceptPerson = 0);

// Transfers the person into the club's part and gives him the shirt number. Refused,
// with nothing changed, when the transfer is, or when the number is not 1..99 or is
// worn by another member of that part.
bool ApplyFastTransfer(TCompleteWorld& world, uint32_t personId, uint32_t clubId, ETeamPart part, int shirtNumber);

// ---- free agents ---------------------------------------------------------------------------

// Signs each of the free agents for the club (its reserves with bit 24 of the club
// reference) while the club can take them; the others stay. Returns those signed.
std::vector<uint32_t> SignFreeAgents(TCompleteWorld& world, const std::vector<uint32_t>& personIds,
                                     uint32_t clubReference);
// Deletes the free agents from the world (list and register); persons that are not
// free agents are left alone. Returns how many went.
int DeleteFreeAgents(TCompleteWorld& world, const std::vector<uint32_t>& personIds);
// "%s (%s, %d)": name, position abbreviation ("-" without one), age; one text, as
// a list without columns shows it.
std::string FreeAgentLine(const TCompleteWorld& world, uint32_t personId);

// ---- comparison ------------------------------------------------------------------------------

constexpr int COMPARE_VALUE_COUNT = 16;
// The caption of each value the comparison shows and the ability it shows.
struct TCompareValue {
    const char* m_szCaption;
    int m_iAbility;
};
const TCompareValue& CompareValue(int index);
