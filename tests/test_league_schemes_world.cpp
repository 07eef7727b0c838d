// Every generic league scheme applied to a country of a whole world: the problem
// tool finds every league's promotion and relegation covered, and the country
// file written afterwards is read and written again unchanged.
#include "TestUtil.h"

#include "common/Language.h"
#include "common/Text.h"
#include "competitions/DBLeague.h"
#include "tools/DatabaseProblemTool.h"
#include "tools/ProblemLog.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kCountry = 9;
using Rel = std::array<uint8_t, LEAGUE_LEVELS>;

// The smallest or the largest count above 0 that the scheme allows on each level
// above its lowest.
Rel Relegations(const TLeagueScheme& scheme, bool largest)
{
    Rel rel{};
    const LevelCounts counts = scheme.Counts();
    for (int k = 0; k + 1 < LEAGUE_LEVELS && counts[k + 1] > 0; ++k) {
        for (int n = 1; n <= LEAGUE_MAX_RELEGATION; ++n) {
            if (scheme.AllowsRelegation(k, n) && (largest || rel[k] == 0))
                rel[k] = static_cast<uint8_t>(n);
        }
    }
    return rel;
}

// Every league of the country full of the country's own clubs, as the composition
// editor leaves it.
void FillLeagues(TCompleteWorld& world)
{
    CCountry& country = world.Country(kCountry);
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        auto* league = world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, i));
        if (!league)
            continue;
        while (league->GetTeamCount() < league->GetSize()) {
            CClub* club = country.AddClub();
            ASSERT_NE(club, nullptr);
            const std::string name = StrFormat("Club %d", static_cast<int>(ClubNumberOf(club->m_iId)));
            for (auto& n : club->m_aszName)
                std::strcpy(n, name.c_str());
            ASSERT_GE(league->AddTeam(club->m_iId), 0);
        }
    }
}

std::string PromotionProblems(TCompleteWorld& world)
{
    CDatabaseProblemTool tool(world, &world.Competitions());
    CProblemLog log;
    tool.CheckPromotionRelegation(world.Country(kCountry), log);
    return log.Text();
}

}  // namespace

TEST(LeagueSchemesInAWorld, EverySchemeIsCoveredAndSavesAsItLoads)
{
    SetDatabaseLanguage(LANG_ITALIAN);
    for (size_t s = 0; s < LeagueSchemes().size(); ++s) {
        for (bool largest : {false, true}) {
            const TLeagueScheme& scheme = LeagueSchemes()[s];
            const Rel rel = Relegations(scheme, largest);
            SCOPED_TRACE(StrFormat("%s, relegations %d %d %d %d", scheme.m_szName, rel[0], rel[1], rel[2], rel[3]));
            const LevelCounts counts = scheme.Counts();
            for (int k = 0; k + 1 < LEAGUE_LEVELS && counts[k + 1] > 0; ++k)
                ASSERT_GT(rel[k], 0) << "level " << k;

            auto world = std::make_unique<TCompleteWorld>();
            CCountry& country = world->Country(kCountry);
            // From a country of one league: scheme "1" then has nothing to change.
            TLeagueSystemCountry settings = LeagueSettingsOf(country);
            ASSERT_EQ(ApplyLeagueSystemPage(world->Competitions(), settings, 0, 1, Rel{}), ELeagueSystemResult::Changed);
            ASSERT_EQ(ApplyLeagueSystemPage(world->Competitions(), settings, 0, static_cast<int>(s), rel),
                      s == 1 ? ELeagueSystemResult::Unchanged : ELeagueSystemResult::Changed);
            StoreLeagueSettings(settings, country);
            ASSERT_EQ(CountLeaguesPerLevel(world->Competitions(), kCountry), counts);
            FillLeagues(*world);
            // The clubs as a load leaves them, so that only the leagues can differ.
            country.EnsureNationalTeam();
            country.RepairClubs(&world->Persons(), world.get());
            for (int k = 0; k < LEAGUE_LEVELS; ++k)
                EXPECT_EQ(world->Competitions().Find(kCountry, COMP_POOL, k) != nullptr, counts[k] > 0) << "pool " << k;

            EXPECT_EQ(PromotionProblems(*world), "");

            // Save and load, once per scheme: the files of the two count choices
            // differ only in the numbers.
            if (largest) {
                TempDir first, second;
                ASSERT_TRUE(world->Save(nullptr, first.Path().string()));
                auto loaded = std::make_unique<TCompleteWorld>();
                loaded->Load(first.Path().string());
                EXPECT_EQ(CountLeaguesPerLevel(loaded->Competitions(), kCountry), counts);
                EXPECT_EQ(PromotionProblems(*loaded), "");
                ASSERT_TRUE(loaded->Save(nullptr, second.Path().string()));
                const std::string bytes = ReadBytes(first.File("Country9.sav"));
                ASSERT_FALSE(bytes.empty());
                // Only the badge folders the repair spelt "Badge%d" come back lowered.
                EXPECT_TRUE(BadgeFolderLowered(bytes) == ReadBytes(second.File("Country9.sav")))
                    << "the country file changed on its way back";
            }

            // The check has teeth: without relegation from the top league that
            // league is reported.
            if (counts[1] > 0) {
                ApplyLevelRelegation(world->Competitions(), settings, 0, 0);
                const std::string name = world->Competitions().Find(kCountry, COMP_LEAGUE, 0)->GetDisplayName();
                EXPECT_NE(PromotionProblems(*world).find("League " + name + " misses relegation instructions"),
                          std::string::npos);
            }
        }
    }
}
