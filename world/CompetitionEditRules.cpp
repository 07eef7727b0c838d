/*
 * Gives the fixture and calendar editors what they need from the world: club names for league team
 * slots, the international match days that concern a country, and the country's calendar check.
 * Team names go from a league slot through its club id to the club in that id's country. Day kinds
 * are taken from the world's international day tables, with the world cup file searched first.
 */
#include "world/CompetitionEditRules.h"

#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "common/CountrySlots.h"
#include "competitions/Scripts.h"
#include "world/Club.h"
#include "world/World.h"

#include <vector>

std::string LeagueClubName(const TCompleteWorld& world, uint32_t clubId, int language)
{
    // Id 0 is an empty team slot; languages are limited to the five name columns.
    if (clubId == 0 || language < 0 || language >= 5)
        return std::string();
    const int country = ClubCountryOf(clubId);
    if (country < 0 || country >= COUNTRY_COUNT)
        return std::string();
    // The reserve flag is masked off for the lookup; below, it only chooses the reserve name.
    const CClub* club = world.Country(country).FindClub(clubId & CLUB_ID_MASK);
    if (!club)
        return std::string();
    if (clubId & CLUB_RESERVE_FLAG)
        return club->ReserveName(language);
    return club->m_aszName[language];
}

std::string LeagueTeamName(const TCompleteWorld& world, const CDBLeagueBase& league, int teamNumber, int language)
{
    // Team numbers are 1-based, and the league's GetTeam takes a 0-based index.
    if (teamNumber >= 1 && teamNumber <= league.GetTeamCount()) {
        std::string name = LeagueClubName(world, league.GetTeam(teamNumber - 1), language);
        if (!name.empty())
            return name;
    }
    return std::to_string(teamNumber);
}

TeamNameOf LeagueTeamNames(const TCompleteWorld& world, const CDBLeagueBase& league, int language)
{
    // The function captures world and league by reference, so both must outlive the function it
    // returns.
    return [&world, &league, language](int team) { return LeagueTeamName(world, league, team, language); };
}

void CountryDayKinds(const TCompleteWorld& world, int country, DayKindArray& out)
{
    // The world cup file comes first, so on a day that several files mark, its kind wins.
    std::vector<int> files{INTL_WORLD_CUP};
    // Country 0 and any index out of range get continent −1 and so only the world cup dates;
    // otherwise the low three bits of the continent byte choose the continent.
    const int continent = country > 0 && country < COUNTRY_COUNT ? world.Country(country).m_u8Continent & 7 : -1;
    if (continent == 0) {
        files.push_back(INTL_EUROPEAN_CUP);
        files.push_back(INTL_QUALI_EC);
    } else if (continent == 1) {
        files.push_back(INTL_SOUTH_AM_CUP);
    }
    for (int season = 0; season < 2; ++season) {
        for (int d = 0; d < MATCHDAY_DAYS; ++d) {
            // Each day is cleared first and stays 0 when none of the files marks it.
            out[season][d] = 0;
            for (int file : files) {
                const int32_t kind = world.m_InternationalDays.m_aDayKinds[file][season][d];
                if (kind != 0) {
                    out[season][d] = kind;
                    break;
                }
            }
        }
    }
}

TCalendarCheck CheckCountryCalendar(const TCompleteWorld& world, const CCompetitionRegistry& registry, int country,
                                    bool reportNoErrors)
{
    DayKindArray kinds{};
    CountryDayKinds(world, country, kinds);
    const std::vector<CDBCompetition*> columns = CalendarColumns(registry, country);
    const std::vector<const CDBCompetition*> shown(columns.begin(), columns.end());
    // Outside the country range the first reserve level is taken as 0.
    const int reserveLevel =
        country > 0 && country < COUNTRY_COUNT ? world.Country(country).m_u8FirstReserveLevel : 0;
    return CheckCalendar(shown, kinds, reserveLevel, reportNoErrors);
}
