/*
 * Tests each standard hotfix, run through its manager command id, on a world of two countries with
 * three clubs and one player per club. It covers badge file names read from and written to a list,
 * empics ids matched by starhead id, the legal name list, the final-build clean-up and the
 * contract and loan listing. It also checks that every world-wide hotfix reaches the last country,
 * and covers the profile listing. RunWithFile writes the given text and has the chooser pick it,
 * and CreateInto makes the hotfix write into a file; a country of 0 means no current country.
 */
#include "HotfixTestUtil.h"

#include "common/Date.h"
#include "common/Language.h"
#include "common/Text.h"
#include "competitions/DBLeague.h"
#include "tools/FixBadgeNames.h"
#include "tools/FixEmpics.h"
#include "tools/FixLegal.h"
#include "tools/HotfixRegistry.h"
#include "tools/ShowHotfixes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr int kFirst = CHotfixManager::kFirstCommandId;
// Command ids follow the standard registration order, with position 0 being the rating hotfix.
constexpr int kBadges = kFirst + 1;
constexpr int kEmpics = kFirst + 2;
constexpr int kLegalList = kFirst + 3;
constexpr int kLegalFix = kFirst + 4;
constexpr int kContracts = kFirst + 6;

std::string Header(const char* name, int version)
{
    // The same header format the manager checks when a file is applied.
    return StrFormat("HotfixManagerVersion: 2\r\nName: %s\r\nVersion: %d\r\n", name, version);
}

// Alfa (1) with Aquile and Bisonti, Beta (2) with Cervi; one player each.
struct HotfixesTest : ::testing::Test {
    THotfixBench b;
    TempDir dir;
    CClub* aquile = nullptr;
    CClub* bisonti = nullptr;
    CClub* cervi = nullptr;
    CPlayer* rossi = nullptr;
    CPlayer* bianchi = nullptr;
    CPlayer* verdi = nullptr;

    void SetUp() override
    {
        RegisterStandardHotfixes(b.manager);
        CCountry& alfa = b.w.AddCountry(1, "Alfa");
        CCountry& beta = b.w.AddCountry(2, "Beta");
        aquile = &b.w.AddClub(alfa, "Aquile", false);
        bisonti = &b.w.AddClub(alfa, "Bisonti", false);
        cervi = &b.w.AddClub(beta, "Cervi", false);
        rossi = &b.w.AddPlayer(*aquile, 1, "Mario", "Rossi");
        bianchi = &b.w.AddPlayer(*bisonti, 2, "Luca", "Bianchi");
        verdi = &b.w.AddPlayer(*cervi, 3, "Gino", "Verdi");
    }
    // Runs the command with the given file content as the chosen file.
    bool RunWithFile(int command, const std::string& content, int country = 0)
    {
        return b.RunWithFile(command, dir.File("in.txt"), content, country);
    }
    bool CreateInto(int command, int country = 0) { return b.CreateInto(command, dir.File("out.txt"), country); }
};

}  // namespace

TEST_F(HotfixesTest, BadgeFixWithACountryCoversOnlyThatCountry)
{
    const std::string list = Header("Fix badge filenames", 1) +
                             StrFormat("%u\r\nnew\\aquile.tga\r\n%u\r\nnew\\cervi.tga\r\n[EOF]", aquile->m_iId,
                                       cervi->m_iId);
    // With country 1 current, the Beta club in the list is ignored and keeps its default badge.
    ASSERT_TRUE(RunWithFile(kBadges, list, 1));
    EXPECT_STREQ(aquile->m_szBadge, "new\\aquile.tga");
    EXPECT_STREQ(cervi->m_szBadge, "color\\Badge256\\bl_sw.tga");
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].item.m_strTitle, "Aquile");
    // The entry shows the old and the new name on two CRLF-separated lines.
    EXPECT_EQ(entries[0].item.m_strDescription, "Original badge: color\\Badge256\\bl_sw.tga\r\nNew badge: new\\aquile.tga");
    EXPECT_EQ(entries[0].item.m_iType, RITYPE_SUCCESS);
}

