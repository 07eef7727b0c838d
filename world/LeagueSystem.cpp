/*
 * Builds and edits a country's league pyramid in the competition registry, either from a fixed
 * scheme of leagues per level or by loading a league-system script. The generic path unlinks the
 * old leagues and creates new ones numbered in level order, reusing the old settings. It then
 * generates one promotion pool per level, which moves teams between neighbouring levels. A
 * country's settings travel in a TLeagueSystemCountry that is copied out of a CCountry and stored
 * back into it. The editor functions describe the page and route every change through these
 * builders, and they regenerate the pools only when no script governs the country.
 */
#include "world/LeagueSystem.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "competitions/Scripts.h"
#include "competitions/StandardFixtures.h"
#include "world/Country.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Each name lists the leagues per level from the top down; "1-2-4" means one league, then two,
// then four. Entry 0, "-", has no leagues and serves as the fallback of FindLeagueScheme by
// counts.
constexpr TLeagueScheme kSchemes[] = {
    {"-", {0, 0, 0, 0, 0}},
    {"1", {1, 0, 0, 0, 0}},
    {"1-1", {1, 1, 0, 0, 0}},
    {"1-2", {1, 2, 0, 0, 0}},
    {"1-3", {1, 3, 0, 0, 0}},
    {"1-4", {1, 4, 0, 0, 0}},
    {"1-1-1", {1, 1, 1, 0, 0}},
    {"1-1-2", {1, 1, 2, 0, 0}},
    {"1-1-3", {1, 1, 3, 0, 0}},
    {"1-1-4", {1, 1, 4, 0, 0}},
    {"1-1-5", {1, 1, 5, 0, 0}},
    {"1-2-2", {1, 2, 2, 0, 0}},
    {"1-2-4", {1, 2, 4, 0, 0}},
    {"1-2-8", {1, 2, 8, 0, 0}},
    {"1-4-4", {1, 4, 4, 0, 0}},
    {"1-1-1-1", {1, 1, 1, 1, 0}},
    {"1-1-1-2", {1, 1, 1, 2, 0}},
    {"1-1-1-3", {1, 1, 1, 3, 0}},
    {"1-1-1-4", {1, 1, 1, 4, 0}},
    {"1-1-2-2", {1, 1, 2, 2, 0}},
    {"1-1-2-4", {1, 1, 2, 4, 0}},
    {"1-1-2-8", {1, 1, 2, 8, 0}},
    {"1-1-2-10", {1, 1, 2, 10, 0}},
    {"1-1-3-3", {1, 1, 3, 3, 0}},
    {"1-1-3-6", {1, 1, 3, 6, 0}},
    {"1-1-3-9", {1, 1, 3, 9, 0}},
    {"1-1-4-4", {1, 1, 4, 4, 0}},
    {"1-1-1-1-1", {1, 1, 1, 1, 1}},
    {"1-1-1-1-2", {1, 1, 1, 1, 2}},
    {"1-1-1-1-4", {1, 1, 1, 1, 4}},
    {"1-1-1-2-4", {1, 1, 1, 2, 4}},
    {"1-1-1-3-3", {1, 1, 1, 3, 3}},
    {"1-1-1-4-4", {1, 1, 1, 4, 4}},
};

// Counts up to the first level without leagues; the rest as 0.
LevelCounts Truncated(const LevelCounts& counts)
{
    LevelCounts out{};
    // For example, {1,0,2,0,0} becomes {1,0,0,0,0}, because a level after a gap is not part of the
    // pyramid.
    for (int k = 0; k < LEAGUE_LEVELS && counts[k] > 0; ++k)
        out[k] = counts[k];
    return out;
}

CompetitionId RootId(int country) { return MakeCompetitionId(country, COMP_ROOT, 0); }

void ClearTeamLists(CCompetitionRegistry& registry, int country)
{
    // Only the team lists are emptied; the leagues and their settings stay.
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        if (auto* league = registry.FindAs<CDBLeagueBase>(MakeCompetitionId(country, COMP_LEAGUE, i)))
            league->ClearTeams();
    }
}

