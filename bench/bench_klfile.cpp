// Reading speed of CKLFile over a file of about 4 MB shaped like a country file:
// club sections holding player records of numbers, byte lists, texts and
// quoted name lists.
#include "persistence/KLFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The reader loop must read exactly this many integers per player, or every later field is read
// out of place.
constexpr int kPlayerFields = 40;
// Gives a file of about 4 MB.
constexpr int kClubs = 400;

// Writes a COUNTRY section (index and version) holding kClubs CLUB sections of 25 PLAYER records
// each. Returns the path, or an empty string if the file can't be opened for writing.
std::string MakeFile(const std::string& path)
{
    CKLFile f;
    if (!f.OpenWrite(path))
        return {};
    f.WriteIndex("COUNTRY");
    f.WriteVersion();
    // The bytes run from 40 to 82.
    uint8_t abilities[43];
    for (int i = 0; i < 43; ++i)
        abilities[i] = static_cast<uint8_t>(40 + i);
    // Five fixed 29-byte slots, written and read as one block. The longest name, "Nome della
    // squadra", takes 19 bytes with its terminator.
    char names[5][29] = {"Vereinsname", "Club name", "Nom du club", "Nombre", "Nome della squadra"};
    int club = 0;
    // The loop stops once club reaches kClubs, so 400 clubs × 25 = 10,000 player records are
    // written.
    for (;;) {
        f.WriteIndex("CLUB");
        f.WriteQuotedList(&names[0][0], 5, 29);
        for (int p = 0; p < 25; ++p) {
            f.WriteIndex("PLAYER");
            f.WriteFormatted("Giocatore %d-%d", club, p);
            f.WriteText("Cognome");
            for (int i = 0; i < kPlayerFields; ++i)
                f.WriteInt(i * 37 - 200);
            f.WriteByteList(abilities, 43);
            // The reader takes this back as text and converts it with HexValue.
            f.WriteHex(0xDEAD0000u + static_cast<uint32_t>(p));
            f.WriteIndexEnd("PLAYER");
        }
        f.WriteIndexEnd("CLUB");
        if (++club == kClubs)
            break;
    }
    f.WriteIndexEnd("COUNTRY");
    f.Close();
    return path;
}

// The file is written once, before the timed loop. Each iteration opens it again and reads the
// fields in exactly the order MakeFile wrote them.
void BM_ReadCountryShapedFile(benchmark::State& state)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kora-bench-" + std::to_string(::getpid()) + ".sav")).string();
    MakeFile(path);
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    int64_t players = 0;
    for (auto _ : state) {
        CKLFile f;
        if (!f.OpenRead(path)) {
            state.SkipWithError("cannot read the benchmark file");
            break;
        }
        f.FindIndex("COUNTRY");
        f.ReadVersion();
        char names[5][29];
        char text[29];
        std::string surname;
        int32_t v = 0;
        uint8_t abilities[43];
        // Clubs are read until FindIndex finds no further CLUB section, and players likewise
        // within each club.
        while (f.FindIndex("CLUB")) {
            f.ReadQuotedList(&names[0][0], 5, 29);
            while (f.FindIndex("PLAYER")) {
                // The longest first name, "Giocatore 399-24", fits the 29-byte buffer.
                f.ReadText(text, sizeof text);
                f.ReadText(surname);
                for (int i = 0; i < kPlayerFields; ++i)
                    f.ReadInt(v);
                f.ReadByteList(abilities, 43);
                f.ReadText(text, sizeof text);
                benchmark::DoNotOptimize(HexValue(text));
                f.FindIndexEnd("PLAYER");
                ++players;
            }
            f.FindIndexEnd("CLUB");
        }
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    // Averaged over iterations, so a full read reports 10,000.
    state.counters["players"] = benchmark::Counter(static_cast<double>(players), benchmark::Counter::kAvgIterations);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadCountryShapedFile)->Unit(benchmark::kMillisecond);

// Every iteration rewrites the same path. The byte count is taken from the last file written.
void BM_WriteCountryShapedFile(benchmark::State& state)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kora-bench-w-" + std::to_string(::getpid()) + ".sav")).string();
    int64_t bytes = 0;
    for (auto _ : state) {
        MakeFile(path);
        bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    }
    state.SetBytesProcessed(bytes * state.iterations());
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteCountryShapedFile)->Unit(benchmark::kMillisecond);

}  // namespace
