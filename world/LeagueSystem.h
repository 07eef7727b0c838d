#pragma once

#include "competitions/CompetitionId.h"
#include "competitions/ErrorList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CCompetitionRegistry;
class CCountry;
class CDBLeague;
class IUserPrompt;

constexpr int LEAGUE_LEVELS = 5;
constexpr int LEAGUE_MAX_MATCHDAYS = 46;
constexpr int LEAGUE_MAX_RELEGATION = 5;
// What the league editor lets a league have: its size, and its attendance and
// transfer multipliers in percent.
constexpr int LEAGUE_MIN_SIZE = 8;
constexpr int LEAGUE_MAX_SIZE = 24;
constexpr int LEAGUE_MAX_MULTIPLIER = 250;

using LevelCounts = std::array<int, LEAGUE_LEVELS>;

// ---- generic schemes ------------------------------------------------------------------------

// A generic pyramid: how many leagues each level has.
struct TLeagueScheme {
    const char* m_szName;
    uint8_t m_au8Leagues[LEAGUE_LEVELS];

    LevelCounts Counts() const;
    // Bits 0..5: the relegation counts the level allows. Nothing on a level without
    // leagues; 0..5 on the lowest level with leagues; on any other level n exactly
    // when n x (its leagues) divides evenly among the leagues of the level below.
    uint8_t RelegationMask(int level) const;
    bool AllowsRelegation(int level, int count) const;
};

// The 33 schemes, "-" (no leagues) first.
std::span<const TLeagueScheme> LeagueSchemes();
// Index of the scheme with that name; -1 when none has it.
int FindLeagueScheme(std::string_view name);
// Index of the first scheme with exactly these league counts; 0 when none.
int FindLeagueScheme(const LevelCounts& counts);
// Sets every count that the scheme does not allow on its level to 0.
void ClampRelegations(const TLeagueScheme& scheme, std::array<uint8_t, LEAGUE_LEVELS>& relegations);
// Table text of a relegation count choice (0..5); 0 outside.
int RelegationTextId(int count);

// ---- the country's side ---------------------------------------------------------------------

// The country fields that league-system editing reads and sets. The country
// record keeps them; callers copy them in and back.
struct TLeagueSystemCountry {
    int m_iCountry = 0;
    int16_t m_s16LeagueScript = 0;  // 0 (or less): generic pyramid
    std::array<uint8_t, LEAGUE_LEVELS> m_au8Relegation{};
    uint8_t m_u8FirstReserveLevel = 0;
    std::array<uint8_t, LEAGUE_LEVELS> m_au8ForeignerRule{};  // 0 no limit, 1..7 non-EU players
    std::array<uint8_t, LEAGUE_LEVELS> m_au8TieBreakRule{};   // 0 or 1
    char m_aaszLevelName[LEAGUE_LEVELS][5][29] = {};
};

// The league-system fields of a country record, and back.
TLeagueSystemCountry LeagueSettingsOf(const CCountry& country);
void StoreLeagueSettings(const TLeagueSystemCountry& settings, CCountry& country);

// Reads "script/Lg<n>.txt" into the country's tree. Available answers whether the
// script can be read at all, so that a missing one changes nothing.
struct TLeagueScriptSource {
    std::function<bool(int script)> m_fnAvailable;
    std::function<bool(CCompetitionRegistry& registry, int country, int script)> m_fnLoad;
};

// The scripts "Lg<n>.txt" of an installation's script folder; a script that cannot
// be read is reported through prompt (message 234).
TLeagueScriptSource LeagueScriptsIn(const std::string& scriptDir, IUserPrompt* prompt);

// Leagues 0..19 of the country, grouped by level (levels above 4 count as 4).
struct TLevelLeagues {
    std::array<std::vector<CDBLeague*>, LEAGUE_LEVELS> m_aLevel;
    LevelCounts Counts() const;
};
TLevelLeagues LeaguesByLevel(const CCompetitionRegistry& registry, int country);
// Leagues per level; the counts end at the first level without leagues.
LevelCounts CountLeaguesPerLevel(const CCompetitionRegistry& registry, int country);
// Sum of the sizes of leagues 0..19.
int CountClubsInSystem(const CCompetitionRegistry& registry, int country);

// ---- operations -----------------------------------------------------------------------------

enum class ELeagueSystemResult {
    Unchanged,      // the country already has that system
    Changed,
    NoRoot,         // the country has no competition root; nothing done
    ScriptMissing,  // the script cannot be read; nothing done
    ScriptFailed,   // the old system was removed but the script did not load
};

// Switches the country to a league-system script (script > 0) or to a generic
// pyramid of the given counts (script 0).
ELeagueSystemResult SetLeagueSystem(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int script,
                                    const LevelCounts& counts,
                                    const std::array<uint8_t, LEAGUE_LEVELS>& relegations,
                                    const TLeagueScriptSource& scripts = {});
// Rebuilds the leagues as a generic pyramid, keeping what the old leagues of each
// level had, then generates the pools. False without the country's root.
bool BuildLeagueSystem(CCompetitionRegistry& registry, TLeagueSystemCountry& country, const LevelCounts& counts,
                       const std::array<uint8_t, LEAGUE_LEVELS>& relegations);
