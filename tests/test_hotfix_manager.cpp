/*
 * Tests CHotfixManager with the standard hotfixes: their registration order, names, versions and
 * flags, the menu it builds, the create-mode toggle and the command ids it refuses. It also tests
 * the rating hotfix in both directions: create mode writes a header and the rating blocks kept at
 * load, and applying reads the header back and restores each changed field, with one report entry
 * per field. Commands go through THotfixBench, which holds the manager, the test world, a
 * recording prompt, a scripted file chooser and the report. Its titles list gets a hotfix's name
 * whenever one runs, so it stays empty when a command ends before that.
 */
#include "HotfixTestUtil.h"

#include "common/Text.h"
#include "tools/FixBadgeNames.h"
#include "tools/FixEmpics.h"
#include "tools/HotfixAverageCountryRating.h"
#include "tools/HotfixRegistry.h"
#include "tools/ShowHotfixes.h"
#include "world/Installation.h"

#include <gtest/gtest.h>

namespace {

// Hotfix ids are kFirst plus the registration position, as the menu test shows.
constexpr int kFirst = CHotfixManager::kFirstCommandId;
// Header lines the rating hotfix writes and expects; Version must be 2, the hotfix's own version,
// or a warning is shown.
const std::string kRatingHeader = "HotfixManagerVersion: 2\r\nName: Fix average rating buffer overflow\r\nVersion: 2\r\n";

struct HotfixManagerTest : ::testing::Test {
    THotfixBench b;
    TempDir dir;

    void SetUp() override
    {
        RegisterStandardHotfixes(b.manager);
        b.w.AddCountry(1, "Alfa");
        b.w.AddCountry(2, "Beta");
        // Stores each country's current rating block as its loaded block; create mode writes that
        // block rather than the current values.
        for (int n : {1, 2})
            b.w.world.Country(n).KeepLoadedRatingBlock();
    }
    std::string RatingFile(const std::string& header) const { return b.RatingFile(header); }
};

}  // namespace

TEST_F(HotfixManagerTest, StandardHotfixesInTheirFixedOrder)
{
    struct Expected {
        size_t position;
        const char* name;
        int version;
        uint32_t flags;
    };
    // Flag 16 is set on both hotfixes the menu test treats as expert only, and they are left out
    // of the menu.
    const Expected expected[] = {
        {0, "Fix average rating buffer overflow", 2, 2 | 4 | 16},
        {1, "Fix badge filenames", 1, 2 | 4},
        {2, "Fix empics ids", 1, 2 | 4 | 32},
        {3, "Legal - List with Names, Stadium", 1, 2 | 4 | 32},
        {4, "Fix database for final build (legal)", 1, 2},
        {5, "Fix original Shirt name files", 1, 2},
        {6, "Show players with contract", 2, 0},
        {7, "Various Lists/Fixes", 2, 2},
        {8, "Show profiles", 2, 2 | 16},
    };
    ASSERT_EQ(b.manager.Count(), 9u);
    EXPECT_EQ(b.manager.CreateCommandId(), 56798);
    for (const Expected& e : expected) {
        const CBaseHotfix* hotfix = b.manager.Hotfix(e.position);
        ASSERT_NE(hotfix, nullptr);
        EXPECT_EQ(hotfix->Name(), e.name) << e.position;
        EXPECT_EQ(hotfix->Version(), e.version) << e.name;
        EXPECT_EQ(hotfix->GetFlags(), e.flags) << e.name;
    }
}

