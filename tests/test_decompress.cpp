/*
 * Tests the stream decompressor against hand-built streams with exact expected bytes, damaged
 * streams that must fail, the two header helpers, and round trips through the test compressor.
 * Decompress works in place and DecompressTo writes to a separate string. On failure the first
 * leaves its input unchanged and the second leaves its output empty. IsCompressed checks a
 * two-byte prefix, and UnpackedSize reads the next three bytes as a big-endian size.
 */
#include "persistence/Decompress.h"

#include "TestCompressor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// One stream and what it must give; what labels the case in SCOPED_TRACE, and expected is unused
// for streams that must fail.
struct StreamCase {
    const char* what;
    std::string stream;
    std::string expected;
};

// Random bytes that the compressor cannot shorten.
std::string Noise(size_t n, unsigned seed)
{
    // The seeded mt19937 gives the same bytes for the same n and seed, and only the low 8 bits of
    // each draw are kept.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

}  // namespace

TEST(Decompress, HandBuiltStreamsGiveExactBytes)
{
    // 340 bytes cycling through 0 to 250. In the distance-336 case the copy starts at 340 - 336 =
    // 4, so it appends lits[4] to lits[6].
    std::string lits;
    for (int i = 0; i < 340; ++i)
        lits += static_cast<char>(i % 251);
    const StreamCase cases[] = {
        {"one literal then copy 7 at distance 1", "\x10\xFB\x00\x00\x08\x11\x00\x41\xFC"s, std::string(8, 'A')},
        {"two literals then copy 5 at distance 1", "\x10\xFB\x00\x00\x07\x0A\x00" "ab\xFC"s, "a" + std::string(6, 'b')},
        {"end command carries two literals", "\x10\xFB\x00\x00\x02\xFE" "xy"s, "xy"},
        {"end command with three literals", "\x10\xFB\x00\x00\x03\xFF" "xyz"s, "xyz"},
        {"2-byte copy with high distance bits: distance 336",
         "\x10\xFB\x00\x01\x57\xFB"s + lits.substr(0, 112) + "\xFB"s + lits.substr(112, 112) + "\xFB"s +
             lits.substr(224, 112) + "\xE0"s + lits.substr(336) + "\x20\x4F\xFC"s,
         lits + lits.substr(4, 3)},
        {"3-byte command: literals in G, distance 2", "\x10\xFB\x00\x00\x0A\x84\x80\x01" "ab\xFC"s, "ababababab"},
        {"3-byte command: copy 67", "\x10\xFB\x00\x00\x44\xBF\x40\x00" "q\xFC"s, std::string(68, 'q')},
        {"4-byte command: copy 5", "\x10\xFB\x00\x00\x06\xC1\x00\x00\x00" "z\xFC"s, std::string(6, 'z')},
        {"4-byte command: copy 1028", "\x10\xFB\x00\x04\x05\xCD\x00\x00\xFF" "z\xFC"s, std::string(1029, 'z')},
        {"literal run of 4", "\x10\xFB\x00\x00\x04\xE0" "abcd\xFC"s, "abcd"},
        {"literal run of 112", "\x10\xFB\x00\x00\x70\xFB"s + std::string(112, 'L') + "\xFC"s, std::string(112, 'L')},
        {"stream ends with the input, no end command", "\x10\xFB\x00\x00\x04\xE0" "abcd"s, "abcd"},
        {"bytes after the end command are ignored", "\x10\xFB\x00\x00\x01\xFD" "k\xE0" "junk"s, "k"},
        {"empty output", "\x10\xFB\x00\x00\x00\xFC"s, ""},
        {"empty output, header only", "\x10\xFB\x00\x00\x00"s, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = c.stream;
        // ASSERT ends the whole test at the first stream that fails to decode, so later cases do
        // not run on a broken decoder.
        ASSERT_TRUE(Decompress(data));
        EXPECT_EQ(data, c.expected);
    }
}

TEST(Decompress, DamagedStreamsFailAndLeaveTheDataAlone)
{
    const StreamCase cases[] = {
        {"announces 10, produces 9", "\x10\xFB\x00\x00\x0A\x11\x00\x41\xFF" "ab"s, ""},
        {"announces 7, produces 8", "\x10\xFB\x00\x00\x07\x11\x00\x41\xFC"s, ""},
        {"announces more than it produces without an end command", "\x10\xFB\x00\x00\x05\xE0" "abcd"s, ""},
        {"copy reaches before the start of the output", "\x10\xFB\x00\x00\x04\x01\x01" "a\xFC"s, ""},
        {"copy from an empty output", "\x10\xFB\x00\x00\x03\x00\x00\xFC"s, ""},
        {"far copy before the start", "\x10\xFB\x00\x00\x06\xD1\x00\x00\x00" "a\xFC"s, ""},
        {"literal run cut off by the end of the input", "\x10\xFB\x00\x00\x04\xE0" "ab"s, ""},
        {"end command literals cut off", "\x10\xFB\x00\x00\x02\xFE" "x"s, ""},
        {"2-byte command cut off", "\x10\xFB\x00\x00\x08\x11"s, ""},
        {"4-byte command cut off", "\x10\xFB\x00\x00\x08\xC1\x00\x00"s, ""},
        {"header cut off", "\x10\xFB\x00\x00"s, ""},
        {"only the magic", "\x10\xFB"s, ""},
        {"not compressed", "plain bytes"s, ""},
        {"huge size from a few bytes", "\x10\xFB\xFF\xFF\xFF\xCF\x00\x00\xFF"s, ""},
        {"empty", ""s, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data = c.stream;
        EXPECT_FALSE(Decompress(data));
        // A failed in-place Decompress must leave data exactly as it was.
        EXPECT_EQ(data, c.stream);
        // out starts out non-empty, so the check proves that a failed DecompressTo empties it.
        std::string out = "old";
        EXPECT_FALSE(DecompressTo(c.stream, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(Decompress, HeaderHelpers)
{
    // Only the exact two-byte prefix, in order, counts; a single byte, the swapped pair or a
    // different first byte do not.
    EXPECT_TRUE(IsCompressed("\x10\xFB"s));
    EXPECT_TRUE(IsCompressed("\x10\xFB\x00\x01\x02..."s));
    EXPECT_FALSE(IsCompressed("\x10"s));
    EXPECT_FALSE(IsCompressed(""s));
    EXPECT_FALSE(IsCompressed("\xFB\x10\x00\x00\x01"s));
    EXPECT_FALSE(IsCompressed("\x11\xFB\x00\x00\x01"s));

    // The three size bytes are big-endian, so 12 34 56 gives 0x123456. Fewer than five bytes, or a
    // wrong prefix, give 0.
    EXPECT_EQ(UnpackedSize("\x10\xFB\x12\x34\x56"s), 0x123456u);
    EXPECT_EQ(UnpackedSize("\x10\xFB\xFF\xFF\xFF\x00"s), 0xFFFFFFu);
    EXPECT_EQ(UnpackedSize("\x10\xFB\x12\x34"s), 0u);
    EXPECT_EQ(UnpackedSize("\x11\xFB\x12\x34\x56"s), 0u);
}

// Data shaped so that the greedy compressor needs every command kind, including
// copies of 1028 bytes and copies from more than 65,536 bytes back.
TEST(Decompress, RoundTripsThroughEveryCommandKind)
{
    const std::string block = Noise(700, 1);
    // The noise block, the zeros and the repeated abc give copies of several sizes. The 70,000
    // noise bytes put the block's repeat more than 65,536 bytes back, and the block's start with
    // one changed byte gives another copy.
    std::string data = "header:" + block + std::string(5000, '\0') + "abcabcabcabc";
    data += Noise(70000, 2);  // pushes the next repeat of block beyond 65,536
    data += block;
    data += block.substr(0, 300) + "x" + block.substr(301, 60);  // a medium copy
    for (int i = 0; i < 50; ++i)
        data += "row " + std::to_string(i * 7) + ";";  // short copies
    data += "tail";

    testpack::Stats st;
    const std::string packed = testpack::Compress(data, &st);
    EXPECT_GT(st.shortCopies, 0);
    EXPECT_GT(st.mediumCopies, 0);
    EXPECT_GT(st.longCopies, 0);
    EXPECT_GT(st.farCopies, 0);
    EXPECT_GT(st.literalRuns, 0);
    // The packed form must be shorter, so the compressor did find copies and the round trip
    // exercises them.
    ASSERT_LT(packed.size(), data.size());

    std::string out;
    ASSERT_TRUE(DecompressTo(packed, out));
    EXPECT_EQ(out, data);

    // A stream cut anywhere inside its commands must fail, never read past the end.
    for (size_t cut : {size_t{6}, packed.size() / 3, packed.size() / 2, packed.size() - 2}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(DecompressTo(std::string_view(packed).substr(0, cut), out));
    }
}

TEST(Decompress, LargestAnnouncedSizeRoundTrips)
{
    // 0xFFFFFF is the largest value the three size bytes can hold, as UnpackedSize shows.
    // Repeating one byte value lets the compressor shorten it.
    const std::string data(0xFFFFFF, '\x7F');
    std::string packed = testpack::Compress(data);
    ASSERT_EQ(UnpackedSize(packed), 0xFFFFFFu);
    ASSERT_TRUE(Decompress(packed));
    EXPECT_EQ(packed, data);
}