// One pool per level gathering the staying, promoted and relegated teams, and every
// league drawing its teams from its level's pool. False without leagues on level 0
// or without the root.
bool GeneratePromotionPools(CCompetitionRegistry& registry, const TLeagueSystemCountry& country);
// Level names from the names of each level's first league.
void DeriveLevelNames(const CCompetitionRegistry& registry, TLeagueSystemCountry& country);
// Removes the leagues, relegation competitions and pools 0..19 of the country with
// the chains and stages of the same type hanging off them. Returns how many nodes
// went.
int RemoveScriptCompetitions(CCompetitionRegistry& registry, int country);

// ---- the editor's rules ---------------------------------------------------------------------

// A league may not play more than 46 matchdays a season: rounds become 2 when
// they would give more. True when the rounds were changed.
bool LimitLeagueMatchdays(CDBLeague& league);
// Confirming the league data of a league of the level: the country and every league
// of the level take the relegation count (a league keeps its indoor and points
// flags), and a generic pyramid gets its pools again. Counts the level's scheme
// does not allow become 0.
void ApplyLevelRelegation(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int level, int count);

// The settings of one level in the league data editor.
struct TLevelRules {
    int m_iRelegation = 0;
    uint8_t m_u8ForeignerRule = 0;
    uint8_t m_u8TieBreakRule = 0;
    bool m_bReserveTeams = false;  // reserve teams may play on the level
};
TLevelRules LevelRulesOf(const TLeagueSystemCountry& country, int level);
// The relegation counts (bits 0..5) the editor offers for a level: those the
// scheme of a generic pyramid allows there (always 0), any for a script.
uint8_t LevelRelegationMask(const CCompetitionRegistry& registry, const TLeagueSystemCountry& country, int level);
// Confirming the league data editor for a league of the level. Reserve teams are
// allowed from one level downwards: allowing them on a level opens the levels
// below it too, barring them closes the levels above it. The relegation count
// goes as in ApplyLevelRelegation, which also makes the pools of a generic
// pyramid anew (their reserve flags follow the first reserve level).
void ApplyLevelRules(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int level,
                     const TLevelRules& rules);

// Confirming the league data editor for a league of the level: rules that changed
// are applied as in ApplyLevelRules; a generic pyramid whose league changed size
// gets its pools anew, since they hand on teams by the leagues' sizes. Nothing
// happens when neither changed. True when something was done.
bool ApplyLeagueDataEdit(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int level,
                         const TLevelRules& before, const TLevelRules& after, bool sizeChanged);

// What the league system page shows for a country.
struct TLeagueSystemPage {
    int m_iScript = 0;
    int m_iScheme = 0;  // first scheme with the country's counts, else 0
    std::array<uint8_t, LEAGUE_LEVELS> m_au8Relegation{};  // those the scheme allows
    bool m_bSchemeEnabled = false;   // generic pyramids only
    bool m_bDialogsEnabled = false;  // composition, calendar and fixtures
    int m_iClubCount = 0;
    struct Row {
        int m_iLevel = -1;             // a level row
        CompetitionId m_u32League = 0; // or a league row
        std::string m_strText;         // level name, or tab and league name
    };
    std::vector<Row> m_aRows;
};
// Names are in the database's current language.
TLeagueSystemPage DescribeLeagueSystem(const CCompetitionRegistry& registry, const TLeagueSystemCountry& country);
// "Aggiorna": the scheme's counts with the relegations it allows, then
// SetLeagueSystem. An unknown scheme index changes nothing (NoRoot is not told).
ELeagueSystemResult ApplyLeagueSystemPage(CCompetitionRegistry& registry, TLeagueSystemCountry& country,
                                          int script, int scheme,
                                          std::array<uint8_t, LEAGUE_LEVELS> relegations,
                                          const TLeagueScriptSource& scripts = {});

// "Aggiorna" when the generic pyramid stays as it is: each level with leagues whose
// relegation count differs takes the new one, as from the league data editor
// (so the choice is not dropped without a word). True when any level did.
bool ApplyPageRelegations(CCompetitionRegistry& registry, TLeagueSystemCountry& country,
                          const std::array<uint8_t, LEAGUE_LEVELS>& relegations);

// The league composition check: leagues short of teams (620) and leagues with
// reserve teams above the country's first reserve level (621), each under the
// league's name; header 641 unless there is exactly one problem.
TErrorList CheckLeagueComposition(const CCompetitionRegistry& registry, const TLeagueSystemCountry& country);
// Puts the team into the league before position (negative or past the end: at
// the end). A club plays in one league: it leaves every other league 0..19 of the
// country. False, changing nothing, when the league does not exist or cannot take
// the team (not a club, or the list is full).
bool PlaceTeam(CCompetitionRegistry& registry, int country, CompetitionId league, uint32_t team, int position);

// "%s (%d club)" for the composition editor's league list.
std::string LeagueListLabel(const CDBLeague& league);
