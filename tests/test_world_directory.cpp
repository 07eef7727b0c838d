/*
 * Tests reading and writing a whole world folder through TCompleteWorld. The countries file
 * supplies names and continents, Load reads the per-country files together with Rules, Without and
 * the assessment table, and Save writes them all back. LoadedWorld fixes the order the tests
 * depend on, ReadCountriesFile before Load, and records every prompt message so reports can be
 * counted by id. The fixture holds only two of the 206 country files, so a load reports the rest
 * and a save creates them. Round-trip tests compare the written bytes with the fixture, and
 * smaller tests build worlds by hand to check single file sections.
 */
#include "common/Date.h"
#include "common/UserPrompt.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The fixture folder is also the default install folder from which the countries file is read.
const std::string kData = std::string(KORA_TEST_DATA_DIR) + "/world";
// These fixture files must come back byte for byte after a load and a save.
const char* const kFiles[] = {"Country1.sav", "Country2.sav", "Rules.sav", "Without.sav"};

struct LoadedWorld {
    CRecordingPrompt prompt;
    std::unique_ptr<TCompleteWorld> world;

    // The countries file is always read from install, so a world loaded from a freshly written
    // folder still gets the fixture's names. Load's result is kept in assessmentRead.
    explicit LoadedWorld(const std::string& dir, const std::string& install = kData)
    {
        world = std::make_unique<TCompleteWorld>(&prompt);
        world->ReadCountriesFile(install);
        assessmentRead = world->Load(dir);
    }
    // Counts recorded messages with the given string id, so a test can check how often one kind of
    // report was made.
    int Count(int id) const
    {
        int n = 0;
        for (const auto& m : prompt.Messages())
            n += m.stringId == id;
        return n;
    }
    bool assessmentRead = false;
};

}  // namespace

TEST(WorldDirectory, LoadThenSaveReproducesEveryFileAndIsAFixpoint)
{
    LoadedWorld first(kData);
    EXPECT_TRUE(first.assessmentRead);
    // 204 country files are missing: each reported once, with its path.
    EXPECT_EQ(first.Count(234), 204);
    EXPECT_NE(first.prompt.Messages()[0].text.find("Country3.sav"), std::string::npos);

    TempDir out;
    ASSERT_TRUE(first.world->Save(nullptr, out.Path().string()));
    for (const char* name : kFiles)
        EXPECT_EQ(FirstDifference(ReadBytes(out.File(name)), ReadBytes(kData + "/" + name)), "") << name;

    // What this program wrote loads and saves to the same bytes, all 206 files, but for
    // the national teams made for the missing files: the repair spelt their badge folder
    // "Badge%d", and loading lowers it.
    // The save wrote the five-year table too.
    TAssessmentValues written{};
    ASSERT_TRUE(TCompleteWorld::ReadAssessmentValues(out.File("Assessment.sav"), written));
    // Loading what the first save wrote reports no missing file, since that save created all 206
    // country files.
    LoadedWorld second(out.Path().string());
    EXPECT_EQ(second.world->AssessmentValues(), first.world->AssessmentValues());
    EXPECT_EQ(second.Count(234), 0);
    TempDir again;
    ASSERT_TRUE(second.world->Save(nullptr, again.Path().string()));
    // BadgeFolderLowered applies to the first save's bytes the lowering that loading performs, so
    // the second save must match the result for every country file.
    for (int i = 1; i <= 206; ++i) {
        const std::string name = "Country" + std::to_string(i) + ".sav";
        ASSERT_EQ(FirstDifference(ReadBytes(again.File(name)), BadgeFolderLowered(ReadBytes(out.File(name)))), "")
            << name;
    }
    EXPECT_EQ(second.world->Persons().Count(), first.world->Persons().Count());
}

