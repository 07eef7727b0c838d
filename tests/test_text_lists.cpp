/*
 * Tests the text-list readers and writers. CTextList has two layouts: Lines, with tab-separated
 * fields per line, and CountedPairs, a count followed by name and number lines. CStadiumList reads
 * a name, a flag and a byte value per entry. CLanguageLists loads a whole language folder and
 * reports each missing file through a prompt. Most tests load bytes, check lookups, then save and
 * compare with the original bytes, so the writers must keep CRLF endings and field spelling
 * exactly. Failure cases check that a bad load leaves the list empty, even when it held entries
 * before.
 */
#include "persistence/TextLists.h"

#include "common/StringTable.h"
#include "common/UserPrompt.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Collects entry names in order, empty ones included, so a whole list's shape can be compared with
// one vector.
std::vector<std::string> Names(const CTextList& list)
{
    std::vector<std::string> names;
    for (const auto& e : list.Entries())
        names.push_back(e.m_strName);
    return names;
}

}  // namespace

TEST(TextList, LinesRoundTripAndLookups)
{
    TempDir dir;
    // The save at the end must give back exactly these bytes, so each value's own spelling has to
    // survive. "FF0000" keeps its missing prefix and "0x0000ff" its lower case.
    const std::string bytes = CrLf({
        "Nessuno\t0x000000",
        "Rosso\tFF0000",  // the prefix is optional
        "Bianconero\t0xFFFFFF\t0x000000",
        "",  // an empty entry inside the list keeps the positions after it
        "Blu \xE8 bello\t0x0000ff",
        "Strano\tnot hex\t",
    });
    WriteBytes(dir.File("TeamColour.txt"), bytes);
    CTextList list;
    ASSERT_TRUE(list.Load(dir.File("TeamColour.txt")));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Nessuno", "Rosso", "Bianconero", "",
                                                     "Blu \xE8 bello", "Strano"}));
    // In the Lines layout an entry's number is its position. Number and FindNumber therefore map
    // positions both ways, and a position past the end gives -1 or an empty name.
    EXPECT_EQ(list.Number(4), 4);
    EXPECT_EQ(list.FindNumber(2), 2);
    EXPECT_EQ(list.FindNumber(6), -1);
    EXPECT_EQ(list.Name(6), "");

    struct Case {
        size_t position;
        int which;
        uint32_t colour;
    };
    // Colour(position, which) reads field which+1 as hex. A missing second field falls back to the
    // first, as entry 1 shows. A second field that is present but empty, a value that is not hex,
    // a position past the end or which 2 all give 0.
    const Case cases[] = {
        {1, 0, 0xFF0000}, {1, 1, 0xFF0000},  // one colour serves as both
        {2, 0, 0xFFFFFF}, {2, 1, 0x000000},
        {3, 0, 0},        {4, 1, 0x0000FF},
        {5, 0, 0},        {5, 1, 0},          // not hexadecimal; empty second
        {9, 0, 0},        {1, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.Colour(c.position, c.which), c.colour) << c.position << "/" << c.which;

    ASSERT_TRUE(list.Save(dir.File("out.txt")));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), bytes);
}

