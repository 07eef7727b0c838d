// Reading and writing the competition trees of a whole world: 206 countries, each
// with five leagues of 18 teams (full calendars and fixture lists), five pools and
// a national cup, every country in its own section of one file.
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "persistence/KLFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Country ids run from 1 to 206, and each one gets its own section in the file, tagged COUNTRY
// followed by the id.
constexpr int kCountries = 206;
constexpr int kLeagues = 5;

void BuildWorld(CCompetitionRegistry& r)
{
    // Two allocation slots are made; only slot 1 is filled below, and every national cup points to
    // it through SetCupAllocation(1).
    r.Allocations().Reset(2);
    CupAllocation fa;
    fa.m_aRounds[0].m_u8B = 6;
    const CompInstruction none[] = {CompInstruction{OP_GET_HOST, 0, 0}};
    // The single OP_GET_HOST instruction is appended, and the index Append returns becomes the
    // allocation's first instruction.
    fa.m_iFirstInstruction = r.Instructions().Append(none);
    r.Allocations().Set(1, fa);
    for (int c = 1; c <= kCountries; ++c) {
        r.Create<CDBRoot>(c);
        for (int i = 0; i < kLeagues; ++i) {
            auto* league = r.Create<CDBLeague>(MakeCompetitionId(c, COMP_LEAGUE, i), MakeCompetitionId(c, COMP_ROOT, 0));
            league->SetLevel(i);
            // The country goes in the upper 16 bits and league*18+t in the lower bits, which gives
            // 1 to 90 within a country; for example country 3, league 1, team 5 gives (3 << 16) |
            // 23.
            for (int t = 1; t <= 18; ++t)
                league->AddTeam((static_cast<uint32_t>(c) << 16) | static_cast<uint32_t>(i * 18 + t));
            for (int m = 0; m < league->GetMatchdayCount(); ++m) {
                // This is read as 10 + ((7*m) % 350), so matchday m=2 falls on day 24; the second
                // calendar runs one day later.
                league->Calendar(0).Set(10 + 7 * m % 350, m + 1);
                league->Calendar(1).Set(11 + 7 * m % 350, m + 1);
                // There are nine pairings per matchday, k+1 against 18-k (1–18 through 9–10), so
                // all 18 teams play, in the same pairs every matchday.
                for (int k = 0; k < 9; ++k)
                    league->SetFixture(m, k, static_cast<uint8_t>(k + 1), static_cast<uint8_t>(18 - k));
            }
            // Each league gets a pool built from itself, committed, then drawn back into the
            // league, and is listed as following it.
            auto* pool = r.Create<CDBPool>(MakeCompetitionId(c, COMP_POOL, i), MakeCompetitionId(c, COMP_ROOT, 0));
            pool->AddMiddle(2, 3, *league);
            pool->AddTop(2, *league);
            CommitPool(*pool);
            DrawFromPool(*league, *pool, 0);
            league->AddFollowing(pool->GetId());
        }
        auto* cup = r.Create<CDBCup>(MakeCompetitionId(c, COMP_FA_CUP, 0), MakeCompetitionId(c, COMP_ROOT, 0));
        cup->SetCupAllocation(1);
        // The cup has six dated rounds: days 40, 70, 100, 130, 160 and 190.
        for (int m = 0; m < 6; ++m)
            cup->Calendar(0).Set(40 + 30 * m, m + 1);
    }
}

std::string WorldFile()
{
    // The process id in the name keeps concurrent runs apart; both benchmarks use this path and
    // delete it when they finish.
    return (std::filesystem::temp_directory_path() / ("kora-bench-comp-" + std::to_string(::getpid()) + ".sav"))
        .string();
}

bool WriteWorld(const CCompetitionRegistry& r, const std::string& path)
{
    CKLFile f;
    if (!f.OpenWrite(path))
        return false;
    bool ok = true;
    for (int c = 1; c <= kCountries; ++c) {
        const std::string tag = "COUNTRY" + std::to_string(c);
        // Because ok comes last in the chain, a failed country does not stop the later countries
        // from being written, though their result is still folded into ok.
        ok = f.WriteIndex(tag) && WriteCompetitionSection(f, r, c, nullptr) && f.WriteIndexEnd(tag) && ok;
    }
    // Close runs before ok is checked, so the file is closed even when a write failed.
    return f.Close() && ok;
}

void BM_WriteWorldCompetitions(benchmark::State& state)
{
    CCompetitionRegistry r;
    BuildWorld(r);
    const std::string path = WorldFile();
    for (auto _ : state) {
        if (!WriteWorld(r, path))
            state.SkipWithError("write failed");
    }
    // Bytes processed are the iteration count times the size of the file from the last write.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteWorldCompetitions)->Unit(benchmark::kMillisecond);

void BM_ReadWorldCompetitions(benchmark::State& state)
{
    const std::string path = WorldFile();
    {
        CCompetitionRegistry r;
        BuildWorld(r);
        WriteWorld(r, path);
    }
    size_t nodes = 0;
    for (auto _ : state) {
        CCompetitionRegistry r;
        // This rebuilds the two-slot allocation table that the written cups refer to through slot
        // 1.
        r.Allocations().Reset(2);
        r.Allocations().Set(1, CupAllocation{});
        CKLFile f;
        if (!f.OpenRead(path)) {
            state.SkipWithError("read failed");
            break;
        }
        for (int c = 1; c <= kCountries; ++c) {
            const std::string tag = "COUNTRY" + std::to_string(c);
            f.FindIndex(tag);
            ReadCompetitionSection(f, r, c);
            f.FindIndexEnd(tag);
        }
        // Only the node count from the last iteration is reported.
        nodes = r.Size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadWorldCompetitions)->Unit(benchmark::kMillisecond);

}  // namespace
