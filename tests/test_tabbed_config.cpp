/*
 * Checks CTabbedConfig, which reads and writes tab-separated text tables made of an integer key
 * column, one text per language and up to TABBED_MAX_VALUES further named values. Load matches the
 * header's columns by name, keeps the usable rows in file order, and leaves the table empty when
 * it fails. Save always writes the five language columns and then the named values, so a file
 * already in that layout comes back byte for byte. Entries are reached by position or key. They
 * return their texts, falling back to German for the database language, and their values as text
 * or parsed numbers.
 */
#include "persistence/TabbedConfig.h"

#include "common/Language.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// A colour table the way the program writes it: Windows-1252 texts, a row whose
// missing texts were written as the German one, a negative key.
const std::string kColours = CrLf({
    "Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tFore\tBack\tText\tAlt",
    "0\tBlack\tNoir\tSchwarz\tNero\tNegro\t0x000000\t0xFFFFFF\t0x000000\t0x808080",
    "7\tRed\tRouge\tRot\tRosso\tRojo\t0xFF0000\t0x000000\t0xFFFFFF\t0xFFFF00",
    "3\tGr\xFCn\tGr\xFCn\tGr\xFCn\tVerde\tVerde\t0x00FF00\t\t0x000000\t",
    "-2\tSpecial\tSp\xE9\x63ial\tSpezial\tSpeciale\tEspecial\t12\t-5\tabc\t0x7fffffff",
});

// Sets the database language for one test and puts the old one back.
class LanguageGuard {
public:
    // Stores the current database language before setting the new one. The destructor puts it back
    // even when an assertion leaves the scope early, so one test cannot change another test's
    // language.
    explicit LanguageGuard(int language) : m_old(GetDatabaseLanguage())
    {
        SetDatabaseLanguage(language);
    }
    ~LanguageGuard() { SetDatabaseLanguage(m_old); }

private:
    int m_old;
};

class TabbedFile : public ::testing::Test {
protected:
    // Every load writes to the same table.txt, so a later Load replaces both the file and the
    // table's contents.
    bool Load(std::string_view bytes)
    {
        WriteBytes(m_dir.File("table.txt"), bytes);
        return m_table.Load(m_dir.File("table.txt"));
    }
    TempDir m_dir;
    CTabbedConfig m_table;
};

}  // namespace

TEST_F(TabbedFile, LoadAndSaveGiveIdenticalBytes)
{
    ASSERT_TRUE(Load(kColours));
    EXPECT_EQ(m_table.Count(), 4u);
    EXPECT_EQ(m_table.FileName(), m_dir.File("table.txt"));
    ASSERT_TRUE(m_table.Save(m_dir.File("out.txt")));
    // Saving must reproduce kColours exactly, including the empty fields of the 3 row, the CR LF
    // line ends and the non-ASCII bytes.
    EXPECT_EQ(ReadBytes(m_dir.File("out.txt")), kColours);

    // And once more through a second table, to be sure nothing was only cached.
    CTabbedConfig again;
    ASSERT_TRUE(again.Load(m_dir.File("out.txt")));
    ASSERT_TRUE(again.Save(m_dir.File("out2.txt")));
    EXPECT_EQ(ReadBytes(m_dir.File("out2.txt")), kColours);
}

