/*
 * Checks CMasterWriter together with MasterChecksum and MasterHundredths. A writer first runs a
 * sizing pass that only counts bytes. After BeginWriting, a writing pass must agree with it both
 * in total and in every block length. WriteBothPasses drives one lambda through both passes and
 * returns the bytes. WriteFile puts a header before the body, made of the tag BFDB, the caller's
 * value, the body length and the checksum, and on failure leaves the file on disk as it was.
 */
#include "persistence/MasterWriter.h"

#include "MasterTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

// The checksum steps sum = sum * 37 + byte, reading each byte as signed and keeping 28 bits. "AB"
// gives 0 * 37 + 65 = 65, then 65 * 37 + 66 = 2471. "\xFF" reads as -1, which wraps to 0xFFFFFFFF
// and masks to 0x0FFFFFFF.
TEST(MasterWriter, ChecksumTakesBytesAsSigned)
{
    const struct {
        std::string body;
        uint32_t expected;
    } cases[] = {
        {"", 0},
        {"AB", 65 * 37 + 66},
        // -1 wraps and is kept to 28 bits.
        {"\xFF", 0x0FFFFFFFu},
        {std::string("\x00\x01", 2), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasterChecksum(c.body), c.expected) << c.body.size();

    // Many bytes: the running value never leaves 28 bits.
    EXPECT_LE(MasterChecksum(std::string(100000, '\x7F')), 0x0FFFFFFFu);
}

// A plain per-byte reference is checked against MasterChecksum on pseudo-random bytes, for every
// length up to 40 and for lengths around 4096, so any difference in how a body's last bytes are
// handled shows.
TEST(MasterWriter, ChecksumOfEveryLengthFollowsTheByteRule)
{
    // The rule itself, one byte at a time, cut to 28 bits after each.
    auto byByte = [](std::string_view body) {
        uint32_t sum = 0;
        for (char c : body)
            sum = (sum * 37u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)))) & 0x0FFFFFFFu;
        return sum;
    };
    std::string body;
    uint32_t x = 12345;
    for (int i = 0; i < 5000; ++i) {
        // A fixed-seed congruential step gives the same bytes on each run; the char cast keeps the
        // low 8 of the 9 top bits, so bytes of both signs occur.
        x = x * 1103515245u + 12345u;
        body += static_cast<char>(x >> 23);
    }
    // Every short length (each way a body can end past whole steps), then long ones.
    for (size_t n = 0; n <= 40; ++n)
        EXPECT_EQ(MasterChecksum(std::string_view(body).substr(0, n)), byByte(std::string_view(body).substr(0, n))) << n;
    for (size_t n : {4095u, 4096u, 4097u, 5000u})
        EXPECT_EQ(MasterChecksum(std::string_view(body).substr(0, n)), byByte(std::string_view(body).substr(0, n))) << n;
    EXPECT_EQ(MasterChecksum(std::string(4099, '\x80')), byByte(std::string(4099, '\x80')));
}

namespace {

uint32_t Bits(float f)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// |f * 100 - n|, exact: a float's 24 significant bits times 100 fit a double.
double HundredthsError(float f, int n)
{
    return std::fabs(static_cast<double>(f) * 100.0 - n);
}

}  // namespace

// MasterHundredths(n) must give the float nearest n / 100. The test checks exact bit patterns for
// a few values, then for 0..250 checks agreement with the double quotient rounded to float and
// that no neighbour on either side is closer.
TEST(MasterWriter, HundredthsAreTheNearestFloat)
{
    // Bit patterns of the nearest floats, known by hand; the single-precision product
    // n * 0.01f is one unit low for 5, 10 and 80.
    const struct {
        int n;
        uint32_t bits;
    } known[] = {
        {0, 0x00000000},  {1, 0x3C23D70A},  {5, 0x3D4CCCCD},   {10, 0x3DCCCCCD},
        {50, 0x3F000000}, {80, 0x3F4CCCCD}, {100, 0x3F800000}, {250, 0x40200000},
    };
    for (const auto& k : known)
        EXPECT_EQ(Bits(MasterHundredths(k.n)), k.bits) << k.n;

    for (int n = 0; n <= 250; ++n) {
        const float f = MasterHundredths(n);
        EXPECT_EQ(Bits(f), Bits(static_cast<float>(n / 100.0))) << n;
        // Neither neighbouring float is nearer to n / 100.
        EXPECT_LE(HundredthsError(f, n), HundredthsError(std::nextafter(f, 1e9f), n)) << n;
        EXPECT_LE(HundredthsError(f, n), HundredthsError(std::nextafter(f, -1e9f), n)) << n;
    }
}

// Byte keeps only the low 8 bits of 0x1FF, S32(-2) is 0xFFFFFFFE and Float writes the bit pattern.
// U32Array writes its elements without a count, and Blob puts a u32 length before its bytes. Text
// stops at the first NUL or the given length, and a null pointer gives a single zero byte.
TEST(MasterWriter, PrimitivesAreLittleEndianAndCountedAlike)
{
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    const uint32_t array[2] = {0x01020304u, 0xA0B0C0D0u};
    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) {
        w.Byte(0x1FF);
        w.U16(0xBEEF);
        w.U32(0x12345678u);
        w.S32(-2);
        w.Float(1.0f);
        w.Raw("xy", 2);
        w.U32Array(array, 2);
        w.Blob("\x00\x05", 2);
        w.Text(std::string_view("name\0rest", 9));
        w.Text(unterminated, sizeof(unterminated));
        w.Text(nullptr, 5);
    });
    ExpectedBytes e;
    e.u8(0xFF).u16(0xBEEF).u32(0x12345678u).u32(0xFFFFFFFEu).u32(0x3F800000u).raw("xy");
    e.u32(0x01020304u).u32(0xA0B0C0D0u);
    e.u32(2).raw(std::string_view("\x00\x05", 2));
    e.text("name").text("abcd").u8(0);
    EXPECT_EQ(bytes, e.bytes);
}

