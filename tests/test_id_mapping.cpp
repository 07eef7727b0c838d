/*
 * Tests the admin commands that map club kora-ids, player ids and face ids from text tables, and
 * the name and row parsing helpers those commands use. Each test builds a TMappingRun, which
 * connects a test world, a temporary folder, a recording prompt and a scripted file chooser
 * through a TToolsContext, then calls CAdminTools::Command with a command id. Tables must be
 * written into the temporary folder before Command runs. Three things are checked: the ids left on
 * clubs and players, the prompt's recorded messages (the question first, then the outcome), and
 * the exact bytes of the report file.
 */
#include "ProblemTestWorld.h"
#include "TestUtil.h"

#include "common/Language.h"
#include "common/UserPrompt.h"
#include "tools/AdminTools.h"
#include "tools/KoraClubMapping.h"
#include "tools/KoraPlayerMapping.h"
#include "tools/MappingTools.h"
#include "tools/ToolsContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Country id of every club the fixture adds and the context's current country; the report rows
// show it as "Testland".
constexpr int kHome = 5;

// A world, a tools folder for the tables, an installation for the face table and a
// place for the report.
struct TMappingRun {
    TProblemTestWorld w;
    TempDir dir;
    // Members are initialised in declaration order, so report must come after dir because it is
    // built from dir.File, and files must come after report because it is scripted with that path.
    std::string report;
    CRecordingPrompt prompt;
    // An empty script makes the dialog yield no file, which the cancel test uses to abandon the
    // command at the dialog.
    CScriptedFileChooser files;
    TToolsContext context;
    CAdminTools tools{true};

    // answer is what the recording prompt replies to the question; chooseFile false builds the
    // chooser with no answers.
    explicit TMappingRun(PromptAnswer answer, bool chooseFile = true)
        : report(dir.File("report.txt")), prompt(answer),
          files(chooseFile ? std::vector<std::optional<std::string>>{report}
                           : std::vector<std::optional<std::string>>{})
    {
        w.AddCountry(kHome, "Testland");
        // The club and player tables go in tools and the face table in install/database/ita. The
        // folders always exist, so a test without a table checks a missing file rather than a
        // missing folder.
        std::filesystem::create_directories(dir.Path() / "tools");
        std::filesystem::create_directories(dir.Path() / "install/database/ita");
        // The context only holds pointers to this object's members, so the fixture must outlive
        // every Command call made with it.
        context.m_pWorld = &w.world;
        context.m_pPrompt = &prompt;
        context.m_pFiles = &files;
        context.m_strToolsDir = (dir.Path() / "tools").string();
        context.m_strInstallDir = (dir.Path() / "install").string();
        context.m_iCurrentCountry = kHome;
    }

    // koraId 0 is the default, so clubs that are not given an id start unmapped.
    CClub& Club(const char* name, int32_t koraId = 0)
    {
        CClub& club = w.AddClub(w.world.Country(kHome), name, false);
        club.m_iKoraId = koraId;
        return club;
    }
    // starhead sets m_iStarheadId, the field that the player and face mappings both overwrite.
    CPlayer& Player(CClub& club, const char* first, const char* last, const char* nick = "",
                    const char* pseudonym = "", int32_t starhead = 0)
    {
        CPlayer& p = w.AddPlayer(club, 1, first, last);
        std::strcpy(p.m_szNickname, nick);
        std::strcpy(p.m_szPseudonym, pseudonym);
        p.m_iStarheadId = starhead;
        return p;
    }
    // Bytes are written unchanged, so each test chooses its own CR LF or LF line ends.
    void ToolsFile(const char* name, std::string_view bytes) { WriteBytes(dir.File(std::string("tools/") + name), bytes); }
    void ExpectReport(const std::string& expected) const
    {
        const std::string written = ReadBytes(report);
        // FirstDifference locates the first differing byte, which a long CR LF report otherwise
        // hides.
        EXPECT_EQ(written, expected) << FirstDifference(written, expected);
    }
    // Returns an empty string past the end, so a missing message fails a comparison instead of
    // indexing out of range.
    std::string Message(size_t i) const { return i < prompt.Messages().size() ? prompt.Messages()[i].text : ""; }
};

}  // namespace

