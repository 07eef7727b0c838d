#pragma once

#include "world/CountrySettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CClub;
class CNameLists;
class CPlayer;
class CTextList;
class TCompleteWorld;

// The rules the squad editor applies: which members a list page shows and how it
// sorts them, the squad commands that change a club's members, the ability buttons
// and the squad check on OK. The dialogs only move values between these and their
// controls.

// ---- list pages ---------------------------------------------------------------------------
enum SquadPage : int { SQUADPAGE_FIRST_TEAM = 0, SQUADPAGE_RESERVES = 1, SQUADPAGE_MANAGEMENT = 2 };
// The first team and reserves list players (kind 0); the management page lists every
// staff kind, so that the staff the full menu creates can be found again.
bool IsOnSquadPage(const CPlayer& person, int page);
// The members of the clubs that the page lists, in member-list order.
std::vector<uint32_t> SquadPageMembers(const TCompleteWorld& world, const std::vector<uint32_t>& clubIds, int page);

enum SquadSort : int { SQUADSORT_NAME, SQUADSORT_POSITION, SQUADSORT_NATIONALITY, SQUADSORT_RATING };
// Name: last name, then first name; position: staff kind, then main position; nationality:
// the abbreviation; rating: staff kind, then rating downwards. Stable; texts in collation order.
void SortSquadMembers(const TCompleteWorld& world, std::vector<uint32_t>& ids, int sort, int language);

// A player's rating in the lists: his rating at his main position.
int SquadRating(const CPlayer& person);
// "name\tposition\tnationality\trating" for a player, "name\tlabel" for staff.
std::string SquadListLine(const TCompleteWorld& world, const CPlayer& person, int language);

struct TSquadStatus {
    int m_iCount = 0;
    double m_dAverage = 0.0;
    // Average of the eleven best ratings (of all when fewer).
    double m_dTop11 = 0.0;
};
TSquadStatus SquadStatus(const TCompleteWorld& world, const std::vector<uint32_t>& ids);
// "Giocatori: %d    Valut. media: %2.1f    Top 11: %2.1f" or "Conto: %d".
std::string SquadStatusText(const TSquadStatus& status, bool management);


// ---- commands ---------------------------------------------------------------------------------
// Height and weight of a new player around the country's averages; draw gives the
// runtime generator's values 0..32767 (four draws, in order).
struct THeightWeight {
    double m_dHeight = 0.0;
    double m_dWeight = 0.0;
};
THeightWeight DrawHeightWeight(double averageHeight, double averageWeight, const std::function<int()>& draw);

// A new player for the club ("Nuovo giocatore (copia)"): defaults, the position of
// the player selected before (1 when none or out of range), the club's free number for
// it, a look drawn from the country's youth look and height and weight around its
// averages, names from the lists. 0 (and nothing created) when the club is full.
uint32_t CreateSquadPlayer(TCompleteWorld& world, CClub& club, bool reserve, int previousPosition,
                           const CNameLists* names = nullptr);

// A new staff member of the kind for the club, in its first team; 0 when the club is full.
uint32_t CreateSquadStaff(TCompleteWorld& world, CClub& club, int kind, const CNameLists* names = nullptr);

// First team <-> reserves. A player moving up whose number is not free and valid in
// the first team gets the club's free number for his main position. False when he is
// not a member.
bool MoveBetweenTeams(TCompleteWorld& world, CClub& club, uint32_t personId);

// The person leaves the club and joins the players without a club. False when he is
// not a member.
bool ReleaseToFreeAgents(TCompleteWorld& world, CClub& club, uint32_t personId);
// A staff member leaves the club and the world (staff are not kept as free agents).
bool RemoveStaffMember(TCompleteWorld& world, CClub& club, uint32_t personId);
// Every player of the page's team (first team or reserves) leaves for the free agents;
// returns how many.
int ReleaseTeam(TCompleteWorld& world, CClub& club, int page);
// Sets or clears the real-player flag of every player of the page's team.
void MarkTeamReal(TCompleteWorld& world, CClub& club, int page, bool real);
// Players of the page's team in the club.
int CountTeamPlayers(const TCompleteWorld& world, const CClub& club, int page);

// ---- abilities ---------------------------------------------------------------------------------
// a x factor / 100 rounded half up, one step further when that equals a; 0 stays 0;
// limited to 0..99. factor 90, 95, 105 or 110.
int RescaleAbility(int value, int factor);
void RescaleAbilities(CPlayer& person, int factor);
// The rating "Casuale" aims at: the country's strength x (90 + 5 x talent) / 100,
// less 5 % per year under 26 and 6.667 % per year over 31, limited to 20..90, then
// x 0.8 (not below 20) for each league level below the top.
int RandomAbilityTarget(int strength, int talent, int age, int deeperLevels);
// All abilities drawn anew for the main position and scaled to the target rating.
void RandomAbilities(CPlayer& person, int target);

// ---- player page values ------------------------------------------------------------------------
constexpr int PLAYER_BIRTH_YEAR_MIN = 1931;
constexpr int PLAYER_BIRTH_YEAR_MAX = 1994;
constexpr int PLAYER_HEIGHT_MIN = 150;
constexpr int PLAYER_HEIGHT_MAX = 220;
constexpr int PLAYER_WEIGHT_MIN = 50;
constexpr int PLAYER_WEIGHT_MAX = 150;
// The birth date from the three spins: month 1..12, year 1931..1994, day 1 up to the
// days of that month.
int32_t ClampedBirthDate(int day, int month, int year);

// ---- squad check on OK --------------------------------------------------------------------------
// The string ids of the problems of the club's squad, in the order they are listed:
// 674 (a member without first or last name), 579 (fewer than 14 first-team players),
// 580 (more than one coach), 581 (more than one managing director), 582 (more than one
// president), 583 (a president in the reserves).
std::vector<int> CheckSquad(const TCompleteWorld& world, const CClub& club);

// ---- country mode ------------------------------------------------------------------------------
// The clubs the country-mode editor lists: every club of the country but the
// national team (whose players belong to other clubs).
std::vector<uint32_t> CountrySquadClubs(const TCompleteWorld& world, int country);
