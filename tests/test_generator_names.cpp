#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "world/GeneratorNames.h"
#include "world/Random.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

TEST(GeneratorNames, PercentLinesSwitchTheLanguage)
{
    CGeneratorNames lists;
    lists.Parse(CGeneratorNames::SURNAME,
                "Rossi\r\n  Bianchi \t Verdi \r\n%7\r\nM\xFC" "ller\r\n\r\nSchmidt\r\n%  4\nEsposito\n%x\nZero\n%7\nWeber");
    // Names before the first switch belong to language 0; "%x" reads as 0.
    EXPECT_EQ(lists.Names(CGeneratorNames::SURNAME, 0), (Names{"Rossi", "Bianchi Verdi", "Zero"}));
    // An empty line is a name like any other; a language seen again continues its list.
    EXPECT_EQ(lists.Names(CGeneratorNames::SURNAME, 7), (Names{"M\xFC" "ller", "", "Schmidt", "Weber"}));
    EXPECT_EQ(lists.Names(CGeneratorNames::SURNAME, 4), (Names{"Esposito"}));
    EXPECT_TRUE(lists.Names(CGeneratorNames::MALE, 0).empty());

    // A line longer than the format allows is cut, its rest dropped; huge numbers stay in range.
    lists.Parse(CGeneratorNames::MALE, std::string(300, 'x') + "\n%99999999999999\nHuge\n%-3\nNeg");
    EXPECT_EQ(lists.Names(CGeneratorNames::MALE, 0), (Names{std::string(254, 'x')}));
    EXPECT_EQ(lists.Names(CGeneratorNames::MALE, INT32_MAX), (Names{"Huge"}));
    EXPECT_EQ(lists.Names(CGeneratorNames::MALE, -3), (Names{"Neg"}));

    // Parsing again replaces the list.
    lists.Parse(CGeneratorNames::SURNAME, "%2\nDupont\n");
    EXPECT_TRUE(lists.Names(CGeneratorNames::SURNAME, 0).empty());
    EXPECT_EQ(lists.Names(CGeneratorNames::SURNAME, 2), (Names{"Dupont"}));
}

TEST(GeneratorNames, PickFallsBackToLanguageZeroThenToNothing)
{
    CGeneratorNames lists;
    lists.Parse(CGeneratorNames::MALE, "Mario\nLuigi\n%7\nHans\nJens\nUwe\n");
    lists.Parse(CGeneratorNames::SURNAME, "%3\nGarcia\n");
    SeedRand(3);
    std::set<std::string> fallback, own;
    for (int i = 0; i < 300; ++i) {
        fallback.insert(lists.PickMaleFirstName(4));
        own.insert(lists.PickMaleFirstName(7));
    }
    EXPECT_EQ(fallback, (std::set<std::string>{"Mario", "Luigi"}));
    EXPECT_EQ(own, (std::set<std::string>{"Hans", "Jens", "Uwe"}));
    EXPECT_EQ(lists.PickSurname(3), "Garcia");
    // Neither the language nor language 0 has surnames.
    EXPECT_EQ(lists.PickSurname(7), "");
}

TEST(GeneratorNames, LoadsOnFirstPickAndReportsEachMissingFileOnce)
{
    TempDir dir;
    WriteBytes(dir.File("malenames.txt"), "%0\r\nMario\r\n");  // found whatever its case
    WriteBytes(dir.File("Surnames.txt"), "%5\r\nRossi\r\n");
    CRecordingPrompt prompt;
    CGeneratorNames lists;
    lists.SetSource(dir.Path().string(), &prompt);
    EXPECT_FALSE(lists.IsLoaded());
    EXPECT_EQ(lists.PickMaleFirstName(9), "Mario");
    EXPECT_TRUE(lists.IsLoaded());
    EXPECT_EQ(lists.PickSurname(5), "Rossi");
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
    EXPECT_EQ(prompt.Messages()[0].text, "Impossibile aprire il file " + dir.File("FemaleNames.txt"));
    EXPECT_EQ(lists.Pick(CGeneratorNames::FEMALE, 0), "");
    EXPECT_EQ(prompt.Messages().size(), 1u);
}

TEST(GeneratorNames, BundledFilesLoad)
{
    CRecordingPrompt prompt;
    CGeneratorNames lists;
    lists.SetSource(std::string(KORA_SOURCE_DIR) + "/data/install/database", &prompt);
    EXPECT_TRUE(lists.Load());
    EXPECT_TRUE(prompt.Messages().empty());
    for (int list = 0; list < CGeneratorNames::LIST_COUNT; ++list)
        EXPECT_GT(lists.Names(static_cast<CGeneratorNames::List>(list), 0).size(), 20u) << list;
    EXPECT_FALSE(lists.PickSurname(4).empty());
}
