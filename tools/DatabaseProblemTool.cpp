/*
 * Checks a loaded world for incomplete or contradictory data and writes the findings into a
 * report. Run makes three passes over every country slot: countries, then clubs per country, then
 * players per club. Each object gets a fresh CProblemLog, which the Check methods fill and AddTo
 * flushes under a category named after that object. Country league calendars and promotion and
 * relegation instructions are read from m_pCompetitions and are skipped entirely when it is null.
 * Club and player checks use only m_World.
 */
#include "tools/DatabaseProblemTool.h"

#include "common/CountrySlots.h"
#include "common/Date.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "tools/ProblemLog.h"
#include "world/World.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kLeagueSlots = 20;
// Run's progress range is three times this, one step per slot in each pass.
constexpr int kCountrySlots = LAST_GAME_COUNTRY + 1;  // 0 .. 205, as the game knows them
constexpr int kFirstSeason = 2006;

std::string SeasonText(int season)
{
    // Season 0 gives "2006/2007" and season 1 gives "2007/2008".
    return StrFormat("%04d/%04d", kFirstSeason + season, kFirstSeason + 1 + season);
}

bool StartsWithAny(const char* text, std::initializer_list<std::string_view> prefixes)
{
    const std::string_view t(text);
    // True when text begins with at least one of the prefixes; an empty prefix list gives false.
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return t.starts_with(p); });
}

// The person ids of a club's members that are players, in squad order.
std::vector<const CPlayer*> SquadPlayers(const TCompleteWorld& world, const CClub& club)
{
    std::vector<const CPlayer*> players;
    // Stops at CLUB_MAX_MEMBERS even when MemberCount is larger; ids not found in Persons or found
    // but not players are dropped.
    for (int i = 0; i < club.MemberCount() && i < CLUB_MAX_MEMBERS; ++i) {
        const CPlayer* person = world.Persons().Find(club.Member(i));
        if (person && person->IsPlayer())
            players.push_back(person);
    }
    return players;
}

uint32_t LookKey(const CPlayer& player)
{
    // Packs the four look bytes into one key with byte 0 lowest, so bytes 1,2,3,4 give 0x04030201;
    // two players share a key only when all four bytes match.
    return static_cast<uint32_t>(player.m_au8Look[0]) | static_cast<uint32_t>(player.m_au8Look[1]) << 8 |
           static_cast<uint32_t>(player.m_au8Look[2]) << 16 | static_cast<uint32_t>(player.m_au8Look[3]) << 24;
}

int YearOf(int32_t day)
{
    int year = 0, month = 0, d = 0;
    // Only the year is kept; month and day are discarded.
    SplitDayNumber(day, year, month, d);
    return year;
}

}  // namespace

CDatabaseProblemTool::CDatabaseProblemTool(const TCompleteWorld& world, const CCompetitionRegistry* competitions)
    : m_World(world), m_pCompetitions(competitions)
{
}

int CDatabaseProblemTool::CompetitionCountry(const CCountry& country) const
{
    // Slot 0 holds its competitions under INTERNATIONAL_COUNTRY; every other slot uses its own
    // index.
    return country.m_iIndex == 0 ? INTERNATIONAL_COUNTRY : country.m_iIndex;
}

// ---- country ---------------------------------------------------------------------------

