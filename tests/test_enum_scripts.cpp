/*
 * Runs the numbered tool scripts through RunEnumScript against a small in-memory world and checks
 * what each one leaves behind: changed fields, report lines and categories, progress, or files in
 * the tools folder. The fixture adds a second country (45, Spain) with its club Gamma, so a script
 * that walks every country and club can be seen to reach beyond England or to leave other
 * countries alone. One test drives CFixVariousDataEnum through a scripted file chooser to pick the
 * script. Another attaches a listener that asks the report to close part-way, to check that a run
 * stops between steps.
 */
#include "ToolsTestWorld.h"
#include "common/Language.h"
#include "tools/EnumScripts.h"
#include "tools/FixVariousDataEnum.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The English clubs and a Spanish one.
class EnumScriptsTest : public ToolsTest {
protected:
    // Members are initialised in declaration order, and spain is declared first, so the country
    // exists before gamma is added to it. Reordering the two members would pass an unset reference
    // to AddClub.
    EnumScriptsTest() : spain(w.AddCountry(45, "Spain")), gamma(w.AddClub(spain, "Gamma", false)) {}

    // Every call writes into the fixture's single report object. A test that runs two scripts
    // through Run checks their combined result, as MissingReviewFileChangesNothing does.
    void Run(int script) { RunEnumScript(script, w.context, report); }

    CCountry& spain;
    CClub& gamma;
};

TEST_F(EnumScriptsTest, TheChoiceOffersTheScriptsWithoutTheExpertBitAndRunsTheChosenOne)
{
    CFixVariousDataEnum fix;
    EXPECT_EQ(fix.Name(), "Various Lists/Fixes");
    EXPECT_EQ(fix.Version(), 2);
    EXPECT_EQ(fix.GetFlags(), 2u);
    // Scripts 0, 2, 3 and 6 are not offered, but the tests below still run them by number through
    // RunEnumScript.
    EXPECT_EQ(OfferedEnumScripts(), (std::vector<int>{1, 4, 5, 7, 8, 9, 10, 11, 12}));

    CPlayer& smith = w.AddPlayer(alpha, 9, "John", "Smith");
    CScriptedFileChooser chooser({}, {6});  // the seventh item offered: script 10
    w.context.m_pFiles = &chooser;
    // Apply shows the offered scripts in the chooser and then runs the picked one. Index 6 of {1,
    // 4, 5, 7, 8, 9, 10, ...} is 10, so the report takes that script's title and smith gets the
    // Real flag.
    fix.Apply(w.context, nullptr, report);

    EXPECT_EQ(chooser.Titles(), std::vector<std::string>{"Chose script to run"});
    // There is one item for each offered script, in the same order as OfferedEnumScripts, so the
    // item at index 6 has the same text as the report title.
    ASSERT_EQ(chooser.LastItems().size(), 9u);
    EXPECT_EQ(chooser.LastItems()[0], "List - Misc - Colors as HTML (to C:\\Colors.html)");
    EXPECT_EQ(chooser.LastItems()[6], "Fix - Player - Set \"real player\" index on all players");
    EXPECT_EQ(report.Title(), "Fix - Player - Set \"real player\" index on all players");
    EXPECT_TRUE(smith.m_u8PersonFlags & PERSON_FLAG_REAL);
}

TEST_F(EnumScriptsTest, CancelledChoiceRunsNothing)
{
    CPlayer& smith = w.AddPlayer(alpha, 9, "John", "Smith");
    // A chooser built with no scripted answer acts as a cancelled choice. Apply must then run
    // nothing: the title stays empty, there are no items and the flag is not set.
    CScriptedFileChooser chooser;
    w.context.m_pFiles = &chooser;
    CFixVariousDataEnum().Apply(w.context, nullptr, report);
    EXPECT_EQ(report.Title(), "");
    EXPECT_EQ(report.ItemCount(), 0u);
    EXPECT_FALSE(smith.m_u8PersonFlags & PERSON_FLAG_REAL);
}

