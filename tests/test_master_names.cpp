/*
 * Checks the master name tables. There is one list per language group and name kind, and entry 0
 * of each list is an empty name that stands for no name. Parse reads a names file: %N lines choose
 * a group, and other lines append to that group's list of the given kind. Index finds a name or
 * appends it, adding weight on each call. Normalise scales weights to a fixed total, and Write and
 * Size give the byte layout that the master file uses.
 */
#include "master/MasterNames.h"

#include "persistence/MasterWriter.h"

#include "MasterTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

namespace {

// All names of a list, including the empty entry 0.
std::vector<std::string> Names(const CMasterNameList& list)
{
    std::vector<std::string> names;
    for (const auto& entry : list.Entries())
        names.push_back(entry.m_strName);
    return names;
}

// Weights from entry 1 on, leaving out the empty entry 0.
std::vector<uint32_t> Weights(const CMasterNameList& list)
{
    std::vector<uint32_t> weights;
    for (size_t i = 1; i < list.Entries().size(); ++i)
        weights.push_back(list.Entries()[i].m_u32Weight);
    return weights;
}

}  // namespace

TEST(MasterNames, FileLinesSelectGroupsAndAppend)
{
    CMasterNameTables tables;
    tables.Clear();
    const std::string longName(40, 'x');
    // Lines before any %N line land in group 1, and blank lines are dropped. Long names are cut to
    // 31 characters. "% 0 " is read as group 0, while %128 and %x are not valid groups.
    tables.Parse(MASTER_NAME_SURNAME,
                 "Rossi\r\n\r\nBianchi\n%3\r\nM\xFCller\n" + longName + "\n% 0 \nDupont\nDupont\n%128\nLost\n%x\nLost too\n%2\nSilva");
    EXPECT_EQ(Names(tables.List(1, MASTER_NAME_SURNAME)), (std::vector<std::string>{"", "Rossi", "Bianchi"}));
    EXPECT_EQ(Names(tables.List(3, MASTER_NAME_SURNAME)),
              (std::vector<std::string>{"", "M\xFCller", std::string(31, 'x')}));
    // A repeated name is appended again; persons get the first one.
    EXPECT_EQ(Names(tables.List(0, MASTER_NAME_SURNAME)), (std::vector<std::string>{"", "Dupont", "Dupont"}));
    EXPECT_EQ(tables.Index(0, MASTER_NAME_SURNAME, "Dupont"), 1);
    // Names after a group that does not exist go nowhere, up to the next valid group.
    EXPECT_EQ(Names(tables.List(2, MASTER_NAME_SURNAME)), (std::vector<std::string>{"", "Silva"}));
    for (int g = 0; g < MASTER_NAME_GROUPS; ++g)
        for (const auto& entry : tables.List(g, MASTER_NAME_SURNAME).Entries())
            EXPECT_EQ(entry.m_strName.find("Lost"), std::string::npos);
    // Value counts the names read from the file, and each of them starts with weight 1.
    EXPECT_EQ(tables.List(1, MASTER_NAME_SURNAME).Value(), 2u);
    EXPECT_EQ(Weights(tables.List(1, MASTER_NAME_SURNAME)), (std::vector<uint32_t>{1, 1}));
    // Parsing one kind leaves the other kinds' lists holding only entry 0.
    EXPECT_EQ(tables.List(1, MASTER_NAME_FIRST).Entries().size(), 1u);
}

TEST(MasterNames, IndexFindsCountsOrAppends)
{
    CMasterNameTables tables;
    tables.Parse(MASTER_NAME_FIRST, "%4\nMario\nLuigi\n");
    // The empty name maps to entry 0. Each Index call on a name that is already present returns
    // its index and adds 1 to its weight, so Luigi goes from 1 to 3. Matching is case-sensitive,
    // which is why "mario" is appended as a new entry.
    EXPECT_EQ(tables.Index(4, MASTER_NAME_FIRST, ""), 0);
    EXPECT_EQ(tables.Index(4, MASTER_NAME_FIRST, "Luigi"), 2);
    EXPECT_EQ(tables.Index(4, MASTER_NAME_FIRST, "Luigi"), 2);
    EXPECT_EQ(tables.Index(4, MASTER_NAME_FIRST, "Wario"), 3);
    EXPECT_EQ(tables.Index(4, MASTER_NAME_FIRST, "mario"), 4);
    EXPECT_EQ(Weights(tables.List(4, MASTER_NAME_FIRST)), (std::vector<uint32_t>{1, 3, 1, 1}));
    // Names added for persons are not drawn for new ones.
    EXPECT_EQ(tables.List(4, MASTER_NAME_FIRST).Value(), 2u);
    // Out of the tables: nothing to point at.
    EXPECT_EQ(tables.Index(128, MASTER_NAME_FIRST, "Mario"), 0);
    EXPECT_EQ(tables.Index(-1, MASTER_NAME_FIRST, "Mario"), 0);
    // Kind 5 is out of range as well.
    EXPECT_EQ(tables.Index(4, 5, "Mario"), 0);
}

TEST(MasterNames, FullListGivesNoIndexInsteadOfWrapping)
{
    CMasterNameList list;
    // The loop fills the list up to MASTER_NAME_MAX_ENTRIES entries, entry 0 included.
    for (size_t i = 1; i < MASTER_NAME_MAX_ENTRIES; ++i)
        EXPECT_EQ(list.Index("n" + std::to_string(i)), i);
    // A full list answers 0 for a new name instead of wrapping around, but it still finds names
    // already in it.
    EXPECT_EQ(list.Index("one too many"), 0);
    EXPECT_EQ(list.Index("n65535"), 65535);
    EXPECT_EQ(list.Entries().size(), MASTER_NAME_MAX_ENTRIES);
}

