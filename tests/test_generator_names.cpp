/*
 * Tests the program-wide name lists. They are read from a folder the first time a name is needed,
 * each list file that cannot be opened is reported once through the prompt, and choosing another
 * folder makes them be read again from there. GeneratePerson takes its names from these lists by
 * the language of the nationality's country. A second test shows how the %n lines of a list text
 * switch between language groups and how a pick falls back to group 0.
 */
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "world/Generator.h"
#include "world/GeneratorNames.h"
#include "world/NameLists.h"
#include "world/Player.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A world that leaves the names to the program-wide lists.
class CProgramNamesWorld : public IGeneratorWorld {
public:
    // Only index 9 resolves to a country. FindPerson and CreatePerson return nullptr, so
    // GeneratePerson fills the CPlayer passed in by the caller.
    const TGeneratorCountry* Country(int index) const override { return index == 9 ? &country : nullptr; }
    CPlayer* FindPerson(uint32_t) override { return nullptr; }
    CPlayer* CreatePerson(uint8_t, uint8_t) override { return nullptr; }
    TGeneratorCountry country;
};

// A club of country 9 in the id's upper 16 bits that has no members and refuses every add or
// remove.
class CNoMembers : public IGeneratorClub {
public:
    uint32_t Id() const override { return (9u << 16) | 1; }
    int MemberCount() const override { return 0; }
    uint32_t Member(int) const override { return 0; }
    bool AddMember(uint32_t) override { return false; }
    bool RemoveMember(uint32_t) override { return false; }
};
}  // namespace

TEST(GeneratorNames, ReadOnFirstUseAndMissingFilesReportedOnce)
{
    TempDir dir;
    WriteBytes(dir.File("malenames.txt"), "Anton\r\n%5\r\nMario\r\n");  // found whatever its case
    WriteBytes(dir.File("Surnames.txt"), "%5\r\nRossi\r\n");
    CRecordingPrompt prompt;
    // Setting the source does not read or report anything yet.
    SetProgramNameSource(dir.Path().string(), &prompt);
    EXPECT_TRUE(prompt.Messages().empty());

    CProgramNamesWorld world;
    world.country.m_au8Language[0] = 5;
    CNoMembers club;
    CPlayer p;
    TGeneratePerson request;
    request.m_iNationality = 9;
    // Language 5 is requested, so Anton, who stands before the %5 line in group 0, is never
    // chosen. Each group holds one name, so every call gives Mario Rossi. The missing female list
    // is reported only once across the three calls.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GeneratePerson(p, &club, request, world));
        EXPECT_STREQ(p.m_szFirstName, "Mario");
        EXPECT_STREQ(p.m_szLastName, "Rossi");
    }
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
    // The message uses the file name under its expected spelling, together with the folder path.
    EXPECT_EQ(prompt.Messages()[0].text, "Impossibile aprire il file " + dir.File("FemaleNames.txt"));

    // Another folder: the lists are read again from there; none there, names stay empty.
    TempDir empty;
    prompt.Clear();
    // In an empty folder all three lists are missing, which gives three messages. GeneratePerson
    // still succeeds, with empty names. Asking IsLoaded afterwards does not read or report
    // anything further.
    SetProgramNameSource(empty.Path().string(), &prompt);
    ASSERT_TRUE(GeneratePerson(p, &club, request, world));
    EXPECT_STREQ(p.m_szFirstName, "");
    EXPECT_STREQ(p.m_szLastName, "");
    EXPECT_EQ(prompt.Messages().size(), 3u);
    EXPECT_TRUE(ProgramNameLists().IsLoaded());
    EXPECT_EQ(prompt.Messages().size(), 3u);

    // No prompt is passed here. The installed database must yield at least one surname in group 0.
    SetProgramNameSource(std::string(KORA_SOURCE_DIR) + "/data/install/database", nullptr);
    EXPECT_FALSE(ProgramNameLists().Names(CNameLists::SURNAME, 0).empty());
}

TEST(GeneratorNames, GroupsSwitchBackAndForth)
{
    // The generators rely on a group opened again continuing its list, and on names
    // before the first switch being group 0.
    CNameLists lists;
    // Group keys may be negative, as in %-2. Group 7 is opened twice and collects Weber and Hahn
    // in order.
    lists.Parse(CNameLists::SURNAME, "Zero\r\n%7\r\nWeber\r\n%4\r\nRossi\r\n%7\r\nHahn\r\n%-2\r\nNeg\r\n");
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, 0), (std::vector<std::string>{"Zero"}));
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, 7), (std::vector<std::string>{"Weber", "Hahn"}));
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, 4), (std::vector<std::string>{"Rossi"}));
    EXPECT_EQ(lists.Names(CNameLists::SURNAME, -2), (std::vector<std::string>{"Neg"}));
    // Group 5 has no surnames, so the pick falls back to group 0.
    EXPECT_EQ(lists.Pick(CNameLists::SURNAME, 5), "Zero");
}