TEST(WorldDirectory, LoadFillsTheModel)
{
    LoadedWorld loaded(kData);
    TCompleteWorld& w = *loaded.world;
    // The checks below pin where each field of Country1.sav lands, so reading fields in the wrong
    // order shows up here.
    CCountry& albania = w.Country(1);
    EXPECT_STREQ(albania.m_aszName[2], "Albanie");
    EXPECT_EQ(albania.m_u8Continent, 0x10);
    EXPECT_EQ(albania.m_au8NameAttribute[4], 5);
    ASSERT_EQ(albania.Clubs().size(), 3u);
    const CClub* tirana = albania.FindClub(MakeClubId(1, 1));
    ASSERT_NE(tirana, nullptr);
    EXPECT_STREQ(tirana->m_aszName[0], "KF Tirana");
    EXPECT_EQ(tirana->m_iFriendClub, MakeClubId(1, 2));
    EXPECT_EQ(tirana->m_s8StartPoints, -3);
    EXPECT_EQ(tirana->m_au8Facility[2], 4);  // medical comes before merchandising in the file
    EXPECT_EQ(tirana->m_au8Facility[1], 2);
    EXPECT_EQ(tirana->m_strHonours[HONOUR_CLUB_WORLD_CHAMPIONSHIP], "");
    EXPECT_EQ(tirana->m_strHonours[HONOUR_LEAGUE], "1930,1931");
    EXPECT_STREQ(tirana->m_aRecord[RECORD_HOME_DEFEAT].m_szOpponent, "Partizani");
    ASSERT_EQ(tirana->MemberCount(), 3);
    // Club members are ids that are resolved through the shared Persons() table.
    const CPlayer* coach = w.Persons().Find(tirana->Member(2));
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(coach->m_u8StaffKind, 1);
    EXPECT_STREQ(coach->m_szLastName, "Starova");
    const CPlayer* player = w.Persons().Find(tirana->Member(1));
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->m_szLastName, "Cana");
    EXPECT_EQ(player->m_iClub, MakeClubId(1, 1));
    EXPECT_EQ(tirana->m_Kit.m_aKit[1].m_au8Colour[11], 12);
    EXPECT_EQ(tirana->m_aiMisc1908[3], 99);

    // The national team carries the country's names.
    const CClub* national = albania.FindClub(MakeClubId(1, CLUB_NUMBER_NATIONAL));
    ASSERT_NE(national, nullptr);
    EXPECT_STREQ(national->m_aszName[1], "Albania");
    EXPECT_STREQ(national->m_aszShortName2[3], "ALB");

    EXPECT_EQ(albania.m_iLevelCount, 1);
    EXPECT_STREQ(albania.m_aaszLevelName[0][1], "Superior League");
    const auto* league = w.Competitions().FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0));
    ASSERT_NE(league, nullptr);
    ASSERT_EQ(league->GetTeamCount(), 2);
    EXPECT_EQ(league->GetTeam(1), MakeClubId(1, 2));
    EXPECT_NE(w.Competitions().Find(MakeCompetitionId(2, COMP_ROOT, 0)), nullptr);
    EXPECT_EQ(albania.m_iFACupType, 1);  // as the file has it
    EXPECT_EQ(albania.Referees().size(), 2u);
    EXPECT_STREQ(albania.Referees()[1].m_szLastName, "Jorgji");
    EXPECT_EQ(albania.Sponsors()[0].m_iNumber, 12);
    EXPECT_EQ(albania.FreeStaffs().size(), 1u);
    EXPECT_STREQ(albania.m_NationalCoach.m_szLastName, "De Biasi");
    // at(2) on a container of two stadiums works only because stadiums are keyed by number, not
    // position. Number 2 is also the cup final stadium.
    EXPECT_EQ(albania.Stadiums().at(2).m_aiSeats[7], 7000);
    EXPECT_STREQ(albania.PlayerPool()[0].m_szLastName, "Sadiku");
    EXPECT_EQ(albania.Stadiums().size(), 2u);
    EXPECT_EQ(albania.m_iCupFinalStadium, 2);
    EXPECT_EQ(albania.AdditionalManagers().size(), 1u);
    // The pool grows to 22 entries per club; only the valid one is written.
    EXPECT_EQ(albania.PlayerPool().size(), 66u);
    // Notes spanning several lines keep their CRLF inside the string.
    EXPECT_EQ(albania.m_strNotes, "Erste Zeile\r\nZweite Zeile");
    EXPECT_EQ(albania.m_President.m_BirthDate, DayNumber(1950, 5, 12));
    EXPECT_EQ(albania.m_aYouthLookMasks[8], 3u);
    EXPECT_EQ(albania.m_au16Titles[1], 2);  // continental runner-up is written third
    // Assessment values are stored times 100. The table test shows 2200 written as 22.00.
    EXPECT_EQ(albania.m_au16Assessment[6], 2200);
    EXPECT_EQ(albania.m_au16Assessment[4], 75);
    EXPECT_EQ(w.Country(3).m_au16Assessment[1], 600);

    EXPECT_STREQ(w.m_Rules.m_aaszNameSet1[5][4], "Regola5");
    EXPECT_STREQ(w.m_Rules.m_aszNameSet6[3], "Seis");
    EXPECT_EQ(w.m_Rules.m_aaiTable1[2][5], 25);
    EXPECT_EQ(w.m_Rules.m_aaiTable2[1][0], -10);
    EXPECT_EQ(w.m_Rules.m_aiMisc[7], 77);
    ASSERT_EQ(w.m_aWithoutClub.size(), 1u);
    // 3 club members + 1 more club's player + 1 manager + 1 without club.
    EXPECT_EQ(w.Persons().Count(), 6u);
}

