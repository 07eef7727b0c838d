// Opening the country settings dialog on the largest country of a full-size world:
// the copy of the country and every page, the complete player list included.
#include "GeneratedWorld.h"

#include "ui/country/DlgLandParent.h"
#include "world/Installation.h"
#include "world/World.h"


#include <benchmark/benchmark.h>

namespace {

int LargestCountry(const TCompleteWorld& world)
{
    int best = 1;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (world.Country(c).ClubCountWithoutNational() > world.Country(best).ClubCountWithoutNational())
            best = c;
    return best;
}

void BM_OpenCountryDialog(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    TCompleteWorld world;
    LoadInstallation(world, generated->dir);
    const int country = LargestCountry(world);
    for (auto _ : state) {
        CDlgLandParent dialog(world, country);
        benchmark::DoNotOptimize(dialog.PageCount());
    }
    state.counters["clubs"] = static_cast<double>(world.Country(country).ClubCountWithoutNational());
}
BENCHMARK(BM_OpenCountryDialog)->Unit(benchmark::kMillisecond);

}  // namespace