// Runs of spaces, tabs and CR LF collapse to one blank and both ends are trimmed.
// IsNormalisedMappingName is true only when the text already equals its normalised form, so "Anna
// Maria" gives false.
TEST(MappingNames, Normalisation)
{
    struct Case {
        const char* text;
        const char* normalised;
    };
    const Case cases[] = {
        {"Anna Maria", "Anna Maria"},  {"Anna  Maria", "Anna Maria"}, {" Anna", "Anna"},
        {"Anna ", "Anna"},             {"Anna\tMaria", "Anna Maria"}, {"Anna\r\nMaria", "Anna Maria"},
        {"", ""},                      {"   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormaliseMappingName(c.text), c.normalised) << c.text;
        EXPECT_EQ(IsNormalisedMappingName(c.text), std::string(c.text) == c.normalised) << c.text;
    }
}

TEST(MappingFiles, RowsAndIds)
{
    // The "#" line and the empty line give no row. CR LF and LF both end a row, the last row
    // counts without a line end, and the empty middle field of row 2 is kept.
    const auto rows = MappingFileRows("# note\r\n\r\n1\tA\tB\r\n2\t\tC\n3");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string_view>{"1", "A", "B"}));
    EXPECT_EQ(rows[1], (std::vector<std::string_view>{"2", "", "C"}));
    EXPECT_EQ(rows[2], (std::vector<std::string_view>{"3"}));
    int32_t id = 0;
    EXPECT_TRUE(ParseMappingId("-42", id));
    EXPECT_EQ(id, -42);
    // Rejects empty text, trailing letters, a leading blank and a value beyond the int32 range;
    // "-42" shows that a sign is accepted.
    for (const char* bad : {"", "12a", " 1", "99999999999"})
        EXPECT_FALSE(ParseMappingId(bad, id)) << bad;
}