TEST(HotfixMenu, ListedHotfixesKeepTheirPositionsAsIds)
{
    CHotfixManager manager;
    // No menu at all until some hotfix can be listed; the two expert-only ones do not count.
    EXPECT_FALSE(manager.BuildMenu().has_value());
    manager.Register(std::make_unique<CHotfixAverageCountryRating>());  // expert only
    manager.Register(std::make_unique<CShowProfile>());                 // expert only
    EXPECT_FALSE(manager.BuildMenu().has_value());
    manager.Register(std::make_unique<CFixBadgeNames>());
    manager.Register(std::make_unique<CFixEmpics>());

    const auto menu = manager.BuildMenu();
    ASSERT_TRUE(menu.has_value());
    EXPECT_EQ(menu->m_strTitle, "Hotfixes");
    ASSERT_EQ(menu->m_items.size(), 4u);
    // Ids keep the registration position: the badge fix is third (kFirst + 2) even though it is
    // listed first.
    EXPECT_EQ(menu->m_items[0].m_iId, kFirst + 2);
    EXPECT_EQ(menu->m_items[0].m_strText, "Fix badge filenames");
    EXPECT_EQ(menu->m_items[1].m_iId, kFirst + 3);
    EXPECT_EQ(menu->m_items[1].m_strText, "Fix empics ids");
    EXPECT_TRUE(menu->m_items[2].m_bSeparator);
    // Create hotfix gets the id after the last hotfix: four registered, so kFirst + 4.
    EXPECT_EQ(menu->m_items[3].m_iId, kFirst + 4);
    EXPECT_EQ(menu->m_items[3].m_strText, "Create hotfix");
    EXPECT_TRUE(menu->m_items[3].m_bCheckable);
    EXPECT_FALSE(menu->m_items[3].m_bChecked);
}

TEST_F(HotfixManagerTest, CreateHotfixTogglesCreateModeAndItsCheckMark)
{
    const int create = b.manager.CreateCommandId();
    EXPECT_TRUE(b.Command(create));
    EXPECT_TRUE(b.manager.CreateMode());
    EXPECT_TRUE(b.manager.BuildMenu()->m_items.back().m_bChecked);
    // A second press turns create mode off again; no hotfix runs, so titles stays empty.
    EXPECT_TRUE(b.Command(create));
    EXPECT_FALSE(b.manager.CreateMode());
    EXPECT_FALSE(b.manager.BuildMenu()->m_items.back().m_bChecked);
    EXPECT_TRUE(b.titles.empty());
}

TEST_F(HotfixManagerTest, CommandsThatAreNotTheManagers)
{
    // Ids below kFirst, above the create id, or unrelated are all refused.
    EXPECT_FALSE(b.Command(kFirst - 1));
    EXPECT_FALSE(b.Command(b.manager.CreateCommandId() + 1));
    EXPECT_FALSE(b.Command(32965));
    // A disabled manager refuses even the create command and known hotfix ids.
    b.manager.SetEnabled(false);
    EXPECT_FALSE(b.Command(b.manager.CreateCommandId()));
    EXPECT_FALSE(b.manager.CreateMode());
    EXPECT_FALSE(b.Command(kFirst + 6));
    EXPECT_TRUE(b.titles.empty());

    THotfixBench empty;
    // A bench with no registered hotfix has nothing at position 0 and refuses kFirst.
    EXPECT_FALSE(empty.Command(kFirst));
}

TEST_F(HotfixManagerTest, CancelledFileDialogEndsTheCommand)
{
    b.w.world.Country(1).m_u8ProbTransfer = 40;
    // A cancelled dialog still counts as handled (true), but no hotfix runs and the world is not
    // touched.
    EXPECT_TRUE(b.Command(kFirst));  // open dialog, cancelled
    EXPECT_TRUE(b.Command(b.manager.CreateCommandId()));
    EXPECT_TRUE(b.Command(kFirst));  // save dialog, cancelled
    // In create mode the dialog title gains "(OUTPUT!)".
    EXPECT_EQ(b.files.Titles(),
              (std::vector<std::string>{"Browse for hotfix file", "Browse for hotfix file (OUTPUT!)"}));
    EXPECT_TRUE(b.titles.empty());
    EXPECT_EQ(b.w.world.Country(1).m_u8ProbTransfer, 40);
}

TEST_F(HotfixManagerTest, CreateModeWritesTheHeaderAndTheLoadedBlocks)
{
    CCountry& alfa = b.w.world.Country(1);
    // The loaded block holds 0, so the file must still contain 0 although the current value is 40.
    alfa.m_u8ProbTransfer = 40;  // loaded with 0
    b.files = CScriptedFileChooser({dir.File("rating.txt")});
    b.Command(b.manager.CreateCommandId());
    ASSERT_TRUE(b.Command(kFirst));
    EXPECT_EQ(b.titles, std::vector<std::string>{"Fix average rating buffer overflow"});
    EXPECT_FALSE(b.hidden);
    // Setting it back to 0 makes RatingFile build the expected text from the loaded values.
    alfa.m_u8ProbTransfer = 0;
    EXPECT_EQ(ReadBytes(dir.File("rating.txt")), RatingFile(kRatingHeader));
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].item.m_strTitle, "Countries written");
    EXPECT_EQ(entries[0].item.m_strDescription, "All countries have been written");
    // The chosen file's folder becomes the start folder for later dialogs.
    EXPECT_EQ(b.manager.LastDirectory(), dir.Path().string());
}

