/*
 * Builds a playable world from an installation's country file, name lists and scripts, then writes
 * it out as a new installation folder. GenerateInstallation copies the needed source files, loads
 * a blank world and calls GenerateWorld, which seeds every random source from one seed. It then
 * gives each country a national coach and referees, and fully builds a chosen list of countries
 * through CCountryGenerator: leagues first, then clubs with squads, staff and stadiums, then the
 * cup, youth pool and free agents. All draws come in a fixed order from one CDraw and the shared
 * generators, so the same seed and inputs always make the same world, and reordering any call
 * changes every later draw.
 */
#include "tools/WorldGenerator.h"

#include "common/Date.h"
#include "common/FileUtil.h"
#include "common/Text.h"
#include "competitions/Calendar.h"
#include "competitions/CupAlloc.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/Scripts.h"
#include "competitions/StandardFixtures.h"
#include "persistence/TextLists.h"
#include "world/Club.h"
#include "world/Generator.h"
#include "world/GeneratorSquad.h"
#include "world/GeneratorWorld.h"
#include "world/Installation.h"
#include "world/LeagueSystem.h"
#include "world/NameLists.h"
#include "world/Random.h"
#include "world/World.h"
#include "world/YouthLook.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The countries of the bundled sample: England, Germany, Italy, Spain, Netherlands,
// France, Portugal, Sweden.
constexpr int kSampleCountries[] = {14, 21, 27, 45, 34, 18, 38, 46};
// The total number of fully built countries at full scale, the sample countries included.
constexpr int kFullCountryCount = 60;
// The generic national cup of the script folder: 16 teams from the first two levels.
constexpr int kNationalCupType = 6;
// Passed as the age argument to GenerateSquad for every first-team squad.
constexpr int kFirstTeamAge = 25;

// The path the repair gives a club without one: stored in the form loading keeps, so
// the generated files save unchanged after their first load.
void SetGenericBadgePath(CClub& club)
{
    // Reads only the first badge setting, so a club's path must be set after that setting is
    // drawn; DressClub does it as its last step.
    CopyFixedText(club.m_szBadge, GenericBadgePath(club.m_au8BadgeSettings[0]));
}

// Our own draws (names, sizes, kits) come from a generator whose raw sequence the
// standard fixes, so that every platform makes the same world.
class CDraw {
public:
    // The same seed as the shared generators, but a separate engine: draws here never consume
    // numbers from SeedRand's sequence.
    explicit CDraw(uint32_t seed) : m_engine(seed) {}
    // 0..n-1; 0 for n below 2.
    int Below(int n) { return n < 2 ? 0 : static_cast<int>(m_engine() % static_cast<uint32_t>(n)); }
    // Inclusive at both ends: Range(1, 28) gives 1..28. A high below low makes Below's argument
    // under 2, so the result is low.
    int Range(int low, int high) { return low + Below(high - low + 1); }

private:
    std::mt19937 m_engine;
};

// Only the first m_iLevels entries of m_aiSize are used; the rest stay zero.
struct TCountryPlan {
    int m_iLevels = 2;
    int m_aiSize[LEAGUE_LEVELS] = {};
};

// Position is the index in GeneratedCompleteCountries, not a country number. Past the sample, the
// depth cycles with the position: position 8 gets 2 + 8 % 3 = 4 levels, 9 gets 2 and 10 gets 3. At
// full scale a four-level country has sizes 18, 18, 14, 14; at small scale every country has 10
// teams on top and 8 below.
TCountryPlan PlanFor(EWorldScale scale, int position)
{
    // The sample's countries keep their depth at both scales: England four levels,
    // Germany, Italy and Spain three, the others two.
    int levels = position == 0 ? 4 : position <= 3 ? 3 : 2;
    if (position >= static_cast<int>(std::size(kSampleCountries)))
        levels = 2 + position % 3;
    TCountryPlan plan;
    plan.m_iLevels = levels;
    for (int k = 0; k < levels; ++k) {
        if (scale == EWorldScale::Small)
            plan.m_aiSize[k] = k == 0 ? 10 : 8;
        else if (levels == 2)
            plan.m_aiSize[k] = k == 0 ? 20 : 18;
        else if (levels == 3)
            plan.m_aiSize[k] = k == 0 ? 18 : 16;
        else
            plan.m_aiSize[k] = k < 2 ? 18 : 14;
    }
    return plan;
}

// snprintf cuts a longer text to size - 1 characters and always ends the buffer with a terminator.
void CopyText(char* to, size_t size, const std::string& text)
{
    std::snprintf(to, size, "%s", text.c_str());
}

template <size_t N>
void CopyText(char (&to)[N], const std::string& text)
{
    // The array size is taken from the type, so callers cannot pass a wrong size for fixed char
    // fields.
    CopyText(to, N, text);
}