TEST_F(TabbedFile, LookupsByKeyAndPosition)
{
    ASSERT_TRUE(Load(kColours));
    // File order is kept.
    const int32_t order[] = {0, 7, 3, -2};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(m_table.EntryAt(i)->Key(), order[i]) << i;
    // Out of range gives the first entry.
    EXPECT_EQ(m_table.EntryAt(4)->Key(), 0);
    // size_t(-1) is the largest possible index, and it must also fall back to the first entry.
    EXPECT_EQ(m_table.EntryAt(size_t(-1))->Key(), 0);

    const CTabbedEntry* red = m_table.EntryByKey(7);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Text(LANG_GERMAN), "Rot");
    EXPECT_EQ(red->Text(LANG_ENGLISH), "Red");
    EXPECT_EQ(red->Text(LANG_FRENCH), "Rouge");
    EXPECT_EQ(red->Text(LANG_SPANISH), "Rojo");
    EXPECT_EQ(red->Text(LANG_ITALIAN), "Rosso");
    // Index 5 gives an empty text, just like a language whose column the file lacks.
    EXPECT_EQ(red->Text(5), "");
    EXPECT_EQ(m_table.EntryByKey(-2)->Text(LANG_FRENCH), "Sp\xE9\x63ial");
    EXPECT_EQ(m_table.EntryByKey(8), nullptr);

    // Only the further columns count as named columns. FindColumn matches them ignoring case and
    // returns their index among them, and -1 for a language header.
    EXPECT_EQ(m_table.ColumnNames(), (std::vector<std::string>{"Fore", "Back", "Text", "Alt"}));
    EXPECT_EQ(m_table.FindColumn("back"), 1);
    EXPECT_EQ(m_table.FindColumn("[German]"), -1);
}

TEST_F(TabbedFile, ExtraValuesAsTextAndNumber)
{
    ASSERT_TRUE(Load(kColours));
    const CTabbedEntry& red = *m_table.EntryByKey(7);
    const CTabbedEntry& green = *m_table.EntryByKey(3);
    const CTabbedEntry& special = *m_table.EntryByKey(-2);
    struct Case {
        const CTabbedEntry* entry;
        int column;
        int base;
        const char* text;
        int64_t number;
    };
    // Value returns the raw field, and an empty field or a column the file lacks gives "".
    // ValueInt parses the field in the given base: base 16 accepts a 0x prefix, and base 0 takes
    // the base from the prefix. Text that is no number gives 0, as do columns outside 0..15 and
    // the bases 1 and 37.
    const Case cases[] = {
        {&red, 0, 16, "0xFF0000", 0xFF0000},
        {&red, 3, 16, "0xFFFF00", 0xFFFF00},
        {&red, 2, 0, "0xFFFFFF", 0xFFFFFF},   // base 0 reads the prefix too
        {&green, 1, 16, "", 0},                // empty value
        {&green, 3, 16, "", 0},                // empty last field
        {&special, 0, 10, "12", 12},
        {&special, 0, 16, "12", 0x12},
        {&special, 1, 10, "-5", -5},
        {&special, 2, 10, "abc", 0},           // not a number
        {&special, 2, 16, "abc", 0xABC},
        {&special, 3, 16, "0x7fffffff", 0x7FFFFFFF},
        {&special, 4, 10, "", 0},              // no such column in the file
        {&special, 16, 10, "", 0},             // outside 0..15
        {&special, -1, 10, "", 0},
        {&red, 0, 1, "0xFF0000", 0},           // no such base
        {&red, 0, 37, "0xFF0000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.entry->Key() << " column " << c.column
                                        << " base " << c.base);
        EXPECT_EQ(c.entry->Value(c.column), c.text);
        EXPECT_EQ(c.entry->ValueInt(c.column, c.base), c.number);
    }
}

// Text() without an argument uses the database language and falls back to the German text when
// that one is empty. The fallback happens only when reading, so the English slot itself stays
// empty. An entry with no text at all gives an empty result.
TEST(TabbedEntry, TextFallsBackToGerman)
{
    CTabbedEntry entry(1);
    entry.SetText(LANG_GERMAN, "Rot");
    entry.SetText(LANG_ITALIAN, "Rosso");
    {
        LanguageGuard lang(LANG_ITALIAN);
        EXPECT_EQ(entry.Text(), "Rosso");
    }
    {
        LanguageGuard lang(LANG_ENGLISH);
        EXPECT_EQ(entry.Text(), "Rot");
        EXPECT_EQ(entry.Text(LANG_ENGLISH), "");  // the stored text stays empty
    }
    CTabbedEntry none(2);
    LanguageGuard lang(LANG_SPANISH);
    EXPECT_EQ(none.Text(), "");
}