TEST(MasterNames, NormalisationReachesTheTotal)
{
    const struct {
        std::vector<uint32_t> weights;
        std::vector<uint32_t> expected;
    } cases[] = {
        {{1, 1, 1}, {5512, 5511, 5511}},
        {{2}, {16534}},
        // Scaled to 0, then raised to 1 out of the leftover.
        {{1, 100000}, {1, 16533}},
        {{0, 0}, {0, 0}},
        {{}, {}},
        {{16534, 16534}, {8267, 8267}},
    };
    // Weights are scaled to a total of 16534. For example, {1, 1, 1} gives 5511 each with 1 left
    // over, and the first entry takes it. For {1, 100000}, the small weight scales to 0 and is
    // raised to 1, and the large one gets the remaining 16533. A list whose weights are all zero
    // stays at zero.
    for (const auto& c : cases) {
        CMasterNameList list;
        for (uint32_t w : c.weights)
            list.Entries().push_back({"n", w});
        // Normalise works on the list's own entries from index 1 on.
        list.Normalise();
        EXPECT_EQ(Weights(list), c.expected);
    }

    // More names than the total: the first 16534 get 1, the rest stay at 0.
    CMasterNameList many;
    for (int i = 0; i < 20000; ++i)
        many.Entries().push_back({"n", 1});
    many.Normalise();
    const auto weights = Weights(many);
    EXPECT_EQ(weights[16533], 1u);
    EXPECT_EQ(weights[16534], 0u);
}

TEST(MasterNames, OnlyTheFirst63GroupsAreNormalised)
{
    CMasterNameTables tables;
    tables.Parse(MASTER_NAME_FIRST, "%62\nA\nB\n%63\nC\nD\n");
    // Groups 0 to 62 are scaled, while group 63 keeps its weights of 1 and 1.
    tables.Normalise();
    EXPECT_EQ(Weights(tables.List(62, MASTER_NAME_FIRST)), (std::vector<uint32_t>{8267, 8267}));
    EXPECT_EQ(Weights(tables.List(63, MASTER_NAME_FIRST)), (std::vector<uint32_t>{1, 1}));
}

TEST(MasterNames, ListBytesAndTableSize)
{
    CMasterNameList list;
    list.Index("Ab");
    list.Index("Ab");
    list.Index("Ab");
    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) { list.Write(w); });
    // The blob is a 12-byte head plus, for each entry, its name length plus 9 bytes. Here that
    // covers the empty entry 0 and "Ab".
    const uint32_t s = 12 + (0 + 9) + (2 + 9);
    ExpectedBytes e;
    // The blob size appears twice, and the 2 beside it matches the two entries.
    e.u32(s).u32(s).u32(2).u32(0).u32(0);
    // "Ab" has weight 3 from three Index calls.
    e.text("").u32(0).text("Ab").u32(3);
    e.u32(0).u32(0);
    EXPECT_EQ(bytes, e.bytes);
    EXPECT_EQ(list.BlobSize(), s);

    CMasterNameTables tables;
    tables.Clear();
    // After Clear, every group and kind holds a list with only entry 0: a 21-byte blob plus 8
    // bytes.
    EXPECT_EQ(tables.Size(), size_t(MASTER_NAME_GROUPS) * MASTER_NAME_KINDS * (21 + 8));
    tables.Parse(MASTER_NAME_SURNAME, "%0\nRossi\n%127\nVerdi\n");
    const std::string all = WriteBothPasses([&](CMasterWriter& w) { tables.Write(w); });
    // Size must predict exactly what Write produces.
    EXPECT_EQ(all.size(), tables.Size());
    // Group 0, kind 4 is the fifth list: four empty ones before it.
    const size_t at = 4 * (21 + 8);
    EXPECT_EQ(all.substr(at + 8 + 12 + 5, 6), std::string("Rossi\0", 6));
}

TEST(MasterNames, LoadReadsTheThreeFilesIntoTheirKinds)
{
    TempDir dir;
    // File names are found whatever their letter case. FemaleNames.txt is missing at first, so
    // Load fails, but it still reads the other two files and replaces the stale name parsed
    // earlier.
    WriteBytes(dir.File("malenames.TXT"), "%5\nPaolo\n");
    WriteBytes(dir.File("Surnames.txt"), "%5\nRossi\n");
    CMasterNameTables tables;
    tables.Parse(MASTER_NAME_FIRST, "%5\nStale\n");
    EXPECT_FALSE(tables.Load(dir.Path().string()));
    EXPECT_EQ(Names(tables.List(5, MASTER_NAME_FIRST)), (std::vector<std::string>{"", "Paolo"}));
    EXPECT_EQ(Names(tables.List(5, MASTER_NAME_SURNAME)), (std::vector<std::string>{"", "Rossi"}));
    EXPECT_EQ(tables.List(5, MASTER_NAME_FEMALE).Entries().size(), 1u);

    WriteBytes(dir.File("FemaleNames.txt"), "%5\nAnna\n");
    EXPECT_TRUE(tables.Load(dir.Path().string()));
    EXPECT_EQ(Names(tables.List(5, MASTER_NAME_FEMALE)), (std::vector<std::string>{"", "Anna"}));

    // The bundled database holds all three files.
    EXPECT_TRUE(tables.Load(KORA_SOURCE_DIR "/data/install/database"));
    EXPECT_GT(tables.List(0, MASTER_NAME_FIRST).Entries().size(), 10u);
    EXPECT_GT(tables.List(0, MASTER_NAME_SURNAME).Entries().size(), 10u);
}