// ---- invented names --------------------------------------------------------------------

const char* const kTownStart[] = {"Al", "Bel", "Cor", "Dan", "Es", "Fal", "Gor", "Hal", "Ir", "Jor", "Kel", "Lin",
                                  "Mar", "Nor", "Os", "Pel", "Quin", "Ros", "Sal", "Tor", "Ul", "Val", "Wen", "Zar",
                                  "Bra", "Cal", "Dor", "Fen", "Gra", "Lor", "Mon", "Tre"};
const char* const kTownMiddle[] = {"a", "e", "i", "o", "u", "an", "en", "in", "on", "ar", "er", "el", "", ""};
const char* const kTownEnd[] = {"burg", "ford", "ville", "dale", "stad", "mont", "port", "field", "haven", "berg",
                                "ton", "ia", "ano", "ona", "ez", "heim", "wick", "sund", "ica", "ova"};

// One piece from each list. The two empty middles let a start join an end directly, for example
// "Cor" + "" + "ville".
std::string InventTown(CDraw& draw)
{
    std::string town = kTownStart[draw.Below(static_cast<int>(std::size(kTownStart)))];
    town += kTownMiddle[draw.Below(static_cast<int>(std::size(kTownMiddle)))];
    town += kTownEnd[draw.Below(static_cast<int>(std::size(kTownEnd)))];
    return town;
}

// Club name patterns in the five languages (German, English, French, Spanish, Italian).
const char* const kClubPattern[][5] = {
    {"FC %s", "%s FC", "FC %s", "FC %s", "FC %s"},
    {"Sportverein %s", "%s Sporting", "Sporting %s", "Sporting %s", "Sporting %s"},
    {"Athletik %s", "%s Athletic", "Athletic %s", "Atl\xE9tico %s", "Atletico %s"},
    {"Union %s", "%s Union", "Union %s", "Uni\xF3n %s", "Unione %s"},
    {"Olympia %s", "Olympic %s", "Olympique %s", "Ol\xEDmpico %s", "Olimpia %s"},
    {"Dynamo %s", "Dynamo %s", "Dynamo %s", "Dinamo %s", "Dinamo %s"},
    {"Sportclub %s", "%s Sports Club", "Club sportif %s", "Club Deportivo %s", "Societ\xE0 Sportiva %s"},
};
const char* const kStadiumPattern[5] = {"%s-Stadion", "%s Stadium", "Stade de %s", "Estadio de %s", "Stadio di %s"};
const char* const kLeaguePattern[5] = {"%d. Liga", "Division %d", "Division %d", "Divisi\xF3n %d", "Divisione %d"};
const char* const kCupName[5] = {"Nationalpokal", "National Cup", "Coupe nationale", "Copa nacional",
                                 "Coppa nazionale"};

// The pattern with its one placeholder ("%s" or "%d") replaced by the text.
std::string Format(const char* pattern, const std::string& text)
{
    // Replaces the two characters at the first '%' whatever follows it: "%d. Liga" with "2" gives
    // "2. Liga". A pattern without '%', or ending in one, comes back unchanged.
    std::string result = pattern;
    const size_t at = result.find('%');
    if (at != std::string::npos && at + 1 < result.size())
        result.replace(at, 2, text);
    return result;
}

// ---- the generators over the world, with the installation's name lists -------------

class CGenerationSource : public CWorldGeneratorSource {
public:
    // Keeps a reference to names, so the lists must outlive the source; the shoe list goes to the
    // base class.
    CGenerationSource(TCompleteWorld& world, const CTextList* shoes, const CNameLists& names)
        : CWorldGeneratorSource(world, shoes), m_names(names)
    {
    }
    const CNameLists& Names() const override { return m_names; }

private:
    const CNameLists& m_names;
};

// Where a player without a club is generated: the country gives his nationality and
// names, and nobody joins anything.
class CNoClub : public IGeneratorClub {
public:
    // Built from the country's national club number, so a generated person takes the country's
    // nationality and names from this id.
    explicit CNoClub(int country) : m_u32Id(MakeClubId(country, CLUB_NUMBER_NATIONAL)) {}
    uint32_t Id() const override { return m_u32Id; }
    int MemberCount() const override { return 0; }
    uint32_t Member(int /*index*/) const override { return 0; }
    // Refusing every member keeps a generated free agent out of any club, including the national
    // team whose id this shares.
    bool AddMember(uint32_t /*personId*/) override { return false; }
    bool RemoveMember(uint32_t /*personId*/) override { return false; }

private:
    uint32_t m_u32Id;
};

