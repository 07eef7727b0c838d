/*
 * Tests the world's five-year assessment values and the rules block behind the continental and
 * global settings. Most tests copy the sample installation into a temporary directory via
 * TSampleCopy, change the loaded TCompleteWorld, save into that copy and load it again with
 * LoadInstallation to compare. Assessment.sav is expected to stay byte for byte when its values
 * for the countries match, to be written when missing, and to be left alone when the load could
 * not read it. The rules tests fix where the accessors put each field, how title holders clear
 * each other, and what the edit helpers take and report.
 */
#include "TestUtil.h"

#include "common/CountrySlots.h"
#include "world/Installation.h"
#include "world/World.h"
#include "world/WorldSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Saves in these tests go into copies of it, never into it.
const std::string kInstall = std::string(KORA_SOURCE_DIR) + "/data/install";

// A copy of the sample installation to save into.
struct TSampleCopy {
    // Declared before world, so the directory is destroyed after the world that uses it.
    TempDir dir;
    TCompleteWorld world;
    TSampleCopy()
    {
        // The install's contents land directly under dir.Path(), where Database() looks for
        // database/; the load's result is not checked here.
        fs::copy(kInstall, dir.Path(), fs::copy_options::recursive);
        LoadInstallation(world, dir.Path().string());
    }
    std::string Database() const { return (dir.Path() / "database").string(); }
    std::string Assessment() const { return Database() + "/Assessment.sav"; }
};

// Albania and Austria: European countries of the sample.
constexpr int kAlbania = 1;
constexpr int kAustria = 4;
constexpr int kEngland = 14;

}  // namespace

TEST(FiveYearValues, AnEditedValueSurvivesSaveAndLoad)
{
    TSampleCopy sample;
    sample.world.Country(kAustria).m_au16Assessment[2] = 4567;
    ASSERT_TRUE(sample.world.Save());

    TCompleteWorld loaded;
    ASSERT_TRUE(LoadInstallation(loaded, sample.dir.Path().string()));
    EXPECT_EQ(loaded.Country(kAustria).m_au16Assessment[2], 4567);
    EXPECT_EQ(loaded.AssessmentValues(), sample.world.AssessmentValues());
}

TEST(FiveYearValues, AnUnchangedWorldLeavesTheTableAsItWas)
{
    TSampleCopy sample;
    // Same values, other spelling: the content is what counts.
    std::string text = ReadBytes(sample.Assessment());
    const std::string row = "\r\n1\tAlbania";
    const size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    // Index 999 names no country, so the values of the real countries are unchanged and the save
    // must keep the file, the extra row included, byte for byte.
    text.insert(at, "\r\n999\tNowhere\tNowhere\tNowhere\tNowhere\tNowhere\t0\t0\t0\t0\t0\t0");
    WriteBytes(sample.Assessment(), text);
    ASSERT_TRUE(sample.world.Save());
    EXPECT_EQ(ReadBytes(sample.Assessment()), text);

    // A missing table is written.
    fs::remove(sample.Assessment());
    ASSERT_TRUE(sample.world.Save());
    EXPECT_EQ(ReadBytes(sample.Assessment()), ReadBytes(kInstall + "/database/Assessment.sav"));
}

TEST(FiveYearValues, ATableTheLoadCouldNotReadIsLeftAlone)
{
    TempDir dir;
    fs::copy(kInstall, dir.Path(), fs::copy_options::recursive);
    const std::string table = (dir.Path() / "database/Assessment.sav").string();
    // An emptied table is one the load cannot read.
    WriteBytes(table, "");
    TCompleteWorld world;
    LoadInstallation(world, dir.Path().string());
    // The values the country files carry are kept in the world all the same.
    EXPECT_EQ(world.Country(kEngland).m_au16Assessment[1], 854);
    world.Country(kEngland).m_au16Assessment[1] = 1;
    world.Save();
    // The edit to England's value does not reach the unreadable table.
    EXPECT_EQ(ReadBytes(table), "");
}

