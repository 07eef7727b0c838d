/*
 * Covers the generic league schemes and their relegation masks, the building of league pyramids
 * and promotion pools by ApplyLeagueSystemPage, the switch to and from league scripts through a
 * TLeagueScriptSource, derived level names, the matchday cap, and the rules and placements the
 * editors apply. The Country fixture pairs a registry that holds only country 7's root with the
 * TLeagueSystemCountry settings that the functions read and update, so each test starts from a
 * country without leagues. List flattens a competition's instructions into tuples so that whole
 * lists can be compared with lists built from Tab and End. Most tests first apply a scheme and
 * then edit, so the pools they inspect are the ones the last call rebuilt.
 */
#include "TestUtil.h"

#include "common/Language.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "competitions/Scripts.h"
#include "persistence/KLFile.h"
#include "world/Club.h"
#include "world/LeagueSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Every competition id in these tests is built for country 7; one test uses country 8 to check
// that other countries are left alone.
constexpr int kCountry = 7;
using Rel = std::array<uint8_t, LEAGUE_LEVELS>;

CompetitionId Id(int type, int index) { return MakeCompetitionId(kCountry, type, index); }

struct Country {
    CCompetitionRegistry registry;
    TLeagueSystemCountry settings;
    Country()
    {
        settings.m_iCountry = kCountry;
        // The root must exist: against a registry without it, the league-system functions return
        // NoRoot and create nothing, as WithoutRootNothingHappens shows.
        registry.Create<CDBRoot>(kCountry);
    }
    CDBLeague* League(int i) const { return registry.FindAs<CDBLeague>(Id(COMP_LEAGUE, i)); }
    CDBPool* Pool(int i) const { return registry.FindAs<CDBPool>(Id(COMP_POOL, i)); }
    // The scheme is looked up by name. An unknown name fails the test through EXPECT_GE, but the
    // call still goes ahead with index -1. An empty src is the default, for the cases that use no
    // script.
    ELeagueSystemResult Apply(const char* scheme, Rel rel, int script = 0, const TLeagueScriptSource& src = {})
    {
        const int index = FindLeagueScheme(scheme);
        EXPECT_GE(index, 0) << scheme;
        return ApplyLeagueSystemPage(registry, settings, script, index, rel, src);
    }
};

// An instruction as (opcode, referenced index, X, Y); X and Y are bytes 2 and 3.
using Ins = std::tuple<int, int, int, int>;
// A reference of 0 becomes -1, so that "no competition" cannot be confused with index 0; any other
// reference keeps only its competition index, which drops the country and type.
std::vector<Ins> List(const CDBCompetition& node)
{
    std::vector<Ins> out;
    for (const CompInstruction& i : node.Instructions())
        out.emplace_back(i.m_iOpcode, i.m_u32Ref ? CompIndex(i.m_u32Ref) : -1, i.Byte(2), i.Byte(3));
    return out;
}
// What a file keeps of a list: GET_TAB_SPARE is written without its pool.
std::vector<Ins> Stored(std::vector<Ins> list)
{
    // Comparing both sides through Stored lets a saved and reloaded list match the one in memory,
    // even though the file does not keep the spare's pool.
    for (Ins& ins : list) {
        if (std::get<0>(ins) == OP_GET_TAB_SPARE)
            ins = Ins{OP_GET_TAB_SPARE, -1, 0, 0};
    }
    return list;
}
Ins Tab(int league, int x, int y) { return {OP_GET_TAB_X_TO_Y, league, x, y}; }
Ins End() { return {OP_END_OF_ENTRY, -1, 0, 0}; }

// Reads one level's name in one language; the language defaults to Italian, which the expected
// names below are written in.
std::string LevelName(const TLeagueSystemCountry& c, int level, int lang = LANG_ITALIAN)
{
    return c.m_aaszLevelName[level][lang];
}

// A script source whose script n makes n leagues on level 0 (named "n. Liga Nord"
// and so on), a relegation play-off and a pool.
TLeagueScriptSource FakeScripts(std::vector<int>* loaded = nullptr)
{
    TLeagueScriptSource src;
    // Only scripts 1 to 5 are available, so script 9 stands for a script that cannot be read.
    src.m_fnAvailable = [](int script) { return script >= 1 && script <= 5; };
    // When a vector is given, each load pushes its script number onto it, which lets a test see
    // whether a repeated request loaded the script again.
    src.m_fnLoad = [loaded](CCompetitionRegistry& r, int country, int script) {
        if (loaded)
            loaded->push_back(script);
        // Script n creates leagues 0 to n-1, all on level 0 and all named "n. Liga Nord" in every
        // language, so the level name derived from them is "Liga Nord".
        for (int i = 0; i < script; ++i) {
            auto* league = r.Create<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, i),
                                               MakeCompetitionId(country, COMP_ROOT, 0));
            league->SetLevel(0);
            for (int lang = 0; lang < LANG_COUNT; ++lang)
                league->SetName(lang, std::to_string(script) + ". Liga Nord");
        }
        // The relegation cup and pool 0 give the script competitions of other types, which leaving
        // the script must also remove.
        r.Create<CDBCup>(MakeCompetitionId(country, COMP_RELEGATION, 0), MakeCompetitionId(country, COMP_ROOT, 0));
        r.Create<CDBPool>(MakeCompetitionId(country, COMP_POOL, 0), MakeCompetitionId(country, COMP_ROOT, 0));
        return true;
    };
    return src;
}

}  // namespace

// ---- schemes ---------------------------------------------------------------------------------

