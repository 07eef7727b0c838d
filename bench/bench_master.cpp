// Building the master file of a full-size world: 150 complete countries of 20 clubs,
// each club with 22 players and 3 staff members (3,000 clubs, 75,000 persons).
#include "common/Progress.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "persistence/MasterBuild.h"
#include "persistence/TextLists.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kCountries = 150;
constexpr uint32_t kClubs = 20;
constexpr int kPlayers = 22;
constexpr int kStaff = 3;

struct TBigWorld {
    std::filesystem::path dir;
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>();
    CCompetitionRegistry competitions;
    CTextList colours;
    CTextList merchandise;

    TBigWorld()
    {
        char templ[] = "/tmp/kora-bench-master-XXXXXX";
        dir = ::mkdtemp(templ);
        std::filesystem::create_directories(dir / "database");
        world->m_strDatabaseDir = (dir / "database").string();
        competitions.Allocations().Reset(1);
        uint32_t personId = 1;
        for (int c = 1; c <= kCountries; ++c) {
            CCountry& country = world->Country(c);
            std::snprintf(country.m_aszName[0], sizeof country.m_aszName[0], "Land %d", c);
            country.m_au8Language[0] = static_cast<uint8_t>(1 + c % 40);
            auto* league = competitions.Create<CDBLeague>(MakeCompetitionId(c, COMP_LEAGUE, 0), 0);
            league->SetLevel(0);
            league->SetSize(static_cast<int>(kClubs));
            for (uint32_t n = 1; n <= kClubs; ++n) {
                CClub* club = country.AddClub(n);
                std::snprintf(club->m_aszName[0], sizeof club->m_aszName[0], "Club %d-%u", c, n);
                league->AddTeam(club->m_iId);
                for (int m = 0; m < kPlayers + kStaff; ++m) {
                    const uint8_t kind = m < kPlayers ? 0 : static_cast<uint8_t>(1 + m - kPlayers);
                    CPlayer* p = world->Persons().Create(personId++, kind, static_cast<uint8_t>(c));
                    std::snprintf(p->m_szFirstName, sizeof p->m_szFirstName, "Nome%u", personId % 300);
                    std::snprintf(p->m_szLastName, sizeof p->m_szLastName, "Cognome%u", personId % 5000);
                    for (uint8_t& a : p->m_au8Ability)
                        a = static_cast<uint8_t>(40 + (personId + m) % 50);
                    p->m_au8Language[0] = country.m_au8Language[0];
                    p->m_aHistory.push_back({1, 0, club->m_iId, 2452000, 2453000, 30, 4});
                    club->AddMember(p->m_iId);
                }
            }
            country.EnsureNationalTeam();
        }
    }
    ~TBigWorld()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_BuildMasterFile(benchmark::State& state)
{
    TBigWorld big;
    TMasterBuildOptions options;
    options.m_strWorkingDir = big.dir.string();
    const TMasterBuildSources sources{*big.world, big.competitions, big.colours, big.merchandise, nullptr};
    CRecordingPrompt prompt;
    CNullProgress progress;
    size_t bytes = 0;
    for (auto _ : state) {
        const TMasterBuildReport report = BuildMasterFile(sources, options, prompt, progress);
        if (report.m_eResult != MasterBuildResult::Written) {
            state.SkipWithError("the build wrote nothing");
            return;
        }
        bytes = report.m_uBodySize;
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BuildMasterFile)->Unit(benchmark::kMillisecond);

}  // namespace
