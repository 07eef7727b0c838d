/*
 * Checks CKLFile, a reader and writer of line-based text data whose sections open with a
 * %INDEX%name line and close with %INDEXEND%name, together with CKLReadAhead, which loads files in
 * advance for OpenRead. Writes go to a separate file that replaces the target only when Close
 * succeeds. Value reads parse each line like atol, keep the low bits for narrow types, pass over
 * lines starting with a semicolon, stop at section lines without consuming them, and repeat the
 * last line once the data ends. Section searches stay inside the enclosing section, restore the
 * position when they fail, and report missing end lines to a CLoadReport.
 */
#include "persistence/KLFile.h"
#include "persistence/KLReadAhead.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Opens the given bytes for reading through a real file.
class KLRead : public ::testing::Test {
protected:
    // Rewrites in.sav with the given bytes and reopens the one member reader on it, so each call
    // restarts reading from the first line; a failed open is only a non-fatal expectation, and the
    // reference is returned either way.
    CKLFile& Open(std::string_view bytes)
    {
        WriteBytes(m_dir.File("in.sav"), bytes);
        EXPECT_TRUE(m_file.OpenRead(m_dir.File("in.sav")));
        return m_file;
    }
    TempDir m_dir;
    CKLFile m_file;
};

}  // namespace

TEST(KLFileWrite, EveryWriterProducesItsLineForm)
{
    TempDir dir;
    const std::string path = dir.File("out.sav");
    CKLFile f;
    ASSERT_TRUE(f.OpenWrite(path));
    const int32_t ints[] = {3, -4};
    const uint8_t bytes[] = {1, 2, 255};
    char quoted[3][6] = {"Roma", "a\"b", ""};
    std::memcpy(quoted[2], "123456", 6);  // no terminator inside the width: cut to 5
    EXPECT_TRUE(f.WriteIndex("CLUB"));
    EXPECT_TRUE(f.WriteText("Sampdoria"));
    EXPECT_TRUE(f.WriteFormatted("%s-%03d", "x", 7));
    // Hex is written in lowercase without a prefix, and zero is written as 0.
    EXPECT_TRUE(f.WriteHex(0xABCu));
    EXPECT_TRUE(f.WriteHex(0));
    EXPECT_TRUE(f.WriteInt(-5));
    EXPECT_TRUE(f.WriteU16(70000));  // low 16 bits: 4464
    // 65535 as a signed 16-bit value is -1.
    EXPECT_TRUE(f.WriteS16(65535));
    EXPECT_TRUE(f.WriteU8(300));  // 44
    // 200 keeps its low byte, 0xC8, which as a signed byte is 200 - 256 = -56.
    EXPECT_TRUE(f.WriteS8(200));
    // Int arrays put one value per line, a byte list joins its values with commas on one line, and
    // byte lines put each byte on its own line.
    EXPECT_TRUE(f.WriteIntArray(ints, 2));
    EXPECT_TRUE(f.WriteByteList(bytes, 3));
    EXPECT_TRUE(f.WriteByteLines(bytes, 2));
    // Each entry is quoted and the entries are joined by commas; a double quote inside an entry is
    // written as an apostrophe.
    EXPECT_TRUE(f.WriteQuotedList(&quoted[0][0], 3, 6));
    // Each CR and LF inside a text is written as a space, so the text stays on one line.
    EXPECT_TRUE(f.WriteText("two\r\nlines"));
    // Writes a complete VERSION section, nested here inside CLUB, holding 537329676, which is
    // 0x2007000C as read back in the version test.
    EXPECT_TRUE(f.WriteVersion());
    EXPECT_TRUE(f.WriteIndexEnd("CLUB"));
    EXPECT_TRUE(f.Close());

    // Every line, the last included, ends with CR LF.
    EXPECT_EQ(ReadBytes(path),
              CrLf({"%INDEX%CLUB", "Sampdoria", "x-007", "abc", "0", "-5", "4464", "-1", "44", "-56", "3",
                    "-4", "1,2,255", "1", "2", R"("Roma","a'b","12345")", "two  lines", "%INDEX%VERSION",
                    "537329676", "%INDEXEND%VERSION", "%INDEXEND%CLUB"}));
}

TEST(KLFileWrite, NothingHappensWithoutAnOpenFile)
{
    CKLFile f;
    const uint8_t b[1] = {1};
    EXPECT_FALSE(f.WriteIndex("X"));
    EXPECT_FALSE(f.WriteText("x"));
    EXPECT_FALSE(f.WriteInt(1));
    EXPECT_FALSE(f.WriteByteList(b, 1));
    // Five entries of width 2, packed with embedded NUL terminators.
    EXPECT_FALSE(f.WriteQuotedList("a\0b\0c\0d\0e", 5, 2));
    // Sentinel values show that the failed reads store nothing.
    int32_t v = 7;
    char text[8] = "keep";
    EXPECT_FALSE(f.ReadInt(v));
    EXPECT_FALSE(f.ReadText(text, sizeof text));
    EXPECT_FALSE(f.FindIndex("X"));
    EXPECT_EQ(v, 7);
    EXPECT_STREQ(text, "keep");
}

TEST(KLFileWrite, OldFileStaysUntilTheNewOneIsComplete)
{
    TempDir dir;
    const std::string path = dir.File("Country1.sav");
    WriteBytes(path, "old\r\n");
    {
        CKLFile f;
        ASSERT_TRUE(f.OpenWrite(path));
        f.WriteText("new");
        // While the writer is open, the target still holds the old bytes.
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        // Destroyed without Close: an interrupted save leaves the old file.
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    CKLFile f;
    ASSERT_TRUE(f.OpenWrite(path));
    f.WriteText("new");
    // Discard drops the new content and keeps the old file, just as destruction without Close
    // does.
    f.Discard();
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    ASSERT_TRUE(f.OpenWrite(path));
    f.WriteText("new");
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(KLFileWrite, UnwritableTargetsFailToOpen)
{
    TempDir dir;
    CKLFile f;
    // A missing parent folder and an empty path both fail at open.
    EXPECT_FALSE(f.OpenWrite(dir.File("missing/Country1.sav")));
    EXPECT_FALSE(f.OpenWrite(""));
    if (::geteuid() != 0) {  // root writes anywhere
        ::chmod(dir.Path().c_str(), 0555);
        // Without write permission on the folder, the new file cannot be created there, so the
        // open fails; the permission is restored afterwards so the folder can be removed.
        EXPECT_FALSE(f.OpenWrite(dir.File("Country1.sav")));
        ::chmod(dir.Path().c_str(), 0755);
    }
    // The failed opens leave the object closed, so the writers still refuse.
    EXPECT_FALSE(f.WriteInt(1));
}

TEST_F(KLRead, NumbersAreParsedLikeAtolAndNarrowedToTheirLowBits)
{
    struct Case {
        const char* line;
        int32_t asInt;
        uint16_t asU16;
        uint8_t asU8;
        int32_t asBool;
    };
    // Expected values are the atol result clamped to the 32-bit range, that value's low 16 and 8
    // bits, and 1 for any nonzero value as a bool. For example, -12abc parses to -12, which is
    // 0xFFF4 in 16 bits and 0xF4 in 8. A tab followed by 300 gives 300, whose low byte is 300 -
    // 256 = 44. A clamped INT32_MAX narrows to all ones and INT32_MIN to zeros.
    const Case cases[] = {
        {"65535", 65535, 0xFFFF, 0xFF, 1},
        {"-1", -1, 0xFFFF, 0xFF, 1},
        {"200", 200, 200, 200, 1},
        {"  -12abc", -12, 0xFFF4, 0xF4, 1},
        {"+7", 7, 7, 7, 1},
        {"abc", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"0", 0, 0, 0, 0},
        {"\t300", 300, 300, 44, 1},
        {"99999999999", INT32_MAX, 0xFFFF, 0xFF, 1},
        {"-99999999999", INT32_MIN, 0, 0, 1},
        // Around the short plain numbers that take a quicker way.
        {"-", 0, 0, 0, 0},
        {"-0", 0, 0, 0, 0},
        {"007", 7, 7, 7, 1},
        {"12 ", 12, 12, 12, 1},
        {"5-", 5, 5, 5, 1},
        {"123456789", 123456789, 0xCD15, 0x15, 1},
        {"-999999999", -999999999, 0x3601, 0x01, 1},
        {"1234567890", 1234567890, 0x02D2, 0xD2, 1},
        {"2147483647", INT32_MAX, 0xFFFF, 0xFF, 1},
        {"2147483648", INT32_MAX, 0xFFFF, 0xFF, 1},
        {"-2147483648", INT32_MIN, 0, 0, 1},
        {"-2147483649", INT32_MIN, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // The line is written four times because each of the four reads consumes one line.
        CKLFile& f = Open(CrLf({c.line, c.line, c.line, c.line}));
        // Start values are nonzero, so the cases that expect 0 show that each read stored its
        // result.
        int32_t i = 1, b = 5;
        uint16_t u16 = 1;
        uint8_t u8 = 1;
        EXPECT_TRUE(f.ReadInt(i));
        // The 16-bit read keeps the low bits of the clamped value: 123456789 is 0x075BCD15, stored
        // as 0xCD15, and its low byte 0x15 is what ReadU8 stores.
        EXPECT_TRUE(f.ReadS16(u16));
        EXPECT_TRUE(f.ReadU8(u8));
        EXPECT_TRUE(f.ReadBool(b));
        EXPECT_EQ(i, c.asInt) << c.line;
        EXPECT_EQ(u16, c.asU16) << c.line;
        EXPECT_EQ(u8, c.asU8) << c.line;
        EXPECT_EQ(b, c.asBool) << c.line;
    }
}

TEST_F(KLRead, WrittenValuesReadBack)
{
    const std::string path = m_dir.File("rt.sav");
    CKLFile w;
    ASSERT_TRUE(w.OpenWrite(path));
    w.WriteU16(65535);
    w.WriteU8(200);
    w.WriteS8(-3);
    w.WriteS16(-2);
    w.WriteInt(INT32_MIN);
    ASSERT_TRUE(w.Close());
    ASSERT_TRUE(m_file.OpenRead(path));
    uint16_t u16 = 0;
    uint8_t u8 = 0;
    int8_t s8 = 0;
    int16_t s16 = 0;
    int32_t i = 0;
    EXPECT_TRUE(m_file.ReadS16(u16));
    EXPECT_TRUE(m_file.ReadU8(u8));
    // -3 is parsed back, and its low byte 0xFD stored into the int8_t gives -3 again.
    EXPECT_TRUE(m_file.ReadU8(s8));
    EXPECT_TRUE(m_file.ReadS16(s16));
    EXPECT_TRUE(m_file.ReadInt(i));
    EXPECT_EQ(u16, 0xFFFF);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(s8, -3);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(i, INT32_MIN);
}

TEST_F(KLRead, ShortRecordReadsZerosAndTheSectionEndIsStillFound)
{
    CKLFile& f = Open(CrLf({"%INDEX%REC", "1", "2", "3", "%INDEXEND%REC", "%INDEX%NEXT", "9", "%INDEXEND%NEXT"}));
    ASSERT_TRUE(f.FindIndex("REC"));
    std::array<int32_t, 5> v{7, 7, 7, 7, 7};
    EXPECT_TRUE(f.ReadInt(v[0]));
    EXPECT_TRUE(f.ReadInt(v[1]));
    EXPECT_TRUE(f.ReadInt(v[2]));
    // The fourth read meets %INDEXEND%REC: it returns false, stores 0 and leaves that line unread,
    // and so does every read after it.
    EXPECT_FALSE(f.ReadInt(v[3]));
    EXPECT_FALSE(f.ReadInt(v[4]));
    EXPECT_EQ(v, (std::array<int32_t, 5>{1, 2, 3, 0, 0}));
    char text[8] = "keep";
    EXPECT_FALSE(f.ReadText(text, sizeof text));
    EXPECT_STREQ(text, "keep");  // texts are left as they were
    // The failed reads never consumed the end line, so this search finds it at once.
    EXPECT_TRUE(f.FindIndexEnd("REC"));
    EXPECT_TRUE(f.FindIndex("NEXT"));
    int32_t n = 0;
    EXPECT_TRUE(f.ReadInt(n));
    EXPECT_EQ(n, 9);
}

TEST_F(KLRead, FindIndexStaysInsideTheEnclosingSection)
{
    CKLFile& f = Open(CrLf({"%INDEX%COUNTRY", "%INDEX%CLUBS", "1", "%INDEXEND%CLUBS", "%INDEX%REFEREES",
                            "%INDEXEND%REFEREES", "%INDEXEND%COUNTRY", "%INDEX%MISSING"}));
    ASSERT_TRUE(f.FindIndex("COUNTRY"));
    ASSERT_TRUE(f.FindIndex("CLUBS"));
    // Not inside CLUBS: the search stops at its end and returns to where it began.
    EXPECT_FALSE(f.FindIndex("MISSING"));
    // A repeated search fails the same way, and the following read still gets 1, which shows that
    // nothing was consumed.
    EXPECT_FALSE(f.FindIndex("MISSING"));
    int32_t v = 0;
    EXPECT_TRUE(f.ReadInt(v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(f.FindIndexEnd("CLUBS"));
    EXPECT_TRUE(f.FindIndex("REFEREES"));
    // Skips nested sections and unread values on the way to the named end.
    EXPECT_TRUE(f.FindIndexEnd("COUNTRY"));
    // Back at the top level, the search may run on to %INDEX%MISSING, the last line.
    EXPECT_TRUE(f.FindIndex("MISSING"));
    EXPECT_FALSE(f.FindIndex("MISSING"));  // at the end of the data
    // With no lines left, the end search fails and the reader reports that it is at the end.
    EXPECT_FALSE(f.FindIndexEnd("COUNTRY"));
    EXPECT_TRUE(f.AtEnd());
}

TEST_F(KLRead, TagsAreWholeLinesAndCaseSensitive)
{
    // Only the third line matches: the name after the prefix must equal the searched name exactly,
    // so a longer name and a different case are both skipped.
    CKLFile& f = Open(CrLf({"%INDEX%CLUBSX", "%INDEX%clubs", "%INDEX%CLUBS", "5"}));
    EXPECT_TRUE(f.FindIndex("CLUBS"));
    int32_t v = 0;
    EXPECT_TRUE(f.ReadInt(v));
    EXPECT_EQ(v, 5);
}

TEST_F(KLRead, CommentsAreSkippedByValueReadsButNotBySearches)
{
    // The two value reads pass over both semicolon lines, including the one that looks like a
    // section start, and the search then finds the real %INDEX%X.
    CKLFile& f = Open(CrLf({"1", ";a comment", ";%INDEX%X", "2", "%INDEX%X"}));
    int32_t a = 0, b = 0;
    EXPECT_TRUE(f.ReadInt(a));
    EXPECT_TRUE(f.ReadInt(b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(f.FindIndex("X"));
}

TEST_F(KLRead, EveryKindOfLineEndReadsAlike)
{
    // Covers LF, CR LF, a last line without an end, a lone CR, and CR CR LF. CR CR LF must count
    // as one line end, since otherwise the read after %INDEX%A would meet an empty line and give
    // 0.
    for (const char* bytes : {"%INDEX%A\n12\nname\n", "%INDEX%A\r\n12\r\nname\r\n", "%INDEX%A\r\n12\nname",
                              "%INDEX%A\r12\rname\r", "%INDEX%A\r\r\n12\r\r\nname\r\r\n", "%INDEX%A\r12\r\r\nname\n"}) {
        SCOPED_TRACE(bytes);
        CKLFile& f = Open(bytes);
        int32_t v = 0;
        std::string name;
        EXPECT_TRUE(f.FindIndex("A"));
        EXPECT_TRUE(f.ReadInt(v));
        EXPECT_TRUE(f.ReadText(name));
        EXPECT_EQ(v, 12);
        EXPECT_EQ(name, "name");
    }
}

TEST_F(KLRead, TextsAreCutToTheirBuffer)
{
    const std::string longLine(1500, 'x');
    CKLFile& f = Open(CrLf({"Internazionale Milano FC", longLine, longLine}));
    char name[8];
    // A fixed buffer keeps size - 1 characters plus a terminator: size 8 gives the seven
    // characters Interna, and size 1024 keeps 1023 of the 1500.
    EXPECT_TRUE(f.ReadText(name, sizeof name));
    EXPECT_STREQ(name, "Interna");
    std::string whole;
    EXPECT_TRUE(f.ReadText(whole));
    EXPECT_EQ(whole, longLine);  // a growable string takes the whole line
    char line[1024];
    EXPECT_TRUE(f.ReadText(line, sizeof line));
    EXPECT_EQ(std::strlen(line), 1023u);
}

TEST_F(KLRead, ByteListsFillMissingElementsWithZero)
{
    struct Case {
        const char* line;
        std::array<uint8_t, 5> expected;
    };
    // Entries are comma-separated and narrowed to their low byte: 256 becomes 0, -1 becomes 255
    // and x parses as 0. Missing or empty entries are 0, and entries past the buffer are ignored.
    const Case cases[] = {
        {"1,2", {1, 2, 0, 0, 0}},
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5}},
        {"1,,3", {1, 0, 3, 0, 0}},
        {"256,-1,x", {0, 255, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
        {"7,", {7, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CKLFile& f = Open(CrLf({c.line}));
        std::array<uint8_t, 5> got;
        got.fill(9);
        EXPECT_TRUE(f.ReadByteList(got.data(), got.size()));
        EXPECT_EQ(got, c.expected) << c.line;
    }
    // At a section line the read returns false and zeroes the whole buffer.
    CKLFile& f = Open(CrLf({"%INDEXEND%X"}));
    std::array<uint8_t, 3> got{9, 9, 9};
    EXPECT_FALSE(f.ReadByteList(got.data(), got.size()));
    EXPECT_EQ(got, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(KLRead, LineArraysStopAtASectionLine)
{
    CKLFile& f = Open(CrLf({"5", "6", "%INDEXEND%X", "%INDEX%Y"}));
    std::array<int32_t, 4> ints{9, 9, 9, 9};
    // One value per line; the third line is a section end, so the read returns false with 5, 6 and
    // zeros for the rest.
    EXPECT_FALSE(f.ReadIntArray(ints.data(), ints.size()));
    EXPECT_EQ(ints, (std::array<int32_t, 4>{5, 6, 0, 0}));
    std::array<uint8_t, 2> bytes{9, 9};
    // The section line is still next, so the byte lines read nothing and both stay zero.
    EXPECT_FALSE(f.ReadByteLines(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, (std::array<uint8_t, 2>{0, 0}));
    // The section line is still there for the search that follows.
    EXPECT_TRUE(f.FindIndexEnd("X"));
}

TEST_F(KLRead, QuotedLists)
{
    struct Case {
        const char* line;
        std::array<const char*, 5> expected;
    };
    // Each entry holds up to width - 1 = 10 characters, so 0123456789AB keeps 0123456789. A
    // well-formed list shorter than five leaves the later entries empty. Text that no longer
    // parses as quoted entries fills the entry where it starts and each entry after it, as plain
    // does for all five.
    const Case cases[] = {
        {R"("Germania","Germany","Allemagne","Alemania","Germania")",
         {"Germania", "Germany", "Allemagne", "Alemania", "Germania"}},
        {R"("a","b","c,"d")", {"a", "b", "c,", "d\"", "d\""}},
        {R"("a","b","cc)", {"a", "b", ",\"cc", ",\"cc", ",\"cc"}},
        {R"("0123456789AB","x")", {"0123456789", "x", "", "", ""}},
        {"plain", {"plain", "plain", "plain", "plain", "plain"}},
    };
    for (const Case& c : cases) {
        CKLFile& f = Open(CrLf({c.line}));
        char texts[5][11];
        EXPECT_TRUE(f.ReadQuotedList(&texts[0][0], 5, 11));
        for (int i = 0; i < 5; ++i)
            EXPECT_STREQ(texts[i], c.expected[static_cast<size_t>(i)]) << c.line << " entry " << i;
    }
    // At a section line every entry is set to an empty string, and the line is left for
    // FindIndexEnd.
    CKLFile& f = Open(CrLf({"%INDEXEND%X"}));
    char texts[5][11];
    std::memset(texts, 'z', sizeof texts);
    EXPECT_FALSE(f.ReadQuotedList(&texts[0][0], 5, 11));
    for (auto& t : texts)
        EXPECT_STREQ(t, "");
    EXPECT_TRUE(f.FindIndexEnd("X"));
}

TEST_F(KLRead, QuotedListRoundTripTurnsQuotesIntoApostrophes)
{
    const std::string path = m_dir.File("q.sav");
    // Entry 2 is empty and must read back as an empty string without shifting the later entries,
    // so entry 4 still reads E.
    char in[5][29] = {"Inter \"Nerazzurri\"", "B", "", "D", "E"};
    CKLFile w;
    ASSERT_TRUE(w.OpenWrite(path));
    w.WriteQuotedList(&in[0][0], 5, 29);
    ASSERT_TRUE(w.Close());
    ASSERT_TRUE(m_file.OpenRead(path));
    char out[5][29];
    EXPECT_TRUE(m_file.ReadQuotedList(&out[0][0], 5, 29));
    EXPECT_STREQ(out[0], "Inter 'Nerazzurri'");
    EXPECT_STREQ(out[1], "B");
    EXPECT_STREQ(out[2], "");
    EXPECT_STREQ(out[4], "E");
}

TEST_F(KLRead, ReadsAtTheEndRepeatTheLastLine)
{
    CKLFile& f = Open(CrLf({"42"}));
    int32_t a = 0, b = 0;
    EXPECT_TRUE(f.ReadInt(a));
    EXPECT_TRUE(f.ReadInt(b));
    EXPECT_EQ(a, 42);
    EXPECT_EQ(b, 42);
    EXPECT_TRUE(f.AtEnd());

    CKLFile& empty = Open("");
    int32_t c = 5;
    // Empty data has no last line, so the read stores 0 and still returns true.
    EXPECT_TRUE(empty.ReadInt(c));
    EXPECT_EQ(c, 0);
}

TEST_F(KLRead, PeekRestOfLineDoesNotMove)
{
    CKLFile& f = Open(CrLf({"first line", "2"}));
    char buf[8];
    EXPECT_TRUE(f.PeekRestOfLine(buf, sizeof buf));
    EXPECT_STREQ(buf, "first ");  // size - 2 characters
    char big[64];
    // The first peek did not advance, so a larger buffer sees the whole line from its start.
    EXPECT_TRUE(f.PeekRestOfLine(big, sizeof big));
    EXPECT_STREQ(big, "first line");
    std::string text;
    EXPECT_TRUE(f.ReadText(text));
    EXPECT_EQ(text, "first line");
    CKLFile& e = Open("");
    // With no data the peek fails and leaves an empty string in the buffer.
    EXPECT_FALSE(e.PeekRestOfLine(big, sizeof big));
    EXPECT_STREQ(big, "");
}

TEST_F(KLRead, VersionSectionAndGates)
{
    struct Case {
        const char* bytes;
        uint32_t version;
    };
    // 537329676 is 0x2007000C: the high 16 bits are the major version and the low 16 bits the
    // minor, as the gates below test.
    const Case cases[] = {
        {"%INDEX%VERSION\r\n537329676\r\n%INDEXEND%VERSION\r\n", 0x2007000Cu},
        {"%INDEX%VERSION\r\n537329665\r\n%INDEXEND%VERSION\r\n", 0x20070001u},
        // An older major counts as the newest minor of that major.
        {"%INDEX%VERSION\r\n537264131\r\n%INDEXEND%VERSION\r\n", 0x2006FFFFu},
        {"%INDEX%VERSION\r\n537198594\r\n%INDEXEND%VERSION\r\n", 0x2005FFFFu},
        {"1\r\n2\r\n", 1u},
    };
    for (const Case& c : cases) {
        CKLFile& f = Open(c.bytes);
        EXPECT_TRUE(f.ReadVersion());
        EXPECT_EQ(f.ReadVersionValue(), c.version);
    }
    CKLFile& f = Open("%INDEX%VERSION\r\n537329668\r\n%INDEXEND%VERSION\r\n7\r\n");
    f.ReadVersion();
    // 0x20070004 meets major 0x2007 with minor 4 but not with minor 5.
    EXPECT_TRUE(f.VersionAtLeast(0x2007, 4));
    EXPECT_FALSE(f.VersionAtLeast(0x2007, 5));
    EXPECT_TRUE(f.MajorAtLeast(0x2007));
    int32_t v = 0;
    EXPECT_TRUE(f.ReadInt(v));  // positioned after the section
    EXPECT_EQ(v, 7);

    CKLFile& none = Open("7\r\n");
    none.ReadVersion();
    // Without a VERSION section every gate fails, for old and new versions alike.
    for (const auto& [major, minor] : {std::pair{0x2005, 2}, {0x2007, 1}, {0x2007, 9}})
        EXPECT_FALSE(none.VersionAtLeast(static_cast<uint16_t>(major), static_cast<uint16_t>(minor)));
    EXPECT_FALSE(none.MajorAtLeast(0x2005));
}

TEST(KLFileLimits, FilesOfTheLimitSizeAreRefusedWithTheReason)
{
    TempDir dir;
    const std::string path = dir.File("big.sav");
    // The limit is exclusive: a file of exactly 4096 bytes is refused, and the message names 4095
    // as the largest size allowed.
    constexpr size_t kLimit = 4096;
    std::string bytes(kLimit, 'x');
    bytes[kLimit - 1] = '\n';
    WriteBytes(path, bytes);
    CKLFile f;
    f.SetMaxFileSize(kLimit);
    EXPECT_FALSE(f.OpenRead(path));
    EXPECT_FALSE(f.IsOpen());
    EXPECT_NE(f.OpenError().find("larger than 4095 bytes"), std::string::npos) << f.OpenError();
    // One byte less, 4095, opens and clears the error text.
    bytes.resize(kLimit - 1);
    WriteBytes(path, bytes);
    EXPECT_TRUE(f.OpenRead(path));
    EXPECT_EQ(f.OpenError(), "");

    // Files far above the old 5 MB limit open under the default one.
    std::string crlf;
    // 10 << 20 is 10485760 bytes, built from 9-byte lines.
    while (crlf.size() < 10u << 20)
        crlf += "1234567\r\n";
    WriteBytes(path, crlf);
    CKLFile big;
    EXPECT_TRUE(big.OpenRead(path));

    // Cannot open is told apart, with the system's reason.
    EXPECT_FALSE(f.OpenRead(dir.File("absent.sav")));
    // The message carries the system's text for a missing file.
    EXPECT_NE(f.OpenError().find("No such file"), std::string::npos) << f.OpenError();
    EXPECT_FALSE(f.OpenRead(dir.Path().string()));  // a folder
    EXPECT_NE(f.OpenError(), "");
}

TEST(KLFileLimits, TwoReadersDoNotDisturbEachOther)
{
    TempDir dir;
    WriteBytes(dir.File("a.sav"), "1\r\n2\r\n");
    WriteBytes(dir.File("b.sav"), "10\r\n20\r\n");
    CKLFile a, b;
    ASSERT_TRUE(a.OpenRead(dir.File("a.sav")));
    ASSERT_TRUE(b.OpenRead(dir.File("b.sav")));
    // Each reader keeps its own position: a reads 1 and then 2, while the one read of b between
    // them gets 10.
    int32_t x = 0, y = 0;
    a.ReadInt(x);
    b.ReadInt(y);
    a.ReadInt(x);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(a.Name(), dir.File("a.sav"));
}

TEST(KLFileHex, HexValue)
{
    struct Case {
        const char* text;
        uint32_t value;
    };
    // Hex digits of either case are read up to the first other character and at most eight of
    // them: 123456789 keeps 12345678, and 7g gives 7. No digits, or a null pointer, give 0.
    const Case cases[] = {{"1A2b", 0x1A2Bu}, {"123456789", 0x12345678u}, {"ffffffff", 0xFFFFFFFFu},
                          {"xyz", 0u},       {"", 0u},                   {"7g", 7u}};
    for (const Case& c : cases)
        EXPECT_EQ(HexValue(c.text), c.value) << c.text;
    EXPECT_EQ(HexValue(static_cast<const char*>(nullptr)), 0u);
}

// A missing end line costs the section it belongs to nothing more: the search
// stops where the enclosing section ends or the next section of the same kind
// starts, and says so with the line.
TEST_F(KLRead, AMissingEndLineStopsAtTheEnclosingEndOrTheNextSibling)
{
    CKLFile& f = Open(CrLf({"%INDEX%LIST", "%INDEX%REC", "1", "%INDEX%REC", "2", "%INDEXEND%REC", "%INDEXEND%LIST",
                            "%INDEX%NEXT", "3", "%INDEXEND%NEXT"}));
    CLoadReport report;
    f.SetReport(&report);
    int32_t v = 0;
    ASSERT_TRUE(f.FindIndex("LIST"));
    ASSERT_TRUE(f.FindIndex("REC"));
    f.ReadInt(v);
    EXPECT_FALSE(f.FindIndexEnd("REC"));  // the first record lacks its end line
    ASSERT_TRUE(f.FindIndex("REC"));
    f.ReadInt(v);
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(f.FindIndexEnd("REC"));
    EXPECT_TRUE(f.FindIndexEnd("LIST"));
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].m_iLine, 4);
    EXPECT_EQ(report.Issues()[0].m_strWhere, "REC");

    // The last record of a list without its end line: the list's end stops it.
    CKLFile& g = Open(CrLf({"%INDEX%LIST", "%INDEX%REC", "1", "%INDEXEND%LIST", "%INDEX%NEXT", "3", "%INDEXEND%NEXT"}));
    report.Clear();
    g.SetReport(&report);
    ASSERT_TRUE(g.FindIndex("LIST"));
    ASSERT_TRUE(g.FindIndex("REC"));
    EXPECT_FALSE(g.FindIndexEnd("REC"));
    EXPECT_TRUE(g.FindIndexEnd("LIST"));
    ASSERT_TRUE(g.FindIndex("NEXT"));
    g.ReadInt(v);
    EXPECT_EQ(v, 3);
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].m_iLine, 4);

    // Nested sections the reader never entered, and stray end lines, are passed over.
    CKLFile& h = Open(CrLf({"%INDEX%REC", "%INDEX%INNER", "%INDEX%REC2", "%INDEXEND%REC2", "%INDEXEND%INNER",
                            "%INDEXEND%STRAY", "%INDEXEND%REC", "9"}));
    report.Clear();
    h.SetReport(&report);
    ASSERT_TRUE(h.FindIndex("REC"));
    // The end search passes over INNER with its nested REC2 and over the stray end line, and none
    // of them counts as an issue.
    EXPECT_TRUE(h.FindIndexEnd("REC"));
    h.ReadInt(v);
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(report.Empty()) << report.Text();
}

TEST_F(KLRead, LinesOfEveryLengthEndWhereTheirLineEndIs)
{
    // Short lines are cut differently from long ones: every length around those
    // ways, each line end kind, and the last line without one.
    for (const char* end : {"\n", "\r\n"}) {
        std::string bytes, expected;
        std::vector<std::string> lines;
        // Lengths run from 0 to 40, with the letters shifted per line so neighbouring lines
        // differ; length 0 checks that an empty line reads as an empty text.
        for (size_t n = 0; n <= 40; ++n) {
            std::string line;
            for (size_t k = 0; k < n; ++k)
                line += static_cast<char>('a' + (n + k) % 26);
            lines.push_back(line);
            bytes += line + end;
        }
        // The last line has no line end and must still read as tail.
        lines.push_back("tail");
        bytes += "tail";
        CKLFile& f = Open(bytes);
        for (const std::string& line : lines) {
            std::string got = "unread";
            ASSERT_TRUE(f.ReadText(got)) << line.size();
            EXPECT_EQ(got, line);
        }
        EXPECT_TRUE(f.AtEnd());
    }
}

TEST_F(KLRead, NumberLinesOfEveryLengthReadAlikeWhereverTheyLie)
{
    // Short digit lines take a quicker way than the rest: every length around it,
    // both line ends, dense runs of one-digit lines, comments and empty lines in
    // between, and each of them in the last bytes of the data, where the quick way
    // cannot look ahead.
    std::vector<std::string> values;
    // Prefixes of 98765432101 from 1 to 11 digits; the 11-digit one is beyond the 32-bit range and
    // reads as INT32_MAX.
    for (size_t n = 1; n <= 11; ++n)
        values.push_back(std::string("98765432101").substr(0, n));
    for (const char* v : {"0", "007", "0000000", "00000001", "-12", "12x", "+5", " 3", ""})
        values.emplace_back(v);
    for (int k = 0; k < 20; ++k)
        values.push_back(std::to_string(k % 10));
    for (const char* end : {"\n", "\r\n"}) {
        for (size_t last = 0; last < values.size(); ++last) {
            // Every value once, then the file ends right after the value at "last".
            std::string bytes = std::string(";comment") + end;
            std::vector<int32_t> expected;
            for (size_t i = 0; i < values.size(); ++i) {
                bytes += values[i] + end;
                // The expected value is atoll clamped to the 32-bit range, the same result ReadInt
                // gives.
                expected.push_back(static_cast<int32_t>(std::clamp(std::atoll(values[i].c_str()),
                                                                   static_cast<long long>(INT32_MIN),
                                                                   static_cast<long long>(INT32_MAX))));
            }
            bytes += values[last];
            // An empty last line is no line: a read at the end repeats the line read last.
            expected.push_back(values[last].empty() ? expected.back() : expected[last]);
            SCOPED_TRACE(testing::Message() << "ends with \"" << values[last] << "\", " << (end[0] == '\r' ? "CR LF" : "LF"));
            CKLFile& f = Open(bytes);
            // Reads one value more than the value count: the semicolon line is skipped, and the
            // final read takes the unterminated copy of the value at last.
            for (size_t i = 0; i < expected.size(); ++i) {
                int32_t v = -77;
                ASSERT_TRUE(f.ReadInt(v));
                EXPECT_EQ(v, expected[i]) << "value " << i;
            }
            EXPECT_TRUE(f.AtEnd());
        }
    }
}

TEST_F(KLRead, AValueReadStoppedByASectionLineLeavesEveryReadWhereItWas)
{
    CKLFile& f = Open(CrLf({"%INDEX%A", "1", "%INDEX%B", "2", "%INDEXEND%B", "3", "%INDEXEND%A", "4"}));
    int32_t v = 0;
    ASSERT_TRUE(f.FindIndex("A"));
    EXPECT_TRUE(f.ReadInt(v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(f.ReadInt(v));  // %INDEX%B stays unread
    EXPECT_EQ(f.PeekRawLine(), "%INDEX%B");
    EXPECT_FALSE(f.FindIndex("C"));  // not inside A: back where it was
    EXPECT_EQ(f.PeekRawLine(), "%INDEX%B");
    EXPECT_TRUE(f.FindIndex("B"));
    EXPECT_TRUE(f.ReadInt(v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(f.FindIndexEnd("B"));
    EXPECT_TRUE(f.ReadInt(v));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(f.LastLineNumber(), 6);
    EXPECT_TRUE(f.FindIndexEnd("A"));
    EXPECT_TRUE(f.ReadInt(v));
    EXPECT_EQ(v, 4);
}

TEST(KLReadAhead, GivesEveryFileInOrderAsAnOpenWouldReadIt)
{
    TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i) {
        paths.push_back(dir.File("f" + std::to_string(i) + ".sav"));
        WriteBytes(paths.back(), CrLf({"%INDEX%A", std::to_string(i * 11), "%INDEXEND%A"}));
    }
    // Entry 3 does not exist and entry 5 is a folder; both must fail just as a direct open does.
    paths[3] = dir.File("missing.sav");
    paths[5] = dir.Path().string();  // a folder
    // Exactly 64 bytes reaches the exclusive limit, so this file is refused.
    WriteBytes(paths[7], std::string(64, '7'));
    // Read-ahead with a 64-byte limit, matched by SetMaxFileSize(64) on the direct reader below.
    CKLReadAhead ahead(paths, 64);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        CKLFile direct;
        direct.SetMaxFileSize(64);
        const bool directOk = direct.OpenRead(paths[i]);
        CKLFile early;
        // Each TakeNext hands over the next file in path order, and opening with it must give the
        // same result and error text as a direct open.
        EXPECT_EQ(early.OpenRead(paths[i], ahead.TakeNext()), directOk);
        EXPECT_EQ(early.OpenError(), direct.OpenError());
        EXPECT_EQ(directOk, i != 3 && i != 5 && i != 7) << direct.OpenError();
        if (!directOk)
            continue;
        int32_t v = -1;
        EXPECT_TRUE(early.FindIndex("A"));
        EXPECT_TRUE(early.ReadInt(v));
        EXPECT_EQ(v, static_cast<int32_t>(i * 11));
    }
    // Past the end: nothing to read.
    CKLFile none;
    // Once all nine are taken, TakeNext gives nothing that opens.
    EXPECT_FALSE(none.OpenRead("x", ahead.TakeNext()));
}

TEST(KLReadAhead, StopsWhenDroppedBeforeEveryFileWasTaken)
{
    TempDir dir;
    std::vector<std::string> paths(50, dir.File("a.sav"));
    WriteBytes(paths[0], CrLf({"1"}));
    // Default limit: fifty reads of the same file are queued, but only the first is taken.
    CKLReadAhead ahead(paths);
    CKLFile f;
    EXPECT_TRUE(f.OpenRead(paths[0], ahead.TakeNext()));
    // Leaving the scope must not wait for the 49 files nobody takes.
}
