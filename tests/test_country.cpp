/*
 * Builds country save files as text in memory and checks that CCountry reads them, writes them
 * back and refuses what it cannot write. MistFile emits one country section whose lines are added
 * or left out by the version's upper 16 bits and by thresholds on the full version. ReadCountry
 * parses such text through CKLFile with a club context that holds only the person register.
 * WriteCountry writes into a temporary file and returns its bytes, or an empty string when Write
 * refuses, which is how the tests detect a refused write. Further tests cover club renumbering,
 * language shares, raw competition sections, stadium limits and raw section capture.
 */
#include "common/Date.h"
#include "persistence/KLFile.h"
#include "world/Country.h"
#include "world/PersonRegister.h"
#include "world/Stadium.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A country file holding only COUNTRY_MIST, in the layout of the given version.
std::string MistFile(uint32_t version, int generatedRating)
{
    // The major version is the upper 16 bits, so 0x20040003 gives major 0x2004, which is 8196.
    const uint16_t major = static_cast<uint16_t>(version >> 16);
    // Below major 0x2007 the low half is filled with ones, so every minor-version threshold of a
    // lower major is passed. For example, 0x20060001 becomes 0x2006FFFF, which is at least
    // 0x20050002 but below 0x20070000.
    const uint32_t effective = major < 0x2007 ? (version | 0xFFFF) : version;
    std::vector<std::string> l = {"%INDEX%COUNTRY", "%INDEX%VERSION", std::to_string(version), "%INDEXEND%VERSION", "1",
                                  "%INDEX%COUNTRY_MIST", "Name", "ABB", "99"};
    auto add = [&](std::initializer_list<std::string> lines) { l.insert(l.end(), lines); };
    // From major 0x2006 the league-system value is one signed line, read as -300. Older files have
    // two lines, and the test expects the value 0 after reading them.
    if (major >= 0x2006)
        add({"-300"});
    else
        add({"1", "2"});
    add({"FA", "4,5,0,0", "60,40,0,0", "2", "8", "Pres", "Ident", "%INDEX%DATE", "29", "2", "1961", "%INDEXEND%DATE",
         "j1", "l1", "j2", "l2", "j3", "l3", "131", "4", "1", "2", "7", "9"});
    // Each of the five levels gives a tie-break rule (k % 2), a foreigner rule (k + 1) and a
    // relegation value (k + 2). At level 4 that is 5 and 6.
    for (int k = 0; k < 5; ++k) {
        // Majors below 0x2006 put four extra lines before each level's values.
        if (major < 0x2006)
            add({"201", "202", "203", "204"});
        add({std::to_string(k % 2), std::to_string(k + 1), std::to_string(k + 2)});
        // A stored average player rating of 90 - k per level exists only from 0x20070000. Older
        // layouts leave the ratings to be derived from the generated rating.
        if (effective >= 0x20070000)
            add({std::to_string(90 - k)});
    }
    add({"3", "1", "0", "7", "258"});
    // The seven-line block starts with the naturalisation years of 3. Without it, the next line
    // ("5") is read into that field instead.
    if (effective >= 0x20050002)
        add({"3", "8", "9", "0", "0", "0", "2"});
    add({"5"});
    // Majors below 0x2005 have one more byte after the country flags.
    if (major < 0x2005)
        add({"77"});
    add({"1", "2", "4", "100", "200", "300", "400", "500", "600", "50", "1", "2"});
    // The generated rating follows the manager section. The two lines after it are the first two
    // youth look masks.
    add({"%INDEX%MANAGER", "Coach", "Name", "", "5", "%INDEXEND%MANAGER", std::to_string(generatedRating), "31", "7"});
    // From 0x20070004 there are nine masks in total. Older layouts have one line in place of
    // "3","4" and one in place of "5".."8".
    if (effective >= 0x20070004)
        add({"3", "4"});
    else
        add({"3"});
    add({"1"});
    if (effective >= 0x20070004)
        add({"5", "6", "7", "8"});
    else
        add({"5"});
    // The notes line keeps a tab, which the reader turns into a line break.
    add({"170", "70", "Magazine", "1", "2", "3", "4", "one\ttwo", "%INDEXEND%COUNTRY_MIST", "%INDEXEND%COUNTRY"});
    std::string text;
    for (const std::string& line : l)
        text += line + "\r\n";
    return text;
}

