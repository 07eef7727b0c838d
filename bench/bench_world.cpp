// Loading and saving a full-size database directory: 206 country files with about
// 3,000 clubs and 75,000 persons. Reports MB/s of the files and the peak resident
// memory of the process (peak_rss_mb) beside the size of the files (files_mb).
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kClubsPerCountry = 15;
constexpr int kPersonsPerClub = 24;

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Builds the world in memory and saves it once; the folder lives for the run.
struct FullWorld {
    std::string dir;
    size_t bytes = 0;

    FullWorld()
    {
        char templ[] = "/tmp/kora-bench-world-XXXXXX";
        dir = mkdtemp(templ) ? templ : "/tmp";
        TCompleteWorld world;
        for (int c = 1; c < COUNTRY_COUNT; ++c) {
            CCountry& country = world.Country(c);
            std::snprintf(country.m_aszName[0], sizeof country.m_aszName[0], "Land %d", c);
            country.EnsureNationalTeam();
            for (int k = 0; k < kClubsPerCountry; ++k) {
                CClub* club = country.AddClub();
                for (int lang = 0; lang < 5; ++lang) {
                    char name[30];
                    std::snprintf(name, sizeof name, "Sportverein %d-%d", c, k);
                    club->SetName(lang, name);
                    club->SetShortName(lang, "SV");
                }
                club->m_iCapacity = 20000;
                for (int p = 0; p < kPersonsPerClub; ++p) {
                    CPlayer* person = world.Persons().Create(0, p < 20 ? 0 : 3, static_cast<uint8_t>(c));
                    std::snprintf(person->m_szFirstName, sizeof person->m_szFirstName, "Vorname%d", p);
                    std::snprintf(person->m_szLastName, sizeof person->m_szLastName, "Nachname%d", k);
                    person->m_iClub = club->m_iId;
                    person->m_aHistory.push_back({1, 0, club->m_iId, 2451545, 0, 30, 4});
                    club->AddMember(person->m_iId);
                }
            }
        }
        world.Save(nullptr, dir);
        for (const auto& entry : fs::directory_iterator(dir))
            bytes += static_cast<size_t>(entry.file_size());
    }
    ~FullWorld() { fs::remove_all(dir); }
};

FullWorld& World()
{
    static FullWorld world;
    return world;
}

void BM_LoadWorld(benchmark::State& state)
{
    FullWorld& full = World();
    for (auto _ : state) {
        TCompleteWorld world;
        world.Load(full.dir);
        benchmark::DoNotOptimize(world.Persons().Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(full.bytes));
    state.counters["files_mb"] = static_cast<double>(full.bytes) / 1e6;
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_LoadWorld)->Unit(benchmark::kMillisecond);

void BM_SaveWorld(benchmark::State& state)
{
    FullWorld& full = World();
    TCompleteWorld world;
    world.Load(full.dir);
    char templ[] = "/tmp/kora-bench-save-XXXXXX";
    const std::string out = mkdtemp(templ) ? templ : "/tmp";
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Save(nullptr, out));
    fs::remove_all(out);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(full.bytes));
    state.counters["files_mb"] = static_cast<double>(full.bytes) / 1e6;
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_SaveWorld)->Unit(benchmark::kMillisecond);

}  // namespace
