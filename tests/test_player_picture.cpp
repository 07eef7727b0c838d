/*
 * Tests player picture file names, where to look for them, and how a kit becomes a description of
 * numeric values. The raw name joins the last name, the first name cut or space-padded to two
 * characters, the birth date as DDMMYYYY, and ".tga". The plain form drops spaces and maps
 * accented bytes to base letters. PlayerPictureName returns the raw form only when that file
 * exists in the install's user picture folder; otherwise it returns the plain form. Candidates are
 * listed by index in search order, and an index past the end gives an empty path.
 */
#include "TestUtil.h"
#include "common/Date.h"
#include "persistence/TextLists.h"
#include "world/Club.h"
#include "world/KitDescription.h"
#include "world/Player.h"
#include "world/PlayerPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Zero-fills both name buffers and copies at most size minus one bytes, so every name stays
// terminated even when it is too long.
CPlayer Player(const char* first, const char* last, int day, int month, int year)
{
    CPlayer p;
    std::memset(p.m_szFirstName, 0, sizeof p.m_szFirstName);
    std::memset(p.m_szLastName, 0, sizeof p.m_szLastName);
    std::strncpy(p.m_szFirstName, first, sizeof p.m_szFirstName - 1);
    std::strncpy(p.m_szLastName, last, sizeof p.m_szLastName - 1);
    p.m_BirthDate = DayNumber(year, month, day);
    return p;
}

}  // namespace

TEST(PlayerPicture, NamesFromThePlayerAndTheirPlainForm)
{
    struct Case {
        const char* first;
        const char* last;
        const char* pictureName;
        const char* raw;
        const char* plain;
    };
    // The date 5 March 1980 gives "05031980". An empty first name becomes two spaces, and a
    // picture name replaces both the last and the first name.
    const Case cases[] = {
        {"Jo", "M\xFCller", "", "M\xFCllerJo05031980.tga", "MullerJo05031980.tga"},
        // A one-letter first name gets a space, which the plain form drops.
        {"J", "Smith", "", "SmithJ 05031980.tga", "SmithJ05031980.tga"},
        {"", "Nemo", "", "Nemo  05031980.tga", "Nemo05031980.tga"},
        {"Jos\xE9", "Garc\xED" "a P\xE9" "rez", "", "Garc\xED" "a P\xE9" "rezJo05031980.tga", "GarciaPerezJo05031980.tga"},
        // With a picture name, that name and the date.
        {"Jo", "M\xFCller", "\xC5ngstr\xF6m", "\xC5ngstr\xF6m05031980.tga", "Angstrom05031980.tga"},
    };
    // The install folder starts empty, so no raw-name file exists and PlayerPictureName returns
    // the plain form for every case.
    TempDir install;
    for (const Case& c : cases) {
        const CPlayer p = Player(c.first, c.last, 5, 3, 1980);
        EXPECT_EQ(RawPlayerPictureName(p, c.pictureName), c.raw);
        EXPECT_EQ(PlayerPictureName(p, install.Path().string(), c.pictureName), c.plain) << c.raw;
    }
}

TEST(PlayerPicture, TheNameAsItIsWinsWhenItsFileIsInTheUserFolder)
{
    TempDir install;
    std::filesystem::create_directories(install.Path() / "user" / "picture");
    const CPlayer p = Player("Jo", "M\xFCller", 5, 3, 1980);
    // Only the art folder has it: not a reason to keep the accents.
    std::filesystem::create_directories(install.Path() / "art" / "picture");
    WriteBytes(install.File("art/picture/M\xFCllerJo05031980.tga"), "x");
    // The art folder is ignored for this choice, so the plain name is still returned.
    EXPECT_EQ(PlayerPictureName(p, install.Path().string()), "MullerJo05031980.tga");
    WriteBytes(install.File("user/picture/M\xFCllerJo05031980.tga"), "x");
    // Once the raw-name file is in user/picture, the accented name is kept.
    EXPECT_EQ(PlayerPictureName(p, install.Path().string()), "M\xFCllerJo05031980.tga");
}