// A rebuilt league carries the links of the league it replaces; the nodes at the
// other end lost theirs when the old one was taken out.
void RelinkReciprocal(CCompetitionRegistry& registry, CDBCompetition& node)
{
    // This pass adds the node back to each feeder's following list, and the next pass adds it to
    // each stage's feeder list. The existing entries are checked first, so running it twice adds
    // nothing.
    for (CompetitionId id : node.Feeders()) {
        CDBCompetition* feeder = registry.Find(id);
        if (feeder && feeder != &node) {
            const auto list = feeder->Following();
            if (std::find(list.begin(), list.end(), node.GetId()) == list.end())
                feeder->AddFollowing(node.GetId());
        }
    }
    for (CompetitionId id : node.Following()) {
        CDBCompetition* stage = registry.Find(id);
        if (stage && stage != &node) {
            const auto list = stage->Feeders();
            if (std::find(list.begin(), list.end(), node.GetId()) == list.end())
                stage->AddFeeder(node.GetId());
        }
    }
}

}  // namespace

// ---- schemes ----------------------------------------------------------------------------------

LevelCounts TLeagueScheme::Counts() const
{
    LevelCounts out{};
    for (int k = 0; k < LEAGUE_LEVELS; ++k)
        out[k] = m_au8Leagues[k];
    return out;
}

uint8_t TLeagueScheme::RelegationMask(int level) const
{
    // A level without leagues allows no relegation at all.
    if (level < 0 || level >= LEAGUE_LEVELS || m_au8Leagues[level] == 0)
        return 0;
    // With no level below, every count up to the maximum is allowed.
    const int below = level + 1 < LEAGUE_LEVELS ? m_au8Leagues[level + 1] : 0;
    if (below == 0)
        return 0x3F;
    uint8_t mask = 0;
    // Bit n is set when n relegated teams per league split evenly over the leagues below. For
    // "1-2-4" at level 1, the two leagues feed four below: n*2 % 4 == 0 holds for n = 0, 2 and 4.
    for (int n = 0; n <= LEAGUE_MAX_RELEGATION; ++n) {
        if ((n * m_au8Leagues[level]) % below == 0)
            mask = static_cast<uint8_t>(mask | (1u << n));
    }
    return mask;
}

bool TLeagueScheme::AllowsRelegation(int level, int count) const
{
    // The range is checked first, so the shift never goes past the mask's bits.
    return count >= 0 && count <= LEAGUE_MAX_RELEGATION && (RelegationMask(level) >> count) & 1;
}

std::span<const TLeagueScheme> LeagueSchemes()
{
    return kSchemes;
}

int FindLeagueScheme(std::string_view name)
{
    for (size_t i = 0; i < std::size(kSchemes); ++i) {
        if (name == kSchemes[i].m_szName)
            return static_cast<int>(i);
    }
    return -1;
}

int FindLeagueScheme(const LevelCounts& counts)
{
    for (size_t i = 0; i < std::size(kSchemes); ++i) {
        if (kSchemes[i].Counts() == counts)
            return static_cast<int>(i);
    }
    // Counts that match no scheme give scheme 0, not -1 as the lookup by name does.
    return 0;
}

void ClampRelegations(const TLeagueScheme& scheme, std::array<uint8_t, LEAGUE_LEVELS>& relegations)
{
    for (int k = 0; k < LEAGUE_LEVELS; ++k) {
        // A count the scheme can't split evenly is set to 0, not rounded to the nearest allowed
        // one.
        if (!scheme.AllowsRelegation(k, relegations[k]))
            relegations[k] = 0;
    }
}

int RelegationTextId(int count)
{
    // Counts 0..4 map to consecutive text ids starting at IDS_NO_RELEGATION, 5 has its own text,
    // and anything else gives 0.
    if (count >= 0 && count <= 4)
        return IDS_NO_RELEGATION + count;
    return count == 5 ? IDS_FIVE_RELEGATED : 0;
}

TLeagueScriptSource LeagueScriptsIn(const std::string& scriptDir, IUserPrompt* prompt)
{
    TLeagueScriptSource src;
    // The folder and prompt are captured by value, so both callbacks stay usable after the
    // caller's string is gone. The error_code overload keeps the filesystem check from throwing.
    src.m_fnAvailable = [scriptDir, prompt](int script) {
        const std::string path = ScriptFilePath(scriptDir, LeagueSystemScriptName(script));
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return true;
        ReportUnreadableScript(prompt, path);
        return false;
    };
    src.m_fnLoad = [scriptDir, prompt](CCompetitionRegistry& registry, int country, int script) {
        return LoadLeagueSystemScript(registry, RootId(country), script, scriptDir, prompt);
    };
    return src;
}

