/*
 * Checks WriteMasterColours. It first writes a byte with the number of colour lists. Each list
 * then follows as a count byte and 32-bit colours with the alpha in the top byte. After the lists
 * come a row count of 64 and 64 rows, each of four interface colours, taken from the GUI colour
 * table wherever a row can be used. WriteBothPasses runs the writer and returns its bytes;
 * ExpectedBytes builds the layout by hand.
 */
#include "master/MasterColours.h"

#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"

#include "MasterTestUtil.h"

#include <gtest/gtest.h>

TEST(MasterColours, ListsThenInterfaceRows)
{
    CTextList team;
    // The text lists accept values with or without a 0x prefix, and the third entry carries two
    // colours.
    ASSERT_TRUE(team.LoadMemory("Nessuno\t0x123456\nRosso\tFF0000\nBianconero\tFFFFFF\t000000\n"));
    CTextList merchandise;
    ASSERT_TRUE(merchandise.LoadMemory("Nessuno\t000000\nBlu\t0000FF\n"));
    CTabbedConfig gui;
    // The table's rows are picked by their Index column. Rows 0 and 2 are given here; row 1 is
    // absent. Row 2's fourth cell is empty.
    ASSERT_TRUE(gui.LoadMemory("Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tA\tB\tC\tD\r\n"
                               "0\tW\tW\tW\tW\tW\t112233\t0x445566\t000000\tFFFFFF\r\n"
                               "2\tX\tX\tX\tX\tX\t010101\t020202\t030303\t\r\n"));

    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) { WriteMasterColours(w, team, merchandise, &gui); });

    ExpectedBytes e;
    e.u8(3);
    // Entry 0 is "no colour"; the rest are opaque.
    e.u8(3).u32(0).u32(0xFFFF0000u).u32(0xFFFFFFFFu);
    // Second colours: an entry with one colour uses it again.
    e.u8(3).u32(0).u32(0xFFFF0000u).u32(0xFF000000u);
    // Merchandise list: its entry 0 is written as 0 like the team list's, even though its text
    // gives 000000.
    e.u8(2).u32(0).u32(0xFF0000FFu);
    e.u8(64);
    for (int row = 0; row < 64; ++row) {
        if (row == 0)
            e.u32(0xFF112233u).u32(0xFF445566u).u32(0xFF000000u).u32(0xFFFFFFFFu);
        else  // missing or short rows: the default colour four times
            e.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    }
    EXPECT_EQ(bytes, e.bytes);
}

TEST(MasterColours, LongListsStopAt255AndNoTableUsesDefaults)
{
    CTextList team;
    for (int i = 0; i < 300; ++i)
        team.Add("c", {"000001"});
    const CTextList empty;
    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) { WriteMasterColours(w, team, empty, nullptr); });
    // The lists take 1 + 2 * (1 + 255 * 4) + 1 bytes: the list count, two team lists of 255
    // four-byte colours with their count bytes, and the empty merchandise list's zero count byte.
    // After that come the row count and 64 rows of 16 bytes.
    const size_t lists = 1 + 2 * (1 + 255 * 4) + 1;
    ASSERT_EQ(bytes.size(), lists + 1 + 64 * 16);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 255);
    // Entry 254, the last one kept, is 000001 made opaque. Its bytes appear low byte first, as 01
    // 00 00 FF.
    EXPECT_EQ(bytes.substr(1 + 1 + 254 * 4, 4), std::string("\x01\x00\x00\xFF", 4));
    EXPECT_EQ(bytes[lists - 1], '\0');
    // With no GUI table, every row uses the default: the byte 0x40 (64 rows) is followed by white.
    EXPECT_EQ(bytes.substr(lists, 5), std::string("\x40\xFF\xFF\xFF\xFF", 5));
}

TEST(MasterColours, BundledTableFillsTheRows)
{
    CTabbedConfig gui;
    ASSERT_TRUE(gui.Load(KORA_SOURCE_DIR "/data/install/database/GUIColors.txt"));
    const CTextList empty;
    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) { WriteMasterColours(w, empty, empty, &gui); });
    // Row 2 of the bundled table: D01818, 7C0E0E, FFFFFF, FFFFFF.
    ExpectedBytes row2;
    row2.u32(0xFFD01818u).u32(0xFF7C0E0Eu).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
    // The offset skips the list count byte, three zero list counts, the row count byte, and rows 0
    // and 1 at 16 bytes each.
    EXPECT_EQ(bytes.substr(1 + 3 + 1 + 2 * 16, 16), row2.bytes);
}