TEST_F(HotfixesTest, BadgeFixWithoutACountryCoversAll)
{
    std::strcpy(bisonti->m_szBadge, "Color\\Badge256\\BISONTI.tga");
    // The reserve flag is ignored, a name equal but for case is no change, tabs
    // become blanks, and a line break after the end mark does not matter.
    const std::string list = Header("Fix badge filenames", 1) +
                             StrFormat("%u\r\nnew\\aquile\t1.tga\r\n%u\r\ncolor\\badge256\\bisonti.TGA\r\n"
                                       "%u\r\nnew\\cervi.tga\r\n[EOF]\r\n%u\r\nlate.tga\r\n",
                                       aquile->m_iId | CLUB_RESERVE_FLAG, bisonti->m_iId, cervi->m_iId,
                                       bisonti->m_iId);
    ASSERT_TRUE(RunWithFile(kBadges, list, 0));
    EXPECT_STREQ(aquile->m_szBadge, "new\\aquile 1.tga");
    // A name that differs only in case is no change and gets no entry.
    EXPECT_STREQ(bisonti->m_szBadge, "Color\\Badge256\\BISONTI.tga");
    // Reading stops at [EOF], so the later line for the second club is never used; two entries
    // result.
    EXPECT_STREQ(cervi->m_szBadge, "new\\cervi.tga");
    EXPECT_EQ(b.Entries().size(), 2u);
}

TEST_F(HotfixesTest, BadgeListWithoutEndMarkEndsAtTheEndOfTheFile)
{
    ASSERT_TRUE(RunWithFile(kBadges, Header("Fix badge filenames", 1) + StrFormat("%u\nx.tga\n", cervi->m_iId)));
    EXPECT_STREQ(cervi->m_szBadge, "x.tga");
    // An odd line at the end has no name and changes nothing.
    ASSERT_TRUE(RunWithFile(kBadges, Header("Fix badge filenames", 1) + StrFormat("%u", cervi->m_iId)));
    EXPECT_STREQ(cervi->m_szBadge, "x.tga");
}

TEST_F(HotfixesTest, BadgeNameTooLongForTheClubIsNotCut)
{
    // 39 characters are stored; 40 are refused whole, the old name stays and an error entry says
    // the name was not set.
    const std::string longest(39, 'a');
    const std::string tooLong(40, 'b');
    const std::string list = Header("Fix badge filenames", 1) +
                             StrFormat("%u\r\n%s\r\n%u\r\n%s\r\n[EOF]", aquile->m_iId, longest.c_str(),
                                       bisonti->m_iId, tooLong.c_str());
    ASSERT_TRUE(RunWithFile(kBadges, list));
    EXPECT_EQ(std::string(aquile->m_szBadge), longest);
    EXPECT_STREQ(bisonti->m_szBadge, "color\\Badge256\\bl_sw.tga");
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].item.m_iType, RITYPE_SUCCESS);
    EXPECT_EQ(entries[1].item.m_strTitle, "Bisonti");
    EXPECT_EQ(entries[1].item.m_iType, RITYPE_ERROR);
    EXPECT_NE(entries[1].item.m_strDescription.find("not set"), std::string::npos);
}

TEST_F(HotfixesTest, BadgeListCreatedAndAppliedElsewhere)
{
    std::strcpy(aquile->m_szBadge, "a.tga");
    ASSERT_TRUE(CreateInto(kBadges, 1));
    // With country 1 only Alfa's clubs are written as id and badge lines, closed by [EOF] with no
    // final line break.
    EXPECT_EQ(ReadBytes(dir.File("out.txt")),
              Header("Fix badge filenames", 1) +
                  StrFormat("%u\r\na.tga\r\n%u\r\ncolor\\Badge256\\bl_sw.tga\r\n[EOF]", aquile->m_iId,
                            bisonti->m_iId));
    ASSERT_EQ(b.Entries().size(), 1u);
    EXPECT_EQ(b.Entries()[0].item.m_strTitle, "All club badges saved");

    std::strcpy(aquile->m_szBadge, "lost.tga");
    // Turns create mode off so the next command applies the file it just wrote.
    b.Command(b.manager.CreateCommandId());
    b.files = CScriptedFileChooser({dir.File("out.txt")});
    ASSERT_TRUE(b.Command(kBadges, 1));
    EXPECT_STREQ(aquile->m_szBadge, "a.tga");
    // No warning, so the written header matches what the hotfix expects.
    EXPECT_EQ(b.Said("Invalid hotfix file for version"), 0);
}

