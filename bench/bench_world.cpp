// Loading and saving a full-size database directory: the generated world of about
// 60 complete countries, 3,000 clubs and 75,000 persons, with leagues, pools, cups
// and calendars. Reports MB/s of the files and the peak resident memory of the
// process (peak_rss_mb) beside the size of the files (files_mb). Also times the
// generation of that world.
#include "GeneratedWorld.h"

#include "competitions/CupAlloc.h"
#include "persistence/TextLists.h"
#include "world/Installation.h"
#include "world/NameLists.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadWorld(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    const TGeneratedInstall& install = *generated;
    for (auto _ : state) {
        TCompleteWorld world;
        LoadInstallation(world, install.dir);
        benchmark::DoNotOptimize(world.Persons().Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(install.databaseBytes));
    state.counters["files_mb"] = static_cast<double>(install.databaseBytes) / 1e6;
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

void BM_SaveWorld(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    const TGeneratedInstall& install = *generated;
    TCompleteWorld world;
    LoadInstallation(world, install.dir);
    char templ[] = "/tmp/kora-bench-save-XXXXXX";
    const std::string out = mkdtemp(templ) ? templ : "/tmp";
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Save(nullptr, out));
    fs::remove_all(out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(install.databaseBytes));
    state.counters["files_mb"] = static_cast<double>(install.databaseBytes) / 1e6;
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_SaveWorld)->Unit(benchmark::kMillisecond);

// The generation alone, in memory: squads, staff, leagues, pools, calendars.
void BM_GenerateFullWorld(benchmark::State& state)
{
    const TGeneratedInstall* generated = TGeneratedInstall::GetOrSkip(state);
    if (!generated)
        return;
    const TGeneratedInstall& install = *generated;
    CLanguageLists lists;
    lists.Load(install.Database(), "ita", nullptr);
    CNameLists names;
    names.Load(install.Database(), nullptr);
    size_t persons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<TCompleteWorld>();
        world->m_strScriptDir = InstallScriptDir(install.dir);
        world->ReadCountriesFile(install.Database());
        LoadCupAllocations(world->Competitions(), world->m_strScriptDir, nullptr);
        state.ResumeTiming();
        TWorldGeneration options;
        options.m_eScale = EWorldScale::Full;
        GenerateWorld(*world, lists, names, options);
        persons = world->Persons().Count();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_GenerateFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace
