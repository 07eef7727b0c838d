// The edit history over a full-size world (about 60 complete countries, 3,000 clubs
// and 75,000 persons): what keeping the snapshot costs, how long a step takes to
// record, how long undoing the biggest edits takes, and how much memory a full
// history holds.
#include "GeneratedWorld.h"

#include "app/Document.h"
#include "app/WorldOverview.h"
#include "world/Installation.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Resident memory of the process, in bytes.
double ResidentBytes()
{
    long pages = 0, resident = 0;
    // The second field of statm is the resident page count, multiplied by the page size below; if
    // the read fails the result stays 0.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

struct TLoadedDocument {
    // Loads the installation, then calls Reset so the document's snapshot matches the loaded
    // world.
    std::unique_ptr<CDocument> document = std::make_unique<CDocument>();

    explicit TLoadedDocument(const TGeneratedInstall& install)
    {
        LoadInstallation(document->World(), install.dir);
        document->Reset();
    }
};

const CClub* LargestClub(const TCompleteWorld& world)
{
    // National teams are skipped, and on a tie the club found first is kept.
    const CClub* largest = nullptr;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : world.Country(c).Clubs())
            if (!club->IsNationalTeam() && (!largest || club->MemberCount() > largest->MemberCount()))
                largest = club.get();
    return largest;
}

// The country with the most persons in its clubs.
int LargestCountry(const TCompleteWorld& world)
{
    // Starting bestCount at -1 makes country 1 win the first comparison even with no members; ties
    // keep the lower id.
    int best = 1, bestCount = -1;
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        int count = 0;
        for (const auto& [id, club] : world.Country(c).Clubs())
            count += club->MemberCount();
        if (count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    return best;
}

// Every squad of the country gone, its people deleted with it.
void DeleteCountrySquads(TCompleteWorld& world, int country)
{
    for (const auto& [id, club] : world.Country(country).Clubs()) {
        // Member 0 is taken each time, so the loop ends only because RemoveMember lowers the
        // count.
        while (club->MemberCount() > 0) {
            const uint32_t person = club->Member(0);
            club->RemoveMember(person);
            world.Persons().Remove(person);
        }
    }
}

void BM_TakeSnapshot(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    TLoadedDocument loaded(*install);
    for (auto _ : state)
        loaded.document->Reset();
    state.counters["snapshot_MB"] = static_cast<double>(loaded.document->SnapshotBytes()) / 1e6;
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);

// Deleting the largest club, recorded as a step (the whole world is compared with
// the snapshot), then undone and done again.
void BM_DeleteLargestClub(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    TLoadedDocument loaded(*install);
    CDocument& document = *loaded.document;
    const CClub* club = LargestClub(document.World());
    const int country = club->Country();
    const uint32_t id = club->m_iId;
    for (auto _ : state) {
        document.Edit("Elimina club", [&](TCompleteWorld& world) { DeleteClubFromCountry(world, country, id); });
        // The undo is not timed; it puts the club back so every iteration deletes the same club
        // again.
        state.PauseTiming();
        document.Undo();
        state.ResumeTiming();
    }
    // History bytes are read after the last undo.
    state.counters["step_MB"] = static_cast<double>(document.HistoryBytes()) / 1e6;
}
BENCHMARK(BM_DeleteLargestClub)->Unit(benchmark::kMillisecond);

template <bool kDeleteCountry>
void BM_UndoRedo(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    TLoadedDocument loaded(*install);
    CDocument& document = *loaded.document;
    // The edit is made once, before the loop; the loop times Undo, and the untimed Redo restores
    // the edit for the next iteration.
    if constexpr (kDeleteCountry) {
        const int country = LargestCountry(document.World());
        document.Edit("Elimina rose", [&](TCompleteWorld& world) { DeleteCountrySquads(world, country); });
    } else {
        const CClub* club = LargestClub(document.World());
        const int country = club->Country();
        const uint32_t id = club->m_iId;
        document.Edit("Elimina club", [&](TCompleteWorld& world) { DeleteClubFromCountry(world, country, id); });
    }
    for (auto _ : state) {
        document.Undo();
        state.PauseTiming();
        document.Redo();
        state.ResumeTiming();
    }
    state.counters["step_MB"] = static_cast<double>(document.HistoryBytes()) / 1e6;
}
BENCHMARK_TEMPLATE(BM_UndoRedo, false)->Name("BM_UndoDeleteLargestClub")->Unit(benchmark::kMillisecond);
// A step that deletes every squad of the country with the most persons in its clubs.
BENCHMARK_TEMPLATE(BM_UndoRedo, true)->Name("BM_UndoDeleteCountrySquads")->Unit(benchmark::kMillisecond);

// A full history: 100 steps, each deleting a club with its people, and what it
// holds.
void BM_FullHistory(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    for (auto _ : state) {
        // A fresh document each iteration starts with an empty history; only one iteration is
        // registered.
        TLoadedDocument loaded(*install);
        CDocument& document = *loaded.document;
        const double before = ResidentBytes();
        // Deletes up to five clubs per country and stops at 100 steps.
        for (int c = 1, steps = 0; c < COUNTRY_COUNT && steps < 100; ++c) {
            for (int n = 0; n < 5 && steps < 100; ++n) {
                // The club map is fetched again on each pass because the previous edit removed a
                // club; the first club that is not a national team is taken.
                const auto& clubs = document.World().Country(c).Clubs();
                auto it = clubs.begin();
                while (it != clubs.end() && it->second->IsNationalTeam())
                    ++it;
                // When only national teams are left, the loop moves on to the next country.
                if (it == clubs.end())
                    break;
                const uint32_t id = it->first;
                document.Edit("Elimina club", [&](TCompleteWorld& world) { DeleteClubFromCountry(world, c, id); });
                ++steps;
            }
        }
        state.counters["steps"] = static_cast<double>(document.StepCount());
        state.counters["history_MB"] = static_cast<double>(document.HistoryBytes()) / 1e6;
        // The growth covers everything allocated since the first reading, the history included.
        state.counters["resident_growth_MB"] = (ResidentBytes() - before) / 1e6;
    }
}
BENCHMARK(BM_FullHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
