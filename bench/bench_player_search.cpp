// The player search and the duplicate finder on the generated full world (about
// 75,000 persons): the first portion the search worker hands over, the whole search,
// and the duplicates of the whole world.
#include "GeneratedWorld.h"

#include "tools/PlayerDoubles.h"
#include "tools/PlayerSearch.h"
#include "world/Installation.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

TCompleteWorld& LoadedWorld()
{
    static std::unique_ptr<TCompleteWorld> world = [] {
        auto w = std::make_unique<TCompleteWorld>();
        LoadInstallation(*w, TGeneratedInstall::Get().dir);
        return w;
    }();
    return *world;
}

bool Ready(benchmark::State& state)
{
    if (!TGeneratedInstall::Get().Ok()) {
        state.SkipWithError(TGeneratedInstall::Get().error.c_str());
        return false;
    }
    return true;
}

const TSearchCriteria kCriteria[] = {
    {"", "M*", ""},     // a common first letter
    {"", "*", ""},      // everybody
    {"?*", "*SON", ""}, // a suffix: every name compared to its end
};

// From the start of a search to the first portion taken by the window side.
void BM_SearchFirstResults(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const TCompleteWorld& world = LoadedWorld();
    const TSearchCriteria& criteria = kCriteria[state.range(0)];
    size_t taken = 0;
    for (auto _ : state) {
        CPlayerSearchWorker worker;
        std::atomic<bool> notified{false};
        worker.Start(world, criteria, [&] { notified = true; });
        while (!notified)
            std::this_thread::yield();
        taken += worker.Take().size();
        worker.Stop();
    }
    state.counters["first_portion"] = static_cast<double>(taken) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SearchFirstResults)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole search as the window runs it: the worker hands over at most every
// 50 ms and the taker takes each portion at once.
void BM_SearchWhole(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const TCompleteWorld& world = LoadedWorld();
    const TSearchCriteria& criteria = kCriteria[state.range(0)];
    size_t found = 0;
    for (auto _ : state) {
        CPlayerSearchWorker worker;
        worker.Start(world, criteria, [] {});
        size_t n = 0;
        while (worker.Running()) {
            n += worker.Take().size();
            std::this_thread::yield();
        }
        n += worker.Take().size();
        found = n;
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["persons"] = static_cast<double>(world.Persons().Count());
}
BENCHMARK(BM_SearchWhole)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Rows and a sort of a large result, as the result list shows them.
void BM_SearchRowsSorted(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const TCompleteWorld& world = LoadedWorld();
    const auto hits = SearchPlayers(world, kCriteria[0]);
    for (auto _ : state) {
        std::vector<TSearchRow> rows;
        rows.reserve(hits.size());
        for (const TSearchHit& hit : hits)
            rows.push_back(MakeSearchRow(world, hit, 4));
        SortSearchRows(rows, SEARCHCOL_LAST_NAME, true);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_SearchRowsSorted)->Unit(benchmark::kMillisecond);

// The duplicates of the whole world: collection, sort and pairs.
void BM_DuplicatesWholeWorld(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const TCompleteWorld& world = LoadedWorld();
    size_t pairs = 0, players = 0;
    for (auto _ : state) {
        const auto sorted = CollectDoubleEntries(world);
        players = sorted.size();
        pairs = FindDoublePairs(world, sorted, {}).size();
    }
    state.counters["players"] = static_cast<double>(players);
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_DuplicatesWholeWorld)->Unit(benchmark::kMillisecond);

}  // namespace