void CDatabaseProblemTool::CheckCountry(const CCountry& country, CProblemLog& log) const
{
    // Without a registry only the league checks are skipped; the youth look check below still
    // runs.
    if (m_pCompetitions) {
        const int code = CompetitionCountry(country);
        for (int index = 0; index < kLeagueSlots; ++index) {
            const CDBCompetition* league = m_pCompetitions->Find(code, COMP_LEAGUE, index);
            if (!league)
                continue;
            const char* name = league->GetDisplayName();
            // Incomplete calendars are reported for both seasons with the season text; the
            // fixture, team and reserve flags are reported for season 0 only.
            for (int season = 0; season < 2; ++season) {
                const uint32_t flags = league->Validate(season, country.m_u8FirstReserveLevel);
                if (season == 0 && (flags & FixtureIncomplete))
                    log.Add(RITYPE_ERROR, FormatMessage(IDS_PROBLEM_LEAGUE, name, LoadString(IDS_CALENDAR_INCOMPLETE)));
                if (flags & CalendarIncomplete)
                    log.Add(RITYPE_ERROR, FormatMessage(IDS_PROBLEM_LEAGUE_SEASON, name, SeasonText(season).c_str(),
                                                        LoadString(IDS_CALENDAR_INCOMPLETE)));
                if (season == 0 && (flags & TeamsMissing))
                    log.Add(RITYPE_ERROR, FormatMessage(IDS_PROBLEM_LEAGUE, name, LoadString(IDS_NOT_ENOUGH_TEAMS)));
                if (season == 0 && (flags & ReserveTeamsBarred))
                    log.Add(RITYPE_ERROR, FormatMessage(IDS_PROBLEM_LEAGUE, name, LoadString(IDS_RESERVE_TEAMS_BARRED)));
            }
        }
    }

    // Look groups: words 0 and 1 single, 2-3 a pair, 4 single, 5-8 four words.
    const uint32_t* masks = country.m_aYouthLookMasks;
    // Words 0 and 1 must both be set, plus at least one of 2-3 and one of 5-8; word 4 is not
    // checked. Masks with words 0, 1, 3 and 7 set pass.
    const bool fourSet = masks[5] || masks[6] || masks[7] || masks[8];
    const bool pairSet = masks[2] || masks[3];
    if (!fourSet || !pairSet || !masks[0] || !masks[1])
        log.Add(RITYPE_ERROR, LoadString(IDS_PROBLEM_YOUTH_LOOK));

    CheckPromotionRelegation(country, log);
}

void CDatabaseProblemTool::CheckPromotionRelegation(const CCountry& country, CProblemLog& log) const
{
    if (!m_pCompetitions)
        return;
    const int code = CompetitionCountry(country);
    std::array<const CDBLeagueBase*, kLeagueSlots> leagues{};
    // firstFree ends as the lowest empty slot (-1 when all 20 are filled); highestLevel is the
    // largest level among the leagues found.
    int firstFree = -1;
    int highestLevel = 0;
    for (int index = 0; index < kLeagueSlots; ++index) {
        leagues[index] = dynamic_cast<const CDBLeagueBase*>(m_pCompetitions->Find(code, COMP_LEAGUE, index));
        if (!leagues[index]) {
            if (firstFree < 0)
                firstFree = index;
            continue;
        }
        highestLevel = std::max<int>(highestLevel, leagues[index]->GetLevel());
    }
    // No leagues, or only level-0 leagues, means there is nothing to promote or relegate between.
    if (highestLevel == 0)
        return;

    std::array<bool, kLeagueSlots> promotion{}, relegation{}, badReference{};
    for (int index = 0; index < kLeagueSlots; ++index) {
        if (!leagues[index])
            continue;
        // The top league (level 0) needs no promotion instruction and the bottom one
        // (highestLevel) none for relegation, so both start as satisfied.
        promotion[index] = leagues[index]->GetLevel() == 0;
        relegation[index] = leagues[index]->GetLevel() == highestLevel;
    }
    for (int pool = 0; pool < kLeagueSlots; ++pool) {
        const CDBCompetition* node = m_pCompetitions->Find(code, COMP_POOL, pool);
        if (!node)
            continue;
        for (const CompInstruction& ins : node->Instructions()) {
            if (ins.m_iOpcode != OP_GET_TAB_X_TO_Y)
                continue;
            // The low byte of the reference is the league slot; slots 20 and above are ignored.
            const int index = static_cast<int>(ins.m_u32Ref & 0xFF);
            if (index >= kLeagueSlots)
                continue;
            // An instruction with x == 1 and y > 0 counts as promotion for that league. One with x
            // above half the team count and y > 0 counts as relegation: with 18 teams, x = 10
            // counts and x = 9 does not.
            const int x = ins.Byte(2);
            const int y = ins.Byte(3);
            if (!leagues[index]) {
                // Taking one team from the next league to be made is how a new
                // bottom league is prepared.
                if (!(index == firstFree && y == 1))
                    badReference[index] = true;
                continue;
            }
            if (x == 1 && y > 0)
                promotion[index] = true;
            if (x > leagues[index]->GetTeamCount() / 2 && y > 0)
                relegation[index] = true;
        }
    }
    for (int index = 0; index < kLeagueSlots; ++index) {
        // Bad references are reported even for empty slots, before the empty-slot continue.
        if (badReference[index])
            log.Add(RITYPE_ERROR, StrFormat("Found a reference to the non-existent league index: %d", index));
        if (!leagues[index])
            continue;
        if (!promotion[index])
            log.Add(RITYPE_ERROR, StrFormat("League %s misses promotion instructions", leagues[index]->GetDisplayName()));
        if (!relegation[index])
            log.Add(RITYPE_ERROR, StrFormat("League %s misses relegation instructions", leagues[index]->GetDisplayName()));
    }
}