TEST_F(EnumScriptsTest, RealPlayerFlagIsSetPerPlayerUnderCountryAndClub)
{
    CPlayer& smith = w.AddPlayer(alpha, 9, "John", "Smith");
    CPlayer& real = w.AddPlayer(beta, 9, "Rick", "Roe");
    // This player already has the Real flag, plus another bit. The flags must come out unchanged
    // and the player must get no report line, so only players whose flag is newly set are
    // reported.
    real.m_u8PersonFlags = PERSON_FLAG_REAL | PERSON_FLAG_BASQUE;
    CPlayer& perez = w.AddPlayer(gamma, 9, "Juan", "Perez");
    // This person joins Alpha like the players do, but must keep its flags at 0. So the script
    // does not flag every club member, only the players.
    CPlayer* coach = w.world.Persons().Create(0, 1, 14);
    alpha.AddMember(coach->m_iId);
    Run(10);

    EXPECT_EQ(report.Title(), "Fix - Player - Set \"real player\" index on all players");
    EXPECT_EQ(smith.m_u8PersonFlags, PERSON_FLAG_REAL);
    EXPECT_EQ(real.m_u8PersonFlags, PERSON_FLAG_REAL | PERSON_FLAG_BASQUE);
    EXPECT_EQ(perez.m_u8PersonFlags, PERSON_FLAG_REAL);
    EXPECT_EQ(coach->m_u8PersonFlags, 0);
    // Only Smith and Perez appear, one line under each country and club path. Beta and Roe produce
    // no line because nothing changed for them.
    const std::vector<std::string> expected = {
        "England > Alpha > 2|Real player index set for John Smith|Real player index set for John Smith",
        "Spain > Gamma > 2|Real player index set for Juan Perez|Real player index set for Juan Perez",
    };
    EXPECT_EQ(ReportLines(report), expected);
    // Clubs and countries without findings get no category.
    EXPECT_EQ(CategoryTitles(report), (std::vector<std::string>{"England", "Alpha", "Spain", "Gamma"}));
    // Every country slot is a step, the last country too.
    const ReportSnapshot snap = report.Snapshot();
    // Both progress values equal COUNTRY_COUNT, so every country slot counts as one step, even
    // slots without a country.
    EXPECT_EQ(snap.progressHigh, COUNTRY_COUNT);
    EXPECT_EQ(snap.progressPos, COUNTRY_COUNT);
}

TEST_F(EnumScriptsTest, LastCountryIsCovered)
{
    // Otto's flag is only set if the loop over country slots includes slot 206. An off-by-one
    // upper bound would skip him.
    CCountry& last = w.AddCountry(206, "Last");
    CPlayer& p = w.AddPlayer(w.AddClub(last, "Omega", false), 9, "Otto", "Last");
    Run(10);
    EXPECT_TRUE(p.m_u8PersonFlags & PERSON_FLAG_REAL);
}

TEST_F(EnumScriptsTest, StadiumNamesOfCountry14BecomeGeneric)
{
    // All five language slots of Alpha (England) and Gamma (Spain) get a town and the same old
    // name. Only the England club should be renamed.
    const char* towns[5] = {"Muenchen", "Leeds", "Lille", "Sevilla", "Torino"};
    for (int l = 0; l < 5; ++l) {
        std::strcpy(alpha.m_aszTown[l], towns[l]);
        std::strcpy(alpha.m_aszStadiumName[l], "Old Ground");
        std::strcpy(gamma.m_aszTown[l], towns[l]);
        std::strcpy(gamma.m_aszStadiumName[l], "Old Ground");
    }
    // 29 characters: the generic name is cut to the field.
    std::strcpy(beta.m_aszTown[3], "Abcdefghijklmnopqrstuvwxyzabc");
    // Beta's slot 1 has a stadium name but no town, so the generic name would have nothing to
    // build on. The old name must stay.
    std::strcpy(beta.m_aszStadiumName[1], "Kept Without Town");
    Run(4);

    // The pattern depends on the slot. Slots 0, 2, 3 and 4 put a word before the town; slot 1 puts
    // "Stadium" after it.
    const char* expected[5] = {"Stadion Muenchen", "Leeds Stadium", "Stade Lille", "Estadio Sevilla",
                               "Stadio Torino"};
    for (int l = 0; l < 5; ++l) {
        EXPECT_STREQ(alpha.m_aszStadiumName[l], expected[l]) << l;
        EXPECT_STREQ(gamma.m_aszStadiumName[l], "Old Ground") << l;
    }
    // "Estadio " is 8 characters and the town is 29, which gives 37. The result keeps the first
    // 29: 8 plus "Abcdefghijklmnopqrstu" (21 characters).
    EXPECT_STREQ(beta.m_aszStadiumName[3], "Estadio Abcdefghijklmnopqrstu");
    EXPECT_STREQ(beta.m_aszStadiumName[1], "Kept Without Town");
}