// A version below 2 in the header is reported once with id 234, and the names stay empty, yet
// country 1 still has index 1.
TEST(WorldDirectory, CountriesFileHeaderBelowTwoIsReportedAndNamesStayEmpty)
{
    TempDir dir;
    WriteBytes(dir.File("countries.sav"), CrLf({"Countries Version: 1", "Albanien", "ALB"}));
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    EXPECT_FALSE(world.ReadCountriesFile(dir.Path().string()));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, 234);
    EXPECT_STREQ(world.Country(1).m_aszName[0], "");
    EXPECT_EQ(world.Country(1).m_iIndex, 1);
    EXPECT_STREQ(world.Country(0).m_aszName[0], "International");
    // An index outside 1 to 206 gives slot 0, the International entry, so 207 and -1 return the
    // same object instead of failing.
    EXPECT_EQ(&world.Country(207), &world.Country(0));
    EXPECT_EQ(&world.Country(-1), &world.Country(0));
}

TEST(WorldDirectory, CountriesFileLinesAreTrimmedSplitAndCut)
{
    TempDir dir;
    std::string text = "Countries Version: 3\r\n";
    // Spaces, tabs and byte 0xA0 are trimmed from both ends. Only three names are given, so name
    // slot 4 takes the first name.
    text += " \t\xA0" "Deutschland,Germany,Allemagne\xA0 \r\n";    // missing names take the first
    text += "GERX,GER\r\n";                                      // abbreviations cut to 3
    text += "7\r\n";
    // The line after the abbreviations is name attribute 3. Of the next four, 2 and 3 pack into
    // the continent as 2 | 3 << 3 = 26, 5 becomes both the main and the first language, and 9 the
    // second.
    text += "2\r\n5\r\n9\r\n3\r\n";
    // This line has 31 characters and is kept to 29, which fits the 30-byte name fields written
    // with snprintf below.
    text += "A123456789B123456789C123456789D\r\n";               // cut to 29
    WriteBytes(dir.File("countries.sav"), text);
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    EXPECT_TRUE(world.ReadCountriesFile(dir.Path().string()));
    const CCountry& c = world.Country(1);
    EXPECT_STREQ(c.m_aszName[0], "Deutschland");
    EXPECT_STREQ(c.m_aszName[2], "Allemagne");
    EXPECT_STREQ(c.m_aszName[4], "Deutschland");
    EXPECT_STREQ(c.m_aszAbbreviation[0], "GER");
    EXPECT_STREQ(c.m_aszAbbreviation[3], "GER");
    EXPECT_EQ(c.m_au8NameAttribute[3], 7);
    EXPECT_EQ(c.m_u8Continent, 2 | (3 << 3));
    EXPECT_EQ(c.m_u8MainLanguage, 5);
    EXPECT_EQ(c.m_au8Language[0], 5);
    EXPECT_EQ(c.m_au8Language[1], 9);
    EXPECT_EQ(std::string(world.Country(2).m_aszName[0]).size(), 29u);
    // A country read from the countries file gets its national team created.
    EXPECT_NE(world.Country(2).FindClub(MakeClubId(2, CLUB_NUMBER_NATIONAL)), nullptr);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(WorldDirectory, FailedSaveReportsOnceAndKeepsTheOldFiles)
{
    LoadedWorld loaded(kData);
    TempDir out;
    for (const char* name : kFiles)
        fs::copy_file(kData + "/" + name, out.File(name));
    // A folder in the way of one file: that file fails, and no other is replaced.
    fs::create_directory(out.File("Country7.sav"));
    // Known bytes in Country1.sav let the test see that the failed save left the file alone.
    WriteBytes(out.File("Country1.sav"), "old bytes");
    loaded.prompt.Clear();
    EXPECT_FALSE(loaded.world->Save(nullptr, out.Path().string()));
    // Id 798 is reported once however many files fail. SaveErrors holds one entry per failed file,
    // with its path and the strerror reason.
    EXPECT_EQ(loaded.Count(798), 1);
    ASSERT_EQ(loaded.world->SaveErrors().size(), 1u);
    EXPECT_EQ(loaded.world->SaveErrors()[0].m_strPath, out.File("Country7.sav"));
    EXPECT_EQ(loaded.world->SaveErrors()[0].m_strReason, std::strerror(EISDIR));
    // The message names the file and the reason.
    const std::string& told = loaded.prompt.Messages().back().text;
    EXPECT_NE(told.find(out.File("Country7.sav") + ": " + std::strerror(EISDIR)), std::string::npos) << told;
    // Country1 keeps its old bytes and Country3, never present, is not created, so nothing is
    // replaced once any file fails.
    EXPECT_EQ(ReadBytes(out.File("Country1.sav")), "old bytes");
    EXPECT_EQ(ReadBytes(out.File("Country2.sav")), ReadBytes(kData + "/Country2.sav"));
    EXPECT_FALSE(fs::exists(out.File("Country3.sav")));

    // Nothing can be written into a folder that does not exist: one message.
    loaded.prompt.Clear();
    EXPECT_FALSE(loaded.world->Save(nullptr, out.File("missing")));
    EXPECT_EQ(loaded.Count(798), 1);
    // 209 is 206 country files plus Rules, Without and Assessment. With "(199 more)" in the
    // message, ten of them are accounted for before it.
    EXPECT_EQ(loaded.world->SaveErrors().size(), 209u);  // the countries, Rules, Without and Assessment
    EXPECT_NE(loaded.prompt.Messages().back().text.find("(199 more)"), std::string::npos);
    // The failed save must leave no temporary file with .kora- in its name in the folder.
    for (const auto& entry : fs::directory_iterator(out.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".kora-"), std::string::npos) << entry.path();
}

TEST(WorldDirectory, CutCountryFilesLoadWithoutCrashing)
{
    const std::string full = ReadBytes(kData + "/Country1.sav");
    TempDir dir;
    // Only Country1.sav is cut. The countries file still comes from the fixture through
    // LoadedWorld's install folder.
    for (const char* name : {"Rules.sav", "Without.sav", "Assessment.sav"})
        fs::copy_file(kData + "/" + name, dir.File(name));
    // The cuts run from an empty file in steps of 211 bytes up to just short of the full file, so
    // loading must cope with the file ending at many points.
    for (size_t cut = 0; cut < full.size(); cut += 211) {
        WriteBytes(dir.File("Country1.sav"), full.substr(0, cut));
        LoadedWorld loaded(dir.Path().string());
        TempDir out;
        // Whatever loaded can be written again.
        EXPECT_TRUE(loaded.world->Save(nullptr, out.Path().string())) << cut;
    }
}

TEST(WorldFiles, AssessmentTableRoundTripAndTruncation)
{
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    world.ReadCountriesFile(kData);
    // 2200 and 1250 must be written as 22.00 and 12.50. Country 206 gets an empty second name to
    // test the fallback and continent 0, yet its row is still written.
    world.Country(1).m_au16Assessment[6] = 2200;
    world.Country(1).m_au16Assessment[1] = 1250;
    std::snprintf(world.Country(206).m_aszName[0], 30, "%s", "Last");
    world.Country(206).m_aszName[1][0] = '\0';
    world.Country(206).m_u8Continent = 0;
    TempDir dir;
    ASSERT_TRUE(world.WriteAssessment(dir.File("Assessment.sav")));
    const std::string text = ReadBytes(dir.File("Assessment.sav"));
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tYear -6\tYear -5\tYear -4\tYear -3\tYear -2\tYear -1\r\n");
    EXPECT_NE(text.find("\r\n1\tAlbania\tAlbanie\tAlbanien\tAlbania\tAlbania\t22.00\t0.00\t0.00\t0.00\t0.00\t12.50\r\n"),
              std::string::npos);
    // The last country is written too; empty names fall back to the first language.
    EXPECT_NE(text.find("\r\n206\tLast\tPays206\tLast\tPaese206\tPais206\t"), std::string::npos);
    EXPECT_EQ(text.find("\r\n4\t"), std::string::npos);  // not European

    TCompleteWorld loaded(&prompt);
    ASSERT_TRUE(loaded.ReadAssessment(dir.File("Assessment.sav")));
    EXPECT_EQ(loaded.Country(1).m_au16Assessment[6], 2200);
    EXPECT_EQ(loaded.Country(1).m_au16Assessment[1], 1250);

    // Values times 100 are truncated, but a written hundredth is never lost to the
    // binary form of the number (0.29 x 100 is 28.999...); rows with the wrong
    // number of fields and repeated keys are skipped; the columns are found by
    // their names.
    WriteBytes(dir.File("a.sav"), CrLf({"Index\t[german]\tYear -1\t[English]\tYear -2", "3\tx\t12.349\ty\t0.29",
                                        "3\tx\t50\ty\t50", "5\tbroken", "300\tx\t1\ty\t2"}));
    TCompleteWorld other(&prompt);
    ASSERT_TRUE(other.ReadAssessment(dir.File("a.sav")));
    EXPECT_EQ(other.Country(3).m_au16Assessment[6], 1234);
    EXPECT_EQ(other.Country(3).m_au16Assessment[5], 29);
    EXPECT_EQ(other.Country(0).m_au16Assessment[6], 100);  // key 300 falls on slot 0
    WriteBytes(dir.File("empty.sav"), "");
    // Both an empty file and a missing file make the read fail.
    EXPECT_FALSE(other.ReadAssessment(dir.File("empty.sav")));
    EXPECT_FALSE(other.ReadAssessment(dir.File("none.sav")));
}

TEST(WorldFiles, RulesOfTheOlderLayout)
{
    TempDir dir;
    // The VERSION section comes first, then eight quoted name lines and fourteen plain numbers.
    // Short name lists leave their remaining slots empty. 1, 2 and 3 fill row 0 of table 1, 4
    // begins table 2, and 10 to 17 are the eight misc values, while row 1 of table 1 stays 0.
    WriteBytes(dir.File("Rules.sav"),
               CrLf({"%INDEX%RULES_AND_MISC", "%INDEX%VERSION", "537133060", "%INDEXEND%VERSION",
                     "\"a0\",\"a1\",\"a2\",\"a3\",\"a4\"", "\"b0\"", "\"c0\",\"c1\"", "\"d0\"", "\"e0\"", "\"f0\"", "\"g0\"",
                     "\"h0\"", "1", "2", "3", "4", "5", "6", "10", "11", "12", "13", "14", "15", "16", "17",
                     "%INDEXEND%RULES_AND_MISC"}));
    TCompleteWorld world;
    ASSERT_TRUE(world.ReadRules(dir.File("Rules.sav")));
    const TRulesBlock& r = world.m_Rules;
    EXPECT_STREQ(r.m_aaszNameSet1[0][4], "a4");
    EXPECT_STREQ(r.m_aaszNameSet2[0][0], "b0");
    EXPECT_STREQ(r.m_aaszNameSet2[0][1], "");
    EXPECT_STREQ(r.m_aaszNameSet1[1][1], "c1");
    EXPECT_STREQ(r.m_aszNameSet3[0], "d0");
    EXPECT_STREQ(r.m_aaszNameSet4[0][0], "e0");
    EXPECT_STREQ(r.m_aaszNameSet5[0][0], "f0");
    EXPECT_STREQ(r.m_aaszNameSet4[1][0], "g0");
    EXPECT_STREQ(r.m_aszNameSet6[0], "h0");
    EXPECT_EQ(r.m_aaiTable1[0][2], 3);
    EXPECT_EQ(r.m_aaiTable2[0][0], 4);
    EXPECT_EQ(r.m_aaiTable1[1][0], 0);
    EXPECT_EQ(r.m_aiMisc[0], 10);
    EXPECT_EQ(r.m_aiMisc[7], 17);
}

TEST(WorldFiles, CompetitionPartFromEightClubsOn)
{
    // Seven and eight ordinary clubs besides the national team. Only the country with eight gets a
    // COMPETITIONPART section.
    for (const size_t clubs : {7u, 8u}) {
        TCompleteWorld world;
        CCountry& country = world.Country(5);
        country.EnsureNationalTeam();
        for (size_t k = 0; k < clubs; ++k)
            ASSERT_NE(country.AddClub(), nullptr);
        TempDir dir;
        ASSERT_TRUE(world.Save(nullptr, dir.Path().string()));
        const std::string text = ReadBytes(dir.File("Country5.sav"));
        const size_t part = text.find("%INDEX%COMPETITIONPART\r\n");
        EXPECT_EQ(part != std::string::npos, clubs == 8) << clubs;
        if (part == std::string::npos)
            continue;
        // Without a first league: the two texts, then clubs 1 to 8 of the country.
        const std::string expected = CrLf({"%INDEX%COMPETITIONPART", "1. Divisione", "Coppa nazionale", "50001", "50002",
                                           "50003", "50004", "50005", "50006", "50007", "50008", "%INDEXEND%COMPETITIONPART"});
        EXPECT_EQ(text.substr(part, expected.size()), expected);
    }
}

TEST(WorldFiles, LevelNamesAreCompletedFromTheLeagues)
{
    TCompleteWorld world;
    CCountry& country = world.Country(7);
    // Creates a league under country 7's root and gives it the same name in all five languages.
    auto addLeague = [&](int index, int level, const char* name) {
        auto* league = world.Competitions().Create<CDBLeague>(MakeCompetitionId(7, COMP_LEAGUE, index),
                                                              MakeCompetitionId(7, COMP_ROOT, 0));
        league->SetLevel(level);
        for (int k = 0; k < 5; ++k)
            league->SetName(k, name);
    };
    addLeague(0, 0, "Premier");
    addLeague(1, 1, "North");
    addLeague(2, 1, "South");
    addLeague(3, 2, "Third");
    addLeague(5, 4, "Unreached");  // after a gap: not a league of the country
    // Only the first-language name of level 2 is set by hand. Completion copies it to the other
    // languages rather than using the league's name "Third".
    std::snprintf(country.m_aaszLevelName[2][0], 29, "%s", "Dritte");
    country.CompleteLevelNames();
    EXPECT_STREQ(country.m_aaszLevelName[0][3], "Premier");      // one league: its names
    EXPECT_STREQ(country.m_aaszLevelName[1][0], "2a divisione");  // two leagues: the standard name
    EXPECT_STREQ(country.m_aaszLevelName[2][4], "Dritte");        // the first language fills the rest
    EXPECT_STREQ(country.m_aaszLevelName[4][0], "");
}