TEST(LeagueSchemes, TableAndRelegationMasks)
{
    // Index 0 is the scheme "-", which has no leagues; the last of the 33 is "1-1-1-4-4".
    ASSERT_EQ(LeagueSchemes().size(), 33u);
    EXPECT_STREQ(LeagueSchemes()[0].m_szName, "-");
    EXPECT_STREQ(LeagueSchemes()[32].m_szName, "1-1-1-4-4");
    EXPECT_EQ(FindLeagueScheme("1-1-2-10"), 22);
    EXPECT_EQ(FindLeagueScheme("1-9"), -1);
    // Lookup by counts finds "1-2" at 3. Counts that match no scheme give 0, the "-" scheme,
    // whereas a name that matches nothing gives -1.
    EXPECT_EQ(FindLeagueScheme(LevelCounts{1, 2, 0, 0, 0}), 3);
    EXPECT_EQ(FindLeagueScheme(LevelCounts{1, 7, 0, 0, 0}), 0);

    struct Case {
        const char* scheme;
        int level;
        uint8_t mask;
    };
    // Bit n of a mask allows n relegated teams per league; for example, 0x15 sets bits 0, 2 and 4,
    // and 0x3F allows 0 to 5. The lowest level of a scheme gets 0x3F, and a level without leagues
    // gets 0.
    const Case cases[] = {
        {"-", 0, 0},
        {"1", 0, 0x3F},         // lowest level: anything
        {"1", 1, 0},            // no leagues
        {"1-2", 0, 0x15},       // 0, 2, 4
        {"1-2", 1, 0x3F},
        {"1-1", 0, 0x3F},
        {"1-1-3-9", 2, 0x09},   // 0, 3
        {"1-1-2-10", 2, 0x21},  // 0, 5
        {"1-2-8", 1, 0x11},     // 0, 4
        {"1-4-4", 1, 0x3F},
        {"1-1-3-6", 2, 0x15},   // 0, 2, 4
        {"1-1-1-4-4", 4, 0x3F},
    };
    for (const Case& tc : cases) {
        const TLeagueScheme& s = LeagueSchemes()[static_cast<size_t>(FindLeagueScheme(tc.scheme))];
        EXPECT_EQ(s.RelegationMask(tc.level), tc.mask) << tc.scheme << " level " << tc.level;
    }

    // The text ids for relegation counts 0 to 5; any count past 5 has no text and gives 0.
    const int texts[] = {102, 103, 104, 105, 106, 692};
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(RelegationTextId(n), texts[n]);
    EXPECT_EQ(RelegationTextId(6), 0);
}

// ---- building pyramids -----------------------------------------------------------------------

TEST(LeagueSystem, WithoutRootNothingHappens)
{
    CCompetitionRegistry registry;
    TLeagueSystemCountry settings;
    settings.m_iCountry = kCountry;
    const int scheme = FindLeagueScheme("1-2");
    // None of the three entry points finds the root, so each refuses: the registry stays empty and
    // the script number stays 0.
    EXPECT_EQ(ApplyLeagueSystemPage(registry, settings, 0, scheme, Rel{2, 0, 0, 0, 0}),
              ELeagueSystemResult::NoRoot);
    EXPECT_EQ(SetLeagueSystem(registry, settings, 3, {}, {}, FakeScripts()), ELeagueSystemResult::NoRoot);
    EXPECT_FALSE(BuildLeagueSystem(registry, settings, {1, 0, 0, 0, 0}, {}));
    EXPECT_EQ(registry.Size(), 0u);
    EXPECT_EQ(settings.m_s16LeagueScript, 0);
}