// The club context carries only the person register. Reading the country needs no other part of
// the world.
void ReadCountry(CCountry& country, const std::string& text, CPersonRegister* persons = nullptr)
{
    CKLFile file;
    ASSERT_TRUE(file.OpenReadMemory(text));
    TClubContext ctx{persons, nullptr, nullptr, nullptr};
    ASSERT_TRUE(country.Read(file, ctx));
}

// When Write refuses, the open file is discarded, so no partial file is left and the caller sees
// an empty string.
std::string WriteCountry(const CCountry& country, CPersonRegister* persons)
{
    TempDir dir;
    CKLFile file;
    EXPECT_TRUE(file.OpenWrite(dir.File("c.sav")));
    TClubContext ctx{persons, nullptr, nullptr, nullptr};
    if (!country.Write(file, ctx)) {
        file.Discard();
        return {};
    }
    EXPECT_TRUE(file.Close());
    return ReadBytes(dir.File("c.sav"));
}

}  // namespace

TEST(CountryRead, CurrentLayout)
{
    CCountry c;
    c.m_iIndex = 9;
    ReadCountry(c, MistFile(KL_VERSION_WRITTEN, 75));
    EXPECT_EQ(c.m_iCompleteFlag, 1);
    EXPECT_EQ(c.m_s16Misc200, -300);
    EXPECT_STREQ(c.m_szAssociation, "FA");
    EXPECT_EQ(c.m_au8LanguageShare[1], 40);
    EXPECT_EQ(c.m_President.m_BirthDate, DayNumber(1961, 2, 29));  // rolls into 1 March
    EXPECT_STREQ(c.m_aJournalist[2].m_szLastName, "l3");
    EXPECT_EQ(c.m_uBanYellowCard, 131);
    EXPECT_EQ(c.m_au8ForeignerRule[4], 5);
    EXPECT_EQ(c.m_au8AveragePlayerRating[4], 86);
    EXPECT_EQ(c.m_iCupFinalStadium, 0);
    EXPECT_EQ(c.m_u32LeagueCupTypes, 258u);
    EXPECT_EQ(c.m_u8NaturalisationYears, 3);
    EXPECT_EQ(c.m_au8Misc203[1], 9);
    EXPECT_EQ(c.m_au8Misc205[3], 2);
    EXPECT_EQ(c.m_u8CountryFlags, 5);
    EXPECT_EQ(c.m_u8StartSeason, 1);
    EXPECT_EQ(c.m_u8Climate, 4);
    EXPECT_EQ(c.m_au16Assessment[1], 100);
    EXPECT_EQ(c.m_au16Assessment[6], 600);
    EXPECT_EQ(c.m_aiTransferWindow[1], 2);
    EXPECT_EQ(c.m_u8GeneratedRating, 75);
    // The current layout gives 31, 7, then 3, 4, then 1, then 5 to 8, so all nine masks come from
    // the file.
    const uint32_t masks[9] = {31, 7, 3, 4, 1, 5, 6, 7, 8};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.m_aYouthLookMasks[i], masks[i]) << i;
    EXPECT_STREQ(c.m_szMagazine, "Magazine");
    EXPECT_EQ(c.m_au16Titles[0], 1);
    EXPECT_EQ(c.m_au16Titles[2], 2);
    EXPECT_EQ(c.m_au16Titles[1], 3);
    // The tab stored in the file becomes CR LF in memory.
    EXPECT_EQ(c.m_strNotes, "one\r\ntwo");
}