TEST_F(EnumScriptsTest, ClubsWithoutInterfaceColoursAreListed)
{
    // Alpha has both badge slots 3 and 4 set and is not listed. Beta lacks slot 4 and is reported
    // for its background colour; Gamma lacks slot 3 and is reported for its header colour.
    alpha.m_au8BadgeSettings[3] = 5;
    alpha.m_au8BadgeSettings[4] = 6;
    beta.m_au8BadgeSettings[3] = 5;
    gamma.m_au8BadgeSettings[4] = 6;
    Run(11);
    const std::vector<std::string> expected = {
        "England > 3|Beta|Background color is not set",
        "Spain > 3|Gamma|Header color is not set",
    };
    EXPECT_EQ(ReportLines(report), expected);
}

TEST_F(EnumScriptsTest, ShoesOtherThanBlackAreListedByTheShoeTable)
{
    // The table is a count followed by name and index pairs. A player with shoe 2 (the first
    // entry) is not listed. Shoe 3 is listed by the name paired with 3. Shoe 9, which appears in
    // no pair, is reported as invalid.
    w.WriteInstallFile("database/ita/shoe.txt", CrLf({"3", "Nere classiche", "2", "Bianche", "3", "Rosse", "4"}));
    w.AddPlayer(alpha, 9, "John", "Smith").m_u8Shoes = 2;
    w.AddPlayer(alpha, 9, "Rick", "Roe").m_u8Shoes = 3;
    w.AddPlayer(gamma, 9, "Juan", "Perez").m_u8Shoes = 9;
    Run(12);
    const std::vector<std::string> expected = {
        "England > Alpha > 1|Rick Roe|Shoecolor: Bianche",
        "Spain > Gamma > 4|Juan Perez|Player has an invalid shoe index of: 9",
    };
    EXPECT_EQ(ReportLines(report), expected);
}

TEST_F(EnumScriptsTest, MissingShoeTableMakesTheScriptDoNothing)
{
    // No shoe table is written under the install folder, so the script reports nothing even for a
    // shoe it would otherwise list.
    w.AddPlayer(alpha, 9, "Rick", "Roe").m_u8Shoes = 3;
    Run(12);
    EXPECT_EQ(report.ItemCount(), 0u);
}

TEST_F(EnumScriptsTest, ClubNameListReadsBackWithoutChangesAndReviewedNamesReplaceTheOld)
{
    // Short names and abbreviations are set in all five languages so they show up in each
    // language's columns of the exported row.
    for (int l = 0; l < 5; ++l) {
        alpha.SetShortName(l, "Alp");
        std::strcpy(alpha.m_aszAbbreviation[l], "ALP");
    }
    // Not offered, but it runs when asked for directly.
    Run(6);
    const std::string list = ReadBytes(w.ToolsFile("Legal - Clubnames.txt"));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.substr(0, list.find("\r\n")),
              "[ID]\t[ENG] Full Name\t[ENG] Short Form\t[ENG] Abbreviation\t[FRE] Full Name\t[FRE] Short Form\t[FRE] "
              "Abbreviation\t[GER] Full Name\t[GER] Short Form\t[GER] Abbreviation\t[ITA] Full Name\t[ITA] Short "
              "Form\t[ITA] Abbreviation\t[SPA] Full Name\t[SPA] Short Form\t[SPA] Abbreviation");
    // The row for Alpha has its id, then three columns (full, short, abbreviation) for each
    // language, in the header's order.
    EXPECT_NE(list.find("\r\n000E0001\tAlpha\tAlp\tALP\tAlpha\tAlp\tALP\t"), std::string::npos);

    // The list just written is fed back unchanged as the review input. A separate report model
    // keeps this "0 Changes" result apart from the fixture's report used below.
    w.WriteToolsInput("AllClubs_Review.txt", list);
    CReportModel same;
    RunEnumScript(7, w.context, same);
    EXPECT_EQ(ReportLines(same), std::vector<std::string>{"2|0 Changes|"});

    // English long and abbreviated name, German short name; an empty field keeps
    // the name; lines with id 0, an unknown club or too few fields are skipped.
    w.WriteToolsInput("AllClubs_Review.txt",
                      CrLf({"000E0001\tAlpha FC\tAlp\tAFC1X\tAlpha\tAlp\tALP\tAlpha\tAlph\tALP\tAlpha\tAlp\tALP\t\tAlp\tALP",
                            "00000000\tZero\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ\tZ",
                            "000E0063\tGhost\tG\tG\tG\tG\tG\tG\tG\tG\tG\tG\tG\tG\tG\tG",
                            "000E0002\tBeta Short Line"}));
    // The second line has id 0, the third an id no club has, and the fourth too few fields. Only
    // Alpha's line takes effect.
    Run(7);
    EXPECT_STREQ(alpha.m_aszName[LANG_ENGLISH], "Alpha FC");
    EXPECT_STREQ(alpha.m_aszName2[LANG_ENGLISH], "Alpha FC");
    // "AFC1X" is five characters but only "AFC1" is kept, so abbreviations are cut to four.
    EXPECT_STREQ(alpha.m_aszAbbreviation[LANG_ENGLISH], "AFC1");
    EXPECT_STREQ(alpha.m_aszShortName[LANG_GERMAN], "Alph");
    // The Spanish full name field in the review line is empty, so Alpha keeps its old Spanish
    // name.
    EXPECT_STREQ(alpha.m_aszName[LANG_SPANISH], "Alpha");
    EXPECT_STREQ(beta.m_aszName[LANG_ENGLISH], "Beta");
    // Three changes: the English full name (written into both name fields), the English
    // abbreviation and the German short name.
    EXPECT_EQ(ReportLines(report), std::vector<std::string>{"2|3 Changes|"});
}

