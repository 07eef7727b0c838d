// Writing and reading person records through CKLFile, in files of the size a large
// country file has. A full world holds about 75,000 persons, so the per-person time
// here times 75,000 is the persons' share of a whole load or save.
#include "common/Date.h"
#include "persistence/KLFile.h"
#include "world/Player.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// About 3.5 MB of person records, below the format's file limit.
constexpr int kPersons = 3000;

// Builds kPersons persons with varied but repeatable fields: ids 1 to 3,000, nationality 1 to 206,
// birth years 1970 to 1989, abilities (i + k) % 100, positions 1 to 17 and clubs 1 to 20 under
// 0x00150000.
std::vector<CPlayer> MakePersons()
{
    std::vector<CPlayer> persons(kPersons);
    for (int i = 0; i < kPersons; ++i) {
        CPlayer& p = persons[static_cast<size_t>(i)];
        p.m_iId = static_cast<uint32_t>(i + 1);
        // snprintf cuts the name at the field size. The longest, "Nome2999", has 8 characters.
        std::snprintf(p.m_szFirstName, sizeof p.m_szFirstName, "Nome%d", i);
        std::strcpy(p.m_szLastName, "Cognome");
        p.m_u8Nationality = static_cast<uint8_t>(1 + i % 206);
        p.m_BirthDate = DayNumber(1970 + i % 20, 1 + i % 12, 1 + i % 28);
        for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
            p.m_au8Ability[k] = static_cast<uint8_t>((i + k) % 100);
        p.m_au8Position[0] = static_cast<uint8_t>(1 + i % 17);
        p.m_iClub = 0x00150000u | static_cast<uint32_t>(1 + i % 20);
        // Two history entries per person; the first names the person's own club.
        p.m_aHistory.push_back({1, 0, p.m_iClub, DayNumber(2003, 7, 1), DayNumber(2004, 6, 30), 30, 5});
        p.m_aHistory.push_back({1, 1, 0x000E0007, DayNumber(2004, 7, 1), DayNumber(2005, 6, 30), 20, 2});
        // Every tenth person (300 in all) carries a two-line note with a CR LF inside, so the
        // writer and reader handle embedded line breaks.
        if (i % 10 == 0)
            p.m_strNotes = "Note\r\nsu due righe";
    }
    return persons;
}

// The process id keeps parallel runs apart. Write and read benchmarks in one process share this
// path one after the other.
std::string TempPath()
{
    return (std::filesystem::temp_directory_path() / ("kora-bench-persons-" + std::to_string(::getpid()))).string();
}

// Writes the version, then for each person its id as an int followed by the record. Any reader
// must consume the id before calling Read. The result is that of Close, so a failure there counts
// too.
bool WriteAll(const std::string& path, const std::vector<CPlayer>& persons)
{
    CKLFile f;
    if (!f.OpenWrite(path))
        return false;
    f.WriteVersion();
    for (const CPlayer& p : persons) {
        f.WriteInt(static_cast<int32_t>(p.m_iId));
        p.Write(f);
    }
    return f.Close();
}

// A failed write marks an error but does not stop the loop. The file size is read once, after the
// loop.
void BM_WritePersons(benchmark::State& state)
{
    const std::vector<CPlayer> persons = MakePersons();
    const std::string path = TempPath();
    for (auto _ : state) {
        if (!WriteAll(path, persons))
            state.SkipWithError("cannot write");
    }
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * kPersons);
    std::remove(path.c_str());
}
BENCHMARK(BM_WritePersons)->Unit(benchmark::kMillisecond);

void BM_ReadPersons(benchmark::State& state)
{
    const std::string path = TempPath();
    // Written once, before the timed loop.
    if (!WriteAll(path, MakePersons())) {
        state.SkipWithError("cannot write");
        return;
    }
    std::vector<CPlayer> persons(kPersons);
    for (auto _ : state) {
        CKLFile f;
        if (!f.OpenRead(path)) {
            state.SkipWithError("cannot read");
            break;
        }
        f.ReadVersion();
        for (CPlayer& p : persons) {
            int32_t id = 0;
            f.ReadInt(id);
            // Each Read starts from the same cleared person, so nothing left over from the
            // previous iteration can mix into the result. The id just read is discarded.
            p.Clear(0, 21);
            p.Read(f);
        }
        benchmark::DoNotOptimize(persons.data());
    }
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * kPersons);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadPersons)->Unit(benchmark::kMillisecond);

// Sums Rating over all 3,000 persons. No file work is involved.
void BM_OverallRating(benchmark::State& state)
{
    const std::vector<CPlayer> persons = MakePersons();
    for (auto _ : state) {
        int total = 0;
        for (const CPlayer& p : persons)
            total += p.Rating();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPersons);
}
BENCHMARK(BM_OverallRating)->Unit(benchmark::kMillisecond);

}  // namespace