TEST_F(HotfixManagerTest, ApplyReadsTheHeaderAndRestoresTheBlocks)
{
    CCountry& beta = b.w.world.Country(2);
    beta.m_au8AveragePlayerRating[2] = 61;
    beta.m_uRedRule = 3;
    WriteBytes(dir.File("rating.txt"), RatingFile(kRatingHeader));
    // The file holds 61 and 3; the later values 99 and 0 are what applying must undo.
    beta.m_au8AveragePlayerRating[2] = 99;  // overwritten since
    beta.m_uRedRule = 0;
    b.files = CScriptedFileChooser({dir.File("rating.txt")});
    ASSERT_TRUE(b.Command(kFirst));

    // No message, so the header matched.
    EXPECT_TRUE(b.prompt.Messages().empty());
    EXPECT_EQ(beta.m_au8AveragePlayerRating[2], 61);
    EXPECT_EQ(beta.m_uRedRule, 3);
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].item.m_strTitle, "Restored m_au8AveragePlayerRating[2] - Changed value from 99 to 61");
    EXPECT_EQ(entries[1].item.m_strTitle, "Restored m_uRedRule - Changed value from 0 to 3");
    EXPECT_EQ(entries[0].item.m_iType, RITYPE_SUCCESS);
    const ReportSnapshot snapshot = b.report->Snapshot();
    // Only Beta changed, so it is the only category, and both restored fields sit under it.
    EXPECT_EQ(snapshot.items[0].item.m_strTitle, "Beta");  // one category per country with changes
    EXPECT_EQ(snapshot.items[0].childCount, 2);
}

TEST_F(HotfixManagerTest, WrongHeaderIsToldAndAppliedAllTheSame)
{
    CCountry& alfa = b.w.world.Country(1);
    alfa.m_u8Continent = 3;
    WriteBytes(dir.File("rating.txt"), RatingFile("HotfixManagerVersion: 2\r\nName: Fix average rating buffer "
                                                  "overflow\r\nVersion: 1\r\n"));
    alfa.m_u8Continent = 0;
    b.files = CScriptedFileChooser({dir.File("rating.txt")});
    ASSERT_TRUE(b.Command(kFirst));
    EXPECT_EQ(b.Said("Invalid hotfix file for version"), 1);
    EXPECT_EQ(alfa.m_u8Continent, 3);
}

TEST_F(HotfixManagerTest, ShortRatingFileRestoresNothing)
{
    CCountry& alfa = b.w.world.Country(1);
    alfa.m_u8Continent = 3;
    std::string data = RatingFile(kRatingHeader);
    alfa.m_u8Continent = 0;
    // Dropping one byte from the file is enough for nothing to be restored and a single error
    // entry.
    data.resize(data.size() - 1);
    WriteBytes(dir.File("rating.txt"), data);
    b.files = CScriptedFileChooser({dir.File("rating.txt")});
    ASSERT_TRUE(b.Command(kFirst));
    EXPECT_EQ(alfa.m_u8Continent, 0);
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].item.m_iType, RITYPE_ERROR);
}

TEST_F(HotfixManagerTest, UnreadableFileIsToldAndNothingRuns)
{
    // The dialog's path is UTF-8; the message shows it in the program's encoding.
    b.files = CScriptedFileChooser({dir.File("citt\xC3\xA0.txt")});
    // kFirst + 1 is the badge hotfix; the file does not exist, so message 234 names the path and
    // no hotfix runs.
    ASSERT_TRUE(b.Command(kFirst + 1));
    EXPECT_TRUE(b.titles.empty());
    ASSERT_EQ(b.prompt.Messages().size(), 1u);
    EXPECT_EQ(b.prompt.Messages()[0].stringId, 234);
    EXPECT_NE(b.prompt.Messages()[0].text.find("citt\xE0.txt"), std::string::npos);
}

