/*
 * Computes the main window's club list and statistics from the loaded world and carries out the
 * club create and delete commands. CollectClubEntries gathers each club's league and average
 * rating; SortClubEntries and ClubListLine then order and format those entries, and
 * CountryStatistics sums over the same entries. Competitions are looked up through RegistryOf,
 * which prefers a country's own registry to the world's. Creating or deleting a club rebuilds the
 * country's renumbering afterwards.
 */
#include "app/WorldOverview.h"

#include "common/Collate.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "world/World.h"

#include <algorithm>
#include <cstring>

namespace {

const CCompetitionRegistry* RegistryOf(const TCompleteWorld& world, int country)
{
    const CCompetitionRegistry* registry = world.Country(country).Competitions();
    // A country without a registry of its own uses the world's shared one.
    return registry ? registry : &const_cast<TCompleteWorld&>(world).Competitions();
}

// Ratings compare equal when their difference, scaled and truncated, is 0.
int CompareRatings(double a, double b, double scale)
{
    // The difference is truncated toward zero. With scale 100, a = 70.004 and b = 70.0 give -0.4,
    // which becomes 0, so the two count as equal. A negative result puts a first, so higher
    // ratings come first.
    const auto diff = static_cast<long long>((b - a) * scale);
    return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

const char* ClubName(const TCompleteWorld& world, uint32_t clubId, int language)
{
    // The country is derived from the club id; an unknown club gives an empty name rather than
    // null.
    const CClub* club = world.Country(static_cast<int>(ClubCountryOf(clubId))).FindClub(clubId);
    return club ? club->m_aszName[language] : "";
}

}  // namespace

bool CountryExists(const CCountry& country)
{
    for (const auto& name : country.m_aszName)
        if (name[0])
            return true;
    return false;
}

int StartingCountryForLanguage(int primaryLanguage)
{
    static constexpr int kTable[][2] = {
        {2, 9},    {4, 155}, {5, 12},  {6, 13},  {7, 21},  {8, 22},  {9, 14},  {10, 45},  {11, 17},
        {12, 18},  {14, 23}, {15, 24}, {16, 27}, {17, 163}, {18, 167}, {19, 34}, {20, 36}, {21, 37},
        {22, 38},  {24, 39}, {25, 40}, {26, 10}, {27, 43}, {28, 1},   {29, 46}, {30, 188}, {31, 48},
        {33, 160}, {34, 49}, {35, 6},  {36, 44}, {37, 15}, {38, 28},  {39, 30}, {42, 192}, {43, 3},
        {44, 5},   {55, 20}, {56, 16}, {62, 173}, {64, 169}, {65, 142}, {67, 191}, {80, 175}, {90, 186},
        {96, 165}, {97, 177},
    };
    // The first column is the primary language and the second the country id; this is a linear
    // scan, and the first match wins.
    for (const auto& row : kTable)
        if (row[0] == primaryLanguage)
            return row[1];
    return 1;
}

std::vector<int> CountriesOfContinent(const TCompleteWorld& world, int continent)
{
    std::vector<int> ids;
    // Slot 0 is never a country and is skipped.
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        const CCountry& country = world.Country(i);
        // The low bits hold the continent; the bits above carry another number.
        if (CountryExists(country) && (country.m_u8Continent & 7) == continent)
            ids.push_back(i);
    }
    return ids;
}

// The rating is taken at the first entry of the player's position list.
int StatisticsRating(const CPlayer& player) { return player.RatingAt(player.m_au8Position[0]); }

double ClubAverageRating(const TCompleteWorld& world, const CClub& club)
{
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < club.MemberCount(); ++i) {
        // Ids missing from the register, and persons who are not players, are neither summed nor
        // counted. For example, players rated 60 and 70 plus a coach average 65.
        const CPlayer* person = world.Persons().Find(club.Member(i));
        if (!person || !person->IsPlayer())
            continue;
        sum += StatisticsRating(*person);
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

std::vector<CompetitionId> CountryLeagues(const TCompleteWorld& world, int country)
{
    std::vector<CompetitionId> leagues;
    const CCompetitionRegistry* registry = RegistryOf(world, country);
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        const CompetitionId id = MakeCompetitionId(country, COMP_LEAGUE, i);
        // The scan stops at the first missing index, so a league after a gap is not listed.
        if (!registry->Find(id))
            break;
        leagues.push_back(id);
    }
    return leagues;
}