// One instance serves every country in turn. It shares the world, the lists and the draw with its
// caller, and only m_towns holds state from one call to the next. Basics may run for any country;
// Complete expects Basics and the world's competition root to be in place.
class CCountryGenerator {
public:
    CCountryGenerator(TCompleteWorld& world, const CLanguageLists& lists, const CNameLists& names, CDraw& draw,
                      EWorldScale scale)
        : m_world(world), m_lists(lists), m_names(names), m_draw(draw), m_scale(scale),
          m_source(world, &lists.List(TEXTLIST_SHOE), names)
    {
    }

    void Basics(CCountry& country);
    void Complete(CCountry& country, const TCountryPlan& plan);

private:
    int Language(const CCountry& country) const { return country.m_au8Language[0]; }
    std::string FirstName(const CCountry& country) { return m_names.Pick(CNameLists::MALE, Language(country)); }
    std::string Surname(const CCountry& country) { return m_names.Pick(CNameLists::SURNAME, Language(country)); }
    int32_t BirthDate(int fromYear, int toYear)
    {
        return DayNumber(m_draw.Range(fromYear, toYear), m_draw.Range(1, 12), m_draw.Range(1, 28));
    }
    std::string UniqueTown();

    void BuildLeagues(CCountry& country, const TCountryPlan& plan, std::vector<CDBLeague*>& leagues);
    void BuildNationalCup(CCountry& country);
    // Days of a league's matchdays in the season.
    std::vector<int> LeagueDays(int season, int count) const;
    CClub* AddClub(CCountry& country, int level);
    void DressClub(CClub& club);
    void AddSquad(CClub& club, int level);
    void AddStaff(CClub& club, int kind);
    void AddReferees(CCountry& country, int count);
    void AddYouthPool(CCountry& country, int count);
    void AddStadium(CCountry& country, const CClub& club);
    void AddFreeAgents(CCountry& country, int count);

    TCompleteWorld& m_world;
    const CLanguageLists& m_lists;
    const CNameLists& m_names;
    CDraw& m_draw;
    EWorldScale m_scale;
    CGenerationSource m_source;
    std::set<std::string> m_towns;
};

// Towns are unique only within one country, because Complete clears m_towns. From the 52nd try a
// number is added, for example "Corenville 51"; each attempt gets a different number, so the loop
// ends.
std::string CCountryGenerator::UniqueTown()
{
    for (int attempt = 0;; ++attempt) {
        std::string town = InventTown(m_draw);
        // After many tries a number makes it unique; a country never needs that many.
        if (attempt > 50)
            town += " " + std::to_string(attempt);
        if (m_towns.insert(town).second)
            return town;
    }
}

// Runs for every country, so even countries that are never completed get a coach and three
// referees.
void CCountryGenerator::Basics(CCountry& country)
{
    CNationalCoach& coach = country.m_NationalCoach;
    coach.Clear();
    CopyText(coach.m_szFirstName, FirstName(country));
    CopyText(coach.m_szLastName, Surname(country));
    coach.m_iNationality = country.m_iIndex;
    coach.m_BirthDate = BirthDate(1945, 1965);
    for (uint8_t& skill : coach.m_au8Skill)
        skill = static_cast<uint8_t>(m_draw.Range(6, 15));
    coach.m_au8Language[0] = country.m_au8Language[0];
    coach.m_u8NationalExperience = static_cast<uint8_t>(m_draw.Range(1, 6));
    coach.m_u8InternationalExperience = static_cast<uint8_t>(m_draw.Range(0, 4));
    AddReferees(country, 3);
}

// Appends to the country's list; the count is added to any referees already there.
void CCountryGenerator::AddReferees(CCountry& country, int count)
{
    for (int i = 0; i < count; ++i) {
        CReferee referee;
        CopyText(referee.m_szFirstName, FirstName(country));
        CopyText(referee.m_szLastName, Surname(country));
        referee.m_u8Peculiarity = static_cast<uint8_t>(m_draw.Below(REFEREE_PECULIARITY_COUNT));
        country.Referees().push_back(referee);
    }
}

void CCountryGenerator::Complete(CCountry& country, const TCountryPlan& plan)
{
    // Clearing here lets two countries reuse a town name, while clubs within a country stay apart.
    m_towns.clear();
    std::vector<CDBLeague*> leagues;
    // Leagues must exist first: their sizes decide how many clubs are created below, and each club
    // joins its league at once.
    BuildLeagues(country, plan, leagues);
    for (int level = 0; level < plan.m_iLevels; ++level) {
        CDBLeague& league = *leagues[static_cast<size_t>(level)];
        for (int t = 0; t < league.GetSize(); ++t) {
            CClub* club = AddClub(country, level);
            league.AddTeam(club->m_iId);
            if (level == 0)
                AddStadium(country, *club);
        }
    }
    // Built after the clubs so the cup can find the teams it is allocated.
    BuildNationalCup(country);

    const bool small = m_scale == EWorldScale::Small;
    // These come on top of the three referees from Basics, so a full-scale country ends up with
    // 15.
    AddReferees(country, small ? 6 : 12);
    AddYouthPool(country, small ? 8 : 20);
    AddFreeAgents(country, small ? 3 : 5);
    country.SetGeneratedRating(static_cast<uint8_t>(m_draw.Range(60, 85)));
    // Entries 1 to 6 are filled; entry 0 keeps its earlier value.
    for (int year = 1; year <= 6; ++year)
        country.m_au16Assessment[year] = static_cast<uint16_t>(m_draw.Range(100, 1800));
}