TEST(LeagueSystem, DisallowedRelegationBecomesZero)
{
    Country c;
    // Scheme 1-2 does not allow 3 on level 0 (its mask is 0x15), so 3 is stored as 0. The pyramid
    // is still built, and the call reports Changed.
    EXPECT_EQ(c.Apply("1-2", Rel{3, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    EXPECT_EQ(c.settings.m_au8Relegation, (Rel{0, 0, 0, 0, 0}));
    EXPECT_EQ(c.League(0)->GetRelegationRule(), 0);
}

TEST(LeagueSystem, OneTwoWithTwoRelegatedBuildsThePools)
{
    Country c;
    // With the first reserve level at 1, the pools from level 1 down sort reserve teams, as the
    // sort-mode checks below show.
    c.settings.m_u8FirstReserveLevel = 1;
    ASSERT_EQ(c.Apply("1-2", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);

    // The new leagues get the default size of 18, a complete schedule and no teams.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(c.League(i), nullptr);
        EXPECT_EQ(c.League(i)->GetLevel(), i == 0 ? 0 : 1);
        EXPECT_EQ(c.League(i)->GetSize(), 18);
        EXPECT_TRUE(c.League(i)->Fixture().IsComplete()) << "league " << i;
        EXPECT_EQ(c.League(i)->GetTeamCount(), 0);
    }
    EXPECT_EQ(c.League(3), nullptr);
    // The top league relegates 2 teams. Level 1 is the lowest level, so its leagues relegate none.
    EXPECT_EQ(c.League(0)->GetRelegationRule(), 2);
    EXPECT_EQ(c.League(1)->GetRelegationRule(), 0);

    ASSERT_NE(c.Pool(0), nullptr);
    ASSERT_NE(c.Pool(1), nullptr);
    EXPECT_EQ(c.Pool(2), nullptr);
    // Pool 0 keeps positions 1 to 16 of league 0 and takes the champion of each of the two level-1
    // leagues: 16 + 1 + 1 = 18 teams, one for each place in league 0.
    EXPECT_EQ(List(*c.Pool(0)), (std::vector<Ins>{Tab(0, 1, 16), Tab(1, 1, 1), Tab(2, 1, 1), End()}));
    // Pool 1 gets positions 17 and 18 of league 0 and positions 2 to 18 of leagues 1 and 2: 2 + 17
    // + 17 = 36. The entry for league 3, which does not exist, is the champion of the league after
    // the last one; the spare comes last.
    EXPECT_EQ(List(*c.Pool(1)), (std::vector<Ins>{Tab(0, 17, 2), Tab(1, 2, 17), Tab(2, 2, 17), Tab(3, 1, 1),
                                                   Ins{OP_GET_TAB_SPARE, -1, 0, 0}, End()}));
    EXPECT_EQ(c.Pool(0)->GetTotal(), 18);
    EXPECT_EQ(c.Pool(1)->GetTotal(), 36);
    EXPECT_EQ(c.Pool(0)->GetCheckCount(), 0);
    // Pool 1 lists pool 0 exactly once, even though two leagues draw from it.
    ASSERT_EQ(c.Pool(1)->GetCheckCount(), 1) << "the pool above is listed once";
    EXPECT_EQ(c.Pool(1)->GetCheck(0), Id(COMP_POOL, 0));
    EXPECT_FALSE(c.Pool(0)->GetSortMode() & POOL_RESERVE_TEAMS);
    EXPECT_TRUE(c.Pool(1)->GetSortMode() & POOL_RESERVE_TEAMS);
    EXPECT_EQ(c.Pool(1)->GetLevel(), 1);

    // Each league draws its size from its level's pool, one after the other.
    EXPECT_EQ(List(*c.League(1)), (std::vector<Ins>{{OP_GET_POOL, 1, 0, 18}, {OP_GET_TAB_SPARE, 1, 0, 18}, End()}));
    EXPECT_EQ(List(*c.League(2)), (std::vector<Ins>{{OP_GET_POOL, 1, 18, 18}, {OP_GET_TAB_SPARE, 1, 18, 18}, End()}));
}

TEST(LeagueSystem, AdditionalLeaguesCopyTheLevelsFirstLeague)
{
    Country c;
    ASSERT_EQ(c.Apply("1-1", Rel{3, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    CDBLeague* second = c.League(1);
    // League 1 is changed in size, attendance, name, one fixture and teams, so the checks after
    // the rebuild can tell what the new leagues copied and what the old league kept.
    second->SetSize(16);
    second->SetAttendanceMultiplier(55);
    for (int lang = 0; lang < LANG_COUNT; ++lang)
        second->SetName(lang, "2. Liga Nord");
    second->SetFixture(0, 0, 9, 10);
    second->AddTeam(static_cast<uint32_t>(kCountry << 16 | 4));

    // Scheme 1-3 keeps league 1 and adds leagues 2 and 3 to level 1.
    ASSERT_EQ(c.Apply("1-3", Rel{3, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    ASSERT_NE(c.League(3), nullptr);
    uint8_t home = 0, away = 0;
    c.League(1)->GetFixture(0, 0, home, away);
    EXPECT_EQ(std::make_pair(home, away), std::make_pair(uint8_t{9}, uint8_t{10})) << "the old league is kept whole";
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.League(i)->GetSize(), 16);
        EXPECT_EQ(c.League(i)->GetAttendanceMultiplier(), 55);
        EXPECT_STREQ(c.League(i)->GetName(LANG_ITALIAN), "2. Liga Nord");
        EXPECT_EQ(c.League(i)->GetLevel(), 1);
        // Even the old league 1 loses the team added above, so every level-1 league starts with an
        // empty list.
        EXPECT_EQ(c.League(i)->GetTeamCount(), 0) << "team lists are emptied";
    }
    EXPECT_TRUE(c.League(2)->Fixture().IsComplete());
    EXPECT_TRUE(c.League(3)->Fixture().IsComplete());
    // Three level-1 leagues of 16 teams each: the level-1 pool collects 3 x 16 = 48 teams.
    EXPECT_EQ(c.Pool(1)->GetTotal(), 48);
    // The level name comes from league 1's copied name "2. Liga Nord", without its leading "2.".
    EXPECT_EQ(LevelName(c.settings, 1), "Liga Nord");

    // Fewer leagues again: the extra ones go.
    ASSERT_EQ(c.Apply("1", Rel{0, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    EXPECT_EQ(c.League(1), nullptr);
    EXPECT_EQ(c.Pool(1), nullptr);
    EXPECT_EQ(c.Apply("1", Rel{0, 0, 0, 0, 0}), ELeagueSystemResult::Unchanged);
}

TEST(LeagueSystem, RebuiltLeaguesKeepTheirLinksBothWays)
{
    Country c;
    ASSERT_EQ(c.Apply("1-1", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    // The cup feeds league 1 and is also listed as league 1's feeder, so links run both ways from
    // the start.
    auto* cup = c.registry.Create<CDBCup>(Id(COMP_FA_CUP, 0), Id(COMP_ROOT, 0));
    cup->AddFeeder(Id(COMP_LEAGUE, 1));
    c.League(1)->AddFeeder(cup->GetId());  // a league fed by the cup, as some data has
    cup->AddFollowing(Id(COMP_LEAGUE, 1));

    ASSERT_EQ(c.Apply("1-2", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    // The new second league copies the first's settings, feeders included, and
    // the cup learns of both.
    const auto following = cup->Following();
    // The cup's list of following competitions now holds the new league 2 after league 1, in that
    // order.
    EXPECT_EQ(std::vector<CompetitionId>(following.begin(), following.end()),
              (std::vector<CompetitionId>{Id(COMP_LEAGUE, 1), Id(COMP_LEAGUE, 2)}));
    for (int i : {1, 2}) {
        const auto feeders = c.League(i)->Feeders();
        EXPECT_EQ(std::vector<CompetitionId>(feeders.begin(), feeders.end()), (std::vector<CompetitionId>{cup->GetId()}));
    }
}

// Every generic scheme, with teams relegated from every level above the lowest:
// every table position of every league goes to exactly one pool, every pool
// collects exactly as many teams as its leagues hold, and the whole structure
// survives a save and a load.
TEST(LeagueSystem, EverySchemeMovesEveryTeamAndRoundTrips)
{
    // Index 0 is skipped because the "-" scheme builds nothing to check.
    for (size_t s = 1; s < LeagueSchemes().size(); ++s) {
        const TLeagueScheme& scheme = LeagueSchemes()[s];
        SCOPED_TRACE(scheme.m_szName);
        Country c;
        Rel rel{};
        const LevelCounts counts = scheme.Counts();
        // For each level above the lowest, the loop takes the smallest count from 1 to 5 that the
        // scheme allows. The assertion makes sure each scheme allows at least one count that
        // actually relegates teams.
        for (int k = 0; k + 1 < LEAGUE_LEVELS && counts[k + 1] > 0; ++k) {
            for (int n = 1; n <= 5 && rel[k] == 0; ++n) {
                if (scheme.AllowsRelegation(k, n))
                    rel[k] = static_cast<uint8_t>(n);
            }
            ASSERT_GT(rel[k], 0) << "level " << k;
        }
        ASSERT_EQ(c.Apply(scheme.m_szName, rel), ELeagueSystemResult::Changed);
        EXPECT_EQ(CountLeaguesPerLevel(c.registry, kCountry), counts);

        // Positions 1..size of every league, counted over all pools.
        std::map<int, std::vector<int>> covered;
        for (int k = 0; k < LEAGUE_LEVELS; ++k) {
            // A level without leagues must have no pool either.
            if (counts[k] == 0) {
                EXPECT_EQ(c.Pool(k), nullptr);
                continue;
            }
            const CDBPool* pool = c.Pool(k);
            ASSERT_NE(pool, nullptr) << "level " << k;
            int collected = 0, expected = 0;
            // Only the position ranges count here: spare and end entries carry no table positions.
            for (const CompInstruction& ins : pool->Instructions()) {
                if (ins.m_iOpcode != OP_GET_TAB_X_TO_Y)
                    continue;
                const CDBLeague* league = c.registry.FindAs<CDBLeague>(ins.m_u32Ref);
                if (!league)
                    continue;  // the champion of the league after the last
                // Byte 3 is the number of teams in the range, and Byte 2 is its first position,
                // counted from 1.
                collected += ins.Byte(3);
                auto& slots = covered[CompIndex(ins.m_u32Ref)];
                // The vector has size + 1 slots so that each position can be its own index; slot 0
                // is left unused and is skipped in the final check.
                slots.resize(static_cast<size_t>(league->GetSize()) + 1, 0);
                for (int p = ins.Byte(2); p < ins.Byte(2) + ins.Byte(3); ++p) {
                    ASSERT_GE(p, 1);
                    ASSERT_LE(p, league->GetSize());
                    ++slots[static_cast<size_t>(p)];
                }
            }
            // Leagues on level k are scanned in index order, and each must draw its size from pool
            // k starting where the previous league's range ended.
            int offset = 0;
            for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
                const CDBLeague* league = c.League(i);
                if (!league || league->GetLevel() != k)
                    continue;
                expected += league->GetSize();
                EXPECT_EQ(List(*league), (std::vector<Ins>{{OP_GET_POOL, k, offset, league->GetSize()},
                                                            {OP_GET_TAB_SPARE, k, offset, league->GetSize()},
                                                            End()}));
                offset += league->GetSize();
            }
            // What the pool collects from all leagues must equal the seats of its own level's
            // leagues, and GetTotal must agree with both.
            EXPECT_EQ(collected, expected) << "level " << k;
            EXPECT_EQ(pool->GetTotal(), expected) << "level " << k;
        }
        // Each position of each league must be handed to exactly one pool: 0 means it is lost, and
        // 2 means it is taken twice.
        for (const auto& [index, slots] : covered) {
            for (size_t p = 1; p < slots.size(); ++p)
                EXPECT_EQ(slots[p], 1) << "league " << index << " position " << p;
        }

        // Save and load.
        TempDir dir;
        {
            CKLFile out;
            ASSERT_TRUE(out.OpenWrite(dir.File("c.sav")));
            // The level names are written along with the competitions and are compared byte for
            // byte after reading.
            ASSERT_TRUE(WriteCompetitionSection(out, c.registry, kCountry, &c.settings.m_aaszLevelName));
            ASSERT_TRUE(out.Close());
        }
        CCompetitionRegistry loaded;
        // The section is read into a registry that already holds the root, just as the Country
        // fixture builds it.
        loaded.Create<CDBRoot>(kCountry);
        LevelNameTable names{};
        CKLFile in;
        ASSERT_TRUE(in.OpenRead(dir.File("c.sav")));
        ASSERT_TRUE(ReadCompetitionSection(in, loaded, kCountry, &names));
        EXPECT_EQ(std::memcmp(names, c.settings.m_aaszLevelName, sizeof names), 0);
        EXPECT_EQ(loaded.Size(), c.registry.Size());
        for (const auto& [id, node] : c.registry.Nodes()) {
            const CDBCompetition* back = loaded.Find(id);
            ASSERT_NE(back, nullptr) << IdToText(id);
            EXPECT_EQ(back->GetLevel(), node->GetLevel()) << IdToText(id);
            // Stored is applied to both lists because the file does not keep the spare's pool.
            EXPECT_EQ(Stored(List(*back)), Stored(List(*node))) << IdToText(id);
            if (const auto* league = dynamic_cast<const CDBLeague*>(node.get())) {
                const auto* again = dynamic_cast<const CDBLeague*>(back);
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(again->GetRelegationRule(), league->GetRelegationRule());
                EXPECT_TRUE(again->Fixture().IsComplete());
            }
        }
    }
}

// ---- scripts ---------------------------------------------------------------------------------

TEST(LeagueSystem, SwitchingScripts)
{
    Country c;
    // The cup is created before any script, so the checks below can show that script changes leave
    // it in place.
    auto* cup = c.registry.Create<CDBCup>(Id(COMP_FA_CUP, 0), Id(COMP_ROOT, 0));
    ASSERT_EQ(c.Apply("1-1", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    std::vector<int> loaded;
    const TLeagueScriptSource src = FakeScripts(&loaded);

    // A script that cannot be read leaves the generic pyramid alone.
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 9, {}, {}, src), ELeagueSystemResult::ScriptMissing);
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 9, {}, {}, {}), ELeagueSystemResult::ScriptMissing);
    EXPECT_NE(c.League(1), nullptr);
    EXPECT_EQ(c.settings.m_s16LeagueScript, 0);

    // Script 2 is loaded once. Its leagues replace the generic ones, the generic level-1 pool
    // goes, and level 0 is named after "2. Liga Nord".
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 2, {}, {}, src), ELeagueSystemResult::Changed);
    EXPECT_EQ(loaded, (std::vector<int>{2}));
    EXPECT_EQ(c.settings.m_s16LeagueScript, 2);
    EXPECT_EQ(c.Pool(1), nullptr) << "the generic pools went";
    EXPECT_EQ(LevelName(c.settings, 0), "Liga Nord");

    // Asking for the script the country already uses reports Unchanged without loading it again:
    // the record still holds one load.
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 2, {}, {}, src), ELeagueSystemResult::Unchanged);
    EXPECT_EQ(loaded.size(), 1u);

    // Leaving the script removes its leagues, its relegation cup and its pool. The counts passed
    // here still leave no league on any level, while the cup outside the pyramid stays.
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 0, {1, 1, 0, 0, 0}, {}, src), ELeagueSystemResult::Changed);
    EXPECT_EQ(c.settings.m_s16LeagueScript, 0);
    EXPECT_EQ(c.League(0), nullptr);
    EXPECT_EQ(c.registry.Find(Id(COMP_RELEGATION, 0)), nullptr);
    EXPECT_EQ(c.Pool(0), nullptr);
    EXPECT_EQ(c.registry.Find(Id(COMP_FA_CUP, 0)), cup) << "cups are not part of the pyramid";
    EXPECT_EQ(CountLeaguesPerLevel(c.registry, kCountry), (LevelCounts{}));

    // A script whose loading fails is told as such.
    TLeagueScriptSource failing = src;
    // A source that lists script 4 as available but fails to load it yields ScriptFailed, which is
    // kept apart from ScriptMissing.
    failing.m_fnLoad = [](CCompetitionRegistry&, int, int) { return false; };
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 4, {}, {}, failing), ELeagueSystemResult::ScriptFailed);
}

TEST(LeagueSystem, ScriptFromTheScriptFolder)
{
    const std::string scripts = std::string(KORA_TEST_DATA_DIR) + "/scripts";
    Country c;
    ASSERT_EQ(c.Apply("1-2", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    CRecordingPrompt prompt;
    // The source reads the real script folder and reports problems through the recording prompt,
    // whose messages are counted below.
    const TLeagueScriptSource src = LeagueScriptsIn(scripts, &prompt);

    // A missing script adds exactly one message to the prompt, and the generic pyramid is left in
    // place.
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 9, {}, {}, src), ELeagueSystemResult::ScriptMissing);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, 234);
    EXPECT_NE(c.League(2), nullptr) << "the generic pyramid stays";

    // A script that loads adds no message; the count stays at the one from the failed attempt.
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 1, {}, {}, src), ELeagueSystemResult::Changed);
    EXPECT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(c.settings.m_s16LeagueScript, 1);
    ASSERT_NE(c.League(0), nullptr);
    EXPECT_STREQ(c.League(0)->GetName(LANG_ITALIAN), "Serie Prova");
    // Script 1's leagues and relegation cup replace the generic pyramid, and the level names are
    // taken from the script's leagues.
    EXPECT_EQ(c.League(2), nullptr) << "the third generic league went";
    EXPECT_NE(c.registry.Find(Id(COMP_RELEGATION, 0)), nullptr);
    EXPECT_EQ(LevelName(c.settings, 0), "Serie Prova");
    EXPECT_EQ(LevelName(c.settings, 1), "Serie Due");
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        if (const CDBLeague* league = c.League(i)) {
            EXPECT_EQ(league->GetTeamCount(), 0);
        }
    }

    // Script 0 with empty counts removes the script's leagues and relegation cup and does not
    // bring the generic pools back.
    EXPECT_EQ(SetLeagueSystem(c.registry, c.settings, 0, {}, {}, src), ELeagueSystemResult::Changed);
    EXPECT_EQ(c.League(0), nullptr);
    EXPECT_EQ(c.registry.Find(Id(COMP_RELEGATION, 0)), nullptr);
    EXPECT_EQ(c.Pool(1), nullptr);
}