TEST(FiveYearValues, ImportSetsTheListedCountriesOnly)
{
    TSampleCopy sample;
    const std::string path = sample.dir.File("import.txt");
    WriteBytes(path,
               "Index\t[English]\tYear -6\tYear -5\tYear -4\tYear -3\tYear -2\tYear -1\r\n"
               "1\tAlbania\t1.5\t2.25\t0\t0\t0\t12.34\r\n"
               "1\tAlbania\t9\t9\t9\t9\t9\t9\r\n"  // a key seen before is skipped
               "4\tAustria\t3\r\n");                 // a short row too
    TAssessmentValues values = sample.world.AssessmentValues();
    // A marker: Austria's short row must leave all its values, this one too, as they were.
    values[kAustria][1] = 777;
    TAssessmentValues before = values;
    ASSERT_TRUE(TCompleteWorld::ReadAssessmentValues(path, values));
    // Decimals are kept times 100 and column Year -n goes to index n: Year -6 1.5 gives index 6 =
    // 150, Year -5 2.25 gives index 5 = 225, Year -1 12.34 gives index 1 = 1234.
    before[kAlbania] = {0, 1234, 0, 0, 0, 225, 150};
    EXPECT_EQ(values, before);

    // A missing file and an empty file both fail and leave the values as they were.
    EXPECT_FALSE(TCompleteWorld::ReadAssessmentValues(sample.dir.File("missing.txt"), values));
    WriteBytes(path, "");
    EXPECT_FALSE(TCompleteWorld::ReadAssessmentValues(path, values));
    EXPECT_EQ(values, before);
}

TEST(FiveYearValues, ExportAndImportGiveTheSameValues)
{
    TSampleCopy sample;
    TAssessmentValues values = sample.world.AssessmentValues();
    // Values up to 65535, the top of the 16-bit field.
    values[kAlbania] = {0, 1, 510, 999, 12345, 65535, 2200};
    values[kAustria][6] = 3333;
    const std::string path = sample.dir.File("export.txt");
    ASSERT_TRUE(sample.world.WriteAssessmentValues(path, values));
    TAssessmentValues read{};
    ASSERT_TRUE(TCompleteWorld::ReadAssessmentValues(path, read));
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        // Only countries whose continent bits are 0, such as Albania and Austria, are compared.
        if ((sample.world.Country(c).m_u8Continent & 7) == 0) {
            EXPECT_EQ(read[static_cast<size_t>(c)], values[static_cast<size_t>(c)]) << c;
        }
    }
}

TEST(ContinentalSettings, TitleHolderOfBothEuropeanCups)
{
    const uint32_t kClub = 0x00040002;
    const uint32_t kOther = 0x000E0003;
    struct TCase {
        const char* m_szName;
        int m_iContinent;
        int m_iCompetition;
        uint32_t m_uChosen;
        // Holders of the first, second and third competition afterwards.
        uint32_t m_auWant[3];
    };
    // Before each case the continent's holders are kClub, kOther, kClub.
    const TCase cases[] = {
        {"first cup to the second's holder", 0, CONTINENTAL_FIRST_CUP, kOther, {kOther, 0, kClub}},
        {"second cup to the first's holder", 0, CONTINENTAL_SECOND_CUP, kClub, {0, kClub, kClub}},
        {"another club", 0, CONTINENTAL_SECOND_CUP, 0x00050001, {kClub, 0x00050001, kClub}},
        {"its reserve team is another club", 0, CONTINENTAL_SECOND_CUP, kClub | 0x01000000u,
         {kClub, kClub | 0x01000000u, kClub}},
        {"none", 0, CONTINENTAL_FIRST_CUP, 0, {0, kOther, kClub}},
        {"the super cup may go to a cup holder", 0, CONTINENTAL_THIRD, kOther, {kClub, kOther, kOther}},
        {"outside Europe", 1, CONTINENTAL_SECOND_CUP, kClub, {kClub, kClub, kClub}},
    };
    // Each case starts from the same holders on every continent. On continent 0 a club given the
    // first or second cup is cleared from the other of the two; the third competition and
    // continent 1 clear nothing.
    for (const TCase& c : cases) {
        TRulesBlock rules;
        for (int continent = 0; continent < CONTINENTS; ++continent) {
            SetTitleHolder(rules, continent, CONTINENTAL_FIRST_CUP, kClub);
            SetTitleHolder(rules, continent, CONTINENTAL_SECOND_CUP, kOther);
            SetTitleHolder(rules, continent, CONTINENTAL_THIRD, kClub);
        }
        const TRulesBlock before = rules;
        SetTitleHolder(rules, c.m_iContinent, c.m_iCompetition, c.m_uChosen);
        for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j)
            EXPECT_EQ(TitleHolder(rules, c.m_iContinent, j), c.m_auWant[j]) << c.m_szName << " " << j;
        // Nothing else moves: the other continents, the stadiums, the rest.
        for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j)
            rules.m_aaiTable1[j][c.m_iContinent] = before.m_aaiTable1[j][c.m_iContinent];
        // With the chosen continent's column of m_aaiTable1 put back, any other change fails this
        // comparison, which also shows the holders live in m_aaiTable1[competition][continent].
        EXPECT_TRUE(rules == before) << c.m_szName;
    }
}

TEST(ContinentalSettings, FieldsLandWhereTheFileSaysAndSurviveTheFile)
{
    TRulesBlock rules;
    // The checks below fix which table and index each accessor's arguments reach, e.g. continent
    // 3, first cup, index 4 is m_aaszNameSet1[3][4].
    std::strcpy(ContinentalName(rules, 3, CONTINENTAL_FIRST_CUP, false, 4).m_pText, "Champions africana");
    std::strcpy(ContinentalName(rules, 3, CONTINENTAL_THIRD, true, 1).m_pText, "CAF SC");
    std::strcpy(WorldClubCompetitionName(rules, false, 2).m_pText, "Coupe du monde");
    // Country in the high 16 bits, number in the low ones: 45 and 3 give 45 * 65536 + 3 = 2949123.
    SetFinalStadium(rules, 2, CONTINENTAL_SECOND_CUP, FinalStadiumValue(45, 3));
    rules.m_aiMisc[5] = 6;
    // Starting from 6, setting bit 0 gives 7; index 0 is set then cleared and ends at 0.
    SetCupTiedPlayers(rules, 5, true);
    SetCupTiedPlayers(rules, 0, true);
    SetCupTiedPlayers(rules, 0, false);

    EXPECT_STREQ(rules.m_aaszNameSet1[3][4], "Champions africana");
    EXPECT_STREQ(rules.m_aaszNameSet5[3][1], "CAF SC");
    EXPECT_EQ(ContinentalName(rules, 3, CONTINENTAL_THIRD, true, 1).m_uWidth, 17u);
    EXPECT_STREQ(rules.m_aszNameSet3[2], "Coupe du monde");
    EXPECT_EQ(rules.m_aaiTable2[1][2], 45 * 65536 + 3);
    EXPECT_EQ(FinalStadiumCountry(rules.m_aaiTable2[1][2]), 45);
    EXPECT_EQ(FinalStadiumNumber(rules.m_aaiTable2[1][2]), 3);
    EXPECT_EQ(FinalStadiumValue(0, 3), 0);
    // The flag is bit 0; the other bits stay.
    EXPECT_EQ(rules.m_aiMisc[5], 7);
    EXPECT_EQ(rules.m_aiMisc[0], 0);
    EXPECT_TRUE(CupTiedPlayers(rules, 5));

    TempDir dir;
    TCompleteWorld world;
    world.m_Rules = rules;
    // The whole block survives writing and reading Rules.sav.
    ASSERT_TRUE(world.WriteRules(dir.File("Rules.sav")));
    TCompleteWorld read;
    ASSERT_TRUE(read.ReadRules(dir.File("Rules.sav")));
    EXPECT_TRUE(read.m_Rules == rules);
}