TEST(TextList, LinesAcceptLfAndDropEmptyLinesAtTheEnd)
{
    CTextList list;
    // Lines may end in LF or CRLF. Empty lines inside the list stay as empty entries, the three
    // empty lines at the end are dropped, and Serialize writes CRLF throughout.
    ASSERT_TRUE(list.LoadMemory("4-4-2\n\n4-3-3\r\n5-3-2\n\r\n\n"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"4-4-2", "", "4-3-3", "5-3-2"}));
    EXPECT_EQ(list.Serialize(), CrLf({"4-4-2", "", "4-3-3", "5-3-2"}));
    ASSERT_TRUE(list.LoadMemory("last line without end"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"last line without end"}));
    // Empty input is a valid empty list in this layout, unlike CountedPairs, where the same empty
    // input fails.
    ASSERT_TRUE(list.LoadMemory(""));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(TextList, CountedPairsRoundTripAndLookups)
{
    // The -7 shows that numbers may be negative. FindNumber returns the entry index holding a
    // number, so -7 maps to index 2 and an absent 0 gives -1.
    const std::string bytes = CrLf({"3", "Nere", "2", "Bianche", "1", "Gialle \xE8", "-7"});
    CTextList list(TextListLayout::CountedPairs);
    ASSERT_TRUE(list.LoadMemory(bytes));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Nere", "Bianche", "Gialle \xE8"}));
    EXPECT_EQ(list.Number(0), 2);
    EXPECT_EQ(list.Number(2), -7);
    EXPECT_EQ(list.FindNumber(1), 1);
    EXPECT_EQ(list.FindNumber(-7), 2);
    EXPECT_EQ(list.FindNumber(0), -1);
    EXPECT_EQ(list.Serialize(), bytes);

    // Blanks around the numbers, LF ends and empty lines after the pairs are fine.
    ASSERT_TRUE(list.LoadMemory(" 1 \nClub\n 42\n\n"));
    EXPECT_EQ(list.Number(0), 42);
    // A zero count with nothing after it loads as an empty list, whereas a file with no count line
    // at all fails.
    ASSERT_TRUE(list.LoadMemory("0\r\n"));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(TextList, BadFilesFailAndLeaveTheListEmpty)
{
    struct Case {
        const char* what;
        TextListLayout layout;
        std::string bytes;
    };
    // Zero bytes fail in either layout. In the pairs layout the count must be a non-negative
    // number matching the pairs exactly, neither more nor fewer, and a number line must hold only
    // digits, so "1x" fails.
    const Case cases[] = {
        {"binary lines", TextListLayout::Lines, std::string("a\r\nb\0c\r\n", 8)},
        {"empty pairs file", TextListLayout::CountedPairs, ""},
        {"count not a number", TextListLayout::CountedPairs, CrLf({"three", "a", "1"})},
        {"negative count", TextListLayout::CountedPairs, CrLf({"-1"})},
        {"fewer pairs than counted", TextListLayout::CountedPairs, CrLf({"2", "a", "1", "b"})},
        {"huge count", TextListLayout::CountedPairs, CrLf({"2147483647", "a", "1"})},
        {"count too large for 32 bits", TextListLayout::CountedPairs, CrLf({"4294967297"})},
        {"number not a number", TextListLayout::CountedPairs, CrLf({"1", "a", "1x"})},
        {"more pairs than counted", TextListLayout::CountedPairs, CrLf({"1", "a", "1", "b", "2"})},
        {"binary pairs", TextListLayout::CountedPairs, std::string("1\r\na\0\r\n1\r\n", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTextList list(c.layout);
        // Seeding one entry first means Count() == 0 afterwards proves the failed load also
        // cleared what the list held.
        list.Add("left over", {"1"});
        EXPECT_FALSE(list.LoadMemory(c.bytes));
        EXPECT_EQ(list.Count(), 0u);
    }
}

TEST(TextList, FilesOnDisk)
{
    TempDir dir;
    CTextList list;
    // A missing file, an empty path, a folder and a file grown to TEXTLIST_MAX_FILE_SIZE bytes
    // must all fail to load.
    EXPECT_FALSE(list.Load(dir.File("missing.txt")));
    EXPECT_FALSE(list.Load(""));
    EXPECT_FALSE(list.Load(dir.Path().string()));
    const std::string huge = dir.File("huge.txt");
    WriteBytes(huge, "a\r\n");
    std::filesystem::resize_file(huge, TEXTLIST_MAX_FILE_SIZE);
    EXPECT_FALSE(list.Load(huge));

    // Names and values that would break their line or field are written as blanks.
    list.Add("two\r\nlines", {"tab\there", "ok"});
    list.Add("last");
    ASSERT_TRUE(list.Save(dir.File("LeagueSystem.txt")));
    // CR, LF and tab inside a name or value each become one space, so "two\r\nlines" gets two
    // spaces and every row keeps its field count.
    EXPECT_EQ(ReadBytes(dir.File("LeagueSystem.txt")), CrLf({"two  lines\ttab here\tok", "last"}));
    CTextList back;
    // The file is found by name regardless of case, so a lookup still succeeds on a case-sensitive
    // file system.
    ASSERT_TRUE(back.Load(dir.File("leaguesystem.TXT")));  // found whatever the case
    EXPECT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.Value(0, 1), "ok");

    // A failed save leaves the folder in the way as it was.
    std::filesystem::create_directory(dir.File("taken"));
    // Saving onto a folder fails without removing the folder that is in the way.
    EXPECT_FALSE(list.Save(dir.File("taken")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
}

TEST(StadiumList, ReadsWritesAndRefusesBadFiles)
{
    TempDir dir;
    const std::string path = dir.File("StadiumList.txt");
    // Each entry takes three lines after the count: a name, a flag line and a value kept in one
    // byte. The third entry has an empty name.
    const std::string bytes = CrLf({"3", "San Siro", "1", "7", "Stadio Ol\xEDmpico", "0", "255", "", "1", "0"});
    WriteBytes(path, bytes);
    CStadiumList list;
    ASSERT_TRUE(list.Load(path));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Entries()[0].m_strName, "San Siro");
    EXPECT_TRUE(list.Entries()[0].m_bFlag);
    EXPECT_EQ(list.Entries()[0].m_u8Value, 7);
    EXPECT_EQ(list.Entries()[1].m_strName, "Stadio Ol\xEDmpico");
    EXPECT_FALSE(list.Entries()[1].m_bFlag);
    EXPECT_EQ(list.Entries()[1].m_u8Value, 255);
    EXPECT_EQ(list.Entries()[2].m_strName, "");
    ASSERT_TRUE(list.Save(dir.File("out.txt")));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), bytes);

    // Any value other than 0 is yes; a comment line is skipped; LF ends are read.
    WriteBytes(path, "1\n; the only one\nBernab\xE9u\n5\n300\n");
    ASSERT_TRUE(list.Load(path));
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.Entries()[0].m_bFlag);
    // 300 is kept as its low byte, 300 & 0xFF = 44, rather than being refused or clamped.
    EXPECT_EQ(list.Entries()[0].m_u8Value, 300 & 0xFF);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases cover a missing or non-numeric count, entries cut short, a count far beyond the
    // lines present, and a name line starting with %INDEX%, which reads as a section marker.
    const Case cases[] = {
        {"empty", ""},
        {"count not a number", CrLf({"many", "A", "1", "2"})},
        {"negative count", CrLf({"-1"})},
        {"cut in an entry", CrLf({"2", "A", "1", "2", "B", "1"})},
        {"cut before an entry", CrLf({"2", "A", "1", "2"})},
        {"huge count", CrLf({"2000000000", "A", "1", "2"})},
        {"section line", CrLf({"1", "%INDEX%X", "1", "2"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        list.Add({"left over", true, 1});
        EXPECT_FALSE(list.Load(path));
        EXPECT_EQ(list.Count(), 0u);
    }
    EXPECT_FALSE(list.Load(dir.File("missing.txt")));

    // A name that would read back as a section or comment is not written.
    list.Add({"%INDEX%Oops", false, 0});
    WriteBytes(dir.File("out.txt"), "before");
    // The bad name is refused before the file is touched, so out.txt keeps its earlier bytes.
    EXPECT_FALSE(list.Save(dir.File("out.txt")));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "before");
}

TEST(LanguageLists, LoadsTheFolderAndReportsEachMissingFile)
{
    TempDir dir;
    // Lists are read from <Database>/<language>. The files below cover both layouts and an
    // upper-case file name, which must still be found.
    const std::filesystem::path folder = dir.Path() / "Database" / "ita";
    std::filesystem::create_directories(folder);
    WriteBytes((folder / "StadiumList.txt").string(), CrLf({"1", "San Siro", "1", "7"}));
    WriteBytes((folder / "shoe.txt").string(), CrLf({"2", "Bianche", "1", "Nere", "2"}));
    WriteBytes((folder / "TEAMCOLOUR.TXT").string(), CrLf({"Nessuno\t0", "Rosso\t0xFF0000"}));
    WriteBytes((folder / "LeagueSystem.txt").string(), CrLf({"Standard", "Italia"}));
    WriteBytes((folder / "ClubIDs.txt").string(), CrLf({"1", "Juventus", "17"}));
    // Two lines that would make a bad counted file are a valid Lines file, so formation is read in
    // the Lines layout.
    WriteBytes((folder / "formation.txt").string(), CrLf({"2", "broken"}));  // fine as lines

    CLanguageLists lists;
    CRecordingPrompt prompt;
    // Load returns false while any file is missing, yet still fills every list it could read. The
    // unread faceIDs list stays empty.
    EXPECT_FALSE(lists.Load((dir.Path() / "Database").string(), "ita", &prompt));
    EXPECT_EQ(lists.Stadiums().Count(), 1u);
    EXPECT_EQ(lists.List(TEXTLIST_SHOE).FindNumber(2), 1);
    EXPECT_EQ(lists.List(TEXTLIST_TEAM_COLOUR).Colour(1, 0), 0xFF0000u);
    EXPECT_EQ(lists.List(TEXTLIST_LEAGUE_SYSTEM).Name(1), "Italia");
    EXPECT_EQ(lists.List(TEXTLIST_CLUB_IDS).Number(0), 17);
    EXPECT_EQ(lists.List(TEXTLIST_FORMATION).Count(), 2u);
    EXPECT_EQ(lists.List(TEXTLIST_FACE).Count(), 0u);

    // Missing: faceIDs, MerchandiseColour, ShirtnumberColor, in reading order.
    std::vector<std::string> reported;
    for (const auto& m : prompt.Messages()) {
        EXPECT_EQ(m.stringId, IDS_CANNOT_OPEN_FILE);
        reported.push_back(m.text);
    }
    // Paths are shown with this system's separators.
    const std::string base = (dir.Path() / "Database" / "ita").string() + "/";
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "Impossibile aprire il file " + base + "faceIDs.txt",
                            "Impossibile aprire il file " + base + "MerchandiseColour.txt",
                            "Impossibile aprire il file " + base + "ShirtnumberColor.txt",
                        }));

    // With every file present nothing is said, and no prompt is needed at all.
    WriteBytes((folder / "faceIDs.txt").string(), CrLf({"0"}));
    // An empty MerchandiseColour file counts as present, and faceIDs holding only a zero count is
    // accepted too.
    WriteBytes((folder / "MerchandiseColour.txt").string(), "");
    WriteBytes((folder / "ShirtnumberColor.txt").string(), CrLf({"Bianco\t0xFFFFFF"}));
    prompt.Clear();
    EXPECT_TRUE(lists.Load((dir.Path() / "Database").string(), "ita", &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    // A null prompt is accepted when there is nothing to report.
    EXPECT_TRUE(lists.Load((dir.Path() / "Database").string(), "ita", nullptr));
    EXPECT_EQ(lists.List(TEXTLIST_SHIRTNUMBER_COLOUR).Count(), 1u);
}