TEST(ClubMapping, HitsMissesAndTheOverwriteCount)
{
    for (bool overwrite : {false, true}) {
        // Yes answers the overwrite question, No keeps the ids of unmatched clubs.
        TMappingRun run(overwrite ? PromptAnswer::Yes : PromptAnswer::No);
        CClub& alpha = run.Club("Alpha");
        CClub& beta = run.Club("Beta");
        // Row 200 names "Beta Old", so Beta can only be found through its second name in the
        // database language.
        std::strcpy(beta.m_aszName2[GetDatabaseLanguage()], "Beta Old");
        CClub& twin1 = run.Club("Twin");
        CClub& twin2 = run.Club("Twin");
        // Lost has no row, so its 55 survives unless overwrite resets it to 0.
        CClub& lost = run.Club("Lost", 55);
        // Rows: 300 matches no club (Unmapped), 400 matches both Twins (Overmapped), 999 must not
        // replace Alpha's 100, and "x" has no valid id and is left out of the report.
        run.ToolsFile("KoraClubMapping.txt", "100\tAlpha\tTestland\r\n200\tBeta Old\tTestland\r\n"
                                             "300\tGone FC\tNowhere\r\n400\tTwin\tTestland\r\n"
                                             "999\tAlpha\tSecond line of a name\r\nx\tBad\r\n");

        EXPECT_TRUE(run.tools.Command(ADMIN_MAP_CLUB_IDS, run.context));
        EXPECT_EQ(run.Message(0), "This option will map all clubs to the kora-ids. "
                                  "Do you want to overwrite unrecognized club-ids with 0?");
        // The third button makes Cancel possible, which stops the command before any change.
        EXPECT_EQ(run.prompt.Messages()[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(run.files.Titles(), std::vector<std::string>{"Select report outputfile"});
        EXPECT_EQ(run.Message(1), "Successful");
        EXPECT_EQ(alpha.m_iKoraId, 100);
        EXPECT_EQ(beta.m_iKoraId, 200);
        EXPECT_EQ(twin1.m_iKoraId, 400);
        EXPECT_EQ(twin2.m_iKoraId, 400);
        EXPECT_EQ(lost.m_iKoraId, overwrite ? 0 : 55);
        // A club that is not found is a failure, and with overwrite a success as well.
        const std::string expected = std::string("Club mapping statistics\r\n") +
                                     (overwrite ? "Success: 5, Failure: 1\r\n" : "Success: 4, Failure: 1\r\n") +
                                     "Unmapped: 1, Too much mapped: 1\r\n"
                                     "\r\nUnmapped:\r\nGone FC (Nowhere) - KoraID: 300\r\n"
                                     "\r\nOvermapped:\r\nTwin (Testland) (2 Times)- KoraID: 400\r\n";
        // Counts traced: Alpha, Beta and both Twins give Success 4, Lost gives Failure 1. With
        // overwrite, resetting Lost adds a fifth success.
        run.ExpectReport(expected);
    }
}

// Even with overwrite chosen, the missing table leaves the id at 17, yet the report counts the one
// club as a success and as a failure.
TEST(ClubMapping, WithoutATableNothingChanges)
{
    TMappingRun run(PromptAnswer::Yes);
    CClub& club = run.Club("Alpha", 17);
    EXPECT_TRUE(run.tools.Command(ADMIN_MAP_CLUB_IDS, run.context));
    EXPECT_EQ(club.m_iKoraId, 17);
    EXPECT_EQ(ReadBytes(run.report), "Club mapping statistics\r\nSuccess: 1, Failure: 1\r\n"
                                     "Unmapped: 0, Too much mapped: 0\r\n\r\nUnmapped:\r\n\r\nOvermapped:\r\n");
    EXPECT_EQ(run.Message(1), "Successful");
}

TEST(PlayerMapping, LookUpsByNameNickAndPseudonym)
{
    for (bool overwrite : {false, true}) {
        TMappingRun run(overwrite ? PromptAnswer::Yes : PromptAnswer::No);
        CClub& club = run.Club("Alpha");
        // Each player below takes a different route to an id: name, unnormalised name, nickname,
        // pseudonym, nickname then pseudonym, no match, and a national team.
        CPlayer& rossi = run.Player(club, "Mario", "Rossi");
        CPlayer& spaced = run.Player(club, "Anna  Maria", "Neri");
        CPlayer& byNick = run.Player(club, "Unknown", "Person", "Rossi Jr");
        CPlayer& byPseudonym = run.Player(club, "Ronaldo", "Nazario", "", "Paolino");
        CPlayer& nickThenPseudonym = run.Player(club, "No", "Body", "Nobody", "LB");
        CPlayer& failed = run.Player(club, "Zed", "Zero", "Zz", "", 77);
        // National team players are skipped, so their 5 stays even though the name matches row
        // 1001.
        CPlayer& national = run.Player(run.w.world.Country(kHome).EnsureNationalTeam(), "Mario", "Rossi", "", "", 5);
        // The table's full path is printed in the report header.
        const std::string source = run.dir.File("tools/KoraPlayerMapping.txt");
        // Row 1001's fourth field is matched against nicknames and pseudonyms. Rows 1002 and 1003
        // share a name, rows 1004 and 1005 share a nickname, and the "bad" row is skipped, leaving
        // 6 players.
        run.ToolsFile("KoraPlayerMapping.txt", "# id, first name, last name, nickname\r\n"
                                               "1001\tMario\tRossi\tRossi Jr\r\n"
                                               "1002\tLuca\tBianchi\r\n"
                                               "1003\tLuca\tBianchi\tLB\r\n"
                                               "1004\tPaolo\tVerdi\tPaolino\r\n"
                                               "1005\tX\tY\tPaolino\r\n"
                                               "1007\tAnna  Maria\tNeri\r\n"
                                               "bad\tA\tB\r\n");

        EXPECT_TRUE(run.tools.Command(ADMIN_MAP_PLAYER_IDS, run.context));
        EXPECT_EQ(run.Message(0), "This option will remap all players in the world. "
                                  "Do you want to overwrite unrecognized players with 0?");
        EXPECT_EQ(run.Message(1), "Mapped all players in the database");
        EXPECT_EQ(rossi.m_iStarheadId, 1001);
        EXPECT_EQ(spaced.m_iStarheadId, 1007);  // looked up as it is
        EXPECT_EQ(byNick.m_iStarheadId, 1001);
        // Paolino matches the nickname field of 1004 and 1005; the earlier row wins.
        EXPECT_EQ(byPseudonym.m_iStarheadId, 1004);  // the first of two equal nicknames
        EXPECT_EQ(nickThenPseudonym.m_iStarheadId, 1003);
        EXPECT_EQ(failed.m_iStarheadId, overwrite ? 0 : 77);
        EXPECT_EQ(national.m_iStarheadId, 5);  // national teams are left out

        // Success 5 counts every player except Zero and the national team. The unnormalised Neri
        // is listed although it was mapped.
        const std::string expected = "Kora ID Report - Set complete world from file " + source + "\r\n" +
                                     "Number of Kora Players: 6\r\n"
                                     "Stat:\r\nSuccess: 5\r\n"
                                     "Failed: 1\r\n"
                                     "Unnormalized players: 1\r\n"
                                     "Same names: 1, Same nicks: 1"
                                     "\r\nFailures:\r\n"
                                     "   Zero, Zed [nick: Zz]\r\n"
                                     "Unnormalized Players in the QD-Database\r\n"
                                     "   Neri, Anna  Maria [nick: ]\r\n"
                                     "\r\nDouble names:\r\n   Luca Bianchi\r\n"
                                     "\r\nDouble nicks:\r\n   Paolino\r\n";
        run.ExpectReport(expected);
    }
}

TEST(PlayerMapping, AnEmptyTableChangesNothingAndStillReports)
{
    TMappingRun run(PromptAnswer::Yes);
    CClub& club = run.Club("Alpha");
    CPlayer& p = run.Player(club, "Mario", "Rossi", "", "", 31);
    EXPECT_TRUE(run.tools.Command(ADMIN_MAP_PLAYER_IDS, run.context));
    EXPECT_EQ(p.m_iStarheadId, 31);
    EXPECT_EQ(run.Message(1), "Mapped all players in the database");
    // With no table, the header's file name is empty and the unnormalised section is left out
    // because it has no entries.
    EXPECT_EQ(ReadBytes(run.report), "Kora ID Report - Set complete world from file \r\nNumber of Kora Players: 0\r\n"
                                     "Stat:\r\nSuccess: 0\r\nFailed: 0\r\nUnnormalized players: 0\r\n"
                                     "Same names: 0, Same nicks: 0\r\nFailures:\r\n"
                                     "\r\nDouble names:\r\n\r\nDouble nicks:\r\n");
}

TEST(FaceMapping, CountsTheFacesOfTheTable)
{
    for (bool overwrite : {false, true}) {
        TMappingRun run(overwrite ? PromptAnswer::Yes : PromptAnswer::No);
        // The first line is the face count, followed by one name line and one id line per face.
        WriteBytes(run.dir.File("install/database/ita/faceIDs.txt"),
                   "3\r\nFace A\r\n5000\r\nFace B\r\n5001\r\nFace C\r\n5002\r\n");
        // Faces traced: 5000 is used once (Successful), 5001 twice (Overmapped "Face B (2)"), 5002
        // by no one (Unmapped). The report counts faces of the table, not players.
        CClub& club = run.Club("Alpha");
        run.Player(club, "A", "One", "", "", 5000);
        run.Player(club, "B", "One", "", "", 5001);
        run.Player(club, "B", "Two", "", "", 5001);
        // 9999 is in no table row, so only overwrite resets it.
        CPlayer& unknown = run.Player(club, "X", "Unknown", "", "", 9999);
        // A player without a face id keeps 0 either way.
        CPlayer& none = run.Player(club, "N", "None");

        EXPECT_TRUE(run.tools.Command(ADMIN_MAP_FACE_IDS, run.context));
        EXPECT_EQ(run.Message(0), "This option will map all faces of the players to the Kora Faces. "
                                  "Do you want to overwrite unrecognized face-ids with 0?");
        EXPECT_EQ(run.Message(1), "Finished mapping the player faces");
        EXPECT_EQ(unknown.m_iStarheadId, overwrite ? 0 : 9999);
        EXPECT_EQ(none.m_iStarheadId, 0);
        EXPECT_EQ(ReadBytes(run.report), "Face mapping statistics:\r\nSuccessful: 1:\r\nUnmapped: 1:\r\n"
                                         "Overmapped: 1\r\n\r\nUnmapped:\r\nFace C\r\n"
                                         "\r\nOvermapped:\r\nFace B (2)\r\n");
    }
}

TEST(FaceMapping, WithoutAFaceTableNothingChanges)
{
    TMappingRun run(PromptAnswer::Yes);
    // With no face table, every count is 0 and even an unknown id survives overwrite.
    CPlayer& p = run.Player(run.Club("Alpha"), "X", "Unknown", "", "", 9999);
    EXPECT_TRUE(run.tools.Command(ADMIN_MAP_FACE_IDS, run.context));
    EXPECT_EQ(p.m_iStarheadId, 9999);
    EXPECT_EQ(ReadBytes(run.report), "Face mapping statistics:\r\nSuccessful: 0:\r\nUnmapped: 0:\r\n"
                                     "Overmapped: 0\r\n\r\nUnmapped:\r\n\r\nOvermapped:\r\n");
}

TEST(Ps2FaceMapping, AsksAndChangesNothing)
{
    TMappingRun run(PromptAnswer::Yes);
    CPlayer& p = run.Player(run.Club("Alpha"), "X", "Unknown", "", "", 9999);
    // The PS2 command asks the question and picks a report file, but it writes no report and
    // changes no id.
    EXPECT_TRUE(run.tools.Command(ADMIN_MAP_PS2_FACE_IDS, run.context));
    EXPECT_EQ(run.Message(0), "This option will remap all player faces in the world to the PS2 face ids."
                              "Do you want to overwrite unrecognized players with 0?");
    EXPECT_EQ(run.files.Titles(), std::vector<std::string>{"Select report outputfile"});
    EXPECT_EQ(run.Message(1), "Finished mapping the ps2 faces");
    EXPECT_EQ(p.m_iStarheadId, 9999);
    EXPECT_FALSE(std::filesystem::exists(run.report));
}

TEST(MappingTools, CancelledQuestionOrDialogChangesNothing)
{
    for (int command : {ADMIN_MAP_CLUB_IDS, ADMIN_MAP_PLAYER_IDS, ADMIN_MAP_FACE_IDS, ADMIN_MAP_PS2_FACE_IDS}) {
        for (bool atQuestion : {true, false}) {
            // Either Cancel ends at the question, or Yes is followed by a chooser with no answers,
            // which ends at the dialog.
            TMappingRun run(atQuestion ? PromptAnswer::Cancel : PromptAnswer::Yes, false);
            run.ToolsFile("KoraClubMapping.txt", "100\tAlpha\tTestland\r\n");
            run.ToolsFile("KoraPlayerMapping.txt", "1001\tMario\tRossi\r\n");
            CClub& club = run.Club("Alpha", 7);
            CPlayer& p = run.Player(club, "Ghost", "Player", "", "", 9);
            EXPECT_TRUE(run.tools.Command(command, run.context));
            // One message means no outcome message was shown after the abandoned question or
            // dialog.
            EXPECT_EQ(run.prompt.Messages().size(), 1u) << command;
            EXPECT_EQ(run.files.Titles().size(), atQuestion ? 0u : 1u) << command;
            EXPECT_EQ(club.m_iKoraId, 7) << command;
            EXPECT_EQ(p.m_iStarheadId, 9) << command;
            EXPECT_FALSE(std::filesystem::exists(run.report)) << command;
        }
    }
}

TEST(MappingTools, AReportThatCannotBeCreatedStopsBeforeAnyChange)
{
    TMappingRun run(PromptAnswer::Yes);
    const std::string unreachable = run.dir.File("missing/report.txt");
    // Assigning to the member changes the chooser that the context already points to, so the new
    // script is used.
    run.files = CScriptedFileChooser({unreachable});
    run.ToolsFile("KoraClubMapping.txt", "100\tAlpha\tTestland\r\n");
    CClub& club = run.Club("Alpha", 7);
    EXPECT_TRUE(run.tools.Command(ADMIN_MAP_CLUB_IDS, run.context));
    ASSERT_EQ(run.prompt.Messages().size(), 2u);
    // Message 234 is the can't-open message in the database language, followed by the path; the
    // unchanged id shows that the report is opened before any mapping.
    EXPECT_EQ(run.prompt.Messages()[1].stringId, 234);
    EXPECT_EQ(run.Message(1), "Impossibile aprire il file " + unreachable);
    EXPECT_EQ(club.m_iKoraId, 7);
}

TEST(MappingTools, AnUnreadableTableIsAnnouncedAndMapsNothing)
{
    TMappingRun run(PromptAnswer::Yes);
    // A folder where the table should be cannot be read as one.
    std::filesystem::create_directories(run.dir.Path() / "tools" / "KoraClubMapping.txt");
    CClub& club = run.Club("Alpha", 7);
    EXPECT_TRUE(run.tools.Command(ADMIN_MAP_CLUB_IDS, run.context));
    // Three messages: the question, the can't-open message for the table, then the failure notice.
    ASSERT_EQ(run.prompt.Messages().size(), 3u);
    EXPECT_EQ(run.prompt.Messages()[1].stringId, 234);
    EXPECT_EQ(run.Message(2), "Failure while mapping");
    EXPECT_EQ(club.m_iKoraId, 7);
    // The report is created before the table is read, so it exists although nothing was mapped.
    EXPECT_TRUE(std::filesystem::exists(run.report));
}