TEST(LeagueSystem, RemoveScriptCompetitionsFollowsChainsOfTheSameType)
{
    Country c;
    // Relegation nodes 0, 30 and 31 form a chain: 0 lists 30 as following, and 30 names 31 as its
    // next.
    auto* rel0 = c.registry.Create<CDBCup>(Id(COMP_RELEGATION, 0), Id(COMP_ROOT, 0));
    auto* rel30 = c.registry.Create<CDBCup>(Id(COMP_RELEGATION, 30), Id(COMP_ROOT, 0));
    c.registry.Create<CDBCup>(Id(COMP_RELEGATION, 31), Id(COMP_ROOT, 0));
    auto* cup = c.registry.Create<CDBCup>(Id(COMP_FA_CUP, 0), Id(COMP_ROOT, 0));
    auto* league = c.registry.Create<CDBLeague>(Id(COMP_LEAGUE, 0), Id(COMP_ROOT, 0));
    auto* other = c.registry.Create<CDBLeague>(MakeCompetitionId(kCountry + 1, COMP_LEAGUE, 0), 0);
    rel0->AddFollowing(rel30->GetId());
    rel30->SetNext(Id(COMP_RELEGATION, 31));
    // The cup follows rel0 and lists it as a feeder, and league 0 follows rel0: these links cross
    // to other types.
    rel0->AddFollowing(cup->GetId());
    cup->AddFeeder(rel0->GetId());
    league->AddFollowing(rel0->GetId());
    (void)other;

    // Four of the country's competitions are removed, among them the end of the chain reached only
    // through rel30's next. The FA cup stays and loses its feeder link to rel0, and the other
    // country's league is untouched.
    EXPECT_EQ(RemoveScriptCompetitions(c.registry, kCountry), 4);
    EXPECT_EQ(c.registry.Find(Id(COMP_RELEGATION, 31)), nullptr);
    EXPECT_EQ(c.registry.Find(Id(COMP_FA_CUP, 0)), cup);
    EXPECT_TRUE(cup->Feeders().empty());
    EXPECT_NE(c.registry.Find(MakeCompetitionId(kCountry + 1, COMP_LEAGUE, 0)), nullptr);
}