// Lays out one league per level, then gives each its names, size, fixture and matchdays, and
// copies the relegation counts and level names back into the country.
void CCountryGenerator::BuildLeagues(CCountry& country, const TCountryPlan& plan, std::vector<CDBLeague*>& leagues)
{
    CCompetitionRegistry& registry = m_world.Competitions();
    const int c = country.m_iIndex;
    country.EnsureCompetitionRoot();

    TLeagueSystemCountry settings;
    settings.m_iCountry = c;
    settings.m_u8FirstReserveLevel = country.m_u8FirstReserveLevel;
    LevelCounts counts{};
    std::array<uint8_t, LEAGUE_LEVELS> relegations{};
    for (int k = 0; k < plan.m_iLevels; ++k) {
        counts[static_cast<size_t>(k)] = 1;
        // Three go down from every level but the lowest.
        relegations[static_cast<size_t>(k)] = k + 1 < plan.m_iLevels ? 3 : 0;
    }
    BuildLeagueSystem(registry, settings, counts, relegations);

    for (int k = 0; k < plan.m_iLevels; ++k) {
        auto* league = registry.FindAs<CDBLeague>(MakeCompetitionId(c, COMP_LEAGUE, k));
        leagues.push_back(league);
        for (int lang = 0; lang < 5; ++lang) {
            // With k = 1 the German pattern gives "2. Liga" and the English one "Division 2".
            league->SetName(lang, Format(kLeaguePattern[lang], std::to_string(k + 1)));
        }
        league->SetRounds(2);
        // The size is set after BuildLeagueSystem, and the fixture is reset and refilled
        // afterwards so it matches the new size, for example 18 teams with two rounds.
        league->SetSize(plan.m_aiSize[k]);
        league->ResetFixture();
        FillStandardFixture(*league);
        for (int season = 0; season < 2; ++season)
            for (int day : LeagueDays(season, league->GetMatchdayCount()))
                league->SetMatchday(season, day);
    }
    // The pools take the final sizes of the leagues.
    GeneratePromotionPools(registry, settings);
    DeriveLevelNames(registry, settings);

    country.m_s16Misc200 = 0;
    // The relegation counts and level names that the league-system helpers filled into settings
    // are stored on the country.
    std::copy(settings.m_au8Relegation.begin(), settings.m_au8Relegation.end(), std::begin(country.m_u8Relegation));
    std::memcpy(country.m_aaszLevelName, settings.m_aaszLevelName, sizeof country.m_aaszLevelName);
}

std::vector<int> CCountryGenerator::LeagueDays(int season, int count) const
{
    // Saturdays from early August, one matchday a week, leaving out the weekends of
    // national-team dates (the day before to the day after), as the calendar check
    // asks of a first division.
    const auto nationalDate = [&](int day) {
        // A day is rejected when any of the day-kind lists marks the day before, the day itself or
        // the day after as national, for this season's parity.
        for (const DayKindArray& kinds : m_world.m_InternationalDays.m_aDayKinds)
            for (int d = std::max(0, day - 1); d <= day + 1 && d < MATCHDAY_DAYS; ++d)
                if (kinds[season & 1][d] == DAY_KIND_NATIONAL)
                    return true;
        return false;
    };
    std::vector<int> days;
    // Steps of 7 from day 35 give 35, 42, 49 and so on. Day 42 is skipped if any list marks 41, 42
    // or 43 as national.
    for (int day = 35; day <= MATCHDAY_LAST_LIST_DAY && static_cast<int>(days.size()) < count; day += 7)
        if (!nationalDate(day))
            days.push_back(day);
    // A season too full for that plays on the remaining Wednesdays.
    for (int day = 39; day <= MATCHDAY_LAST_LIST_DAY && static_cast<int>(days.size()) < count; day += 7)
        if (!nationalDate(day))
            days.push_back(day);
    // Sorting merges the two passes into calendar order, so matchday numbers follow the days.
    // Fewer than count days come back when the season runs out.
    std::sort(days.begin(), days.end());
    return days;
}