TEST_F(HotfixManagerTest, FileDialogsStartInTheLastDirectory)
{
    WriteBytes(dir.File("badges.txt"), "[EOF]");
    b.files = CScriptedFileChooser({dir.File("badges.txt"), std::nullopt});
    b.Command(kFirst + 1);
    // The first dialog starts with no folder; the second starts in the folder of the first file,
    // even though it is then cancelled.
    EXPECT_EQ(b.files.Directory(), "");
    b.Command(kFirst + 1);
    EXPECT_EQ(b.files.Directory(), dir.Path().string());
}

TEST(HotfixHeader, LinesMatchByKeyValueAndTheCharacterAfterIt)
{
    const CFixBadgeNames hotfix;
    struct Case {
        const char* text;
        bool matches;
    };
    // After each key any two characters are skipped, then the value must match exactly and be
    // followed by a line break, a tab or the end of the text; a blank, an extra digit, another
    // manager version or a missing line fails.
    const Case cases[] = {
        {"HotfixManagerVersion: 2\r\nName: Fix badge filenames\r\nVersion: 1\r\n", true},
        {"HotfixManagerVersion: 2\nName: Fix badge filenames\nVersion: 1", true},        // LF only, no last break
        {"HotfixManagerVersion=>2\r\nName::Fix badge filenames\r\nVersion  1\r\n", true},  // any two characters
        {"HotfixManagerVersion: 2\r\nName: Fix badge filenames\told\r\nVersion: 1\r\n", true},
        {"HotfixManagerVersion: 2\r\nName: Fix badge filenames \r\nVersion: 1\r\n", false},
        {"HotfixManagerVersion: 2\r\nName: Fix badge filenames\r\nVersion: 10\r\n", false},
        {"HotfixManagerVersion: 3\r\nName: Fix badge filenames\r\nVersion: 1\r\n", false},
        {"Name: Fix badge filenames\r\nVersion: 1\r\n", false},
        {"HotfixManagerVersion: 2\r\nName: Fix badge filenames\r\n", false},
        {"", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteBytes(dir.File("h.txt"), c.text);
        CHotfixFile file;
        ASSERT_TRUE(file.OpenRead(dir.File("h.txt")));
        EXPECT_EQ(CHotfixManager::ReadHeader(file, hotfix), c.matches) << c.text;
    }
}

// On the bundled installation: the blocks kept at load are what create mode writes,
// and applying them undoes a later change.
TEST(HotfixRatingOnInstallation, CreateThenApplyRestoresTheLoadedValues)
{
    THotfixBench b;
    RegisterStandardHotfixes(b.manager);
    // Runs on the bundled installation data, so the test depends on that folder being present.
    ASSERT_TRUE(LoadInstallation(b.w.world, std::string(KORA_SOURCE_DIR) + "/data/install"));
    CCountry& england = b.w.world.Country(14);
    const CCountry::TRatingBlock loaded = england.RatingBlock();
    ASSERT_EQ(england.LoadedRatingBlock(), loaded);
    // The uint8_t cast wraps values above 248, e.g. 250 + 7 gives 1.
    england.m_au8AveragePlayerRating[0] = static_cast<uint8_t>(loaded[0] + 7);

    TempDir dir;
    b.Command(b.manager.CreateCommandId());
    // The same path twice: the first dialog writes the file in create mode, the second reads it
    // back.
    b.files = CScriptedFileChooser({dir.File("rating.txt"), dir.File("rating.txt")});
    ASSERT_TRUE(b.Command(kFirst));
    // Turning create mode off makes the same command apply the file.
    b.Command(b.manager.CreateCommandId());
    ASSERT_TRUE(b.Command(kFirst));

    EXPECT_EQ(england.RatingBlock(), loaded);
    const auto entries = b.Entries();
    // Entries holds only the last run, and only the one changed field is listed, e.g. 57 back to
    // 50 when the loaded value is 50.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].item.m_strTitle, StrFormat("Restored m_au8AveragePlayerRating[0] - Changed value from %d to %d",
                                                    loaded[0] + 7, loaded[0]));
}
