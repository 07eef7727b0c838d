#pragma once

#include "competitions/Calendar.h"
#include "competitions/FixtureEdit.h"

#include <cstdint>
#include <string>

class CCompetitionRegistry;
class CDBLeagueBase;
class TCompleteWorld;

// What the fixture and calendar editors need of the world around a country's
// competitions.

// The club's name in a language (a reserve team's name for an id with the reserve
// flag); empty when the id names no club.
std::string LeagueClubName(const TCompleteWorld& world, uint32_t clubId, int language);
// The name of team number n (1-based position in the league's team list): its
// club's, or the number when that position is empty or names no club.
std::string LeagueTeamName(const TCompleteWorld& world, const CDBLeagueBase& league, int teamNumber, int language);
TeamNameOf LeagueTeamNames(const TCompleteWorld& world, const CDBLeagueBase& league, int language);

// The international dates that concern a country, one kind per day of both
// seasons: the national-team dates of "WC.txt" everywhere, then the club
// competitions of its continent ("EuropeanCup.txt" and "QualiEC.txt" for Europe,
// "SouthAmCup.txt" for South America). The first of these files that marks a day
// gives its kind.
void CountryDayKinds(const TCompleteWorld& world, int country, DayKindArray& out);

// The calendar check of a country's competitions as registry holds them, against
// the country's international dates and first reserve level.
TCalendarCheck CheckCountryCalendar(const TCompleteWorld& world, const CCompetitionRegistry& registry, int country,
                                    bool reportNoErrors);