TEST(ContinentalSettings, TitleHoldersFollowTheClubsWhenASaveRenumbersThem)
{
    TSampleCopy sample;
    CCountry& england = sample.world.Country(kEngland);
    std::vector<uint32_t> clubs;
    for (const auto& [id, club] : england.Clubs())
        if (!club->IsNationalTeam())
            clubs.push_back(id);
    ASSERT_GT(clubs.size(), 3u);
    const std::string name = england.FindClub(clubs[3])->m_aszName[1];
    // The reserve flag on the third competition's holder must survive the renumbering too.
    SetTitleHolder(sample.world.m_Rules, 0, CONTINENTAL_FIRST_CUP, clubs[3]);
    SetTitleHolder(sample.world.m_Rules, 0, CONTINENTAL_THIRD, clubs[3] | CLUB_RESERVE_FLAG);
    // A number that names no club stays as it is.
    sample.world.m_Rules.m_aaiTable1[1][5] = 25;
    // The clubs after the deleted one move down a number in the saved files.
    ASSERT_TRUE(england.DeleteClub(clubs[0]));
    ASSERT_TRUE(sample.world.Save());

    TCompleteWorld loaded;
    ASSERT_TRUE(LoadInstallation(loaded, sample.dir.Path().string()));
    const uint32_t holder = TitleHolder(loaded.m_Rules, 0, CONTINENTAL_FIRST_CUP);
    const CClub* club = loaded.Country(kEngland).FindClub(holder);
    ASSERT_NE(club, nullptr);
    // The holder is compared by name, since its number changed in the save.
    EXPECT_EQ(std::string(club->m_aszName[1]), name);
    EXPECT_EQ(TitleHolder(loaded.m_Rules, 0, CONTINENTAL_THIRD), holder | CLUB_RESERVE_FLAG);
    EXPECT_EQ(loaded.m_Rules.m_aaiTable1[1][5], 25);
}

TEST(ContinentalSettings, OneStepNamedByWhatChanged)
{
    TSampleCopy sample;
    TCompleteWorld& world = sample.world;
    TContinentEdit edit = BeginContinentEdit(world);
    // An untouched edit applies nothing and returns false.
    EXPECT_FALSE(ApplyContinentEdit(world, edit));

    edit.m_Assessment[kAlbania][1] = 5;
    // The step name follows the changes: only the assessment gives STEP_ASSESSMENT, and with the
    // rules changed as well STEP_CONTINENTAL_SETTINGS.
    EXPECT_EQ(ContinentStepName(world, edit), STEP_ASSESSMENT);
    SetCupTiedPlayers(edit.m_Rules, 2, true);
    EXPECT_EQ(ContinentStepName(world, edit), STEP_CONTINENTAL_SETTINGS);
    EXPECT_TRUE(ApplyContinentEdit(world, edit));
    EXPECT_EQ(world.Country(kAlbania).m_au16Assessment[1], 5);
    EXPECT_TRUE(CupTiedPlayers(world.m_Rules, 2));
    // The world now matches the edit, so applying it again reports no change.
    EXPECT_FALSE(ApplyContinentEdit(world, edit));
}

TEST(GlobalSettings, OnlyTheWorldWidePartIsTaken)
{
    TCompleteWorld world;
    SetTitleHolder(world.m_Rules, 0, 0, 0x00040002);
    TRulesBlock edited = world.m_Rules;
    EXPECT_FALSE(ApplyGlobalEdit(world, edited));

    edited.m_aiMisc[6] = 3;
    edited.m_aiMisc[7] = -1;
    std::strcpy(WorldClubCompetitionName(edited, true, 4).m_pText, "Mondiale");
    // What the continental settings own is not the global dialog's to change.
    SetTitleHolder(edited, 0, 0, 0);
    edited.m_aiMisc[0] = 1;
    // Returns true for the world-wide changes while the title holder and m_aiMisc[0] keep the
    // world's values.
    EXPECT_TRUE(ApplyGlobalEdit(world, edited));
    EXPECT_EQ(world.m_Rules.m_aiMisc[6], 3);
    EXPECT_EQ(world.m_Rules.m_aiMisc[7], -1);
    EXPECT_STREQ(world.m_Rules.m_aszNameSet6[4], "Mondiale");
    EXPECT_EQ(TitleHolder(world.m_Rules, 0, 0), 0x00040002u);
    EXPECT_EQ(world.m_Rules.m_aiMisc[0], 0);
}