// ---- level names and editor rules ------------------------------------------------------------

TEST(LeagueSystem, LevelNamesFromTheFirstLeague)
{
    struct Case {
        const char* name;
        int leagues;
        const char* level;
    };
    const Case cases[] = {
        {"2. Liga Nord", 2, "Liga Nord"},
        {"Regionalliga Nord", 2, "Regionalliga"},
        {"Premier League", 1, "Premier League"},
        {"3.Liga", 2, "3.Liga"},   // no space: the whole name
        {"2. ", 2, "2. "},         // nothing after the space
        {"Serie", 3, "Serie"},
        {"A very long league name that goes on and on", 1, "A very long league name that"},
    };
    // Only league 0 carries the case's name; the others are named "Other", so the level name must
    // come from the first league.
    for (const Case& tc : cases) {
        Country c;
        for (int i = 0; i < tc.leagues; ++i) {
            auto* league = c.registry.Create<CDBLeague>(Id(COMP_LEAGUE, i), Id(COMP_ROOT, 0));
            league->SetLevel(1);
            for (int lang = 0; lang < LANG_COUNT; ++lang)
                league->SetName(lang, i == 0 ? tc.name : "Other");
        }
        // Level 0 has no league, so its preset name must survive the call.
        std::strcpy(c.settings.m_aaszLevelName[0][LANG_ITALIAN], "kept");
        DeriveLevelNames(c.registry, c.settings);
        // The table shows that a leading numbering such as "2." is dropped, a trailing word such
        // as "Nord" goes when the level has more than one league, a name without a usable space is
        // kept whole, and a long name is cut to the 28 characters shown. The German name is
        // derived the same way.
        EXPECT_EQ(LevelName(c.settings, 1), tc.level) << tc.name;
        EXPECT_EQ(LevelName(c.settings, 1, LANG_GERMAN), tc.level) << tc.name;
        EXPECT_EQ(LevelName(c.settings, 0), "kept") << "levels without leagues keep their names";
    }
}

