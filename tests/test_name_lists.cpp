/*
 * Checks CNameLists, which splits name text into lists per kind and language. A line starting with
 * % switches the language, and names are trimmed, with inner runs of spaces cut to one and long
 * lines cut to 254 characters. Pick chooses at random and falls back to language 0, and Load reads
 * three files whatever the case of their names.
 */
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "world/NameLists.h"
#include "world/Random.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <set>

TEST(NameLists, LanguagesSwitchAndLinesAreCleaned)
{
    CNameLists lists;
    lists.Parse(CNameLists::SURNAME, "Rossi\r\n  Bianchi   Verdi \r\n%7\r\nM\xFCller\r\n\r\n%  4\nEsposito\n%x\nZero");
    // A % line with no number, as "%x", returns to language 0, and spaces after the %, as in "%
    // 4", are allowed.
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, 0), (std::vector<std::string>{"Rossi", "Bianchi Verdi", "Zero"}));
    // An empty line is a name like any other.
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, 7), (std::vector<std::string>{"M\xFCller", ""}));
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, 4), (std::vector<std::string>{"Esposito"}));
    EXPECT_TRUE(lists.Names(CNameLists::MALE, 0).empty());

    const std::string longLine(300, 'x');
    // The 300-character line is cut to 254, and a language number too large for int is clamped to
    // INT32_MAX.
    lists.Parse(CNameLists::MALE, longLine + "\n%99999999999999\nHuge");
    EXPECT_EQ(lists.Names(CNameLists::MALE, 0).at(0).size(), 254u);
    EXPECT_EQ(lists.Names(CNameLists::MALE, INT32_MAX), (std::vector<std::string>{"Huge"}));
}

// With no list for language 4, 200 seeded picks from language 0 reach both names. A kind with no
// names at all gives an empty string.
TEST(NameLists, PickFallsBackToLanguageZero)
{
    CNameLists lists;
    lists.Parse(CNameLists::MALE, "Mario\nLuigi\n%7\nHans\n");
    SeedRand(3);
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(lists.Pick(CNameLists::MALE, 4));
    EXPECT_EQ(picked, (std::set<std::string>{"Mario", "Luigi"}));
    EXPECT_EQ(lists.Pick(CNameLists::MALE, 7), "Hans");
    EXPECT_EQ(lists.Pick(CNameLists::FEMALE, 7), "");
}

// Load returns false and reports each file it cannot open under IDS_CANNOT_OPEN_FILE, but keeps
// the lists it did read. A later Load with all three files succeeds without messages.
TEST(NameLists, LoadReportsEachMissingFile)
{
    TempDir dir;
    WriteBytes(dir.File("malenames.txt"), "Mario\r\n");  // found whatever its case
    WriteBytes(dir.File("Surnames.txt"), "Rossi\r\n");
    CRecordingPrompt prompt;
    CNameLists lists;
    EXPECT_FALSE(lists.Load(dir.Path().string(), &prompt));
    EXPECT_TRUE(lists.IsLoaded());
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
    EXPECT_NE(prompt.Messages()[0].text.find("FemaleNames.txt"), std::string::npos);
    EXPECT_EQ(lists.Pick(CNameLists::MALE, 0), "Mario");
    EXPECT_EQ(lists.Pick(CNameLists::SURNAME, 3), "Rossi");

    WriteBytes(dir.File("FemaleNames.txt"), "Anna\r\n");
    prompt.Clear();
    EXPECT_TRUE(lists.Load(dir.Path().string(), &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(lists.Pick(CNameLists::FEMALE, 0), "Anna");
}

// Each shipped list's language 0 must hold more than ten short names with no leading space.
TEST(NameLists, BundledInstallationLoads)
{
    CRecordingPrompt prompt;
    CNameLists lists;
    EXPECT_TRUE(lists.Load(std::string(KORA_SOURCE_DIR) + "/data/install/database", &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    for (int list = 0; list < CNameLists::LIST_COUNT; ++list) {
        const auto& names = lists.Names(static_cast<CNameLists::List>(list), 0);
        EXPECT_GT(names.size(), 10u) << list;
        for (const std::string& name : names)
            EXPECT_TRUE(!name.empty() && name.size() < 20 && name[0] != ' ') << list << ": '" << name << "'";
    }
}