TLeagueSystemCountry LeagueSettingsOf(const CCountry& c)
{
    TLeagueSystemCountry s;
    s.m_iCountry = c.m_iIndex;
    // The country keeps its league-system script number in m_s16Misc200; values above 0 mean a
    // script governs the pyramid.
    s.m_s16LeagueScript = c.m_s16Misc200;
    std::copy(std::begin(c.m_u8Relegation), std::end(c.m_u8Relegation), s.m_au8Relegation.begin());
    s.m_u8FirstReserveLevel = c.m_u8FirstReserveLevel;
    std::copy(std::begin(c.m_au8ForeignerRule), std::end(c.m_au8ForeignerRule), s.m_au8ForeignerRule.begin());
    std::copy(std::begin(c.m_au8TieBreakRule), std::end(c.m_au8TieBreakRule), s.m_au8TieBreakRule.begin());
    // The level names are copied as a whole byte block, all levels and all languages.
    std::memcpy(s.m_aaszLevelName, c.m_aaszLevelName, sizeof s.m_aaszLevelName);
    return s;
}

void StoreLeagueSettings(const TLeagueSystemCountry& s, CCountry& c)
{
    // This is the exact mirror of LeagueSettingsOf, except that the country index is not written
    // back.
    c.m_s16Misc200 = s.m_s16LeagueScript;
    std::copy(s.m_au8Relegation.begin(), s.m_au8Relegation.end(), std::begin(c.m_u8Relegation));
    c.m_u8FirstReserveLevel = s.m_u8FirstReserveLevel;
    std::copy(s.m_au8ForeignerRule.begin(), s.m_au8ForeignerRule.end(), std::begin(c.m_au8ForeignerRule));
    std::copy(s.m_au8TieBreakRule.begin(), s.m_au8TieBreakRule.end(), std::begin(c.m_au8TieBreakRule));
    std::memcpy(c.m_aaszLevelName, s.m_aaszLevelName, sizeof c.m_aaszLevelName);
}

// ---- leagues of a country ---------------------------------------------------------------------

LevelCounts TLevelLeagues::Counts() const
{
    LevelCounts out{};
    for (int k = 0; k < LEAGUE_LEVELS; ++k)
        out[k] = static_cast<int>(m_aLevel[k].size());
    return out;
}

TLevelLeagues LeaguesByLevel(const CCompetitionRegistry& registry, int country)
{
    TLevelLeagues out;
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        if (auto* league = registry.FindAs<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, i)))
            out.m_aLevel[std::min<int>(league->GetLevel(), LEAGUE_LEVELS - 1)].push_back(league);
    }
    return out;
}

LevelCounts CountLeaguesPerLevel(const CCompetitionRegistry& registry, int country)
{
    return Truncated(LeaguesByLevel(registry, country).Counts());
}

int CountClubsInSystem(const CCompetitionRegistry& registry, int country)
{
    int sum = 0;
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        if (auto* league = registry.FindAs<CDBLeagueBase>(MakeCompetitionId(country, COMP_LEAGUE, i)))
            sum += league->GetSize();
    }
    return sum;
}

// ---- operations -------------------------------------------------------------------------------

int RemoveScriptCompetitions(CCompetitionRegistry& registry, int country)
{
    std::vector<CompetitionId> doomed;
    // A depth-first walk from one slot that follows both the next link and the following stages,
    // but only into competitions of the starting type. Ids already collected are skipped, which
    // also stops cycles.
    const auto collect = [&](CompetitionId start) {
        const int type = CompTypeOf(start);
        std::vector<CompetitionId> stack{start};
        while (!stack.empty()) {
            const CompetitionId id = stack.back();
            stack.pop_back();
            const CDBCompetition* node = registry.Find(id);
            if (!node || CompTypeOf(id) != type || std::find(doomed.begin(), doomed.end(), id) != doomed.end())
                continue;
            doomed.push_back(id);
            stack.push_back(node->GetNext());
            for (CompetitionId stage : node->Following())
                stack.push_back(stage);
        }
    };
    // Every league, relegation and pool slot of the country is a starting point, so chains that
    // begin in any of them are caught.
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        for (int type : {COMP_LEAGUE, COMP_RELEGATION, COMP_POOL})
            collect(MakeCompetitionId(country, type, i));
    }
    int removed = 0;
    // All ids are collected before any is deleted, so the walk never meets a node that is already
    // gone. The return value counts only the deletions that succeeded.
    for (CompetitionId id : doomed)
        removed += registry.UnlinkAndDelete(id) ? 1 : 0;
    return removed;
}

bool BuildLeagueSystem(CCompetitionRegistry& registry, TLeagueSystemCountry& country, const LevelCounts& counts,
                       const std::array<uint8_t, LEAGUE_LEVELS>& relegations)
{
    const int c = country.m_iCountry;
    // Without the country's root competition there is nothing to hang leagues under, so nothing is
    // touched.
    if (!registry.Find(RootId(c)))
        return false;

    // The old leagues by level, out of the tree but kept for their settings. A
    // league listed above its predecessor's level stays with that level.
    std::array<std::vector<std::unique_ptr<CDBLeague>>, LEAGUE_LEVELS> old;
    int previous = 0;
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        const CompetitionId id = MakeCompetitionId(c, COMP_LEAGUE, i);
        if (!registry.FindAs<CDBLeague>(id))
            continue;
        // Levels are forced to be non-decreasing in registry order. Leagues listed at levels 0, 2,
        // 1 are filed at 0, 2, 2.
        const int level = std::max(previous, std::min<int>(registry.Find(id)->GetLevel(), LEAGUE_LEVELS - 1));
        previous = level;
        // Unlinking hands ownership to the vector, so the old league survives until its settings
        // have been copied.
        std::unique_ptr<CDBCompetition> node = registry.Unlink(id);
        old[level].emplace_back(static_cast<CDBLeague*>(node.release()));
    }

    int next = 0;
    for (int k = 0; k < LEAGUE_LEVELS; ++k) {
        // The relegation count is stored for each level up to and including the first one without
        // leagues; higher levels keep their old value.
        country.m_au8Relegation[k] = relegations[k];
        if (counts[k] < 1)
            break;
        for (int h = 0; h < counts[k] && next < COUNTRY_MAX_LEAGUES; ++h) {
            // New leagues get registry numbers 0, 1, 2... in level order, which
            // GeneratePromotionPools relies on. Leagues beyond COUNTRY_MAX_LEAGUES are not
            // created.
            auto* league = registry.Create<CDBLeague>(MakeCompetitionId(c, COMP_LEAGUE, next++), RootId(c));
            if (static_cast<int>(old[k].size()) > h) {
                // The h-th new league of a level takes over the h-th old one of that level
                // completely, including its links.
                league->CopyFrom(*old[k][static_cast<size_t>(h)]);
                RelinkReciprocal(registry, *league);
            } else {
                if (h > 0 && !old[k].empty()) {
                    // An extra league at a level that already had leagues copies the first old
                    // league's settings, but it gets a fresh schedule.
                    league->CopySettings(*old[k][0]);
                    RelinkReciprocal(registry, *league);
                }
                // Every new league gets a complete schedule, also the first of a
                // level that had none before.
                league->ResetFixture();
                FillStandardFixture(*league);
            }
            league->SetLevel(k);
            league->SetRelegationRule(relegations[k]);
        }
    }
    // This destroys the old leagues, so it has to come after all the copying above.
    for (auto& level : old)
        level.clear();
    // Without leagues the pools would only draw from leagues that are gone.
    if (counts[0] < 1) {
        for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i)
            registry.UnlinkAndDelete(MakeCompetitionId(c, COMP_POOL, i));
    }
    GeneratePromotionPools(registry, country);
    // The team lists are emptied because the new leagues no longer match the old sizes and order.
    ClearTeamLists(registry, c);
    return true;
}