void CCountryGenerator::BuildNationalCup(CCountry& country)
{
    CCompetitionRegistry& registry = m_world.Competitions();
    const int c = country.m_iIndex;
    // Without a found allocation the country keeps its earlier cup type and gets no cup.
    if (!FindCupAllocation(registry, kNationalCupType))
        return;  // without the script folder's cup types no cup would read back
    country.SetNationalCupType(kNationalCupType);
    // The cup itself is made by setting the type; if it still cannot be found, the type stays set
    // but the cup gets no names or days.
    auto* cup = registry.FindAs<CDBCup>(MakeCompetitionId(c, COMP_FA_CUP, 0));
    if (!cup)
        return;
    for (int lang = 0; lang < 5; ++lang)
        cup->SetName(lang, kCupName[lang]);
    // Wednesdays, eight weeks apart from mid August.
    for (int season = 0; season < 2; ++season)
        for (int m = 0; m < cup->GetMatchdayCount(); ++m)
            cup->SetMatchday(season, 46 + 56 * m);
}

CClub* CCountryGenerator::AddClub(CCountry& country, int level)
{
    CClub* club = country.AddClub();
    const std::string town = UniqueTown();
    const auto& pattern = kClubPattern[m_draw.Below(static_cast<int>(std::size(kClubPattern)))];
    // The first three letters with a-z raised to capitals: "Corenville" gives "COR". Other bytes
    // are kept as they are.
    std::string abbreviation = town.substr(0, 3);
    for (char& ch : abbreviation)
        ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    for (int lang = 0; lang < 5; ++lang) {
        // The same pattern row is used for all five languages, so the name only changes form
        // between them, for example "FC Corenville" and "Corenville FC".
        club->SetName(lang, Format(pattern[lang], town).c_str());
        club->SetShortName(lang, town.substr(0, 10).c_str());
        CopyText(club->m_aszAbbreviation[lang], abbreviation);
        CopyText(club->m_aszTown[lang], town);
        CopyText(club->m_aszStadiumName[lang], Format(kStadiumPattern[lang], town));
    }
    club->m_u16FoundingYear = static_cast<uint16_t>(m_draw.Range(1880, 1965));
    const int base = level == 0 ? 40000 : level == 1 ? 16000 : 6000;
    // Capacity is drawn between half and one and a half times the base: level 0 gives 20000 to
    // 59999, level 2 gives 3000 to 8999.
    club->m_iCapacity = base / 2 + m_draw.Below(base);
    club->m_iPotentialAttendance = club->m_iCapacity;
    // Average attendance is 45–90% of capacity, and season tickets are 20–50% of that average,
    // with integer division.
    club->m_iAverageAttendance = club->m_iCapacity * m_draw.Range(45, 90) / 100;
    club->m_iSeasonTickets = club->m_iAverageAttendance * m_draw.Range(20, 50) / 100;
    // For level 0 the capital is 8,000,000 plus 0 to 1,950,000 in steps of 50,000. Levels from 2
    // down all start at 600,000.
    club->SetCapital((level == 0 ? 8000000 : level == 1 ? 2500000 : 600000) + 50000 * m_draw.Below(40));
    // Level 0 gives 7 to 9, level 1 gives 5 to 7, level 2 gives 3 to 5; from level 3 the value is
    // at least 1.
    club->m_u8Prestige = static_cast<uint8_t>(std::max(1, 9 - 2 * level - m_draw.Below(3)));
    for (uint8_t& facility : club->m_au8Facility)
        facility = static_cast<uint8_t>(std::max(0, m_draw.Range(2, 5) - level));
    DressClub(*club);
    AddSquad(*club, level);
    return club;
}

void CCountryGenerator::DressClub(CClub& club)
{
    // Kit colours are positions in the team colour list; position 0 is "no colour".
    const int colours = std::max<int>(2, static_cast<int>(m_lists.List(TEXTLIST_TEAM_COLOUR).Count()));
    // Colour lists with fewer than two entries are treated as size 2, so both colours are 1.
    const uint8_t first = static_cast<uint8_t>(m_draw.Range(1, colours - 1));
    uint8_t second = static_cast<uint8_t>(m_draw.Range(1, colours - 1));
    if (second == first && colours > 2)
        second = static_cast<uint8_t>(first % (colours - 1) + 1);
    for (int k = 0; k < 2; ++k) {
        TKit& kit = club.m_Kit.m_aKit[k];
        const uint8_t a = k == 0 ? first : second;
        // The away kit swaps the two colours of the home kit.
        const uint8_t b = k == 0 ? second : first;
        kit.m_au8Design[0] = static_cast<uint8_t>(m_draw.Range(0, 42));
        kit.m_au8Design[1] = static_cast<uint8_t>(m_draw.Range(0, 12));
        kit.m_au8Design[2] = static_cast<uint8_t>(m_draw.Range(0, 3));
        const uint8_t pattern[12] = {a, b, a, b, b, a, a, b, a, a, b, a};
        std::copy(std::begin(pattern), std::end(pattern), kit.m_au8Colour);
        kit.m_u8NumberColour = static_cast<uint8_t>(m_draw.Range(1, 6));
    }
    const CTextList& kits = m_lists.List(TEXTLIST_CLUB_IDS);
    if (kits.Count() > 0)
        club.m_Kit.m_iBaseKit = kits.Number(static_cast<size_t>(m_draw.Below(static_cast<int>(kits.Count()))));
    club.m_au8BadgeSettings[0] = static_cast<uint8_t>(m_draw.Range(0, 23));
    club.m_au8BadgeSettings[1] = static_cast<uint8_t>(m_draw.Range(0, 23));
    club.m_au8BadgeSettings[2] = static_cast<uint8_t>(m_draw.Range(0, 4));
    // Must stay after the badge settings, since the path depends on the first one.
    SetGenericBadgePath(club);
}

