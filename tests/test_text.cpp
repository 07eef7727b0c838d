/*
 * Tests three text helpers: the numbered message table with printf-style formatting, byte-by-byte
 * conversion between Windows-1252 and UTF-8, and decimal reading that follows atol but clamps to
 * the 32-bit range. ParseDecimal reads a whole view, while ParseDecimalAt advances a pointer up to
 * an end bound. Every decimal row is run through both, so they must agree.
 */
#include "common/StringTable.h"
#include "common/Text.h"

#include <gtest/gtest.h>

TEST(StringTable, KnownAndUnknownNumbers)
{
    EXPECT_STREQ(LoadString(234), "Impossibile aprire il file %s");
    EXPECT_STREQ(LoadString(871), "%s non \xE8 un file BIG valido");
    EXPECT_STREQ(LoadString(1), "");
    EXPECT_EQ(FormatMessage(234, "a\\b.sav"), "Impossibile aprire il file a\\b.sav");
}

TEST(Win1252, RoundTripsEveryDefinedByte)
{
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = Win1252ToUtf8(one);
        std::string back;
        // These five bytes have no character in Windows-1252. Converting their UTF-8 form back
        // must return false, while every other byte must come back unchanged.
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Utf8ToWin1252(utf8, back), !undefined) << b;
        if (!undefined) {
            EXPECT_EQ(back, one) << b;
        }
    }
    std::string out;
    // 0x80 grows to three UTF-8 bytes and 0xE8 to two, so the output length depends on which range
    // each byte falls in.
    EXPECT_EQ(Win1252ToUtf8("\x80\xE8"), "\xE2\x82\xAC\xC3\xA8");
    EXPECT_FALSE(Utf8ToWin1252("\xE4\xB8\xAD", out));  // a CJK character
    EXPECT_FALSE(Utf8ToWin1252("\xC3", out));          // cut short
}

// Both the file reader and the competition texts count on atol's reading.
TEST(Decimal, ReadsLikeAtolAndSaturates)
{
    struct Case {
        std::string_view text;
        int32_t value;
        size_t used;  // characters ParseDecimalAt moves past
    };
    using namespace std::string_view_literals;
    // Each row gives the value and how far the pointer moves. Blanks and a lone sign are consumed
    // even without a digit, so "-" moves 1 and "abc" moves 0. Overflowing digits are all consumed
    // and the value clamps, so "2147483648" moves 10 and gives INT32_MAX.
    const Case cases[] = {
        {"", 0, 0},
        {"   ", 0, 3},
        {"abc", 0, 0},
        {"0x1F", 0, 1},
        {"42", 42, 2},
        {"007", 7, 3},
        {"12abc", 12, 2},
        {"  42,7", 42, 4},
        {"\t\n\v\f\r-7x", -7, 7},
        {"+5", 5, 2},
        {"-", 0, 1},
        {"+", 0, 1},
        {"--5", 0, 1},
        {"- 5", 0, 1},
        {"5 6", 5, 1},
        {"2147483647", INT32_MAX, 10},
        {"2147483648", INT32_MAX, 10},
        {"-2147483648", INT32_MIN, 11},
        {"-2147483649", INT32_MIN, 11},
        {"4294967296", INT32_MAX, 10},
        {"99999999999999999999999", INT32_MAX, 23},
        {"-99999999999999999999999", INT32_MIN, 24},
        {"4\0" "2"sv, 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
        const char* p = c.text.data();
        EXPECT_EQ(ParseDecimalAt(p, c.text.data() + c.text.size()), c.value) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<size_t>(p - c.text.data()), c.used) << '"' << c.text << '"';
    }
    // The end bound is respected even where more digits follow.
    const char* digits = "12345";
    EXPECT_EQ(ParseDecimalAt(digits, digits + 2), 12);
}