TEST(PlayerPicture, PlainFormMapsTheAccentedLettersToTheirBase)
{
    std::string accented, expected;
    const auto add = [&](int from, int to, char base) {
        // Each call appends every byte from `from` to `to` together with the same number of base
        // letters, so both strings stay the same length.
        for (int c = from; c <= to; ++c) {
            accented += static_cast<char>(c);
            expected += base;
        }
    };
    add(192, 197, 'A');
    add(199, 199, 'C');
    add(200, 203, 'E');
    add(204, 207, 'I');
    add(210, 214, 'O');
    add(216, 216, 'O');
    add(217, 220, 'U');
    add(224, 230, 'a');
    add(231, 231, 'c');
    add(232, 235, 'e');
    add(236, 239, 'i');
    add(242, 246, 'o');
    add(248, 248, 'o');
    add(249, 252, 'u');
    EXPECT_EQ(PlainPictureName(accented), expected);
    // Letters, digits, '_', '-' and '.' survive, and spaces are removed.
    EXPECT_EQ(PlainPictureName("Ab 9_-. x"), "Ab9_-.x");
    EXPECT_EQ(PlainPictureName("\xD1\xF1\x8A\x9E"), "NnSz");
}

TEST(PlayerPicture, CandidatesInSearchOrder)
{
    TempDir install;
    CPlayer p = Player("Jo", "Rossi", 1, 12, 1990);
    const std::string dir = install.Path().string();
    // Index 0 is the user folder and index 1 the art folder, both using the name from the player.
    EXPECT_EQ(PlayerPictureCandidates(p, dir, "", 0), dir + "/user/picture/RossiJo01121990.tga");
    EXPECT_EQ(PlayerPictureCandidates(p, dir, "", 1), dir + "/art/picture/RossiJo01121990.tga");
    // No agency picture id: nothing to look for.
    EXPECT_EQ(PlayerPictureCandidates(p, dir, "", 2), "");
    p.m_iEmpicsId = 77;
    // With an id set, index 2 is "emp-<id>.tga" and index 3 is the same name with ".tpi". Index 4
    // is past the end.
    EXPECT_EQ(PlayerPictureCandidates(p, dir, "", 2), dir + "/art/picture/emp-77.tga");
    EXPECT_EQ(PlayerPictureCandidates(p, dir, "", 3), dir + "/art/picture/emp-77.tpi");
    EXPECT_EQ(PlayerPictureCandidates(p, dir, "", 4), "");
}

TEST(KitDescription, DesignsColoursAndTheAutomaticNumberColour)
{
    CTextList colours;
    // Each entry is a name, a tab and a hex colour, ended by CRLF. Index 0 of the colour list is
    // black, and index 0 of the number list is the automatic choice.
    ASSERT_TRUE(colours.LoadMemory("Nessuno\t0x000000\r\nBianco\t0xFFFFFF\r\nNero\t0x101010\r\nRosso\t0xD01818\r\n"
                                   "Blu\t0x1830D0\r\n"));
    CTextList numbers;
    ASSERT_TRUE(numbers.LoadMemory("Automatico\t0x000000\r\nGiallo\t0xFFD700\r\n"));
    TKit kit;
    kit.m_au8Design[0] = 11;
    kit.m_au8Design[1] = 4;
    kit.m_au8Design[2] = 2;
    // Only the first eight indices reach the output, as values 3 to 10; the four 9s never appear.
    // Value 11 is the automatic number colour. For shirt colour 3 (0xD01818) that is white. Value
    // 12 is the badge position, 13 is the 1234 argument, and 14 is 0.
    const uint8_t numbersOfColours[12] = {3, 1, 2, 4, 4, 1, 1, 3, 9, 9, 9, 9};
    std::memcpy(kit.m_au8Colour, numbersOfColours, 12);
    kit.m_u8BadgePosition = 2;
    const KoraKitDescription d = MakeKitDescription(kit, 1234, colours, numbers);
    const uint32_t expected[15] = {11, 4, 2, 0xD01818, 0xFFFFFF, 0x101010, 0x1830D0, 0x1830D0, 0xFFFFFF,
                                   0xFFFFFF, 0xD01818, 0xFFFFFF, 2, 1234, 0};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(d.values[i], expected[i]) << "value " << i;

    // Automatic: dark on a light shirt, light on a dark one; a chosen colour as chosen.
    kit.m_au8Colour[0] = 1;
    // With a white shirt, the automatic number takes 0x101010 from the colour list.
    EXPECT_EQ(MakeKitDescription(kit, 0, colours, numbers).values[KORA_KIT_NUMBER_COLOUR], 0x101010u);
    kit.m_u8NumberColour = 1;
    // Number colour 1 selects the second entry of the number list.
    EXPECT_EQ(MakeKitDescription(kit, 0, colours, numbers).values[KORA_KIT_NUMBER_COLOUR], 0xFFD700u);
    // A colour number the list lacks gives black rather than reading past it.
    kit.m_au8Colour[0] = 200;
    EXPECT_EQ(MakeKitDescription(kit, 0, colours, numbers).values[KORA_KIT_SHIRT_COLOUR], 0u);
}
