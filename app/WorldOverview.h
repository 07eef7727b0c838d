#pragma once

#include "competitions/CompetitionId.h"

#include <cstdint>
#include <string>
#include <vector>

class CClub;
class CCountry;
class CPlayer;
class TCompleteWorld;

// What the main window shows of the world, computed afresh on every refresh:
// the countries of a continent, the club list of a country with its sort orders,
// and the statistics of a country and of the whole world.

constexpr int CONTINENT_COUNT = 6;
// The club list never shows more entries than this.
constexpr size_t CLUB_LIST_MAX_ENTRIES = 512;
// "Crea un nuovo club" works only below this many lines.
constexpr int CLUB_LIST_NEW_CLUB_LIMIT = 511;
constexpr int TALENT_CLASSES = 5;
// A club created in the editor carries this bit in m_u8StadiumFlags.
constexpr uint8_t STADIUMFLAG_CREATED_IN_EDITOR = 0x80;

enum ClubSortMode : int {
    CLUBSORT_NAME = 0,
    CLUBSORT_LEAGUE = 1,
    CLUBSORT_RATING = 2,
};

// A country slot counts as present when it has a name in any language.
bool CountryExists(const CCountry& country);
// The country a user with that primary language (Windows numbering) starts in; 1
// for languages without a country of their own.
int StartingCountryForLanguage(int primaryLanguage);
// Country ids 1..206 that exist and lie on the continent, in id order.
std::vector<int> CountriesOfContinent(const TCompleteWorld& world, int continent);

// A player's rating in the statistics: his strength at his main position.
int StatisticsRating(const CPlayer& player);
// The club's average over its players (staff left out); 0 without players.
double ClubAverageRating(const TCompleteWorld& world, const CClub& club);
// Leagues of the country: type 1, index 0..19, up to the first one missing.
std::vector<CompetitionId> CountryLeagues(const TCompleteWorld& world, int country);

// The level (0 the top) of the first league holding the club; 0 when none does.
int ClubLeagueLevel(const TCompleteWorld& world, uint32_t clubId);

struct TClubListEntry {
    uint32_t m_uClubId = 0;
    CompetitionId m_uLeague = 0;  // 0: in no league
    double m_dRating = 0.0;
    bool m_bNationalTeam = false;
};

// The entries of the country's club map (at most 512, in map order) with the first
// league holding each and its average rating; none for a country that is not there.
std::vector<TClubListEntry> CollectClubEntries(const TCompleteWorld& world, int country);
// The national team first in every mode. Name: collation order of the name in the
// language; league: league-less clubs last, one league by rating (closer than 0.01
// counts as equal), else by league id; rating: higher first, closer than 0.001 equal.
// Equal entries keep their order.
void SortClubEntries(const TCompleteWorld& world, std::vector<TClubListEntry>& entries, int mode, int language);
// The list line: "%s\t\t" for the national team, else "%s\t%s\t%2.2f" with the
// league name ("-" without one).
std::string ClubListLine(const TCompleteWorld& world, const TClubListEntry& entry, int language);

struct TOverviewStatistics {
    int m_iLeagues = 0;
    int m_iClubs = 0;
    int m_iPlayers = 0;
    double m_dClubRatingSum = 0.0;
    int m_iClubRatingCount = 0;
    double m_dPlayerRatingSum = 0.0;
    int m_iRatedPlayers = 0;
    int m_aiTalent[TALENT_CLASSES] = {};

    // "%2.2f" of sum / count, or of the sum itself when count is 0.
    static std::string Average(double sum, int count);
    std::string ClubAverage() const { return Average(m_dClubRatingSum, m_iClubRatingCount); }
    std::string PlayerAverage() const { return Average(m_dPlayerRatingSum, m_iRatedPlayers); }
};

// The country column: clubs without the national team; club average over the clubs,
// the national team's rating included in the sum.
TOverviewStatistics CountryStatistics(const TCompleteWorld& world, const std::vector<TClubListEntry>& entries,
                                      int country);
// The world column: every club-map entry of countries 1..206, national teams included.
TOverviewStatistics WorldStatistics(const TCompleteWorld& world);

// ---- club commands of the main window --------------------------------------------------
// A new club named name in every language, marked as created in the editor; none
// when the country is not there or has no free club number.
CClub* CreateClubInCountry(TCompleteWorld& world, int country, const std::string& name);
// Whether the main window offers to delete the club: never the national team (or no
// club at all), and only a club created in the editor unless Ctrl was held, since
// the game's own clubs are referred to from elsewhere.
bool MayDeleteClub(const CClub* club, bool ctrlHeld);
// Removes the club from the country's leagues and the country, and its members from
// the person register. False for the national team or an unknown club.
bool DeleteClubFromCountry(TCompleteWorld& world, int country, uint32_t clubId);
// Takes every member off the club; the persons stay in the register.
void EmptySquad(CClub& club);
