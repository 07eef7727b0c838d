// Speed of byte-code decompression over about 4 MB of picture-like data, and of
// opening an art archive of 2,000 entries and reading each of them unpacked.
#include "persistence/Decompress.h"
#include "persistence/QuillonBig.h"
#include "tests/TestCompressor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Rows of a 256-colour picture: runs of one colour, repeated rows and some noise.
std::string PictureBytes(size_t size, unsigned seed)
{
    // A fixed seed gives the same bytes on every run.
    std::mt19937 rng(seed);
    std::string out;
    std::string row;
    while (out.size() < size) {
        // A new row is made on the first pass and on about one pass in four after that; otherwise
        // the previous row repeats, which gives the compressor long matches.
        if (row.empty() || rng() % 4 == 0) {
            row.clear();
            while (row.size() < 512)
                row.append(1 + rng() % 24, static_cast<char>(rng() % 256));
            row.resize(512);
        }
        out += row;
        // Each appended row has one random byte, somewhere in its last 512 bytes, overwritten as
        // noise.
        out[out.size() - 1 - rng() % 512] = static_cast<char>(rng());
    }
    out.resize(size);
    return out;
}

void BM_Decompress(benchmark::State& state)
{
    // 4 << 20 is 4,194,304 bytes, made with seed 7.
    const std::string plain = PictureBytes(4 << 20, 7);
    const std::string packed = testpack::Compress(plain);
    // The output string is reused across iterations.
    std::string out;
    for (auto _ : state) {
        if (!DecompressTo(packed, out))
            state.SkipWithError("decompression failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
    // A ratio below 1 means the packed data is smaller than the plain data.
    state.counters["ratio"] = static_cast<double>(packed.size()) / static_cast<double>(plain.size());
}
BENCHMARK(BM_Decompress)->Unit(benchmark::kMillisecond);

// Writes v big-endian: 0x01020304 at position at becomes the bytes 01 02 03 04.
void Put32(std::string& s, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        s[at + static_cast<size_t>(k)] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
}

void BM_OpenAndReadArchive(benchmark::State& state)
{
    constexpr int kEntries = 2000;
    std::string index;
    std::vector<std::string> bodies;
    for (int i = 0; i < kEntries; ++i) {
        // Each index record starts with 8 zero bytes, patched later with the body offset and size,
        // followed by the NUL-terminated name.
        index += std::string(8, '\0') + "Badges\\Club" + std::to_string(i) + ".tga" + '\0';
        bodies.push_back(testpack::Compress(PictureBytes(2048, static_cast<unsigned>(i))));
    }
    // The 16-byte header holds "BIGF", the total size at byte 4, the entry count at byte 8 and the
    // header-plus-index size at byte 12.
    std::string big = "BIGF" + std::string(12, '\0') + index;
    Put32(big, 8, kEntries);
    Put32(big, 12, static_cast<uint32_t>(big.size()));
    size_t rec = 16;
    for (const auto& body : bodies) {
        // A body's offset is the archive's size just before that body is appended; rec then skips
        // past the name to reach the next record.
        Put32(big, rec, static_cast<uint32_t>(big.size()));
        Put32(big, rec + 4, static_cast<uint32_t>(body.size()));
        rec += 8;
        while (big[rec] != '\0')
            ++rec;
        ++rec;
        big += body;
    }
    // The total size is written last, once every body has been appended.
    Put32(big, 4, static_cast<uint32_t>(big.size()));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kora-bench-" + std::to_string(::getpid()) + ".big")).string();
    std::ofstream(path, std::ios::binary).write(big.data(), static_cast<std::streamsize>(big.size()));

    int64_t bytes = 0;
    for (auto _ : state) {
        CQuillonBig archive;
        if (!archive.Open(path)) {
            state.SkipWithError("archive did not open");
            break;
        }
        std::string out;
        for (int i = 0; i < archive.Count(); ++i) {
            archive.Read(i, true, out);
            bytes += static_cast<int64_t>(out.size());
        }
    }
    std::remove(path.c_str());
    // The byte count adds the sizes of all entry reads across every iteration.
    state.SetBytesProcessed(bytes);
    // Items are the iteration count times 2,000 entries.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(BM_OpenAndReadArchive)->Unit(benchmark::kMillisecond);

}  // namespace