void CCountryGenerator::AddSquad(CClub& club, int level)
{
    CClubGeneratorTarget target(club);
    // Level 0 gives 68 to 76, level 2 gives 50 to 58, always kept within 25 to 90.
    const int rating = std::clamp(72 - 9 * level + m_draw.Range(-4, 4), 25, 90);
    GenerateSquad(target, m_source, SQUAD_FIRST_TEAM, rating, kFirstTeamAge);
    // Two players of a squad with the same face look like one player twice: a repeated
    // look is drawn again from the country's youth looks.
    const CCountry& country = m_world.Country(club.Country());
    const std::vector<uint8_t> shoes = ShoeNumbers(&m_lists.List(TEXTLIST_SHOE));
    std::set<uint32_t> looks;
    for (int i = 0; i < club.MemberCount(); ++i) {
        CPlayer* p = m_world.Persons().Find(club.Member(i));
        if (!p || !p->IsPlayer())
            continue;
        auto key = [p] {
            // All four look bytes packed into one number, so two players match only when every
            // byte is equal.
            return static_cast<uint32_t>(p->m_au8Look[0]) | static_cast<uint32_t>(p->m_au8Look[1]) << 8 |
                   static_cast<uint32_t>(p->m_au8Look[2]) << 16 | static_cast<uint32_t>(p->m_au8Look[3]) << 24;
        };
        // A look is redrawn at most 64 times; a player still matching after that keeps the
        // repeated look.
        for (int attempt = 0; attempt < 64 && looks.count(key()); ++attempt)
            DrawYouthLook(*p, country.m_aYouthLookMasks, shoes);
        looks.insert(key());
    }
    // Scaling the squad to its rating can lift a player past the growth his potential
    // allowed; the potential follows, as a player cannot already be better than it.
    for (int i = 0; i < club.MemberCount(); ++i) {
        CPlayer* p = m_world.Persons().Find(club.Member(i));
        if (!p || !p->IsPlayer())
            continue;
        // 1 January 1980 is the date a person gets by default; a real one moves a day.
        if (p->m_BirthDate == DayNumber(1980, 1, 1))
            p->m_BirthDate = DayNumber(1980, 1, 2);
        const int position = p->m_au8Position[0];
        // A player with no main position (0) is compared by his general rating instead of his
        // rating at a position.
        const int best = std::max(ComputePotential(*p), position >= 1 ? p->RatingAt(position) : p->Rating());
        if (best > p->m_u8Potential)
            p->SetPotential(best);
    }
    const int kinds[] = {1, 4, 5, 3, 2};
    // A small world takes only the first three kinds of the list above.
    const int staff = m_scale == EWorldScale::Small ? 3 : 5;
    for (int k = 0; k < staff; ++k)
        AddStaff(club, kinds[k]);
}

void CCountryGenerator::AddStaff(CClub& club, int kind)
{
    const CCountry& country = m_world.Country(club.Country());
    // If the person cannot be created the club simply gets one staff member fewer.
    CPlayer* p = m_world.Persons().Create(0, static_cast<uint8_t>(kind), static_cast<uint8_t>(club.Country()), &m_world);
    if (!p)
        return;
    p->ClearAsStaff(static_cast<uint8_t>(kind), static_cast<uint8_t>(club.Country()), &m_world);
    CopyText(p->m_szFirstName, FirstName(country));
    CopyText(p->m_szLastName, Surname(country));
    p->m_BirthDate = BirthDate(1942, 1972);
    for (uint8_t& skill : p->m_au8Skill)
        skill = static_cast<uint8_t>(m_draw.Range(4, 15));
    p->m_au8Language[0] = country.m_au8Language[0];
    p->m_u16JoinedYear = static_cast<uint16_t>(m_draw.Range(1998, 2006));
    p->m_u16ContractUntil = static_cast<uint16_t>(m_draw.Range(2007, 2010));
    p->m_iSalary = 1000 * m_draw.Range(20, 400);
    p->m_iClub = club.m_iId;
    // The link is set on both sides: the person's club and the club's member list.
    club.AddMember(p->m_iId);
}