// ---- club ------------------------------------------------------------------------------

void CDatabaseProblemTool::CheckClub(const CClub& club, CProblemLog& log) const
{
    const std::vector<const CPlayer*> players = SquadPlayers(m_World, club);
    const size_t count = players.size();
    // An empty squad gives neither this warning nor the position warnings below.
    if (count >= 1 && count <= 13)
        log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_FEW_PLAYERS));
    if (count >= 1) {
        int groups[4] = {};
        for (const CPlayer* p : players)
            ++groups[PositionGroup(p->m_au8Position[0])];
        if (groups[0] <= 1)
            log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_FEW_GOALKEEPERS));
        if (groups[1] < 3)
            log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_FEW_DEFENDERS));
        if (groups[2] < 3)
            log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_FEW_MIDFIELDERS));
        if (groups[3] < 3)
            log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_FEW_FORWARDS));
    }

    // Pairs with the same look: grouped by key, so a large squad is not compared
    // pair by pair.
    std::unordered_map<uint32_t, std::vector<size_t>> byLook;
    // Indices enter each key's list in ascending order. Only j > i is reported, so each pair
    // appears once: three look-alikes at 0, 2 and 5 give (0,2), (0,5) and (2,5).
    for (size_t i = 0; i < count; ++i)
        byLook[LookKey(*players[i])].push_back(i);
    for (size_t i = 0; i < count; ++i) {
        const std::vector<size_t>& same = byLook[LookKey(*players[i])];
        for (size_t j : same) {
            if (j > i)
                log.Add(RITYPE_WARNING, FormatMessage(IDS_PROBLEM_SAME_PLAYER, players[i]->DisplayName().c_str(),
                                                      players[j]->DisplayName().c_str()));
        }
    }

    // An id whose country part is 0 counts as unset and is not warned about; only a set id naming
    // a missing club is dangling.
    auto dangling = [&](uint32_t id) { return ClubCountryOf(id) != 0 && !m_World.ClubExists(id); };
    if (std::any_of(std::begin(club.m_aiRivalClub), std::end(club.m_aiRivalClub), dangling))
        log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_BAD_RIVAL));
    if (dangling(club.m_iFriendClub))
        log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_BAD_FRIEND));

    // Every language's name is tested, so one empty name is enough for the error.
    auto tooShort = [](const char* text) { return std::strlen(text) < 3; };
    if (std::any_of(std::begin(club.m_aszName), std::end(club.m_aszName), tooShort))
        log.Add(RITYPE_ERROR, LoadString(IDS_PROBLEM_CLUB_NAME));
    // A club has a city once any of its town names is set.
    const bool hasCity = std::any_of(std::begin(club.m_aszTown), std::end(club.m_aszTown),
                                     [](const char* text) { return text[0] != '\0'; });
    // Town names are only checked once at least one of them is non-empty; a club with all towns
    // blank passes.
    if (hasCity && std::any_of(std::begin(club.m_aszTown), std::end(club.m_aszTown), tooShort))
        log.Add(RITYPE_ERROR, LoadString(IDS_PROBLEM_CITY_NAME));
}

// ---- player ----------------------------------------------------------------------------