bool GeneratePromotionPools(CCompetitionRegistry& registry, const TLeagueSystemCountry& country)
{
    const int c = country.m_iCountry;
    // Leagues are numbered in level order: each level's leagues follow each other.
    std::array<int, LEAGUE_LEVELS> first{};
    std::array<int, LEAGUE_LEVELS> count{};
    std::array<std::vector<CDBLeague*>, LEAGUE_LEVELS> leagues;
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        auto* league = registry.FindAs<CDBLeague>(MakeCompetitionId(c, COMP_LEAGUE, i));
        if (!league || league->GetLevel() >= LEAGUE_LEVELS)
            continue;
        const int k = league->GetLevel();
        // The first registry number of a level is remembered for the champion entry at the end.
        if (count[k]++ == 0)
            first[k] = i;
        leagues[k].push_back(league);
    }
    // At least one top-level league and the root are needed; otherwise the existing pools are left
    // as they are.
    if (count[0] == 0 || !registry.Find(RootId(c)))
        return false;

    // All old pools go first, so a pyramid that lost levels keeps no stale pool.
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i)
        registry.UnlinkAndDelete(MakeCompetitionId(c, COMP_POOL, i));
    std::array<CDBPool*, LEAGUE_LEVELS> pool{};
    for (int k = 0; k < LEAGUE_LEVELS; ++k) {
        if (count[k] == 0)
            continue;
        pool[k] = registry.Create<CDBPool>(MakeCompetitionId(c, COMP_POOL, k), RootId(c));
        pool[k]->SetLevel(k);
        // Reserve teams are allowed from m_u8FirstReserveLevel downwards.
        pool[k]->SetReserveTeams(k >= country.m_u8FirstReserveLevel);
    }

    int carry = 0;
    int k = 0;
    // The loop stops at the first level without leagues, so levels after a gap get no entries.
    // When it ends, k is the number of connected levels.
    for (; k < LEAGUE_LEVELS && count[k] > 0; ++k) {
        // The teams relegated from the level above are promoted back evenly. If one top league
        // relegates 2 and level 1 has two leagues, each of them sends share = 1 up.
        const int share = carry / count[k];
        const uint8_t rel = country.m_au8Relegation[k];
        const bool levelBelow = k + 1 < LEAGUE_LEVELS && count[k + 1] > 0;
        carry = 0;
        int offset = 0;
        for (CDBLeague* league : leagues[k]) {
            league->SetLevel(k);
            // offset is the sum of the sizes of the earlier leagues at this level, so each league
            // draws its own block of the pool.
            DrawFromPool(*league, *pool[k], offset);
            if (league->GetRelegationRule() >= 19 && league->GetRelegationRule() <= 26)
                league->SetRelegationRule(3);
            // Generated leagues hand their teams on through the pools only; the
            // stages they fed lose them as feeders too.
            for (CompetitionId stageId : std::vector<CompetitionId>(league->Following().begin(), league->Following().end())) {
                if (CDBCompetition* stage = registry.Find(stageId); stage && stage != league)
                    stage->RemoveFeeder(league->GetId());
            }
            // The following list is cleared only after the stages have dropped this league as a
            // feeder, which keeps the links consistent in both directions.
            league->ClearFollowing();
            offset += league->GetSize();
            pool[k]->AddToTotal(league->GetSize());
            if (k > 0) {
                // One entry is enough for the pool above, however many leagues feed it.
                bool listed = false;
                for (int i = 0; i < pool[k]->GetCheckCount(); ++i)
                    listed = listed || pool[k]->GetCheck(i) == pool[k - 1]->GetId();
                if (!listed)
                    pool[k]->AddCheck(pool[k - 1]->GetId());
                // Each league below the top sends share teams into the pool above.
                pool[k - 1]->AddTop(share, *league);
            }
            if (levelBelow) {
                // The level's relegated teams go to the pool of the level below, and they add up
                // to the carry that the next level promotes.
                pool[k + 1]->AddBottom(rel, *league);
                carry += rel;
            }
            pool[k]->AddMiddle(share, rel, *league);
        }
    }
    if (k >= 1 && k < LEAGUE_LEVELS)
        pool[k - 1]->AddChampion(first[k - 1] + count[k - 1]);
    // Level 0 is known to have leagues here, so k is at least 1 and pool[k - 1] is the lowest
    // connected level's pool.
    pool[k - 1]->AddSpare();
    for (CDBPool* p : pool) {
        if (p)
            CommitPool(*p);
    }
    return true;
}

void DeriveLevelNames(const CCompetitionRegistry& registry, TLeagueSystemCountry& country)
{
    const TLevelLeagues levels = LeaguesByLevel(registry, country.m_iCountry);
    for (int k = 0; k < LEAGUE_LEVELS; ++k) {
        const auto& list = levels.m_aLevel[k];
        if (list.empty())
            continue;
        for (int lang = 0; lang < LANG_COUNT; ++lang) {
            // A level with a single league takes that league's full name.
            std::string_view name = list.front()->GetName(lang);
            if (list.size() > 1) {
                const size_t space = name.find(' ');
                if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
                    // "2. Liga Nord" names its level "Liga Nord".
                    if (space != std::string_view::npos && space + 1 < name.size())
                        name = name.substr(space + 1);
                } else if (space != std::string_view::npos) {
                    // "Regionalliga Nord" names its level "Regionalliga".
                    name = name.substr(0, space);
                }
            }
            char* out = country.m_aaszLevelName[k][lang];
            // The name is cut to fit with one byte to spare, and the zero fill keeps the result
            // terminated.
            const size_t n = std::min(name.size(), sizeof country.m_aaszLevelName[k][lang] - 1);
            std::memset(out, 0, sizeof country.m_aaszLevelName[k][lang]);
            std::memcpy(out, name.data(), n);
        }
    }
}