void CCountryGenerator::AddYouthPool(CCountry& country, int count)
{
    std::vector<uint32_t> clubs;
    // The national team is left out, so youth entries only point at ordinary clubs; with none, the
    // entry gets club 0.
    for (const auto& [id, club] : country.Clubs())
        if (!club->IsNationalTeam())
            clubs.push_back(id);
    TGeneratorCountry youth;
    youth.m_iIndex = country.m_iIndex;
    std::copy(std::begin(country.m_au8Language), std::end(country.m_au8Language), youth.m_au8Language);
    std::copy(std::begin(country.m_aYouthLookMasks), std::end(country.m_aYouthLookMasks), youth.m_aYouthLookMasks);
    youth.m_u8YouthHeight = country.m_u8YouthHeight;
    youth.m_u8YouthWeight = country.m_u8YouthWeight;
    for (int i = 0; i < count; ++i) {
        CPoolEntry entry;
        CopyText(entry.m_szFirstName, FirstName(country));
        CopyText(entry.m_szLastName, Surname(country));
        // An entry without names is dropped, so the pool can end up smaller than count.
        if (!entry.IsValid())
            continue;  // no names for the country's language
        entry.m_iClub = clubs.empty() ? 0 : clubs[static_cast<size_t>(m_draw.Below(static_cast<int>(clubs.size())))];
        CompletePoolEntry(entry, youth, &m_lists.List(TEXTLIST_SHOE));
        // With a birth date the entry counts as complete and is never drawn again.
        entry.m_BirthDate = BirthDate(1989, 1991);
        country.PlayerPool().push_back(entry);
    }
}

void CCountryGenerator::AddFreeAgents(CCountry& country, int count)
{
    CNoClub nowhere(country.m_iIndex);
    for (int i = 0; i < count; ++i) {
        // A failed creation ends the loop, so the later agents are not made either.
        CPlayer* p = m_world.Persons().Create(0, 0, static_cast<uint8_t>(country.m_iIndex), &m_world);
        if (!p)
            return;
        TGeneratePerson request;
        request.m_iAge = m_draw.Range(21, 33);
        request.m_iTargetRating = m_draw.Range(35, 65);
        request.m_iNationality = country.m_iIndex;
        GeneratePerson(*p, &nowhere, request, m_source);
        if (p->m_BirthDate == DayNumber(1980, 1, 1))
            p->m_BirthDate = DayNumber(1980, 1, 2);
        p->m_iClub = 0;
        // With club 0 and a place in the world's without-club list, the player is free on both
        // counts.
        m_world.m_aWithoutClub.push_back(p->m_iId);
    }
}

void CCountryGenerator::AddStadium(CCountry& country, const CClub& club)
{
    CStadium stadium = DefaultStadium();
    // Name and town come from the fifth language slot of the club.
    CopyText(stadium.m_szName, std::string(club.m_aszStadiumName[4]));
    CopyText(stadium.m_szTown, std::string(club.m_aszTown[4]));
    // The capacity is split over four stands, each 70% seats, 25% standing and 5% VIP. Capacity
    // 30000 gives 7500 per stand: 5250 seats, 1875 standing, 375 VIP. Any other stands stay empty,
    // and integer division can lose a few places.
    const int perStand = club.m_iCapacity / 4;
    for (int stand = 0; stand < STADIUM_STAND_COUNT; ++stand) {
        const bool used = stand < 4;
        stadium.m_aiSeats[stand] = used ? perStand * 70 / 100 : 0;
        stadium.m_aiStanding[stand] = used ? perStand * 25 / 100 : 0;
        stadium.m_aiVip[stand] = used ? perStand * 5 / 100 : 0;
    }
    country.AddStadium(stadium);
}

bool CopyInto(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code ec;
    // The source name is matched without regard to case, but error messages show the name as it
    // was asked for.
    const std::string source = ResolvePathNoCase(from);
    if (!fs::is_regular_file(source, ec)) {
        error = "missing file '" + from + "'";
        return false;
    }
    // Generating into the source installation itself keeps its files as they are.
    if (fs::exists(to, ec) && fs::equivalent(source, to, ec))
        return true;
    // An existing target is overwritten.
    fs::copy_file(source, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot write '" + to + "': " + ec.message();
        return false;
    }
    return true;
}