TEST(CountryRead, OlderLayouts)
{
    // Major 8196: two bytes for the league-system value, four more per level, no
    // lines 31-36, one more byte after the flags, the rating times 3.
    CCountry old;
    old.m_iIndex = 9;
    // 0x20040003 becomes 0x2004FFFF. The seven-line block and the per-level ratings are absent,
    // while four extra lines per level and the extra byte after the flags are present.
    ReadCountry(old, MistFile(0x20040003, 40));
    EXPECT_EQ(old.m_s16Misc200, 0);
    EXPECT_STREQ(old.m_szAssociation, "FA");
    EXPECT_EQ(old.m_au8TieBreakRule[1], 1);
    // Relegation at level 4 is k + 2 = 6, read from the shifted layout.
    EXPECT_EQ(old.m_u8Relegation[4], 6);
    EXPECT_EQ(old.m_u8NaturalisationYears, 5);
    EXPECT_EQ(old.m_au8Misc205[3], 1);
    EXPECT_EQ(old.m_u8CountryFlags, 5);
    EXPECT_EQ(old.m_u8StartSeason, 1);
    EXPECT_EQ(old.m_u8GeneratedRating, 100);  // 40 x 3, cut to 100
    EXPECT_EQ(old.m_au8AveragePlayerRating[0], 100);
    // One line each stands in for the pairs, so mask 3 is left 0 and masks 4 and 5 take the next
    // lines, 1 and 5.
    EXPECT_EQ(old.m_aYouthLookMasks[2], 3u);
    EXPECT_EQ(old.m_aYouthLookMasks[3], 0u);
    EXPECT_EQ(old.m_aYouthLookMasks[4], 1u);
    EXPECT_EQ(old.m_aYouthLookMasks[5], 5u);
    EXPECT_EQ(old.m_u8YouthHeight, 170);

    // Before 8199.0 the level ratings come from the generated rating.
    CCountry v8198;
    v8198.m_iIndex = 9;
    // 0x20060001 has the one-line league-system value and the seven-line block, but it has no
    // per-level ratings.
    ReadCountry(v8198, MistFile(0x20060001, 75));
    const uint8_t expected[5] = {75, 67, 61, 56, 51};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(v8198.m_au8AveragePlayerRating[k], expected[k]) << k;
    EXPECT_EQ(v8198.m_s16Misc200, -300);
    EXPECT_EQ(v8198.m_u8NaturalisationYears, 3);
}

TEST(CountryWrite, CurrentFileRoundTripsAndOldFilesAreNotWrittenBlindly)
{
    CCountry c;
    c.m_iIndex = 9;
    ReadCountry(c, MistFile(KL_VERSION_WRITTEN, 75));
    CPersonRegister persons;
    // RepairClubs runs before each write. Among other things it gives the national team its
    // default badge path.
    c.RepairClubs(&persons);
    const std::string once = WriteCountry(c, &persons);
    ASSERT_FALSE(once.empty());
    EXPECT_NE(once.find("one\ttwo\r\n"), std::string::npos);
    CCountry again;
    again.m_iIndex = 9;
    ReadCountry(again, once);
    again.RepairClubs(&persons);
    // The national team's default path was repaired to "Badge%d"; reading lowers it.
    const std::string twice = WriteCountry(again, &persons);
    // The first reread lowers the repaired badge folder, so the second write matches the first
    // except for that lowering.
    EXPECT_EQ(FirstDifference(twice, BadgeFolderLowered(once)), "");
    CCountry third;
    third.m_iIndex = 9;
    ReadCountry(third, twice);
    third.RepairClubs(&persons);
    // After one round trip the output is stable: reading and writing it again gives the same
    // bytes.
    EXPECT_TRUE(WriteCountry(third, &persons) == twice);

    // Competition sections are carried as read; lines of an older layout must
    // not go into a file that says it has the current one.
    for (const uint32_t version : {0x20060001u, KL_VERSION_WRITTEN}) {
        CCountry old;
        old.m_iIndex = 9;
        ReadCountry(old, CrLf({"%INDEX%COUNTRY", "%INDEX%VERSION", std::to_string(version).c_str(), "%INDEXEND%VERSION", "0",
                               "%INDEX%COMPETITION", "0", "0", "%INDEXEND%COMPETITION", "%INDEXEND%COUNTRY"}));
        EXPECT_EQ(old.CanWrite(), version == KL_VERSION_WRITTEN);
        EXPECT_EQ(WriteCountry(old, &persons).empty(), version != KL_VERSION_WRITTEN);
    }
}

