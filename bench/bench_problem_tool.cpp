// The database problem tool over a full-size world: 200 countries with 15 clubs of
// 25 players each (75,000 persons), two league levels and a pool per country.
// Every fifth player shares a look with another one, so the pair check has work.
#include "tests/ProblemTestWorld.h"

#include "report/ReportModel.h"
#include "tools/DatabaseProblemTool.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kCountries = 200;
constexpr int kClubsPerCountry = 15;
constexpr int kPlayersPerClub = 25;

std::unique_ptr<TProblemTestWorld> MakeWorld()
{
    auto t = std::make_unique<TProblemTestWorld>();
    for (int c = 1; c <= kCountries; ++c) {
        CCountry& country = t->AddCountry(c, ("Paese " + std::to_string(c)).c_str());
        for (int k = 0; k < kClubsPerCountry; ++k) {
            CClub& club = t->AddClub(country, ("Club " + std::to_string(k)).c_str(), false);
            for (int p = 0; p < kPlayersPerClub; ++p) {
                CPlayer& player = t->AddPlayer(club, 1 + p % 17, "Nome", ("Cognome " + std::to_string(p)).c_str());
                if (p % 5 == 0)
                    player.m_au8Look[0] = player.m_au8Look[1] = 0;
                if (p % 7 == 0)
                    player.m_BirthDate = DayNumber(1980, 1, 1);
            }
        }
        t->AddLeague(c, 0, 0, "Prima", MakeClubId(c, 1), MakeClubId(c, 2));
        t->AddLeague(c, 1, 1, "Seconda", MakeClubId(c, 3), MakeClubId(c, 4));
        t->AddPool(c, 0, {TProblemTestWorld::Table(c, 0, 2, 1), TProblemTestWorld::Table(c, 1, 1, 1)});
    }
    return t;
}

void BM_ProblemToolFullWorld(benchmark::State& state)
{
    const auto t = MakeWorld();
    for (auto _ : state) {
        CDatabaseProblemTool tool(t->world, &t->competitions);
        CReportModel report;
        tool.Run(report);
        benchmark::DoNotOptimize(report.ItemCount());
    }
    state.SetLabel(std::to_string(t->world.Persons().Count()) + " persons");
}
BENCHMARK(BM_ProblemToolFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace
