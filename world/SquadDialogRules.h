#pragma once

#include "world/PersonTransfer.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CClub;
class CPlayer;
class TCompleteWorld;

// The rules of the squad editor's helper dialogs (shirt numbers, player selection,
// deleting a player, the national team) that do not need a window.

// ---- shirt numbers of a squad --------------------------------------------------------------
// One line of the shirt-number lists: a member of a team part and his numbers.
struct TShirtNumberEntry {
    uint32_t m_iPerson = 0;
    ETeamPart m_ePart = ETeamPart::FirstTeam;
    int m_iNumber = 0;
    // Bits 0..2 of m_u8Misc228, edited beside the number.
    int m_iSmallValue = 0;

    bool operator==(const TShirtNumberEntry&) const = default;
};

// The club's players of both team parts in member order, staff left out.
std::vector<TShirtNumberEntry> ShirtNumberEntries(const TCompleteWorld& world, const CClub& club);

// Gives the entry at index the number (limited to 1..99). Another entry of the same team
// part that wears it takes the old number in exchange, so a part never ends up with
// the same number twice through this. Returns the index of that entry, or -1.
int AssignShirtNumber(std::vector<TShirtNumberEntry>& entries, size_t index, int number);
// The numbers 1..99 no entry of the team part wears.
std::vector<int> FreeNumbersOfPart(const std::vector<TShirtNumberEntry>& entries, ETeamPart part);
// Writes the numbers and small values into the persons; true when anything changed.
bool ApplyShirtNumbers(TCompleteWorld& world, const std::vector<TShirtNumberEntry>& entries);

// ---- choosing a player ------------------------------------------------------------------------
// Where the player chooser looks: a club (any team part) or the free-agent list.
constexpr uint32_t PLAYER_SOURCE_FREE_AGENTS = 0;
// Players (staff kind 0) of the club, or of the free-agent list, sorted by last name
// then first name (case-insensitive collation).
std::vector<uint32_t> PlayersOfSource(const TCompleteWorld& world, uint32_t source);
// Whether the player's display name, first or last name contains the text, with case
// and accents folded as the lists sort ("" matches everybody).
bool PlayerNameMatches(const CPlayer& player, std::string_view text);
// The chooser's line of a player: "name\tposition\tnationality\trating".
std::string PlayerSelectLine(const TCompleteWorld& world, const CPlayer& player, int language);

// ---- deleting a player ------------------------------------------------------------------------
enum class EDeleteChoice : uint8_t { Cancel, Delete, NoClub };
// "Elimina": the person leaves every list that holds him (club, free agents, additional
// managers) and the register. False when there is no such person.
bool DeletePerson(TCompleteWorld& world, uint32_t personId);
// The chosen delete: Delete as above; NoClub moves him to the free-agent list (the
// transfer's refusals apply, a staff member cannot go there). True when done.
bool ApplyDeleteChoice(TCompleteWorld& world, uint32_t personId, EDeleteChoice choice);

// ---- the national team ------------------------------------------------------------------------
// A country's national team squad: the players of its national-team club, then every
// player (staff kind 0) of the country's nationality, in a club or free, marked as
// currently in the national team; sorted by national shirt number, then name.
std::vector<uint32_t> NationalTeamSquad(const TCompleteWorld& world, int country);
// The dialog's line: "national number\tname\tposition\tclub\trating".
std::string NationalTeamLine(const TCompleteWorld& world, const CPlayer& player, int language);
// Takes the player out of the country's national team: the mark goes, and a record
// that only the national-team club held leaves its member list. False when he is not
// in the squad.
bool RemoveFromNationalTeam(TCompleteWorld& world, int country, uint32_t personId);
// Every removal of the national-team dialog; true when any took place.
bool ApplyNationalTeamRemovals(TCompleteWorld& world, int country, const std::vector<uint32_t>& removed);
// The history step of the national-team dialog: "Nazionali <country name>".
std::string NationalTeamStepName(const TCompleteWorld& world, int country, int language);