TEST(Country, ClubNumbersAreDenseWhenWritten)
{
    CCountry c;
    c.m_iIndex = 9;
    for (uint32_t n : {2u, 5u, 9u})
        ASSERT_NE(c.AddClub(n), nullptr);
    c.EnsureNationalTeam();
    // The lowest unused club number is 1, since only 2, 5 and 9 are taken. Adding 5 again fails
    // because the number is already in use.
    EXPECT_EQ(c.FreeClubNumber(), 1u);
    EXPECT_EQ(c.AddClub(5), nullptr);

    // Without a map the translation numbers the clubs for the call.
    EXPECT_EQ(c.TranslateClubIdForSaving(MakeClubId(9, 5)), MakeClubId(9, 2));
    c.BuildRenumbering();
    struct Case {
        uint32_t ref;
        uint32_t written;
    };
    // The cases cover dense renumbering, keeping the reserve flag, mapping an unknown club to 0,
    // keeping the national team number 0xFFFF, and leaving another country's ids unchanged.
    for (const Case& tc : {Case{MakeClubId(9, 2), MakeClubId(9, 1)}, Case{MakeClubId(9, 9), MakeClubId(9, 3)},
                           Case{MakeClubId(9, 5) | CLUB_RESERVE_FLAG, MakeClubId(9, 2) | CLUB_RESERVE_FLAG},
                           Case{MakeClubId(9, 7), 0u}, Case{MakeClubId(9, 0xFFFF), MakeClubId(9, 0xFFFF)},
                           Case{MakeClubId(4, 0xFFFF) | CLUB_RESERVE_FLAG, MakeClubId(4, 0xFFFF) | CLUB_RESERVE_FLAG}})
        EXPECT_EQ(c.TranslateClubIdForSaving(tc.ref), tc.written) << std::hex << tc.ref;

    c.FindClub(MakeClubId(9, 2))->m_aiRivalClub[0] = MakeClubId(9, 9);
    // Club 4 never existed, so this reference has nothing to map to.
    c.FindClub(MakeClubId(9, 2))->m_iFriendClub = MakeClubId(9, 4);  // deleted club
    CPersonRegister persons;
    const std::string text = WriteCountry(c, &persons);
    // Clubs are written under their dense numbers, so the tag for club 9 must not appear.
    for (const char* tag : {"%INDEX%CLUB1\r\n", "%INDEX%CLUB2\r\n", "%INDEX%CLUB3\r\n", "%INDEX%CLUB65535\r\n"})
        EXPECT_NE(text.find(tag), std::string::npos) << tag;
    EXPECT_EQ(text.find("%INDEX%CLUB9\r\n"), std::string::npos);
    EXPECT_NE(text.find("Tifosi"), 0u);
    // Friend (lost: 0) and the first rival (club 9 written as 3).
    EXPECT_NE(text.find("\r\n0\r\n589827\r\n0\r\n"), std::string::npos);
    EXPECT_TRUE(c.DeleteClub(MakeClubId(9, 5)));
    // The national team cannot be deleted this way.
    EXPECT_FALSE(c.DeleteClub(MakeClubId(9, 0xFFFF)));
}

TEST(Country, LanguageSharesAreNormalised)
{
    struct Case {
        uint8_t lang[4], share[4];
        uint8_t wantLang[4], wantShare[4];
    };
    const Case cases[] = {
        {{7, 7, 0, 3}, {60, 30, 0, 20}, {7, 3, 0, 0}, {80, 20, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {12, 0, 0, 0}, {100, 0, 0, 0}},
        {{1, 2, 3, 4}, {50, 40, 30, 20}, {1, 2, 3, 4}, {50, 40, 10, 0}},
    };
    for (const Case& tc : cases) {
        CCountry c;
        c.m_u8MainLanguage = 12;
        std::copy(tc.lang, tc.lang + 4, c.m_au8Language);
        std::copy(tc.share, tc.share + 4, c.m_au8LanguageShare);
        c.NormaliseLanguages();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.m_au8Language[i], tc.wantLang[i]) << i;
            EXPECT_EQ(c.m_au8LanguageShare[i], tc.wantShare[i]) << i;
        }
    }
}