int ClubLeagueLevel(const TCompleteWorld& world, uint32_t clubId)
{
    const int country = ClubCountryOf(clubId);
    const CCompetitionRegistry* registry = RegistryOf(world, country);
    if (!registry)
        return 0;
    for (CompetitionId id : CountryLeagues(world, country))
        if (const auto* league = dynamic_cast<const CDBLeague*>(registry->Find(id)); league && league->FindTeam(clubId) >= 0)
            return league->GetLevel();
    return 0;
}

std::vector<TClubListEntry> CollectClubEntries(const TCompleteWorld& world, int country)
{
    std::vector<TClubListEntry> entries;
    if (!CountryExists(world.Country(country)))
        return entries;
    const CCompetitionRegistry* registry = RegistryOf(world, country);
    const std::vector<CompetitionId> leagues = CountryLeagues(world, country);
    for (const auto& [id, club] : world.Country(country).Clubs()) {
        // Once 512 entries are reached, later clubs in the map are left out, and so are left out
        // of CountryStatistics.
        if (entries.size() >= CLUB_LIST_MAX_ENTRIES)
            break;
        TClubListEntry entry;
        entry.m_uClubId = club->m_iId;
        entry.m_bNationalTeam = club->IsNationalTeam();
        entry.m_dRating = ClubAverageRating(world, *club);
        for (CompetitionId league : leagues) {
            // Find cannot fail here, because CountryLeagues listed only ids it found. m_uLeague
            // stays 0 when no league holds the club.
            if (registry->Find(league)->FindTeam(club->m_iId) >= 0) {
                entry.m_uLeague = league;
                break;
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

void SortClubEntries(const TCompleteWorld& world, std::vector<TClubListEntry>& entries, int mode, int language)
{
    // Any language outside 0..4 falls back to 0 before names are indexed.
    if (language < 0 || language >= 5)
        language = 0;
    // Comparing truncated differences is not a strict ordering (a ~ b ~ c with
    // a !~ c), which a quicksort may walk out of bounds on; the merge sort of
    // stable_sort stays within the range whatever the comparator says.
    auto before = [&](const TClubListEntry& a, const TClubListEntry& b) {
        if (a.m_bNationalTeam != b.m_bNationalTeam)
            return a.m_bNationalTeam;
        switch (mode) {
        case CLUBSORT_NAME:
            return CompareCollated(ClubName(world, a.m_uClubId, language), ClubName(world, b.m_uClubId, language)) < 0;
        case CLUBSORT_LEAGUE:
            if ((a.m_uLeague == 0) != (b.m_uLeague == 0))
                return b.m_uLeague == 0;
            if (a.m_uLeague == b.m_uLeague)
                return CompareRatings(a.m_dRating, b.m_dRating, 100.0) < 0;
            // Between different leagues, the order is ascending by competition id; within one
            // league, ratings are compared at scale 100.
            return a.m_uLeague < b.m_uLeague;
        default:
            return CompareRatings(a.m_dRating, b.m_dRating, 1000.0) < 0;
        }
    };
    std::stable_sort(entries.begin(), entries.end(), before);
}

std::string ClubListLine(const TCompleteWorld& world, const TClubListEntry& entry, int language)
{
    if (language < 0 || language >= 5)
        language = 0;
    const char* name = ClubName(world, entry.m_uClubId, language);
    if (entry.m_bNationalTeam)
        return StrFormat("%s\t\t", name);
    const char* league = "-";
    if (entry.m_uLeague != 0) {
        // The league name is looked up in the registry of the league's own country; if that lookup
        // fails, "-" stays.
        if (const CDBCompetition* node = RegistryOf(world, CompCountry(entry.m_uLeague))->Find(entry.m_uLeague))
            league = node->GetName(language);
    }
    return StrFormat("%s\t%s\t%2.2f", name, league, entry.m_dRating);
}

std::string TOverviewStatistics::Average(double sum, int count)
{
    return StrFormat("%2.2f", count != 0 ? sum / count : sum);
}

namespace {

void CountPlayers(const TCompleteWorld& world, const CClub& club, TOverviewStatistics& stats)
{
    for (int i = 0; i < club.MemberCount(); ++i) {
        const CPlayer* person = world.Persons().Find(club.Member(i));
        if (!person || !person->IsPlayer())
            continue;
        ++stats.m_iPlayers;
        // Every player is also a rated player, so the two counts always grow together.
        ++stats.m_iRatedPlayers;
        stats.m_dPlayerRatingSum += StatisticsRating(*person);
        const int talent = person->Talent();
        // Talent values outside 0..4 are not put in a class, but the player is still counted.
        if (talent >= 0 && talent < TALENT_CLASSES)
            ++stats.m_aiTalent[talent];
    }
}

}  // namespace

TOverviewStatistics CountryStatistics(const TCompleteWorld& world, const std::vector<TClubListEntry>& entries,
                                      int country)
{
    TOverviewStatistics stats;
    stats.m_iLeagues = static_cast<int>(CountryLeagues(world, country).size());
    const CCountry& c = world.Country(country);
    for (const TClubListEntry& entry : entries) {
        // Entries whose club is no longer in the country are skipped.
        const CClub* club = c.FindClub(entry.m_uClubId);
        if (!club)
            continue;
        CountPlayers(world, *club, stats);
        stats.m_dClubRatingSum += entry.m_dRating;
        if (!entry.m_bNationalTeam)
            ++stats.m_iClubs;
    }
    stats.m_iClubRatingCount = stats.m_iClubs;
    return stats;
}

TOverviewStatistics WorldStatistics(const TCompleteWorld& world)
{
    TOverviewStatistics stats;
    for (int i = 1; i < COUNTRY_COUNT; ++i) {
        const CCountry& country = world.Country(i);
        if (!CountryExists(country))
            continue;
        stats.m_iLeagues += static_cast<int>(CountryLeagues(world, i).size());
        for (const auto& [id, club] : country.Clubs()) {
            ++stats.m_iClubs;
            // Here the national team counts as a club and is included in both the sum and the
            // count.
            stats.m_dClubRatingSum += ClubAverageRating(world, *club);
            CountPlayers(world, *club, stats);
        }
    }
    stats.m_iClubRatingCount = stats.m_iClubs;
    return stats;
}

CClub* CreateClubInCountry(TCompleteWorld& world, int country, const std::string& name)
{
    // Slot 0 and ids past the table are refused before any country is touched.
    if (country < 1 || country >= COUNTRY_COUNT)
        return nullptr;
    CCountry& c = world.Country(country);
    if (!CountryExists(c))
        return nullptr;
    CClub* club = c.AddClub();
    // AddClub yields null when the country has no free club number.
    if (!club)
        return nullptr;
    for (int l = 0; l < 5; ++l)
        club->SetName(l, name.c_str());
    club->m_u8StadiumFlags |= STADIUMFLAG_CREATED_IN_EDITOR;
    // Every club has its share of the country's player pool.
    c.GrowPlayerPool(22 * c.Clubs().size());
    // Renumbering is rebuilt after the club map has changed.
    c.BuildRenumbering();
    return club;
}

bool MayDeleteClub(const CClub* club, bool ctrlHeld)
{
    if (!club || club->IsNationalTeam())
        return false;
    return (club->m_u8StadiumFlags & STADIUMFLAG_CREATED_IN_EDITOR) != 0 || ctrlHeld;
}

bool DeleteClubFromCountry(TCompleteWorld& world, int country, uint32_t clubId)
{
    CCountry& c = world.Country(country);
    CClub* club = c.FindClub(clubId);
    if (!club || club->IsNationalTeam())
        return false;
    const uint32_t id = club->m_iId;
    const CCompetitionRegistry* registry = RegistryOf(world, country);
    for (CompetitionId league : CountryLeagues(world, country)) {
        // Nodes that are not CDBLeagueBase are skipped. Both the club's id and its reserve-team
        // id, marked with CLUB_RESERVE_FLAG, are removed.
        if (auto* node = dynamic_cast<CDBLeagueBase*>(registry->Find(league))) {
            node->RemoveTeam(id);
            node->RemoveTeam(id | CLUB_RESERVE_FLAG);
        }
    }
    // The club's people go with it; national teams must not keep pointing at them.
    std::vector<uint32_t> members(club->m_aiMember, club->m_aiMember + club->MemberCount());
    for (int i = 1; i < COUNTRY_COUNT; ++i)
        if (CClub* national = world.Country(i).NationalTeam())
            for (uint32_t person : members)
                national->RemoveMember(person);
    // Persons leave the register only after no national team lists them any more.
    for (uint32_t person : members)
        world.Persons().Remove(person);
    c.DeleteClub(id);
    c.BuildRenumbering();
    return true;
}

void EmptySquad(CClub& club)
{
    // Index 0 is removed each time, so the loop ends only if RemoveMember shrinks MemberCount.
    while (club.MemberCount() > 0)
        club.RemoveMember(club.Member(0));
}