TEST_F(TabbedFile, HeaderColumnsAreMatchedByNameInAnyOrder)
{
    // Lower case, another order, some languages missing, LF line ends.
    ASSERT_TRUE(Load("Key\tA\t[german]\tB\t[ITALIAN]\n"
                     "5\ta5\tFuenf\tb5\tCinque\n"));
    const CTabbedEntry* e = m_table.EntryByKey(5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text(LANG_GERMAN), "Fuenf");
    EXPECT_EQ(e->Text(LANG_ITALIAN), "Cinque");
    EXPECT_EQ(e->Text(LANG_ENGLISH), "");
    EXPECT_EQ(e->Value(0), "a5");
    EXPECT_EQ(e->Value(1), "b5");

    // Saved in the house layout, the missing languages carrying the German text.
    ASSERT_TRUE(m_table.Save(m_dir.File("out.txt")));
    EXPECT_EQ(ReadBytes(m_dir.File("out.txt")),
              CrLf({"Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tA\tB",
                    "5\tFuenf\tFuenf\tFuenf\tCinque\tFuenf\ta5\tb5"}));
}

TEST_F(TabbedFile, RowsThatDoNotFitAreSkipped)
{
    // Key, English and one further column: a row with only two fields is skipped.
    ASSERT_TRUE(Load(CrLf({
        "Index\t[English]\tId",
        "1\tSmith, John",
        "2\tDoe, Jane\t77",
        "3\ttoo\tmany\tfields",
        "",
        "x\tNo key\t1",
        "4x\tBad key\t1",
        "\tEmpty key\t1",
        "99999999999\tKey too large\t1",
        "2\tSecond two\t88",
        " 6 \tBlanks around the key\t6",
        "-2147483648\tSmallest\t0",
        "\r",
        "7\tLast line without end\t7",
    }) + "8\tno line end\t8"));
    std::vector<int32_t> keys;
    for (size_t i = 0; i < m_table.Count(); ++i)
        keys.push_back(m_table.EntryAt(i)->Key());
    // Skipped are rows with too few or too many fields, empty lines, keys that are not wholly a
    // number or too large for 32 bits, an empty key, and a line of just CR. Kept are blanks around
    // a key, INT32_MIN and the final line without a line end. Key 2 keeps its first row; Smith's
    // row never counted because it has only two fields.
    EXPECT_EQ(keys, (std::vector<int32_t>{2, 6, INT32_MIN, 7, 8}));
    // The first row with a key wins.
    EXPECT_EQ(m_table.EntryByKey(2)->Text(LANG_ENGLISH), "Doe, Jane");
    EXPECT_EQ(m_table.EntryByKey(2)->Value(0), "77");
    EXPECT_EQ(m_table.EntryByKey(8)->Value(0), "8");
}

TEST_F(TabbedFile, LongFieldsAreCutAndLongLinesRead)
{
    const std::string longText(1500, 'x');
    const std::string longValue(3000, '7');
    ASSERT_TRUE(Load(CrLf({"Index\t[German]\tV", "1\t" + longText + "\t" + longValue, "2\tb\t2"})));
    ASSERT_EQ(m_table.Count(), 2u);
    // Texts and values longer than TABBED_MAX_TEXT are cut to that many characters. The long row
    // is still read, and the next row, key 2, is parsed normally.
    EXPECT_EQ(m_table.EntryByKey(1)->Text(LANG_GERMAN), std::string(TABBED_MAX_TEXT, 'x'));
    EXPECT_EQ(m_table.EntryByKey(1)->Value(0), std::string(TABBED_MAX_TEXT, '7'));
    EXPECT_EQ(m_table.EntryByKey(2)->Value(0), "2");
}