TEST(Country, CompetitionNodesAreKeptAndLevelNamesRead)
{
    const std::string nodes = "2\r\n%INDEX%COMP\r\n1\r\n%INDEX%TEAMS\r\n3\r\n%INDEXEND%TEAMS\r\n%INDEXEND%COMP\r\n"
                              "%INDEX%COMP\r\n%INDEXEND%COMP\r\n";
    const std::string text = "%INDEX%COUNTRY\r\n" + CrLf({"%INDEX%VERSION", "537329676", "%INDEXEND%VERSION", "0",
                                                          "%INDEX%COMPETITION"}) +
                             nodes + CrLf({"3", "\"Serie A\",\"\",\"Serie A F\",\"\",\"\"", "\"\",\"Two\",\"\",\"\",\"\"",
                                           "\"Serie C\",\"C\",\"C\",\"C\",\"C\"", "%INDEXEND%COMPETITION", "%INDEXEND%COUNTRY"});
    CCountry c;
    c.m_iIndex = 4;
    ReadCountry(c, text);
    EXPECT_EQ(c.m_iLevelCount, 3);
    // Empty names are filled in only after CompleteLevelNames runs. Level 0's empty second entry
    // takes the first entry's name.
    c.CompleteLevelNames();
    EXPECT_STREQ(c.m_aaszLevelName[0][1], "Serie A");
    EXPECT_STREQ(c.m_aaszLevelName[0][2], "Serie A F");
    EXPECT_STREQ(c.m_aaszLevelName[1][0], "");  // nothing to copy from
    EXPECT_STREQ(c.m_aaszLevelName[1][1], "Two");
    EXPECT_STREQ(c.m_aaszLevelName[2][4], "C");
    CPersonRegister persons;
    const std::string written = WriteCountry(c, &persons);
    // The captured nodes are written back unchanged, and the completed level names follow them.
    EXPECT_NE(written.find("%INDEX%COMPETITION\r\n" + nodes + "3\r\n\"Serie A\",\"Serie A\",\"Serie A F\""),
              std::string::npos);
}

TEST(Country, StadiumsBeyondFiveHundredAreDropped)
{
    std::string text = "%INDEX%COUNTRY\r\n" + CrLf({"%INDEX%VERSION", "537329676", "%INDEXEND%VERSION"}) +
                       "%INDEX%STADIUMS\r\n501\r\n";
    for (int i = 0; i < 501; ++i)
        text += "%INDEX%STADIUM\r\n0\r\nname" + std::to_string(i) + "\r\n%INDEXEND%STADIUM\r\n";
    text += "%INDEXEND%STADIUMS\r\n%INDEXEND%COUNTRY\r\n";
    CCountry c;
    c.m_iIndex = 3;
    ReadCountry(c, text);
    ASSERT_EQ(c.Stadiums().size(), 500u);
    EXPECT_STREQ(c.Stadiums().rbegin()->second.m_szName, "name499");
    // Stadiums are keyed from 1, so the 500th read, name499, has key 500.
    EXPECT_EQ(c.Stadiums().rbegin()->first, 500);
}

TEST(KLFileRaw, CapturedSectionIsWrittenBackUnchanged)
{
    const std::string text = CrLf({"%INDEX%COMP", "1", "%INDEX%INNER", ";comment", "", "x", "%INDEXEND%INNER", "%INDEXEND%COMP", "tail"});
    CKLFile in;
    ASSERT_TRUE(in.OpenReadMemory(text));
    ASSERT_TRUE(in.FindIndex("COMP"));
    std::string lines;
    // Capturing stops at COMP's own end tag. Nested sections, comment lines and empty lines are
    // kept, joined with "\n".
    ASSERT_TRUE(in.CaptureToIndexEnd("COMP", lines));
    EXPECT_EQ(lines, "1\n%INDEX%INNER\n;comment\n\nx\n%INDEXEND%INNER\n");
    std::string tail;
    // Reading goes on after the captured section's end tag.
    in.ReadText(tail);
    EXPECT_EQ(tail, "tail");

    TempDir dir;
    CKLFile out;
    ASSERT_TRUE(out.OpenWrite(dir.File("r.sav")));
    out.WriteIndex("COMP");
    out.WriteRawLines(lines);
    out.WriteIndexEnd("COMP");
    out.WriteText("tail");
    ASSERT_TRUE(out.Close());
    // Writing the captured lines between the index tags restores the CR LF layout byte for byte.
    EXPECT_EQ(ReadBytes(dir.File("r.sav")), text);

    // A section without its end keeps the rest of the data.
    CKLFile cut;
    ASSERT_TRUE(cut.OpenReadMemory("%INDEX%A\r\n1\r\n2"));
    ASSERT_TRUE(cut.FindIndex("A"));
    // Without an end tag the capture fails, but it still returns every remaining line.
    EXPECT_FALSE(cut.CaptureToIndexEnd("A", lines));
    EXPECT_EQ(lines, "1\n2\n");
}