TEST_F(HotfixesTest, EmpicsAnsweredNoChangesNothingYetReportsEveryDifference)
{
    rossi->m_iStarheadId = 11;
    rossi->m_iEmpicsId = 500;
    bianchi->m_iStarheadId = 12;
    bianchi->m_iEmpicsId = 600;
    verdi->m_iStarheadId = 13;
    // Pairs follow a header line; "nonsense" and the pair with starhead id 0 produce no entry.
    const std::string list = "[STARHEAD]|[EMPICS]\r\n11|501\r\n12|600\r\nnonsense\r\n0|7\r\n13|777";
    // Answering No still produces an entry for every difference found, but nothing is changed.
    b.prompt = CRecordingPrompt(PromptAnswer::No);
    ASSERT_TRUE(RunWithFile(kEmpics, list));
    EXPECT_EQ(b.Said(CFixEmpics::kQuestion), 1);
    EXPECT_EQ(rossi->m_iEmpicsId, 500);
    EXPECT_EQ(verdi->m_iEmpicsId, 0);
    auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].item.m_strTitle, "Mario Rossi");
    EXPECT_EQ(entries[0].item.m_strDescription, "Current empics id: 500, found empics id: 501");
    EXPECT_EQ(entries[0].item.m_iType, RITYPE_SUCCESS);
    // The pair that matches the current id is reported as info, not as a change.
    EXPECT_EQ(entries[1].item.m_strDescription, "Already set");
    EXPECT_EQ(entries[1].item.m_iType, RITYPE_INFO);
    EXPECT_EQ(entries[2].item.m_strDescription, "Current empics id: 0, found empics id: 777");

    b.prompt = CRecordingPrompt(PromptAnswer::Yes);
    // Yes applies all differences, including the one for the player whose empics id was 0.
    ASSERT_TRUE(RunWithFile(kEmpics, list));
    EXPECT_EQ(rossi->m_iEmpicsId, 501);
    EXPECT_EQ(bianchi->m_iEmpicsId, 600);
    EXPECT_EQ(verdi->m_iEmpicsId, 777);
}

TEST_F(HotfixesTest, EmpicsLinesThatCannotBeReadChangeNothing)
{
    rossi->m_iStarheadId = 11;
    rossi->m_iEmpicsId = 500;
    bianchi->m_iStarheadId = 12;
    bianchi->m_iEmpicsId = 600;
    // Blanks around the numbers are fine; a missing or damaged number is no 0.
    const std::string list = "[STARHEAD]|[EMPICS]\r\n11|\r\n11|abc\r\n11|501x\r\n11x|7\r\n 12 | 601 \r\n";
    ASSERT_TRUE(RunWithFile(kEmpics, list));
    EXPECT_EQ(rossi->m_iEmpicsId, 500);
    EXPECT_EQ(bianchi->m_iEmpicsId, 601);
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].item.m_strTitle, "Luca Bianchi");
}

TEST_F(HotfixesTest, EmpicsCreateOnlySaysSoAndLeavesTheFileAlone)
{
    WriteBytes(dir.File("out.txt"), "[STARHEAD]|[EMPICS]\r\n11|501\r\n");
    ASSERT_TRUE(CreateInto(kEmpics));
    EXPECT_EQ(b.Said("No creation here"), 1);
    // Empics has no create step: one message and the existing file is left byte for byte.
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "[STARHEAD]|[EMPICS]\r\n11|501\r\n");
}

