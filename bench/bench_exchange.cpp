// Exported tables and diffs on a full-size world (about 60 complete countries, 3,000
// clubs and 75,000 persons): exporting every player as CSV and as JSON (under 1 s),
// and the diff of two full worlds: equal, differing in one field of every hundredth
// person, and generated from different seeds, where nearly every record differs
// (under 2 s).
#include "GeneratedWorld.h"

#include "tools/Exchange.h"
#include "tools/WorldDiff.h"
#include "world/Installation.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::unique_ptr<TCompleteWorld> Load(const TGeneratedInstall& install)
{
    // Each call makes its own world from the same installation, so two calls give two separate
    // copies.
    auto world = std::make_unique<TCompleteWorld>();
    LoadInstallation(*world, install.dir);
    return world;
}

void ExportPlayers(benchmark::State& state, bool json)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    const std::unique_ptr<TCompleteWorld> world = Load(*install);
    // Rows and bytes come from the last iteration.
    size_t rows = 0, bytes = 0;
    for (auto _ : state) {
        TExchangeTable table;
        std::string error;
        if (!BuildExchangeTable(*world, EExchangeTable::Players, 0, table, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The table is rebuilt and written in every iteration, so both steps are timed.
        const std::string text = json ? WriteExchangeJson(table) : WriteExchangeCsv(table);
        rows = table.m_aRows.size();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["players"] = static_cast<double>(rows);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ExportAllPlayersCsv(benchmark::State& state) { ExportPlayers(state, false); }
void BM_ExportAllPlayersJson(benchmark::State& state) { ExportPlayers(state, true); }

void DiffWorldsBench(benchmark::State& state, bool edit)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    const std::unique_ptr<TCompleteWorld> a = Load(*install);
    const std::unique_ptr<TCompleteWorld> b = Load(*install);
    if (edit) {
        size_t i = 0;
        // People at positions 0, 100, 200 and so on, in ForEach order, have their height changed.
        b->Persons().ForEach([&i](CPlayer& person) {
            if (i++ % 100 == 0)
                person.m_u8Height = static_cast<uint8_t>(person.m_u8Height == 200 ? 201 : 200);
        });
    }
    size_t differences = 0;
    for (auto _ : state) {
        // Only the number of differences from the last iteration is reported.
        const std::vector<TRecordDiff> diff = DiffWorlds(*a, *b);
        differences = diff.size();
        benchmark::DoNotOptimize(diff.data());
    }
    state.counters["differences"] = static_cast<double>(differences);
}

void BM_DiffEqualFullWorlds(benchmark::State& state) { DiffWorldsBench(state, false); }
void BM_DiffEditedFullWorlds(benchmark::State& state) { DiffWorldsBench(state, true); }

void BM_DiffOtherSeedFullWorlds(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    // mkdtemp fills in the X characters in place, so the template must be a writable array.
    char templ[] = "/tmp/kora-bench-other-XXXXXX";
    if (!::mkdtemp(templ)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    TWorldGeneration options;
    options.m_eScale = EWorldScale::Full;
    // The second world is generated at full scale with seed 8.
    options.m_u32Seed = 8;
    std::string error;
    if (!GenerateInstallation(std::string(KORA_SOURCE_DIR) + "/data/install", templ, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::unique_ptr<TCompleteWorld> a = Load(*install);
    auto b = std::make_unique<TCompleteWorld>();
    // The second world is loaded before its folder is removed; the diff only needs what is in
    // memory.
    LoadInstallation(*b, templ);
    std::error_code ec;
    // Passing ec makes remove_all report an error instead of throwing.
    std::filesystem::remove_all(templ, ec);
    size_t differences = 0;
    for (auto _ : state) {
        const std::vector<TRecordDiff> diff = DiffWorlds(*a, *b);
        differences = diff.size();
        benchmark::DoNotOptimize(diff.data());
    }
    state.counters["differences"] = static_cast<double>(differences);
}

}  // namespace

BENCHMARK(BM_ExportAllPlayersCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAllPlayersJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffEqualFullWorlds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffEditedFullWorlds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffOtherSeedFullWorlds)->Unit(benchmark::kMillisecond);
