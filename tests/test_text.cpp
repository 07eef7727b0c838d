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
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Utf8ToWin1252(utf8, back), !undefined) << b;
        if (!undefined) {
            EXPECT_EQ(back, one) << b;
        }
    }
    std::string out;
    EXPECT_EQ(Win1252ToUtf8("\x80\xE8"), "\xE2\x82\xAC\xC3\xA8");
    EXPECT_FALSE(Utf8ToWin1252("\xE4\xB8\xAD", out));  // a CJK character
    EXPECT_FALSE(Utf8ToWin1252("\xC3", out));          // cut short
}