// Copies only the top-level regular files of the folder; subfolders are not copied.
bool CopyFolderFiles(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code ec;
    const std::string source = ResolvePathNoCase(from);
    if (!fs::is_directory(source, ec)) {
        error = "missing folder '" + from + "'";
        return false;
    }
    // A failure here is not reported by itself; the first copy into the missing folder reports it.
    fs::create_directories(to, ec);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(source, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Sorted so the copies happen in the same order on every platform; the first failure stops the
    // rest.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        if (!CopyInto(file.string(), (fs::path(to) / file.filename()).string(), error))
            return false;
    return true;
}

}  // namespace

// The sample countries come first, so they take positions 0–7 in PlanFor. At full scale the lowest
// other country numbers follow until 60 countries are listed.
std::vector<int> GeneratedCompleteCountries(EWorldScale scale)
{
    std::vector<int> countries(std::begin(kSampleCountries), std::end(kSampleCountries));
    if (scale == EWorldScale::Full) {
        for (int c = 1; c < COUNTRY_COUNT && static_cast<int>(countries.size()) < kFullCountryCount; ++c)
            if (std::find(countries.begin(), countries.end(), c) == countries.end())
                countries.push_back(c);
    }
    return countries;
}

// Fills world in place and expects a world freshly read from the country file; every random source
// starts from options.m_u32Seed.
void GenerateWorld(TCompleteWorld& world, const CLanguageLists& lists, const CNameLists& names,
                   const TWorldGeneration& options)
{
    SeedRand(options.m_u32Seed);
    CombinedRandom().Reset();
    CDraw draw(options.m_u32Seed);
    CCountryGenerator generator(world, lists, names, draw, options.m_eScale);
    // Every country gets a national team with a badge path, a competition root and its Basics
    // before any country is completed.
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        CCountry& country = world.Country(c);
        SetGenericBadgePath(country.EnsureNationalTeam());
        country.EnsureCompetitionRoot();
        generator.Basics(country);
    }
    const std::vector<int> complete = GeneratedCompleteCountries(options.m_eScale);
    for (size_t i = 0; i < complete.size(); ++i)
        generator.Complete(world.Country(complete[i]), PlanFor(options.m_eScale, static_cast<int>(i)));
}

// Builds a new installation in outDir from the one in source. It returns false with error set at
// the first copy, read or write that fails.
bool GenerateInstallation(const std::string& source, const std::string& outDir, const TWorldGeneration& options,
                          std::string& error)
{
    std::error_code ec;
    const std::string sourceDatabase = InstallDatabaseDir(source);
    const std::string database = outDir + "/database";
    fs::create_directories(database, ec);
    if (ec) {
        error = "cannot create '" + database + "': " + ec.message();
        return false;
    }
    // The country file, the name lists and the colour list are required; any one missing stops the
    // whole generation.
    for (const char* name : {"countries.sav", "MaleNames.txt", "FemaleNames.txt", "Surnames.txt", "GUIColors.txt"})
        if (!CopyInto(sourceDatabase + "/" + name, database + "/" + name, error))
            return false;
    if (!CopyFolderFiles(sourceDatabase + "/ita", database + "/ita", error) ||
        !CopyFolderFiles(InstallScriptDir(source), outDir + "/script", error) ||
        !CopyInto(source + "/ReportTemplate.html", outDir + "/ReportTemplate.html", error))
        return false;

    // The world as the editor creates it, without reading any country file that the
    // folder may hold from before.
    {
        TCompleteWorld world;
        // Points at the copied script folder in outDir, so the cup allocations and international
        // data come from the output copies.
        world.m_strScriptDir = InstallScriptDir(outDir);
        if (!world.ReadCountriesFile(database)) {
            error = "cannot read '" + database + "/countries.sav'";
            return false;
        }
        LoadInternationalCompetitions(world.Competitions(), world.m_strScriptDir, world.m_InternationalDays, nullptr);
        LoadCupAllocations(world.Competitions(), world.m_strScriptDir, nullptr);
        world.m_strDatabaseDir = database;
        CLanguageLists lists;
        // The lists come from the copied "ita" folder that was just written into the output
        // database.
        lists.Load(database, "ita", nullptr);
        CNameLists names;
        names.Load(database, nullptr);
        GenerateWorld(world, lists, names, options);
        // The assessment is written as its own file beside the saved database.
        if (!world.Save(nullptr, database) || !world.WriteAssessment(database + "/Assessment.sav")) {
            error = "cannot write the database into '" + database + "'";
            return false;
        }
    }
    // Opened and saved once more, the files are what the editor itself writes for
    // this world: a later load and save changes nothing.
    TCompleteWorld reopened;
    // Reads back the whole output folder, so the second save writes what a normal load of these
    // files produces.
    LoadInstallation(reopened, outDir);
    if (!reopened.Save(nullptr, database)) {
        error = "cannot write the database into '" + database + "'";
        return false;
    }
    return true;
}