TEST(LeagueSystem, MatchdayCapOfFortySix)
{
    struct Case {
        int size, rounds, after;
    };
    // Each case gives size, rounds and the rounds expected afterwards. For example, 16 teams x 3
    // rounds = 45 matchdays and 24 teams x 2 rounds = 46, which both stay. Every case that changes
    // ends at 2 rounds.
    const Case cases[] = {{17, 3, 2}, {24, 2, 2}, {16, 3, 3}, {20, 4, 2}, {8, 4, 4}, {9, 4, 4}, {13, 4, 2}};
    for (const Case& tc : cases) {
        CDBLeague league(Id(COMP_LEAGUE, 0), 0);
        league.SetSize(tc.size);
        league.SetRounds(tc.rounds);
        // The result is true exactly when the rounds changed, and the schedule afterwards never
        // has more than LEAGUE_MAX_MATCHDAYS matchdays.
        EXPECT_EQ(LimitLeagueMatchdays(league), tc.after != tc.rounds) << tc.size << "/" << tc.rounds;
        EXPECT_EQ(league.GetRounds(), tc.after) << tc.size << "/" << tc.rounds;
        EXPECT_LE(league.GetMatchdayCount(), LEAGUE_MAX_MATCHDAYS);
    }
}

TEST(LeagueSystem, LevelRelegationFromTheLeagueDataEditor)
{
    Country c;
    ASSERT_EQ(c.Apply("1-2", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    // The take-points flag is set on the top league's rule so that the relegation changes below
    // can be seen to keep it.
    c.League(0)->SetRelegationRule(2 | REL_RULE_TAKE_POINTS);

    // 4 is allowed for one league relegating into two. Level 0's setting and league 0's rule both
    // become 4 with the flag kept.
    ApplyLevelRelegation(c.registry, c.settings, 0, 4);
    EXPECT_EQ(c.settings.m_au8Relegation[0], 4);
    EXPECT_EQ(c.League(0)->GetRelegationRule(), 4 | REL_RULE_TAKE_POINTS);
    // With 4 relegated, league 0 keeps 18 - 4 = 14 positions, and each level-1 league sends its
    // top 2 up, which fills 18 places again.
    EXPECT_EQ(List(*c.Pool(0)), (std::vector<Ins>{Tab(0, 1, 14), Tab(1, 1, 2), Tab(2, 1, 2), End()}));

    // The rejected 3 leaves the count at 0: pool 0 keeps all 18 positions of league 0 and takes 0
    // teams from each level-1 league, and the flag survives in the rule.
    ApplyLevelRelegation(c.registry, c.settings, 0, 3);  // 3 cannot be split over two leagues
    EXPECT_EQ(c.settings.m_au8Relegation[0], 0);
    EXPECT_EQ(c.League(0)->GetRelegationRule(), REL_RULE_TAKE_POINTS);
    EXPECT_EQ(List(*c.Pool(0)), (std::vector<Ins>{Tab(0, 1, 18), Tab(1, 1, 0), Tab(2, 1, 0), End()}));

    // A level outside the pyramid changes nothing; level 0's setting is still the 0 from the step
    // before.
    ApplyLevelRelegation(c.registry, c.settings, 7, 2);  // no such level: nothing
    EXPECT_EQ(c.settings.m_au8Relegation[0], 0);
}

TEST(LeagueSystem, LevelRulesFromTheLeagueDataEditor)
{
    Country c;
    c.settings.m_u8FirstReserveLevel = 3;
    ASSERT_EQ(c.Apply("1-2-4", Rel{2, 2, 0, 0, 0}), ELeagueSystemResult::Changed);
    // Level 0 has one league above two, so it gets mask 0x15. Level 2 is the lowest level and
    // allows any count.
    EXPECT_EQ(LevelRelegationMask(c.registry, c.settings, 0), 0x15);  // 0, 2, 4 over two leagues
    EXPECT_EQ(LevelRelegationMask(c.registry, c.settings, 2), 0x3F);
    // With the first reserve level at 3, pool 2 does not take reserve teams.
    EXPECT_FALSE(c.Pool(2)->GetSortMode() & POOL_RESERVE_TEAMS);

    // Allowing reserve teams on level 1 opens level 2 as well; the pools follow.
    ApplyLevelRules(c.registry, c.settings, 1, TLevelRules{4, 9, 1, true});
    EXPECT_EQ(c.settings.m_u8FirstReserveLevel, 1);
    EXPECT_EQ(c.settings.m_au8ForeignerRule[1], 7) << "at most seven foreigners";
    EXPECT_EQ(c.settings.m_au8TieBreakRule[1], 1);
    EXPECT_EQ(c.settings.m_au8Relegation[1], 4);
    EXPECT_FALSE(c.Pool(0)->GetSortMode() & POOL_RESERVE_TEAMS);
    EXPECT_TRUE(c.Pool(1)->GetSortMode() & POOL_RESERVE_TEAMS);
    EXPECT_TRUE(c.Pool(2)->GetSortMode() & POOL_RESERVE_TEAMS);
    const TLevelRules back = LevelRulesOf(c.settings, 1);
    EXPECT_EQ(back.m_iRelegation, 4);
    EXPECT_EQ(back.m_u8ForeignerRule, 7);
    EXPECT_TRUE(back.m_bReserveTeams);
    EXPECT_TRUE(LevelRulesOf(c.settings, 2).m_bReserveTeams);
    EXPECT_FALSE(LevelRulesOf(c.settings, 0).m_bReserveTeams);

    // Barring them on level 1 closes it (and anything above), not the level below.
    ApplyLevelRules(c.registry, c.settings, 1, TLevelRules{3, 0, 0, false});
    EXPECT_EQ(c.settings.m_u8FirstReserveLevel, 2);
    EXPECT_EQ(c.settings.m_au8Relegation[1], 0) << "3 cannot be shared by four leagues";
    EXPECT_FALSE(c.Pool(1)->GetSortMode() & POOL_RESERVE_TEAMS);
    EXPECT_TRUE(c.Pool(2)->GetSortMode() & POOL_RESERVE_TEAMS);
    // Level 0 was already closed, so barring it again leaves the first open level at 2.
    ApplyLevelRules(c.registry, c.settings, 0, TLevelRules{0, 0, 0, false});
    EXPECT_EQ(c.settings.m_u8FirstReserveLevel, 2) << "barring above the first open level changes nothing";

    // A script offers every count; a pyramid that matches no scheme only none.
    c.settings.m_s16LeagueScript = 3;
    EXPECT_EQ(LevelRelegationMask(c.registry, c.settings, 0), 0x3F);
    c.settings.m_s16LeagueScript = 0;
    // Moving league 6, the last level-2 league of 1-2-4, to level 3 gives counts 1-2-3-1, which no
    // scheme has, so only 0 (mask 0x01) remains.
    c.League(6)->SetLevel(3);
    EXPECT_EQ(LevelRelegationMask(c.registry, c.settings, 0), 0x01);
}

TEST(LeagueSystem, PageShowsTheCountry)
{
    Country c;
    ASSERT_EQ(c.Apply("1-2", Rel{2, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    // The settings are set directly, without the checks, so that the page has to show the 3 as 0
    // and keep the 1 of the lowest level.
    c.settings.m_au8Relegation = {3, 1, 0, 0, 0};  // 3 does not fit "1-2"
    const TLeagueSystemPage page = DescribeLeagueSystem(c.registry, c.settings);
    EXPECT_EQ(page.m_iScheme, FindLeagueScheme("1-2"));
    EXPECT_EQ(page.m_au8Relegation, (Rel{0, 1, 0, 0, 0}));
    EXPECT_TRUE(page.m_bSchemeEnabled);
    EXPECT_TRUE(page.m_bDialogsEnabled);
    // Three leagues of 18 give 54 clubs.
    EXPECT_EQ(page.m_iClubCount, 54);
    // There are five rows: a level-0 row, league 0, a level-1 row, and leagues 1 and 2. A league
    // row is its name after a tab.
    ASSERT_EQ(page.m_aRows.size(), 5u);
    EXPECT_EQ(page.m_aRows[0].m_iLevel, 0);
    EXPECT_EQ(page.m_aRows[1].m_u32League, Id(COMP_LEAGUE, 0));
    EXPECT_EQ(page.m_aRows[1].m_strText, "\tCompetizione");
    EXPECT_EQ(page.m_aRows[2].m_iLevel, 1);
    EXPECT_EQ(page.m_aRows[4].m_u32League, Id(COMP_LEAGUE, 2));

    Country scripted;
    scripted.settings.m_s16LeagueScript = 4;
    // A country with a script and no leagues turns both the scheme and the dialogs off and shows
    // scheme 0 and no rows.
    const TLeagueSystemPage other = DescribeLeagueSystem(scripted.registry, scripted.settings);
    EXPECT_FALSE(other.m_bSchemeEnabled);
    EXPECT_FALSE(other.m_bDialogsEnabled);
    EXPECT_EQ(other.m_iScheme, 0);
    EXPECT_TRUE(other.m_aRows.empty());
}

TEST(LeagueSystem, CompositionCheck)
{
    Country c;
    ASSERT_EQ(c.Apply("1", Rel{0, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    CDBLeague* league = c.League(0);
    league->SetName(LANG_ITALIAN, "Serie A");
    // An empty league produces a line with its name followed by one message line, without a
    // header.
    TErrorList one = CheckLeagueComposition(c.registry, c.settings);
    EXPECT_EQ(one.m_iHeaderId, 0);
    ASSERT_EQ(one.m_aLines.size(), 2u);
    EXPECT_EQ(one.m_aLines[0].m_strText, "Serie A");
    EXPECT_EQ(one.m_aLines[1].m_iStringId, 620);

    // Filling the 18 places clears every complaint.
    for (int t = 1; t <= 18; ++t)
        league->AddTeam(static_cast<uint32_t>(kCountry << 16 | t));
    EXPECT_TRUE(CheckLeagueComposition(c.registry, c.settings).Empty());

    // A reserve team on a level closed to reserve teams, and a league short of teams.
    league->RemoveTeam(static_cast<uint32_t>(kCountry << 16 | 18));
    league->AddTeam(RESERVE_TEAM_BIT | static_cast<uint32_t>(kCountry << 16 | 3));
    c.settings.m_u8FirstReserveLevel = 1;
    // Applying "1-1" empties the team lists, so the teams added above are gone and league 0 is
    // filled again below.
    ASSERT_EQ(c.Apply("1-1", Rel{0, 0, 0, 0, 0}), ELeagueSystemResult::Changed);  // empties the lists
    c.League(0)->SetName(LANG_ITALIAN, "Serie A");
    // 17 clubs plus the reserve team of club 3 fill the 18 places, but the reserve team sits on
    // level 0, which the first reserve level of 1 keeps closed.
    for (int t = 1; t <= 17; ++t)
        c.League(0)->AddTeam(static_cast<uint32_t>(kCountry << 16 | t));
    c.League(0)->AddTeam(RESERVE_TEAM_BIT | static_cast<uint32_t>(kCountry << 16 | 3));
    const TErrorList two = CheckLeagueComposition(c.registry, c.settings);
    // Now a header and four lines are reported, starting with league 0's name and ending in the
    // same message the empty league gave above.
    EXPECT_EQ(two.m_iHeaderId, 641);
    ASSERT_EQ(two.m_aLines.size(), 4u);
    EXPECT_EQ(two.m_aLines[0].m_strText, "Serie A");
    EXPECT_EQ(two.m_aLines[1].m_iStringId, 621);
    EXPECT_EQ(two.m_aLines[3].m_iStringId, 620);
    // The label counts the 18 teams of the filled league.
    EXPECT_EQ(LeagueListLabel(*c.League(0)), "Serie A (18 club)");
}

TEST(LeagueSystem, PlaceTeamMovesAClubIntoOneLeague)
{
    // League 0 holds 1, 2, 3 (size 4); league 1 holds 4, 5 (size 2, full).
    auto make = [](Country& c) {
        for (int i = 0; i < 2; ++i) {
            auto* league = c.registry.Create<CDBLeague>(Id(COMP_LEAGUE, i), Id(COMP_ROOT, 0));
            league->SetLevel(i);
        }
        c.League(0)->SetSize(4);
        c.League(1)->SetSize(2);
        for (uint32_t n : {1u, 2u, 3u})
            c.League(0)->AddTeam(MakeClubId(kCountry, n));
        for (uint32_t n : {4u, 5u})
            c.League(1)->AddTeam(MakeClubId(kCountry, n));
    };
    // Only the low 16 bits of each team id are kept, the club number, so the cases can list plain
    // numbers.
    auto numbers = [](const CDBLeague& league) {
        std::vector<int> out;
        for (int i = 0; i < league.GetTeamCount(); ++i)
            out.push_back(static_cast<int>(league.GetTeam(i) & 0xFFFF));
        return out;
    };
    struct Case {
        const char* name;
        int league;
        uint32_t club;
        int position;
        bool placed;
        std::vector<int> first, second;
    };
    // Position 0 is the top of the list, and -1 or any position past the end appends. A club
    // already in the league is moved, a club from another league is taken out of it, a full league
    // takes no club from elsewhere but can reorder its own, and number 0 is refused.
    const Case cases[] = {
        {"from the other league, on top", 0, 4, 0, true, {4, 1, 2, 3}, {5}},
        {"new club at the end", 0, 9, -1, true, {1, 2, 3, 9}, {4, 5}},
        {"past the end appends", 0, 9, 24, true, {1, 2, 3, 9}, {4, 5}},
        {"moved down in its own league", 0, 1, 3, true, {2, 3, 1}, {4, 5}},
        {"moved up in its own league", 0, 3, 0, true, {3, 1, 2}, {4, 5}},
        {"reordered in a full league", 1, 5, 0, true, {1, 2, 3}, {5, 4}},
        {"a full league refuses, the club stays", 1, 1, 0, false, {1, 2, 3}, {4, 5}},
        {"the national team number 0 is no club", 0, 0, 0, false, {1, 2, 3}, {4, 5}},
    };
    for (const Case& t : cases) {
        Country c;
        make(c);
        const uint32_t club = t.club ? MakeClubId(kCountry, t.club) : MakeClubId(kCountry, 0);
        EXPECT_EQ(PlaceTeam(c.registry, kCountry, Id(COMP_LEAGUE, t.league), club, t.position), t.placed) << t.name;
        EXPECT_EQ(numbers(*c.League(0)), t.first) << t.name;
        EXPECT_EQ(numbers(*c.League(1)), t.second) << t.name;
    }
    Country c;
    make(c);
    // League 5 does not exist, so nothing is placed and league 0 keeps its clubs.
    EXPECT_FALSE(PlaceTeam(c.registry, kCountry, Id(COMP_LEAGUE, 5), MakeClubId(kCountry, 1), 0));
    EXPECT_EQ(numbers(*c.League(0)), (std::vector<int>{1, 2, 3}));
}

// The league data editor's OK: the pools follow a changed size of a generic
// pyramid's league, and nothing moves when neither the size nor the rules did.
TEST(LeagueSystem, LeagueDataEditRebuildsPoolsOnlyWhenNeeded)
{
    struct Case {
        const char* name;
        int script;
        int newSize;  // of league 1
        int tieBreak;
        bool done;
        // -1 means the level-1 pool must keep the total it had before the edit.
        int poolTotal;  // of the level-1 pool afterwards
    };
    const Case cases[] = {
        {"nothing changed", 0, 16, 0, false, -1},
        {"size of a generic pyramid's league", 0, 12, 0, true, 12 + 16},
        {"size in a script's league: its pools are the script's", 3, 12, 0, false, -1},
        {"a rule changed", 0, 16, 1, true, 16 + 16},
    };
    for (const Case& c : cases) {
        Country country;
        ASSERT_EQ(country.Apply("1-2", {2, 0, 0, 0, 0}), ELeagueSystemResult::Changed) << c.name;
        // Every league is set to 16 and the pools are regenerated, so the level-1 pool starts at
        // 16 + 16 = 32.
        for (int i = 0; i < 3; ++i)
            country.League(i)->SetSize(16);
        GeneratePromotionPools(country.registry, country.settings);
        // The script number is set after the pools are built, so the script case edits a pyramid
        // whose pools the edit must leave alone.
        country.settings.m_s16LeagueScript = static_cast<int16_t>(c.script);
        const int totalBefore = country.Pool(1)->GetTotal();
        const TLevelRules before = LevelRulesOf(country.settings, 1);
        TLevelRules after = before;
        after.m_u8TieBreakRule = static_cast<uint8_t>(c.tieBreak);
        // The new size is set before the call, and the last argument tells the call whether the
        // size changed.
        country.League(1)->SetSize(c.newSize);
        EXPECT_EQ(ApplyLeagueDataEdit(country.registry, country.settings, 1, before, after, c.newSize != 16), c.done)
            << c.name;
        // After league 1 shrinks to 12, the level-1 pool collects 12 + 16 = 28. When only a rule
        // changes, the pools are still rebuilt, and the total stays 32.
        EXPECT_EQ(country.Pool(1)->GetTotal(), c.poolTotal < 0 ? totalBefore : c.poolTotal) << c.name;
        EXPECT_EQ(country.settings.m_au8TieBreakRule[1], c.tieBreak) << c.name;
    }
}

// "Aggiorna" with the scheme the country has and other relegation counts.
TEST(LeagueSystem, PageRelegationsOnAnUnchangedPyramid)
{
    Country c;
    ASSERT_EQ(c.Apply("1-2", {0, 0, 0, 0, 0}), ELeagueSystemResult::Changed);
    // The same scheme with other counts reports Unchanged, and the counts are then applied on
    // their own by ApplyPageRelegations.
    EXPECT_EQ(c.Apply("1-2", {2, 0, 0, 0, 0}), ELeagueSystemResult::Unchanged);
    EXPECT_TRUE(ApplyPageRelegations(c.registry, c.settings, {2, 0, 0, 0, 0}));
    EXPECT_EQ(c.settings.m_au8Relegation[0], 2);
    // The low three bits of the rule hold the count of relegated teams.
    EXPECT_EQ(c.League(0)->GetRelegationRule() & 7, 2);
    // The pools hand two teams of league 0 down.
    int bottom = 0;
    // These are the level-1 pool entries that name league 0, the league whose bottom teams come
    // down.
    for (const Ins& ins : List(*c.Pool(1)))
        bottom += std::get<1>(ins) == 0 ? 1 : 0;
    EXPECT_GT(bottom, 0);
    // The same again, and levels without leagues, change nothing.
    EXPECT_FALSE(ApplyPageRelegations(c.registry, c.settings, {2, 0, 4, 0, 0}));
    EXPECT_EQ(c.settings.m_au8Relegation[2], 0);
    // A count the scheme does not allow becomes 0: 3 x 1 does not divide by 2.
    EXPECT_TRUE(ApplyPageRelegations(c.registry, c.settings, {3, 0, 0, 0, 0}));
    EXPECT_EQ(c.settings.m_au8Relegation[0], 0);
    // A script's levels are the script's.
    c.settings.m_s16LeagueScript = 2;
    // A country with a script keeps its relegations as the script sets them, so the call changes
    // nothing and returns false.
    EXPECT_FALSE(ApplyPageRelegations(c.registry, c.settings, {1, 0, 0, 0, 0}));
}