// Sizing counts 8 + 4 = 12. After BeginWriting, Size restarts at zero and AddSize adds nothing, so
// three U32 reach the same 12 and the writer does not fail.
TEST(MasterWriter, AddSizeCountsOnlyInTheSizingPass)
{
    CMasterWriter w;
    w.AddSize(8);
    w.U32(1);
    EXPECT_EQ(w.Size(), 12u);
    ASSERT_TRUE(w.BeginWriting());
    w.AddSize(8);
    EXPECT_EQ(w.Size(), 0u);
    w.U32(1);
    w.U32(2);
    w.U32(3);
    EXPECT_FALSE(w.Failed());
    EXPECT_EQ(w.Size(), 12u);
}

// EndBlock returns the length of what followed BeginBlock, and that length goes out as a u32 where
// the block began.
TEST(MasterWriter, BlockLengthsMeasuredThenWritten)
{
    const std::string bytes = WriteBothPasses([](CMasterWriter& w) {
        const size_t outer = w.BeginBlock();
        w.Byte(7);
        const size_t inner = w.BeginBlock();
        w.U16(1);
        EXPECT_EQ(w.EndBlock(inner), 2u);
        w.Byte(8);
        // The length leaves out the length value itself.
        EXPECT_EQ(w.EndBlock(outer), 1u + 4u + 2u + 1u);
    });
    ExpectedBytes e;
    e.u32(8).u8(7).u32(2).u16(1).u8(8);
    EXPECT_EQ(bytes, e.bytes);
}

// Mismatches that keep the total equal still fail. In the block case both passes write 8 bytes,
// but the inner lengths are 2 and 4. In the last case four bytes are written either as a U32 or as
// the length prefix of an empty block.
TEST(MasterWriter, PassesThatDisagreeFail)
{
    // Each case writes one thing in the sizing pass and another in the writing pass.
    const struct {
        const char* what;
        std::function<void(CMasterWriter&, bool)> block;
    } cases[] = {
        {"longer", [](CMasterWriter& w, bool writing) { w.U32(1); if (writing) w.Byte(2); }},
        {"shorter", [](CMasterWriter& w, bool writing) { w.U32(1); if (!writing) w.Byte(2); }},
        {"block of another length",
         [](CMasterWriter& w, bool writing) {
             const size_t b = w.BeginBlock();
             w.U16(1);
             if (writing)
                 w.U16(2);
             w.EndBlock(b);
             if (!writing)
                 w.U16(2);
         }},
        {"more blocks",
         [](CMasterWriter& w, bool writing) {
             if (writing)
                 w.EndBlock(w.BeginBlock());
             else
                 w.U32(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("Master.dat");
        WriteBytes(path, "old");
        CMasterWriter w;
        c.block(w, false);
        ASSERT_TRUE(w.BeginWriting());
        c.block(w, true);
        EXPECT_FALSE(w.WriteFile(path, 0x2007000Cu));
        EXPECT_EQ(ReadBytes(path), "old");
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

// A block still open at the end of the sizing pass makes BeginWriting refuse and marks the writer
// as failed.
TEST(MasterWriter, OpenBlockRefusesTheWritingPass)
{
    CMasterWriter w;
    w.BeginBlock();
    EXPECT_FALSE(w.BeginWriting());
    EXPECT_TRUE(w.Failed());
}

// The header is the tag, the value given to WriteFile, the body length 2 and the checksum 2471 of
// "AB" (65 * 37 + 66), and the new file replaces the older one.
TEST(MasterWriter, FileIsHeaderThenBody)
{
    TempDir dir;
    const std::string path = dir.File("Master.dat");
    WriteBytes(path, "an older master file");
    CMasterWriter w;
    auto block = [](CMasterWriter& writer) {
        writer.Byte('A');
        writer.Byte('B');
    };
    block(w);
    ASSERT_TRUE(w.BeginWriting());
    block(w);
    ASSERT_TRUE(w.WriteFile(path, 0x2007000Cu));

    ExpectedBytes e;
    e.raw("BFDB").u32(0x2007000Cu).u32(2).u32(2471).raw("AB");
    EXPECT_EQ(ReadBytes(path), e.bytes);
}

TEST(MasterWriter, EmptyBodyGivesHeaderOnly)
{
    TempDir dir;
    CMasterWriter w;
    ASSERT_TRUE(w.BeginWriting());
    ASSERT_TRUE(w.WriteFile(dir.File("Master.dat"), 0x2007000Cu));
    ExpectedBytes e;
    e.raw("BFDB").u32(0x2007000Cu).u32(0).u32(0);
    EXPECT_EQ(ReadBytes(dir.File("Master.dat")), e.bytes);
}

TEST(MasterWriter, FileThatCannotBeCreatedFails)
{
    TempDir dir;
    WriteBytes(dir.File("plain"), "x");
    CMasterWriter w;
    w.U32(5);
    ASSERT_TRUE(w.BeginWriting());
    w.U32(5);
    EXPECT_FALSE(w.WriteFile(dir.File("missing/Master.dat"), 0x2007000Cu));
    EXPECT_FALSE(w.WriteFile(dir.File("plain/Master.dat"), 0x2007000Cu));
    // A folder where the file should be stays as it was.
    std::filesystem::create_directory(dir.File("Master.dat"));
    EXPECT_FALSE(w.WriteFile(dir.File("Master.dat"), 0x2007000Cu));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Master.dat")));
}