TEST_F(HotfixesTest, LegalListOfCompetitionsAndClubs)
{
    // Language slots 0..4 are filled German, English, French, Spanish, Italian, while the list's
    // columns run English, French, German, Italian, Spanish, so the short forms appear as AQ1,
    // AQ2, AQ0, AQ4, AQ3.
    const char* const names[5] = {"Liga DE", "League EN", "Ligue FR", "Liga ES", "Lega IT"};
    auto* league = b.w.world.Competitions().Create<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0),
                                                               MakeCompetitionId(1, COMP_ROOT, 0));
    for (int l = 0; l < 5; ++l) {
        league->SetName(l, names[l]);
        std::snprintf(aquile->m_aszShortName[l], 11, "AQ%d", l);
        std::snprintf(aquile->m_aszTown[l], 30, "Town%d", l);
    }
    ASSERT_TRUE(CreateInto(kLegalList));
    const std::string list = ReadBytes(dir.File("out.txt"));
    const std::string expectedStart =
        "[00000000-0000]\t[Information]\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\r\n"
        "[01010000-0001]\tCompetition (29 chars)\tLeague EN\tLigue FR\tLiga DE\tLega IT\tLiga ES\r\n" +
        StrFormat("[%08X-0002]\tFull Name (29 chars)\tAquile\tAquile\tAquile\tAquile\tAquile\r\n", aquile->m_iId) +
        StrFormat("[%08X-0003]\tShort Form (10 chars)\tAQ1\tAQ2\tAQ0\tAQ4\tAQ3\r\n", aquile->m_iId) +
        StrFormat("[%08X-0004]\tAbbreviation (4 chars)\t\t\t\t\t\r\n", aquile->m_iId) +
        StrFormat("[%08X-0005]\tTown (29 chars)\tTown1\tTown2\tTown0\tTown4\tTown3\r\n", aquile->m_iId);
    EXPECT_EQ(list.substr(0, expectedStart.size()), expectedStart) << FirstDifference(list, expectedStart);
    // Three clubs of five lines, one league, the heading, and an empty line per country 1..206.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1 + 1 + 3 * 5 + 206);
    // The empty line closing Alfa's clubs comes just before Beta's club.
    EXPECT_NE(list.find("\r\n\t\t\t\t\t\t\r\n[" + StrFormat("%08X", cervi->m_iId)), std::string::npos);
    // The legal list is written without a hotfix header.
    EXPECT_EQ(list.find("Header"), std::string::npos);
}

TEST_F(HotfixesTest, LegalFixForTheFinalBuild)
{
    CCountry& alfa = b.w.world.Country(1);
    alfa.GrowPlayerPool(2);
    std::strcpy(alfa.PlayerPool()[0].m_szFirstName, "Young");
    std::strcpy(alfa.PlayerPool()[0].m_szLastName, "Talent");
    alfa.PlayerPool()[0].m_u8B66 = 9;
    alfa.AdditionalManagers().insert(4711);
    std::strcpy(aquile->m_szAddress, "Via Roma 1");
    std::strcpy(aquile->m_szPhone, "0123");
    std::strcpy(aquile->m_szWeb, "aquile.it");
    std::strcpy(rossi->m_szNickname, "Super");
    std::strcpy(rossi->m_szPseudonym, "Rossi II");
    CPlayer* coach = b.w.world.Persons().Create(0, 1, 1);
    std::strcpy(coach->m_szNickname, "Mister");
    aquile->AddMember(coach->m_iId);

    // Runs without a file dialog.
    b.Command(kLegalFix);
    EXPECT_TRUE(b.files.Titles().empty());  // no file
    CPoolEntry expected;
    expected.m_BirthDate = DayNumber(1991, 1, 1);
    ASSERT_EQ(alfa.PlayerPool().size(), 2u);
    // Both pool entries are reset to a default entry with a 1991-01-01 birth date; the pool keeps
    // its size.
    EXPECT_EQ(alfa.PlayerPool()[0], expected);
    EXPECT_EQ(alfa.PlayerPool()[1], expected);
    EXPECT_TRUE(alfa.AdditionalManagers().empty());
    EXPECT_STREQ(aquile->m_szAddress, "Via Roma 1");
    // Only the phone is cleared; address and web stay.
    EXPECT_STREQ(aquile->m_szPhone, "");
    EXPECT_STREQ(aquile->m_szWeb, "aquile.it");
    // Nicknames are cleared for every person, including the staff member and the player of the
    // other country, and each gets PERSON_FLAG_REAL; pseudonyms stay.
    for (const CPlayer* person : {rossi, coach, verdi}) {
        EXPECT_STREQ(person->m_szNickname, "");
        EXPECT_TRUE(person->m_u8PersonFlags & PERSON_FLAG_REAL);
    }
    EXPECT_STREQ(rossi->m_szPseudonym, "Rossi II");
    EXPECT_EQ(b.report->Snapshot().progressHigh, COUNTRY_COUNT);
}

TEST_F(HotfixesTest, PlayersWithContractOrLoan)
{
    SetDatabaseLanguage(LANG_ITALIAN);
    rossi->m_ContractStart = DayNumber(2005, 7, 1);
    rossi->m_ContractEnd = DayNumber(2006, 7, 2);  // runs into the season
    bianchi->m_ContractEnd = DayNumber(2006, 7, 1);
    bianchi->m_iLoanClub = cervi->m_iId;            // on loan from an existing club
    verdi->m_ContractEnd = DayNumber(2006, 6, 30);
    // A contract ending 30.06.2006 is not listed, while ones ending 01.07.2006 or later are.
    verdi->m_iLoanClub = MakeClubId(2, 77);         // lending club that does not exist

    ASSERT_TRUE(b.Command(kContracts));
    EXPECT_TRUE(b.files.Titles().empty());
    const auto entries = b.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].item.m_strTitle, "Mario Rossi");
    EXPECT_EQ(entries[0].item.m_iType, RITYPE_INFO);
    EXPECT_EQ(entries[0].item.m_strDescription,
              "Player Name: Mario Rossi\r\nStart of loan: 01.07.2005\r\nEnd of loan: 02.07.2006\r\n"
              "Loaned from: [invalid]\r\n");
    EXPECT_EQ(entries[1].item.m_strDescription,
              "Player Name: Luca Bianchi\r\nStart of loan: 01.07.2006\r\nEnd of loan: 01.07.2006\r\n"
              "Loaned from: Cervi\r\n");
    // Country, then club, then the player.
    const ReportSnapshot snapshot = b.report->Snapshot();
    EXPECT_EQ(snapshot.items[0].item.m_strTitle, "Alfa");
    EXPECT_EQ(snapshot.items[1].item.m_strTitle, "Aquile");
    EXPECT_EQ(snapshot.items[2].depth, 2);
}

namespace {

// Vanuatu, the last country (206), with one club and one player.
constexpr int kVanuatu = 206;

// Each bench has its own manager and temporary folder, with one club and one player in country 206
// only.
struct TLastCountryBench : THotfixBench {
    TempDir dir;
    CClub* club = nullptr;
    CPlayer* player = nullptr;

    TLastCountryBench()
    {
        RegisterStandardHotfixes(manager);
        CCountry& vanuatu = w.AddCountry(kVanuatu, "Vanuatu");
        club = &w.AddClub(vanuatu, "Port Vila", false);
        player = &w.AddPlayer(*club, 5, "Ana", "Kalo");
    }
};

}  // namespace

// Each case gets a fresh bench; the run must report success and the check must see its effect on
// country 206.
TEST(HotfixesOnTheLastCountry, EveryWorldWideHotfixReachesIt)
{
    using Bench = TLastCountryBench;
    struct Case {
        const char* name;
        std::function<bool(Bench&)> run;
        std::function<bool(Bench&)> reached;
    };
    const Case cases[] = {
        {"rating restored",
         [](Bench& t) {
             CCountry& vanuatu = t.w.world.Country(kVanuatu);
             vanuatu.m_u8Continent = 5;
             // The file is built while the continent is 5 and reset to 0 afterwards, so only
             // applying can bring the 5 back.
             const std::string file = t.RatingFile(Header("Fix average rating buffer overflow", 2));
             vanuatu.m_u8Continent = 0;
             return t.RunWithFile(kFirst, t.dir.File("in.txt"), file);
         },
         [](Bench& t) { return t.w.world.Country(kVanuatu).m_u8Continent == 5; }},
        {"badge applied without a current country",
         [](Bench& t) {
             return t.RunWithFile(kBadges, t.dir.File("in.txt"),
                                  Header("Fix badge filenames", 1) + StrFormat("%u\r\nvila.tga\r\n[EOF]", t.club->m_iId));
         },
         [](Bench& t) { return std::string(t.club->m_szBadge) == "vila.tga"; }},
        {"badge written without a current country",
         [](Bench& t) { return t.CreateInto(kBadges, t.dir.File("out.txt")); },
         [](Bench& t) {
             return ReadBytes(t.dir.File("out.txt")).find(StrFormat("%u\r\n", t.club->m_iId)) != std::string::npos;
         }},
        {"empics id replaced",
         [](Bench& t) {
             t.player->m_iStarheadId = 77;
             return t.RunWithFile(kEmpics, t.dir.File("in.txt"), "[STARHEAD]|[EMPICS]\r\n77|900\r\n");
         },
         [](Bench& t) { return t.player->m_iEmpicsId == 900; }},
        {"club in the legal list",
         [](Bench& t) { return t.CreateInto(kLegalList, t.dir.File("out.txt")); },
         [](Bench& t) {
             const std::string list = ReadBytes(t.dir.File("out.txt"));
             // Its club's lines and the country's empty line close the list.
             return list.find(StrFormat("[%08X-0002]\tFull Name (29 chars)\tPort Vila", t.club->m_iId)) !=
                        std::string::npos &&
                    list.ends_with(StrFormat("[%08X-0006]\tStadium (29 chars)\t\t\t\t\t\r\n\t\t\t\t\t\t\r\n",
                                             t.club->m_iId));
         }},
        {"nickname cleared for the final build",
         [](Bench& t) {
             std::strcpy(t.player->m_szNickname, "Vila");
             return t.Command(kLegalFix);
         },
         [](Bench& t) { return t.player->m_szNickname[0] == '\0'; }},
        {"contract listed",
         [](Bench& t) {
             t.player->m_ContractEnd = DayNumber(2008, 6, 30);
             return t.Command(kContracts);
         },
         [](Bench& t) {
             const auto entries = t.Entries();
             return entries.size() == 1 && entries[0].item.m_strTitle == "Ana Kalo";
         }},
    };
    for (const Case& c : cases) {
        Bench t;
        ASSERT_TRUE(c.run(t)) << c.name;
        EXPECT_TRUE(c.reached(t)) << c.name;
    }
}

TEST(HotfixShowProfile, OneEntryPerProfileAndNoneForThisProgram)
{
    TProblemTestWorld w;
    TToolsContext context;
    context.m_pWorld = &w.world;
    CReportModel report;
    CShowProfile none;
    // No profiles and no file: nothing is listed.
    none.Apply(context, nullptr, report);
    EXPECT_EQ(report.ItemCount(), 0u);

    // The fields are name, id, total, count, minimum and maximum; the average is the total over
    // the count, 100 / 4 = 25.
    CShowProfile some({{"Load", 3, 100, 4, 10, 40}});
    some.Apply(context, nullptr, report);
    const ReportSnapshot snapshot = report.Snapshot();
    ASSERT_EQ(snapshot.items.size(), 1u);
    EXPECT_EQ(snapshot.items[0].item.m_strTitle, "Load (ID: 3)");
    EXPECT_EQ(snapshot.items[0].item.m_strDescription,
              "Total time (ms): 100\r\nNumber of measures: 4\r\nMinimum execution time (ms): 10\r\n"
              "Maximum execution time (ms): 40\r\nAverage execution time (ms): 25\r\n");
}
