// Moving persons on the generated full world: between clubs, into the reserves and
// to the free agents and back, and placing a person who is nowhere yet (the walk
// over every club). Each squad command makes one such move.
#include "GeneratedWorld.h"

#include "world/Installation.h"
#include "world/PersonTransfer.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TLoadedWorld {
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>();
    uint32_t from = 0, to = 0, player = 0;

    explicit TLoadedWorld(const TGeneratedInstall& install)
    {
        LoadInstallation(*world, install.dir);
        // Two clubs of the largest country, the first with a player, the second with room.
        for (int c = 1; c < COUNTRY_COUNT && !to; ++c)
            for (const auto& [id, club] : world->Country(c).Clubs()) {
                if (club->IsNationalTeam())
                    continue;
                if (!from && club->MemberCount() > 0 && world->Persons().Find(club->Member(0))->IsPlayer()) {
                    from = id;
                    player = club->Member(0);
                } else if (from && id != from && club->MemberCount() < CLUB_MAX_MEMBERS) {
                    to = id;
                    break;
                }
            }
    }
};

void BM_TransferBetweenClubs(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    TLoadedWorld w(*install);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TransferPerson(*w.world, w.player, w.to, ETeamPart::Reserves));
        benchmark::DoNotOptimize(TransferPerson(*w.world, w.player, w.from, ETeamPart::FirstTeam));
    }
    state.counters["moves"] = benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TransferBetweenClubs)->Unit(benchmark::kMicrosecond);

void BM_TransferToFreeAgentsAndBack(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    TLoadedWorld w(*install);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TransferPerson(*w.world, w.player, TRANSFER_TO_FREE_AGENTS));
        benchmark::DoNotOptimize(TransferPerson(*w.world, w.player, w.from, ETeamPart::FirstTeam));
    }
}
BENCHMARK(BM_TransferToFreeAgentsAndBack)->Unit(benchmark::kMicrosecond);

// A new person is found nowhere only after every club of the world was looked at.
void BM_PlaceNewPerson(benchmark::State& state)
{
    const TGeneratedInstall* install = TGeneratedInstall::GetOrSkip(state);
    if (!install)
        return;
    TLoadedWorld w(*install);
    const uint32_t fresh = w.world->Persons().Create(0, 0, static_cast<uint8_t>(ClubCountryOf(w.to)))->m_iId;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TransferPerson(*w.world, fresh, w.to, ETeamPart::FirstTeam));
        state.PauseTiming();
        w.world->Country(ClubCountryOf(w.to)).FindClub(w.to)->RemoveMember(fresh);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceNewPerson)->Unit(benchmark::kMicrosecond);

}  // namespace
