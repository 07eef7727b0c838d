// Opening the main window over a full-size world (about 60 complete countries,
// 3,000 clubs and 75,000 persons): the load, then what the window computes before
// it shows anything, and the refresh it runs after every edit: the country lists,
// the club list of a country in its three sort orders with the country statistics,
// and the world statistics.
#include "GeneratedWorld.h"

#include "app/WorldOverview.h"
#include "world/Installation.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// What the window shows for one country, as it rebuilds it.
size_t BuildCountryView(const TCompleteWorld& world, int country)
{
    size_t bytes = 0;
    for (int mode = CLUBSORT_NAME; mode <= CLUBSORT_RATING; ++mode) {
        std::vector<TClubListEntry> entries = CollectClubEntries(world, country);
        SortClubEntries(world, entries, mode, 4);
        for (const TClubListEntry& entry : entries)
            bytes += ClubListLine(world, entry, 4).size();
        bytes += CountryStatistics(world, entries, country).ClubAverage().size();
    }
    return bytes;
}

void BM_OpenMainWindow(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    const TGeneratedInstall& install = *generated;
    for (auto _ : state) {
        TCompleteWorld world;
        LoadInstallation(world, install.dir);
        size_t shown = 0;
        for (int continent = 0; continent < CONTINENT_COUNT; ++continent)
            shown += CountriesOfContinent(world, continent).size();
        shown += BuildCountryView(world, 1);
        shown += static_cast<size_t>(WorldStatistics(world).m_iPlayers);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);

// Every country's club list in all three orders, and the world statistics once:
// more than a user ever asks for at a time.
void BM_MainWindowViewsOfEveryCountry(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    const TGeneratedInstall& install = *generated;
    TCompleteWorld world;
    LoadInstallation(world, install.dir);
    for (auto _ : state) {
        size_t shown = 0;
        for (int country = 1; country < COUNTRY_COUNT; ++country)
            shown += BuildCountryView(world, country);
        shown += static_cast<size_t>(WorldStatistics(world).m_iPlayers);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["persons"] = static_cast<double>(world.Persons().Count());
}
BENCHMARK(BM_MainWindowViewsOfEveryCountry)->Unit(benchmark::kMillisecond);

}  // namespace