ELeagueSystemResult SetLeagueSystem(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int script,
                                    const LevelCounts& counts,
                                    const std::array<uint8_t, LEAGUE_LEVELS>& relegations,
                                    const TLeagueScriptSource& scripts)
{
    const int c = country.m_iCountry;
    if (!registry.Find(RootId(c)))
        return ELeagueSystemResult::NoRoot;
    const int current = country.m_s16LeagueScript;
    // A script is involved if one governs now or one is asked for; in that case the scheme counts
    // are not used.
    if (current > 0 || script > 0) {
        if (script == current)
            return ELeagueSystemResult::Unchanged;
        // A script that cannot be read must not cost the country its leagues.
        if (script > 0 && (!scripts.m_fnLoad || (scripts.m_fnAvailable && !scripts.m_fnAvailable(script))))
            return ELeagueSystemResult::ScriptMissing;
        if (current > 0) {
            RemoveScriptCompetitions(registry, c);
            country.m_s16LeagueScript = 0;
        }
        bool loaded = true;
        if (script > 0) {
            // This removal also clears the leagues of a generic pyramid before the script builds
            // its own.
            RemoveScriptCompetitions(registry, c);
            loaded = scripts.m_fnLoad(registry, c, script);
            DeriveLevelNames(registry, country);
        }
        // The script number is stored even when loading fails, and the result is then reported as
        // ScriptFailed.
        country.m_s16LeagueScript = static_cast<int16_t>(script);
        ClearTeamLists(registry, c);
        return loaded ? ELeagueSystemResult::Changed : ELeagueSystemResult::ScriptFailed;
    }
    // The comparison uses truncated counts, so a pyramid that only differs after a gap counts as
    // unchanged.
    if (Truncated(counts) == CountLeaguesPerLevel(registry, c))
        return ELeagueSystemResult::Unchanged;
    BuildLeagueSystem(registry, country, counts, relegations);
    DeriveLevelNames(registry, country);
    return ELeagueSystemResult::Changed;
}

// ---- the editor's rules -----------------------------------------------------------------------

bool LimitLeagueMatchdays(CDBLeague& league)
{
    if (league.GetMatchdayCount() <= LEAGUE_MAX_MATCHDAYS)
        return false;
    // A league with too many matchdays is set to two rounds; the caller learns from the result
    // that it was changed.
    league.SetRounds(2);
    return true;
}

void ApplyLevelRelegation(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int level, int count)
{
    if (level < 0 || level >= LEAGUE_LEVELS)
        return;
    const TLevelLeagues levels = LeaguesByLevel(registry, country.m_iCountry);
    const int scheme = FindLeagueScheme(Truncated(levels.Counts()));
    // Script countries skip the scheme check, since their leagues need not match any scheme.
    if (country.m_s16LeagueScript <= 0 && !LeagueSchemes()[static_cast<size_t>(scheme)].AllowsRelegation(level, count))
        count = 0;
    count = std::clamp(count, 0, LEAGUE_MAX_RELEGATION);
    country.m_au8Relegation[static_cast<size_t>(level)] = static_cast<uint8_t>(count);
    for (CDBLeague* league : levels.m_aLevel[static_cast<size_t>(level)]) {
        // The indoor and take-points flags survive, and only the count part of the rule is
        // replaced.
        const uint8_t flags = league->GetRelegationRule() & (REL_RULE_INDOOR | REL_RULE_TAKE_POINTS);
        league->SetRelegationRule(static_cast<uint8_t>(flags | count));
    }
    if (country.m_s16LeagueScript <= 0)
        GeneratePromotionPools(registry, country);
}

TLevelRules LevelRulesOf(const TLeagueSystemCountry& country, int level)
{
    TLevelRules rules;
    // An out-of-range level gets a default TLevelRules.
    if (level < 0 || level >= LEAGUE_LEVELS)
        return rules;
    const size_t k = static_cast<size_t>(level);
    rules.m_iRelegation = country.m_au8Relegation[k];
    rules.m_u8ForeignerRule = country.m_au8ForeignerRule[k];
    rules.m_u8TieBreakRule = country.m_au8TieBreakRule[k];
    rules.m_bReserveTeams = level >= country.m_u8FirstReserveLevel;
    return rules;
}

uint8_t LevelRelegationMask(const CCompetitionRegistry& registry, const TLeagueSystemCountry& country, int level)
{
    if (country.m_s16LeagueScript > 0)
        return 0x3F;
    const int scheme = FindLeagueScheme(CountLeaguesPerLevel(registry, country.m_iCountry));
    // OR-ing in bit 0 keeps "no relegation" on offer, even for a level the scheme gives mask 0.
    return static_cast<uint8_t>(LeagueSchemes()[static_cast<size_t>(scheme)].RelegationMask(level) | 1);
}

void ApplyLevelRules(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int level,
                     const TLevelRules& rules)
{
    if (level < 0 || level >= LEAGUE_LEVELS)
        return;
    const size_t k = static_cast<size_t>(level);
    // The foreigner rule is capped at 7 and the tie-break rule at 1.
    country.m_au8ForeignerRule[k] = std::min<uint8_t>(rules.m_u8ForeignerRule, 7);
    country.m_au8TieBreakRule[k] = std::min<uint8_t>(rules.m_u8TieBreakRule, 1);
    // Reserve teams cover every level from the first reserve level down. Enabling them at level 1
    // with a first level of 3 moves it to 1, which also opens level 2. Disabling them at level 1
    // raises the first level to 2 unless it is already higher.
    if (rules.m_bReserveTeams)
        country.m_u8FirstReserveLevel = std::min<uint8_t>(country.m_u8FirstReserveLevel, static_cast<uint8_t>(level));
    else
        country.m_u8FirstReserveLevel = std::max<uint8_t>(country.m_u8FirstReserveLevel, static_cast<uint8_t>(level + 1));
    // Relegation is applied last, so the pools regenerated there see the new reserve level.
    ApplyLevelRelegation(registry, country, level, rules.m_iRelegation);
}

bool ApplyLeagueDataEdit(CCompetitionRegistry& registry, TLeagueSystemCountry& country, int level,
                         const TLevelRules& before, const TLevelRules& after, bool sizeChanged)
{
    const bool rulesChanged = before.m_iRelegation != after.m_iRelegation ||
                              before.m_u8ForeignerRule != after.m_u8ForeignerRule ||
                              before.m_u8TieBreakRule != after.m_u8TieBreakRule ||
                              before.m_bReserveTeams != after.m_bReserveTeams;
    if (rulesChanged) {
        // Makes the pools of a generic pyramid anew as well.
        ApplyLevelRules(registry, country, level, after);
        return true;
    }
    // A size change alone only needs new pools, and only a generic pyramid has generated ones.
    if (sizeChanged && country.m_s16LeagueScript <= 0) {
        GeneratePromotionPools(registry, country);
        return true;
    }
    return false;
}

TLeagueSystemPage DescribeLeagueSystem(const CCompetitionRegistry& registry, const TLeagueSystemCountry& country)
{
    TLeagueSystemPage page;
    const TLevelLeagues levels = LeaguesByLevel(registry, country.m_iCountry);
    page.m_iScript = country.m_s16LeagueScript;
    // The untruncated counts are used here, so a pyramid with a gap matches no scheme and shows as
    // scheme 0.
    page.m_iScheme = FindLeagueScheme(levels.Counts());
    page.m_au8Relegation = country.m_au8Relegation;
    // The copy is clamped for display only; the country keeps the values it has stored.
    ClampRelegations(LeagueSchemes()[static_cast<size_t>(page.m_iScheme)], page.m_au8Relegation);
    page.m_bSchemeEnabled = country.m_s16LeagueScript <= 0;
    page.m_iClubCount = CountClubsInSystem(registry, country.m_iCountry);
    page.m_bDialogsEnabled = page.m_iClubCount > 0;
    const int lang = GetDatabaseLanguage();
    for (int k = 0; k < LEAGUE_LEVELS; ++k) {
        if (levels.m_aLevel[k].empty())
            continue;
        // Level rows carry the level index and id 0, and league rows carry -1 and the league id,
        // with a tab before the name.
        page.m_aRows.push_back({k, 0, country.m_aaszLevelName[k][lang]});
        for (const CDBLeague* league : levels.m_aLevel[k])
            page.m_aRows.push_back({-1, league->GetId(), std::string("\t") + league->GetDisplayName()});
    }
    return page;
}