void CDatabaseProblemTool::CheckPlayer(const CPlayer& player, CProblemLog& log) const
{
    // Non-players return without any message.
    if (!player.IsPlayer())
        return;
    // Unlike the club check's dangling, an id with country part 0 is invalid here too.
    auto invalidClub = [&](uint32_t id) { return ClubCountryOf(id) == 0 || !m_World.ClubExists(id); };

    // Statuses 4 and 6 test m_iLoanClub as a loan club; status 5 tests the same field but reports
    // a bad sale club.
    const int status = player.ConditionChoice();
    if ((status == 4 || status == 6) && invalidClub(player.m_iLoanClub))
        log.Add(RITYPE_ERROR, LoadString(IDS_PROBLEM_BAD_LOAN_CLUB));
    if (status == 5 && invalidClub(player.m_iLoanClub))
        log.Add(RITYPE_ERROR, LoadString(IDS_PROBLEM_BAD_SALE_CLUB));

    const std::vector<TPlayerHistory>& history = player.m_aHistory;
    if (std::any_of(history.begin(), history.end(), [&](const TPlayerHistory& h) { return invalidClub(h.m_iClub); }))
        log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_BAD_CAREER_CLUB));
    // The latest entry is the one with the largest end day; on a tie the earlier entry in the
    // vector is kept.
    if (!history.empty()) {
        const TPlayerHistory* latest = &history.front();
        for (const TPlayerHistory& h : history) {
            if (h.m_To > latest->m_To)
                latest = &h;
        }
        if (latest->m_To < DayNumber(2006, 6, 30))
            log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_CAREER_PAST));
        // Ids are compared after CLUB_ID_MASK. A contract starting in CURRENT_YEAR or later
        // suppresses the warning.
        if ((latest->m_iClub & CLUB_ID_MASK) != (player.m_iClub & CLUB_ID_MASK) &&
            YearOf(player.m_ContractStart) < CURRENT_YEAR)
            log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_CLUB_NOT_LAST));
    }

    // Exactly 1 January 1980 is flagged as a default birth date.
    if (player.m_BirthDate == DayNumber(1980, 1, 1))
        log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_DEFAULT_BIRTH));

    const int position = player.m_au8Position[0];
    // Position 0 and positions above POSITION_MAX skip the rating check.
    if (position >= 1 && position <= POSITION_MAX) {
        const int rating = player.RatingAt(position);
        if (rating > player.m_u8Potential)
            log.Add(RITYPE_ERROR, FormatMessage(IDS_PROBLEM_RATING_ABOVE_POTENTIAL, PositionAbbreviation(position),
                                                rating, static_cast<int>(player.m_u8Potential)));
    }

    // Both names must start with one of their placeholder prefixes; either one alone is not
    // flagged.
    if (StartsWithAny(player.m_szLastName, {"Nachname", "Last", "Nom", "Cognome", "Apellido"}) &&
        StartsWithAny(player.m_szFirstName, {"Vorname", "Pr\xE9nom", "Nome", "Nombre", "First"}))
        log.Add(RITYPE_WARNING, LoadString(IDS_PROBLEM_DEFAULT_NAME));
}

// ---- the whole world -------------------------------------------------------------------

void CDatabaseProblemTool::Run(CReportModel& report)
{
    // All category and object titles use the names of this language.
    const int language = GetDatabaseLanguage();
    report.SetReportTitle(LoadString(IDS_PROBLEM_TOOL_TITLE));
    report.SetProgressRange(0, 3 * kCountrySlots);

    const ReportHandle countries = report.AddCategory(0, LoadString(IDS_CATEGORY_COUNTRY));
    // Each pass tests IsCloseRequested. After a close request the remaining countries are skipped,
    // and later passes only add their empty top category.
    for (int i = 0; i < kCountrySlots && !report.IsCloseRequested(); ++i) {
        report.StepProgress(1);
        const CCountry& country = m_World.Country(i);
        CProblemLog log;
        CheckCountry(country, log);
        // Titles use the country's name; AddTo puts the log's messages under this country within
        // the category.
        log.AddTo(report, countries, country.m_aszName[language]);
    }

    const ReportHandle clubs = report.AddCategory(0, LoadString(IDS_CATEGORY_CLUB));
    for (int i = 0; i < kCountrySlots && !report.IsCloseRequested(); ++i) {
        report.StepProgress(1);
        const CCountry& country = m_World.Country(i);
        // Every country gets a category, even one without clubs or problems; RemoveEmptyCategories
        // prunes those at the end.
        const ReportHandle category = report.AddCategory(clubs, country.m_aszName[language]);
        for (const auto& [id, club] : country.Clubs()) {
            CProblemLog log;
            CheckClub(*club, log);
            log.AddTo(report, category, club->m_aszName[language]);
        }
    }

    const ReportHandle players = report.AddCategory(0, LoadString(IDS_CATEGORY_PLAYER));
    for (int i = 0; i < kCountrySlots && !report.IsCloseRequested(); ++i) {
        report.StepProgress(1);
        const CCountry& country = m_World.Country(i);
        const ReportHandle countryCategory = report.AddCategory(players, country.m_aszName[language]);
        for (const auto& [id, club] : country.Clubs()) {
            const ReportHandle clubCategory = report.AddCategory(countryCategory, club->m_aszName[language]);
            // Uses the same player list as CheckClub: members that are players, in squad order.
            for (const CPlayer* player : SquadPlayers(m_World, *club)) {
                CProblemLog log;
                CheckPlayer(*player, log);
                log.AddTo(report, clubCategory, player->DisplayName());
            }
        }
    }

    // Pruning happens before sorting, so only categories with entries are ordered.
    report.RemoveEmptyCategories();
    report.SortByName();
}