TEST_F(TabbedFile, BadFilesFailAndLeaveTheTableEmpty)
{
    std::string seventeen = "Index";
    for (int i = 0; i < 17; ++i)
        seventeen += "\tC" + std::to_string(i);
    std::string sixteen = "Index";
    for (int i = 0; i < 16; ++i)
        sixteen += "\tC" + std::to_string(i);
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
    };
    // The binary case uses an explicit length of 21, so the NUL byte stays in the string and the
    // bytes end right after b, without the final CR LF. Sixteen further columns are accepted and
    // seventeen refused. An empty header, a NUL byte or one language named twice also make the
    // load fail.
    const Case cases[] = {
        {"empty file", "", false},
        {"empty header", CrLf({"", "1\ta"}), false},
        {"binary", std::string("Index\t[German]\r\n1\ta\0b\r\n", 21), false},
        {"seventeen further columns", CrLf({seventeen, "1"}), false},
        {"one language twice", CrLf({"Index\t[German]\t[german]", "1\ta\tb"}), false},
        {"sixteen further columns", CrLf({sixteen}), true},
        {"header only", CrLf({"Index\t[German]"}), true},
        {"key column only", CrLf({"Index", "4", "5"}), true},
        {"random text", "just some words\nand more\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Something from before must not survive a failed load.
        ASSERT_TRUE(Load(kColours));
        EXPECT_EQ(Load(c.bytes), c.ok);
        if (!c.ok) {
            // A failed load clears the entries, the column names and the file name, not just the
            // new data.
            EXPECT_EQ(m_table.Count(), 0u);
            EXPECT_TRUE(m_table.ColumnNames().empty());
            EXPECT_EQ(m_table.FileName(), "");
        }
    }
    EXPECT_EQ(m_table.Count(), 0u);  // "random text": no line of it is a key
}

TEST_F(TabbedFile, MissingUnreadableAndHugeFilesFail)
{
    ASSERT_TRUE(Load(kColours));
    EXPECT_FALSE(m_table.Load(""));
    EXPECT_EQ(m_table.Count(), 0u);
    EXPECT_EQ(m_table.EntryAt(0), nullptr);
    EXPECT_FALSE(m_table.Load(m_dir.File("missing.txt")));
    EXPECT_FALSE(m_table.Load(m_dir.Path().string()));  // a folder

    // A huge file is refused without being read.
    const std::string huge = m_dir.File("huge.txt");
    WriteBytes(huge, kColours);
    // truncate grows the file to exactly TABBED_MAX_FILE_SIZE bytes, and a file of that size is
    // already refused. Shrinking it back to the size of kColours makes it load again.
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(TABBED_MAX_FILE_SIZE)), 0);
    EXPECT_FALSE(m_table.Load(huge));
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kColours.size())), 0);
    EXPECT_TRUE(m_table.Load(huge));
}

// Loading guicolors.TXT finds GUIColors.txt, so the file name is matched without regard to case.
TEST_F(TabbedFile, FileNameIsFoundWhateverItsCase)
{
    WriteBytes(m_dir.File("GUIColors.txt"), kColours);
    EXPECT_TRUE(m_table.Load(m_dir.File("guicolors.TXT")));
    EXPECT_EQ(m_table.Count(), 4u);
}

TEST(TabbedConfig, BuiltTableSavesWhatReadsBack)
{
    TempDir dir;
    CTabbedConfig table;
    EXPECT_EQ(table.EntryAt(0), nullptr);
    ASSERT_TRUE(table.AddColumn("Year -1"));
    CTabbedEntry& a = table.CreateEntry(12);
    EXPECT_EQ(&table.CreateEntry(12), &a);  // one entry per key
    a.SetText(LANG_GERMAN, "Tab\there");
    a.SetText(LANG_ENGLISH, "Line\r\nbreak");
    a.SetValue(0, "1.50");
    // Values may go past the named columns. Value index 16 and language 7 are out of range and
    // ignored, which leaves a value count of 3 (indices 0..2).
    a.SetValue(2, "beyond the named columns");
    a.SetValue(16, "never stored");
    a.SetText(7, "never stored");
    EXPECT_EQ(a.ValueCount(), 3);
    table.CreateEntry(3).SetText(LANG_ITALIAN, "Solo italiano");

    // On save, tabs and CR LF inside texts become spaces, so Line\r\nbreak gets two spaces. The
    // header gains empty names for the two unnamed values. Languages without a text take the
    // German one, and entry 3, having no German text, keeps its other language fields empty. Rows
    // are written in creation order, 12 before 3.
    ASSERT_TRUE(table.Save(dir.File("t.txt")));
    EXPECT_EQ(ReadBytes(dir.File("t.txt")),
              CrLf({"Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tYear -1\t\t",
                    "12\tLine  break\tTab here\tTab here\tTab here\tTab here\t1.50\t\tbeyond the named columns",
                    "3\t\t\t\tSolo italiano\t\t\t\t"}));

    CTabbedConfig back;
    ASSERT_TRUE(back.Load(dir.File("t.txt")));
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.EntryByKey(12)->Value(2), "beyond the named columns");
    EXPECT_EQ(back.EntryByKey(3)->Text(LANG_ITALIAN), "Solo italiano");
    // Read back, the unnamed columns come in as empty names that count toward TABBED_MAX_VALUES.
    // Adding names fills the table up to that limit, and one more is refused.
    EXPECT_EQ(back.ColumnNames(), (std::vector<std::string>{"Year -1", "", ""}));
    while (back.ColumnNames().size() < TABBED_MAX_VALUES)
        ASSERT_TRUE(back.AddColumn("more"));
    EXPECT_FALSE(back.AddColumn("one too many"));
}