TEST_F(EnumScriptsTest, ReviewedStadiumNamesAreTakenAndReportedForClubs)
{
    // The national team must exist before the run: the review line "000EFFFF" is expected to reach
    // it, and its Italian stadium name becomes "Wembley".
    CClub& national = england.EnsureNationalTeam();
    std::strcpy(alpha.m_aszStadiumName[LANG_ENGLISH], "Old Park");
    w.WriteToolsInput("StadiumNames_Review.txt",
                      CrLf({"[ID]\t[KORA-Club ID]\t[NAME]\t[ENG]\t[FRE]\t[GER]\t[ITA]\t[SPA]",
                            "000E0001\t0\tAlpha\tNew Park\t\tNeuer Park\t\t",
                            "000EFFFF\t0\tEngland\tWembley\tWembley\tWembley\tWembley\tWembley",
                            "000E0002\t0\tBeta\tShort"}));
    Run(8);
    EXPECT_STREQ(alpha.m_aszStadiumName[LANG_ENGLISH], "New Park");
    EXPECT_STREQ(alpha.m_aszStadiumName[LANG_GERMAN], "Neuer Park");
    // The French field in Alpha's line is empty, so the French name stays empty instead of being
    // cleared or copied.
    EXPECT_STREQ(alpha.m_aszStadiumName[LANG_FRENCH], "");
    EXPECT_STREQ(national.m_aszStadiumName[LANG_ITALIAN], "Wembley");
    // Beta's line ends after the English field, so it is skipped and Beta keeps its empty name.
    EXPECT_STREQ(beta.m_aszStadiumName[LANG_ENGLISH], "");
    // Only Alpha's two changes are reported. The national team's new names are taken but produce
    // no line.
    const std::vector<std::string> expected = {
        "2|Changed Stadium name of Alpha from [Old Park] to [New Park]|Changed Stadium name of Alpha from [Old "
        "Park] to [New Park]",
        "2|Changed Stadium name of Alpha from [] to [Neuer Park]|Changed Stadium name of Alpha from [] to [Neuer "
        "Park]",
    };
    EXPECT_EQ(ReportLines(report), expected);
}

TEST_F(EnumScriptsTest, MissingReviewFileChangesNothing)
{
    // Neither review file exists in the tools input folder, so both scripts must add no item and
    // leave names as they were.
    Run(7);
    Run(8);
    EXPECT_EQ(report.ItemCount(), 0u);
    EXPECT_STREQ(alpha.m_aszName[LANG_ENGLISH], "Alpha");
}

TEST_F(EnumScriptsTest, LegalListsNameCompetitionsStadiumsAndPlayers)
{
    // The league's five name slots get different words, so the output shows which slot goes to
    // which language column.
    auto* league = w.world.Competitions().Create<CDBLeague>(MakeCompetitionId(14, COMP_LEAGUE, 0),
                                                            MakeCompetitionId(14, COMP_ROOT, 0));
    const char* names[5] = {"Liga", "Premier", "Ligue", "Primera", "Serie"};
    for (int l = 0; l < 5; ++l)
        league->SetName(l, names[l]);
    alpha.m_iKoraId = 42;
    for (int l = 0; l < 5; ++l)
        std::strcpy(alpha.m_aszStadiumName[l], names[l]);
    CPlayer& smith = w.AddPlayer(alpha, 9, "John", "Smith");
    smith.m_iStarheadId = 77;
    Run(5);

    // The slots map to the columns like this: slot 1 to ENG, 2 to FRE, 0 to GER, 4 to ITA and 3 to
    // SPA. "Premier" is slot 1 and lands first.
    EXPECT_EQ(ReadBytes(w.ToolsFile("Legal - LeaguesCompetitions.txt")),
              CrLf({"[ID]\t[Country]\t[ENG]\t[FRE]\t[GER]\t[ITA]\t[SPA]",
                    "0E010000\tEngland\tPremier\tLigue\tLiga\tSerie\tPrimera"}));
    const std::string stadiums = ReadBytes(w.ToolsFile("Legal - Stadiumlist.txt"));
    // The inner find locates the first line end, the outer one the second. Adding 2 keeps that
    // CRLF, so exactly the header and Alpha's row are compared, whatever other clubs follow.
    EXPECT_EQ(stadiums.substr(0, stadiums.find("\r\n", stadiums.find("\r\n") + 2) + 2),
              CrLf({"[ID]\t[KORA-Club ID]\t[NAME]\t[ENG]\t[FRE]\t[GER]\t[ITA]\t[SPA]",
                    "000E0001\t42\tAlpha\tPremier\tLigue\tLiga\tSerie\tPrimera"}));
    // The columns are person id, Starhead id, country, club, and the name written as "Last,
    // First".
    EXPECT_EQ(ReadBytes(w.ToolsFile("Legal - Player.txt")),
              CrLf({"[ID]\t[STARHEAD-ID]\t[COUNTRY]\t[CLUB]\t[NAME]",
                    std::to_string(smith.m_iId) + "\t77\tEngland\tAlpha\tSmith, John"}));
}

TEST_F(EnumScriptsTest, ColourTableBecomesAWebPage)
{
    // The table has a header line and one colour row. The name contains "&", and the last colour
    // is lower case.
    w.WriteInstallFile("Database/guicolors.txt",
                       CrLf({"Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tForeground\tBackground\tText "
                             "(prim.)\tText (alt.)",
                             "2\tR&B\tR&B\tR&B\tR&B\tR&B\tD01818\t7C0E0E\tFFFFFF\t0000ff"}));
    Run(1);
    const std::string html = ReadBytes(w.ToolsFile("Colors.html"));
    EXPECT_NE(html.find("<th>Idx</th><th>Name</th><th>Foreground</th><th>Background</th><th>Text (prim.)</th>"
                        "<th>Text (alt.)</th>"),
              std::string::npos);
    // Only one name column appears in the page. The "&" is escaped, and each colour cell is shaded
    // with its own colour.
    EXPECT_NE(html.find("<tr><td>2</td><td>R&amp;B</td><td style=\"background-color:#D01818\">#D01818</td>"),
              std::string::npos)
        << html;
    // The lower-case "0000ff" is printed upper case, and each table row ends with CRLF.
    EXPECT_NE(html.find(">#0000FF</td></tr>\r\n"), std::string::npos);
}

TEST_F(EnumScriptsTest, KitListsPerLanguageAndUnusedJerseys)
{
    // The installed Italian table is a count followed by name and jersey id pairs. Alpha uses
    // jersey 100; no club uses 101.
    w.WriteInstallFile("database/ita/ClubIDs.txt", CrLf({"2", "Maglia uno", "100", "Maglia due", "101"}));
    alpha.m_Kit.m_iBaseKit = 100;
    std::strcpy(alpha.m_aszName[LANG_GERMAN], "Alpha Berlin");
    Run(9);
    // A list is written for German too, even though only the Italian table is installed. Each list
    // has a count of 1, the club's name in that language and its jersey id.
    EXPECT_EQ(ReadBytes(w.ToolsFile("ClubIDs - ger.txt")), CrLf({"1", "Alpha Berlin", "100"}));
    EXPECT_EQ(ReadBytes(w.ToolsFile("ClubIDs - ita.txt")), CrLf({"1", "Alpha", "100"}));
    // Jersey 101 is reported with its name from the installed table.
    EXPECT_EQ(ReportLines(report),
              std::vector<std::string>{"3|Jersey ID: 101 (Maglia due) is unused!|Jersey ID: 101 (Maglia due) is unused!"});
}

// Closes the report as soon as the producer has said something, as a user would
// between two steps.
class CCloseOnChange : public IReportListener {
public:
    // With onProgress false, only the first report item triggers the close. With true, progress
    // moving past 0 triggers it as well.
    CCloseOnChange(CReportModel& report, bool onProgress) : m_report(report), m_bOnProgress(onProgress) {}
    void OnReportChanged() override
    {
        // The close is requested from inside the report's change callback. The running script has
        // to notice it at its next step and stop there.
        if (m_report.ItemCount() > 0 || (m_bOnProgress && m_report.Snapshot().progressPos > 0))
            m_report.RequestClose();
    }

private:
    CReportModel& m_report;
    bool m_bOnProgress;
};

TEST_F(EnumScriptsTest, CancelStopsBetweenStepsAndWritesNothing)
{
    CPlayer& first = w.AddPlayer(alpha, 9, "John", "Smith");
    CPlayer& second = w.AddPlayer(alpha, 9, "Rick", "Roe");
    // The close comes after the first item, Smith's. The second player is therefore never reached
    // and keeps no flag.
    CCloseOnChange closer(report, false);
    report.SetListener(&closer);
    Run(10);
    EXPECT_TRUE(first.m_u8PersonFlags & PERSON_FLAG_REAL);
    EXPECT_FALSE(second.m_u8PersonFlags & PERSON_FLAG_REAL);

    // A list closed half-way is not written.
    CReportModel listReport;
    // The club-name list adds no items while it runs, so this closer reacts to progress. The run
    // stops after its first step, before any file is written.
    CCloseOnChange listCloser(listReport, true);
    listReport.SetListener(&listCloser);
    RunEnumScript(6, w.context, listReport);
    EXPECT_TRUE(listReport.IsCloseRequested());
    EXPECT_FALSE(std::filesystem::exists(w.ToolsFile("Legal - Clubnames.txt")));
}

TEST_F(EnumScriptsTest, ArchiveListingNamesTheEntriesOfTheDataArchives)
{
    // "BIGF", total size, one entry, header and index size; the entry "a.dat" of one byte.
    const std::string big = std::string("BIGF") + std::string("\0\0\0\x1f\0\0\0\x01\0\0\0\x1e", 12) +
                            std::string("\0\0\0\x1e\0\0\0\x01" "a.dat\0" "1", 15);
    // The archive is 31 bytes: the 12-byte header after the 4-byte tag, then one index entry and
    // the single data byte.
    ASSERT_EQ(big.size(), 31u);
    // Without the data folder there is nothing to list.
    Run(0);
    EXPECT_FALSE(std::filesystem::exists(w.ToolsFile("biglist.txt")));

    // The archive goes under Data and its name starts with zdata. It is listed line by line as
    // "entry TAB archive file name".
    w.WriteInstallFile("Data/zdata_06.big", big);
    Run(0);
    EXPECT_EQ(report.Title(), "List - Misc - zdata.big file listing (to C:\\biglist.txt)");
    EXPECT_EQ(ReadBytes(w.ToolsFile("biglist.txt")), CrLf({"a.dat\tzdata_06.big"}));
}

TEST_F(EnumScriptsTest, EmpicsUsageListsEveryPlayer)
{
    CPlayer& smith = w.AddPlayer(alpha, 9, "John", "Smith");
    smith.m_iEmpicsId = 12;
    // The picture name is the last name, the first two letters of the first name, then the birth
    // date as day, month and year: "SmithJo05031980".
    smith.m_BirthDate = DayNumber(1980, 3, 5);
    w.WriteInstallFile("Art/Picture/EMP-12.tga", "x");
    w.WriteInstallFile("user/picture/SmithJo05031980.tga", "x");
    w.WriteInstallFile("Art/Picture/unused.tga", "x");
    Run(2);
    // The Empics path is written lower case, but the user picture path keeps its case. The last
    // three columns are 1 because both files exist.
    EXPECT_EQ(ReadBytes(w.ToolsFile("List - Empics Usage.txt")),
              CrLf({"[Team]\t[Player]\t[EMPICS-ID]\t[EMPICFILE]\t[PICTUREFILE]\t[HAS EMP]\t[HAS PICTURE]\t[BOTH]",
                    "Alpha\tJohn Smith\t12\tart/picture/emp-12.tga\tuser/picture/SmithJo05031980.tga\t1\t1\t1"}));
    // Script 3 lists which Art/Picture file belongs to which player, and every picture there that
    // no player uses.
    Run(3);
    EXPECT_EQ(ReadBytes(w.ToolsFile("PlayerPictures.txt")),
              CrLf({"EMP-12.tga is assigned to John Smith", "Unused picture: unused.tga"}));
}

}  // namespace