ELeagueSystemResult ApplyLeagueSystemPage(CCompetitionRegistry& registry, TLeagueSystemCountry& country,
                                          int script, int scheme,
                                          std::array<uint8_t, LEAGUE_LEVELS> relegations,
                                          const TLeagueScriptSource& scripts)
{
    if (scheme < 0 || scheme >= static_cast<int>(LeagueSchemes().size()))
        return ELeagueSystemResult::Unchanged;
    const TLeagueScheme& chosen = LeagueSchemes()[static_cast<size_t>(scheme)];
    // relegations is a copy, so clamping it leaves the caller's array unchanged.
    ClampRelegations(chosen, relegations);
    return SetLeagueSystem(registry, country, script, chosen.Counts(), relegations, scripts);
}

bool ApplyPageRelegations(CCompetitionRegistry& registry, TLeagueSystemCountry& country,
                          const std::array<uint8_t, LEAGUE_LEVELS>& relegations)
{
    if (country.m_s16LeagueScript > 0)
        return false;
    const LevelCounts counts = CountLeaguesPerLevel(registry, country.m_iCountry);
    bool changed = false;
    // Only levels up to the first empty one are visited, and only counts that differ are applied;
    // each of them regenerates the pools again.
    for (int k = 0; k < LEAGUE_LEVELS && counts[static_cast<size_t>(k)] > 0; ++k) {
        const uint8_t wanted = relegations[static_cast<size_t>(k)];
        if (wanted == country.m_au8Relegation[static_cast<size_t>(k)])
            continue;
        ApplyLevelRelegation(registry, country, k, wanted);
        changed = true;
    }
    return changed;
}

TErrorList CheckLeagueComposition(const CCompetitionRegistry& registry, const TLeagueSystemCountry& country)
{
    TErrorList out;
    int problems = 0;
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        const auto* league = registry.FindAs<CDBLeague>(MakeCompetitionId(country.m_iCountry, COMP_LEAGUE, i));
        if (!league)
            continue;
        const uint32_t flags = league->Validate(0, country.m_u8FirstReserveLevel);
        if (!(flags & (TeamsMissing | ReserveTeamsBarred)))
            continue;
        // A league with a problem gets a row with its name and id 0, followed by one row per
        // problem.
        out.Add(0, league->GetDisplayName());
        if (flags & TeamsMissing) {
            out.Add(IDS_NOT_ENOUGH_TEAMS, LoadString(IDS_NOT_ENOUGH_TEAMS));
            ++problems;
        }
        if (flags & ReserveTeamsBarred) {
            out.Add(IDS_RESERVE_TEAMS_BARRED, LoadString(IDS_RESERVE_TEAMS_BARRED));
            ++problems;
        }
    }
    // The header is used only when there is more than one problem in total.
    if (problems > 1)
        out.m_iHeaderId = IDS_ERRORS_HEADER;
    return out;
}

bool PlaceTeam(CCompetitionRegistry& registry, int country, CompetitionId league, uint32_t team, int position)
{
    auto* target = registry.FindAs<CDBLeague>(league);
    // A team whose low 16 bits are zero is refused.
    if (!target || (team & 0xFFFF) == 0)
        return false;
    const int old = target->FindTeam(team);
    const int room = std::min(target->GetSize(), LEAGUE_MAX_TEAMS);
    // A full league still accepts a team that is already in it, because that is a move, not an
    // addition.
    if (old < 0 && target->GetTeamCount() >= room)
        return false;
    // A negative or too large position appends the team at the end.
    if (position < 0 || position > target->GetTeamCount())
        position = target->GetTeamCount();
    if (old >= 0) {
        // Moving down: the rows below the old place move up by one.
        if (old < position)
            --position;
        target->RemoveTeam(team);
    }
    // The team is taken out of every other league of the country, so it ends up in only one of
    // them.
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        if (auto* other = registry.FindAs<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, i)); other && other != target)
            other->RemoveTeam(team);
    }
    // Only an insert that reports 1 counts as a success.
    return target->InsertTeam(position, team) == 1;
}

std::string LeagueListLabel(const CDBLeague& league)
{
    return FormatMessage(IDS_LEAGUE_WITH_SIZE, league.GetDisplayName(), league.GetSize());
}