TEST(TabbedConfig, FailedSaveLeavesWhatWasThere)
{
    TempDir dir;
    CTabbedConfig table;
    table.CreateEntry(1).SetText(LANG_GERMAN, "neu");
    // A folder in the way cannot be replaced by the file.
    const std::string path = dir.File("t.txt");
    std::filesystem::create_directory(path);
    WriteBytes(path + "/inside", "old bytes");
    // Save must fail both for a path taken by a folder and for an empty path, and must leave the
    // folder's contents as they were.
    EXPECT_FALSE(table.Save(path));
    EXPECT_FALSE(table.Save(""));
    EXPECT_EQ(ReadBytes(path + "/inside"), "old bytes");
    // No temporary file is left behind.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // Only the folder itself may remain in the temporary directory.
    EXPECT_EQ(files, 1u);
}

TEST(TabbedConfig, SaveIntoMissingFolderFails)
{
    TempDir dir;
    CTabbedConfig table;
    table.CreateEntry(1);
    EXPECT_FALSE(table.Save(dir.File("no/such/folder/t.txt")));
    // A failed save must not create the missing folders along the way.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

TEST(TabbedConfig, BundledColourTableReadsAndSavesUnchanged)
{
    // The table shipped with the sources must load with 64 rows keyed 0..63 in order and a text in
    // every language. Each row needs four six-digit hex values, each at most 0xFFFFFF, and the
    // table must save back to identical bytes.
    const std::string path = std::string(KORA_SOURCE_DIR) + "/data/install/database/GUIColors.txt";
    CTabbedConfig table;
    ASSERT_TRUE(table.Load(path));
    ASSERT_EQ(table.Count(), 64u);
    EXPECT_EQ(table.ColumnNames(), (std::vector<std::string>{"Foreground", "Background",
                                                             "Text (prim.)", "Text (alt.)"}));
    for (size_t i = 0; i < table.Count(); ++i) {
        const CTabbedEntry& e = *table.EntryAt(i);
        EXPECT_EQ(e.Key(), static_cast<int32_t>(i));
        for (int lang = 0; lang < LANG_COUNT; ++lang)
            EXPECT_FALSE(e.Text(lang).empty()) << i << "/" << lang;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(e.Value(c).size(), 6u) << i << "/" << c;
            EXPECT_LE(e.ValueInt(c, 16), 0xFFFFFF) << i << "/" << c;
        }
    }
    // One known value checks the hex parse against the file: column 1 of key 1 reads 0x303030.
    EXPECT_EQ(table.EntryByKey(1)->ValueInt(1, 16), 0x303030);
    TempDir dir;
    ASSERT_TRUE(table.Save(dir.File("GUIColors.txt")));
    EXPECT_EQ(ReadBytes(dir.File("GUIColors.txt")), ReadBytes(path));
}
