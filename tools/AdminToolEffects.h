#pragma once

#include <functional>
#include <string>

class CClub;
class CCountry;
class CNameLists;
class CPlayer;
class CStadium;
class TCompleteWorld;

// What the commands of the "AdminTools" menu do to the world, without asking
// anybody; the questions and messages are the dispatcher's (tools/AdminTools.h).

// Calls f for every club of every country slot; national teams only when asked.
void ForEachWorldClub(TCompleteWorld& world, bool withNationalTeams, const std::function<void(CClub&)>& f);

// The shoe index that the yellow shoes (any index above this) give way to.
constexpr int ADMIN_SHOES_LAST_KEPT = 4;
constexpr int ADMIN_SHOES_BLACK = 2;
// Yellow shoes of the club's players become black; returns how many changed.
int ShoesToBlack(TCompleteWorld& world, CClub& club);

// Every staff member of the country's clubs gets a first and a last name drawn from
// the lists of his nationality's language, and loses nickname and pseudonym; every
// entry of the country's free staff list gets names of the country's language.
// Returns how many persons and entries were renamed; without names in the lists
// everybody keeps his own.
int RenameStaff(TCompleteWorld& world, int country, const CNameLists& names);

// The new name of a stadium: "!!text" gives the text; any other name gives the
// initials of its words ("A. B. ") followed by the town.
std::string RenamedStadiumName(const CStadium& stadium);
// Applies that to every stadium of the country.
void RenameStadiums(CCountry& country);

// Every club's five record results back to empty.
void ClearMatchRecords(CCountry& country);
// Every club's first-league statistics back to 0.
void ClearFirstLeagueRecords(CCountry& country);

// Club players (national teams left out) with tactics 0 get 3; returns the count.
int RaiseTacticalEducation(TCompleteWorld& world);
// Club players born on 1 January 1900 or 1920 are born on 1 January 1980; returns the count.
int FixPlaceholderBirthdays(TCompleteWorld& world);

// The lowest staff kind "Delete all staff" removes: the coach, managing director and
// president stay.
constexpr int ADMIN_DELETE_STAFF_FROM_KIND = 4;
// Removes club staff of that kind or above from every club but the national teams
// (the persons leave the register) and such entries from every free staff list;
// returns how many went.
int DeleteMinorStaff(TCompleteWorld& world);
