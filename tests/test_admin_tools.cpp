/*
 * Tests for the internal admin tools: the menu table, the CAdminTools::Command dispatcher with its
 * confirm and result prompts, and the effect functions called directly. TAdminWorld builds a fixed
 * two-country world, and the counts in the expected messages are worked out from it. TToolRun
 * wires that world, a recording prompt with one fixed answer and a scripted file chooser into a
 * context whose current country and club are Testland and Alpha. AdminToolsWithNames points the
 * program's name source at temporary lists for each test and restores the install database
 * afterwards.
 */
#include "MasterTestWorld.h"
#include "ProblemTestWorld.h"
#include "TestUtil.h"

#include "app/CommandLine.h"
#include "common/Text.h"
#include "persistence/MasterReader.h"
#include "world/Random.h"
#include "common/UserPrompt.h"
#include "tools/AdminToolEffects.h"
#include "tools/AdminTools.h"
#include "tools/ToolsContext.h"
#include "world/GeneratorNames.h"
#include "world/NameLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

constexpr int kHome = 5;
constexpr int kAway = 7;

// Two countries: the current one with a club, its national team, staff, free staff,
// stadiums and history; another with a club of its own.
struct TAdminWorld : TProblemTestWorld {
    CClub* club = nullptr;
    CClub* other = nullptr;
    CClub* national = nullptr;
    std::vector<uint32_t> staff;

    TAdminWorld()
    {
        CCountry& home = AddCountry(kHome, "Testland");
        // Testland speaks language 4. The name lists used here put "Marco" and "Bianchi" after
        // "%4", so a staff member of this nationality draws those names.
        home.m_au8Language[0] = 4;
        club = &AddClub(home, "Alpha");
        national = &home.EnsureNationalTeam();
        CCountry& away = AddCountry(kAway, "Otherland");
        other = &AddClub(away, "Beta");

        // The shoe tests count 2 changes in Alpha, 3 in Testland and 4 in the whole database from
        // these values, so players 0 and 1 change and player 2 does not.
        Player(*club, 0).m_u8Shoes = 5;
        Player(*club, 1).m_u8Shoes = 9;
        Player(*club, 2).m_u8Shoes = 4;  // the last colour that stays
        Player(*other, 0).m_u8Shoes = 7;
        // Two club players start at tactical education 0, giving the expected count of 2. The
        // national-team player below also has 0 but must not be counted.
        Player(*club, 0).m_u8Tactics = 0;
        Player(*other, 3).m_u8Tactics = 0;
        // 1900-01-01 and 1920-01-01 are the two dates the birthday tool replaces. 1920-01-02 is
        // one day off and must stay.
        Player(*club, 1).m_BirthDate = DayNumber(1900, 1, 1);
        Player(*other, 2).m_BirthDate = DayNumber(1920, 1, 1);
        Player(*club, 3).m_BirthDate = DayNumber(1920, 1, 2);

        // A national-team player outside every club: the club-player tools pass him by.
        CPlayer* star = world.Persons().Create(0, 0, kHome);
        star->m_u8Tactics = 0;
        star->m_u8Shoes = 8;
        national->AddMember(star->m_iId);

        // Four club staff kinds. The delete tool removes kinds 4 and 9 and keeps 1 and 3, as
        // DeleteMinorStaff's test expects. The "Old"/"Name" values make a rename visible.
        for (int kind : {1, 3, 4, 9}) {
            CPlayer* s = world.Persons().Create(0, static_cast<uint8_t>(kind), kHome);
            s->m_u8Nationality = kHome;
            std::strcpy(s->m_szFirstName, "Old");
            std::strcpy(s->m_szLastName, "Name");
            std::strcpy(s->m_szNickname, "Nick");
            std::strcpy(s->m_szPseudonym, "Pseudo");
            club->AddMember(s->m_iId);
            staff.push_back(s->m_iId);
        }
        // Free staff of kinds 2, 5 and 4. Deleting keeps only kind 2.
        for (int kind : {2, 5, 4}) {
            CFreeStaff free;
            std::strcpy(free.m_szFirstName, "Free");
            std::strcpy(free.m_szLastName, "Staff");
            free.m_u8Kind = static_cast<uint8_t>(kind);
            home.FreeStaffs().push_back(free);
        }
        // A free staff abroad shows that deleting reaches every country. Renaming, which works on
        // one country, leaves it out of its count.
        CFreeStaff abroad;
        abroad.m_u8Kind = 6;
        away.FreeStaffs().push_back(abroad);

        // One name splits into initials and one starts with "!!", which renaming strips.
        AddStadium(home, "Stadio Giuseppe Meazza", "Milano");
        AddStadium(home, "!!Arena Nova", "Roma");
        // Match records and first-league history are set apart, so each clearing tool can be
        // checked on its own. Beta's points show that clearing stays within the country.
        club->m_aRecord[RECORD_HOME_WIN].m_s8OwnGoals = 7;
        std::strcpy(club->m_aRecord[RECORD_ATTENDANCE].m_szOpponent, "Gamma");
        club->m_aRecord[RECORD_ATTENDANCE].m_iAttendance = 80000;
        club->m_iLeaguePoints = 1234;
        club->m_iWins = 300;
        club->m_iFirstPosition = 12;
        other->m_iLeaguePoints = 99;
    }

    // Looks up the person at a member index of the club. It dereferences without a check, so the
    // index must name an existing person.
    CPlayer& Player(CClub& c, int member) { return *world.Persons().Find(c.Member(member)); }

    static void AddStadium(CCountry& country, const char* name, const char* town)
    {
        CStadium s;
        std::strcpy(s.m_szName, name);
        std::strcpy(s.m_szTown, town);
        country.AddStadium(s);
    }

    // Everything the tools may touch, as one text.
    std::string Snapshot()
    {
        // The snapshot covers every field the tools change. Comparing it before and after a run
        // proves that a declined or refused tool changed nothing.
        std::string out = StrFormat("persons %zu\n", world.Persons().Count());
        world.Persons().ForEach([&](CPlayer& p) {
            out += StrFormat("%u %s|%s|%s|%s s%d t%d b%d h%d\n", p.m_iId, p.m_szFirstName, p.m_szLastName,
                             p.m_szNickname, p.m_szPseudonym, p.m_u8Shoes, p.m_u8Tactics, p.m_BirthDate,
                             p.m_iStarheadId);
        });
        for (int c : {kHome, kAway}) {
            CCountry& country = world.Country(c);
            for (const auto& [id, cl] : country.Clubs()) {
                out += StrFormat("club %u members %d kora %d lp %d w %d fp %d\n", id, cl->MemberCount(),
                                 cl->m_iKoraId, cl->m_iLeaguePoints, cl->m_iWins, cl->m_iFirstPosition);
                for (const TClubRecord& r : cl->m_aRecord)
                    out += StrFormat(" rec %d %d %d %s\n", r.m_s8OwnGoals, r.m_s8OpponentGoals, r.m_iAttendance,
                                     r.m_szOpponent);
            }
            for (const CFreeStaff& f : country.FreeStaffs())
                out += StrFormat("free %s %s %d\n", f.m_szFirstName, f.m_szLastName, f.m_u8Kind);
            for (const auto& [n, s] : country.Stadiums())
                out += StrFormat("stadium %d %s\n", n, s.m_szName);
        }
        return out;
    }
};

// Members are built in order, so w exists before the constructor takes its address. tools is built
// in internal-tools mode.
struct TToolRun {
    TAdminWorld w;
    CRecordingPrompt prompt;
    CScriptedFileChooser files;
    TToolsContext context;
    CAdminTools tools{true};

    // Every question gets the same answer, so a Yes run confirms each step of a tool.
    explicit TToolRun(PromptAnswer answer) : prompt(answer)
    {
        context.m_pWorld = &w.world;
        context.m_pPrompt = &prompt;
        context.m_pFiles = &files;
        context.m_iCurrentCountry = kHome;
        context.m_uCurrentClub = w.club->m_iId;
    }
};

// Name lists with one name per language, so that a drawn name shows its language.
class AdminToolsWithNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each list has a default name before "%4" and one after it. A name drawn for language 4
        // therefore differs from the default.
        WriteBytes(dir.File("MaleNames.txt"), "Hans\r\n%4\r\nMarco\r\n");
        WriteBytes(dir.File("FemaleNames.txt"), "Anna\r\n");
        WriteBytes(dir.File("Surnames.txt"), "Huber\r\n%4\r\nBianchi\r\n");
        SetProgramNameSource(dir.Path().string(), nullptr);
    }
    // Restores the program's own database folder, so later tests do not read the deleted temporary
    // lists.
    void TearDown() override { SetProgramNameSource(std::string(KORA_SOURCE_DIR) + "/data/install/database", nullptr); }

    TempDir dir;
};

}  // namespace

TEST(AdminToolsMenu, HeadingsAndEntriesInOrder)
{
    std::vector<std::string> headings;
    std::set<int> ids;
    size_t entries = 0;
    for (const TAdminMenuEntry& e : AdminToolsMenu()) {
        // Id 0 marks a heading line, not a command.
        if (e.m_iId == 0) {
            headings.push_back(e.m_szText);
            continue;
        }
        ++entries;
        EXPECT_TRUE(ids.insert(e.m_iId).second) << e.m_iId;
        EXPECT_TRUE(IsAdminToolCommand(e.m_iId));
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"-- Club --", "-- Country --", "-- Database --", "Misc stuff"}));
    // 19 distinct ids from 55556 to 55574 fill that range exactly (55574 − 55556 + 1 = 19), so no
    // id is skipped.
    EXPECT_EQ(entries, 19u);
    EXPECT_EQ(*ids.begin(), 55556);
    EXPECT_EQ(*ids.rbegin(), 55574);
    EXPECT_EQ(AdminToolsMenu().front().m_iId, 0);
    EXPECT_STREQ(AdminToolsMenu()[1].m_szText, "Yellow shoes to black");
    EXPECT_FALSE(IsAdminToolCommand(0));
    EXPECT_FALSE(IsAdminToolCommand(56789));
}

// Each case breaks one precondition. Command must still report the id as handled, yet ask nothing
// and leave the world unchanged.
TEST(AdminTools, NothingHappensWithoutModeWorldOrSelection)
{
    struct Case {
        const char* what;
        bool internalTools;
        bool world;
        int country;
        uint32_t club;
        int command;
    };
    // Club index 77 is never added, so this id names a club that does not exist.
    const uint32_t missingClub = MakeClubId(kHome, 77);
    const Case cases[] = {
        {"outside internal-tools mode", false, true, kHome, 0, ADMIN_TACTICAL_EDUCATION},
        {"without a world", true, false, kHome, 0, ADMIN_WORLD_SHOES},
        {"club tool without a club", true, true, kHome, 0, ADMIN_CLUB_SHOES},
        {"club tool with a club that is gone", true, true, kHome, missingClub, ADMIN_CLUB_SHOES},
        {"country tool without a country", true, true, 0, 0, ADMIN_RENAME_STADIUMS},
        {"country tool with a country out of range", true, true, 207, 0, ADMIN_DELETE_MATCH_STATS},
    };
    for (const Case& c : cases) {
        TToolRun run(PromptAnswer::Yes);
        // A separate dispatcher, because run.tools is always built in internal mode and the first
        // case needs it off.
        CAdminTools tools(c.internalTools);
        run.context.m_pWorld = c.world ? &run.w.world : nullptr;
        run.context.m_iCurrentCountry = c.country;
        run.context.m_uCurrentClub = c.club;
        const std::string before = run.w.Snapshot();
        EXPECT_TRUE(tools.Command(c.command, run.context)) << c.what;
        EXPECT_TRUE(run.prompt.Messages().empty()) << c.what;
        EXPECT_EQ(run.w.Snapshot(), before) << c.what;
    }
    // Ids of other menus are not the dispatcher's.
    TToolRun run(PromptAnswer::Yes);
    // An id outside the admin menu returns false, so another handler can take it.
    EXPECT_FALSE(run.tools.Command(56789, run.context));
    EXPECT_TRUE(run.prompt.Messages().empty());
}

TEST_F(AdminToolsWithNames, EveryToolAsksAndNoChangesNothing)
{
    const int commands[] = {ADMIN_CLUB_SHOES,         ADMIN_RENAME_STAFF,          ADMIN_RENAME_STADIUMS,
                            ADMIN_DELETE_MATCH_STATS, ADMIN_DELETE_DIVISION_STATS, ADMIN_COUNTRY_SHOES,
                            ADMIN_TACTICAL_EDUCATION, ADMIN_CHECK_BIRTHDAYS,       ADMIN_DELETE_STAFF,
                            ADMIN_WORLD_SHOES};
    for (int command : commands) {
        TToolRun run(PromptAnswer::No);
        const std::string before = run.w.Snapshot();
        EXPECT_TRUE(run.tools.Command(command, run.context));
        ASSERT_EQ(run.prompt.Messages().size(), 1u) << command;
        EXPECT_EQ(run.prompt.Messages()[0].buttons, PromptButtons::YesNo) << command;
        EXPECT_EQ(run.w.Snapshot(), before) << command;
    }
}

TEST_F(AdminToolsWithNames, ToolsAnsweredYes)
{
    struct Case {
        int command;
        const char* question;
        const char* message;
    };
    const Case cases[] = {
        {ADMIN_CLUB_SHOES, "This option changes all yellow shoes of Alpha to black. Do you really want to do this?",
         "Changed 2 shoes to black"},
        {ADMIN_COUNTRY_SHOES,
         "This option changes all yellow shoes of Testland to black. Do you really want to do this?",
         "Changed 3 shoes to black"},
        {ADMIN_WORLD_SHOES,
         "This option changes all yellow shoes of the database to black. Do you really want to do this?",
         "Changed 4 shoes to black"},
        {ADMIN_RENAME_STAFF, "Do you really want to rename all staff in Testland?", "Renamed all staff in the country"},
        {ADMIN_RENAME_STADIUMS, "Do you really want to rename all stadiums in Testland?", "Finished renaming stadiums"},
        {ADMIN_DELETE_MATCH_STATS,
         "This option clears all historical match records from the country Testland. Do you really want to clear "
         "the match records?",
         "Cleared all club match history in the the country"},
        {ADMIN_DELETE_DIVISION_STATS,
         "This option clears all historical 1st league records from the country Testland. Do you really want to "
         "clear the 1st league records?",
         "Cleared all club 1st league history in the the country"},
        {ADMIN_TACTICAL_EDUCATION,
         "This option sets all players with tactical education = 0 to tactical education = 3. Do you really want "
         "to do this?",
         "Changed the tactical skill of 2 players"},
        {ADMIN_CHECK_BIRTHDAYS,
         "This option sets 1900-01-01 and 1920-01-01 birthdays to 1980-01-01. Do you really want to change them?",
         "Changed the birthday of 2 players"},
        {ADMIN_DELETE_STAFF,
         "This option deletes all staffs except manager, trainer and presidents. Do you really want to delete them?",
         "Deleted 5 staffs"},
    };
    for (const Case& c : cases) {
        TToolRun run(PromptAnswer::Yes);
        EXPECT_TRUE(run.tools.Command(c.command, run.context));
        // A confirmed tool shows its question, then one result message with an OK button.
        ASSERT_EQ(run.prompt.Messages().size(), 2u) << c.command;
        EXPECT_EQ(run.prompt.Messages()[0].text, c.question);
        EXPECT_EQ(run.prompt.Messages()[1].text, c.message);
        EXPECT_EQ(run.prompt.Messages()[1].buttons, PromptButtons::Ok);
    }
}

TEST(AdminToolEffects, ShoesTacticsAndBirthdaysReachTheRightPlayers)
{
    TAdminWorld w;
    CPlayer& yellow = w.Player(*w.club, 0);
    EXPECT_EQ(ShoesToBlack(w.world, *w.club), 2);
    EXPECT_EQ(yellow.m_u8Shoes, ADMIN_SHOES_BLACK);
    EXPECT_EQ(w.Player(*w.club, 2).m_u8Shoes, 4);
    EXPECT_EQ(w.Player(*w.other, 0).m_u8Shoes, 7);
    EXPECT_EQ(ShoesToBlack(w.world, *w.club), 0);

    EXPECT_EQ(RaiseTacticalEducation(w.world), 2);
    EXPECT_EQ(yellow.m_u8Tactics, 3);
    EXPECT_EQ(w.Player(*w.other, 3).m_u8Tactics, 3);
    // Member 0 of the national team is the player who belongs to no club.
    EXPECT_EQ(w.world.Persons().Find(w.national->Member(0))->m_u8Tactics, 0);  // national team left out

    EXPECT_EQ(FixPlaceholderBirthdays(w.world), 2);
    EXPECT_EQ(w.Player(*w.club, 1).m_BirthDate, DayNumber(1980, 1, 1));
    EXPECT_EQ(w.Player(*w.other, 2).m_BirthDate, DayNumber(1980, 1, 1));
    EXPECT_EQ(w.Player(*w.club, 3).m_BirthDate, DayNumber(1920, 1, 2));
}

TEST(AdminToolEffects, RenameStaffWithoutNamesKeepsEveryName)
{
    TAdminWorld w;
    CPlayer& coach = *w.world.Persons().Find(w.staff[0]);
    std::strcpy(coach.m_szNickname, "Mister");
    const std::string first = coach.m_szFirstName;
    std::vector<std::string> freeNames;
    for (const CFreeStaff& f : w.world.Country(kHome).FreeStaffs())
        freeNames.push_back(std::string(f.m_szFirstName) + " " + f.m_szLastName);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(freeNames.empty());

    const CNameLists none;
    CNameLists surnamesOnly;  // as with a missing first-names file
    surnamesOnly.Parse(CNameLists::SURNAME, "Huber\n");
    for (const CNameLists* names : {&none, static_cast<const CNameLists*>(&surnamesOnly)}) {
        EXPECT_EQ(RenameStaff(w.world, kHome, *names), 0);
        EXPECT_EQ(coach.m_szFirstName, first);
        EXPECT_STREQ(coach.m_szNickname, "Mister");
        std::vector<std::string> now;
        for (const CFreeStaff& f : w.world.Country(kHome).FreeStaffs())
            now.push_back(std::string(f.m_szFirstName) + " " + f.m_szLastName);
        EXPECT_EQ(now, freeNames);
    }
}

TEST(AdminToolEffects, RenameStaffDrawsFromTheNationalityLanguage)
{
    TAdminWorld w;
    CNameLists names;
    // One name per language makes the draw certain: language 4 gives Marco/Bianchi and language 2
    // gives Pierre/Dupont.
    names.Parse(CNameLists::MALE, "Hans\n%4\nMarco\n%2\nPierre\n");
    names.Parse(CNameLists::SURNAME, "Huber\n%4\nBianchi\n%2\nDupont\n");
    // Moving one staff member to a language-2 country shows that the name follows his nationality,
    // not the club's country.
    w.world.Country(kAway).m_au8Language[0] = 2;
    CPlayer& foreigner = *w.world.Persons().Find(w.staff[2]);
    foreigner.m_u8Nationality = kAway;
    const std::string playerName = w.Player(*w.club, 0).m_szFirstName;

    // Four club staff plus three free staff at home. The free staff abroad are not counted.
    EXPECT_EQ(RenameStaff(w.world, kHome, names), 4 + 3);
    for (uint32_t id : w.staff) {
        const CPlayer& s = *w.world.Persons().Find(id);
        const bool french = id == foreigner.m_iId;
        EXPECT_STREQ(s.m_szFirstName, french ? "Pierre" : "Marco");
        EXPECT_STREQ(s.m_szLastName, french ? "Dupont" : "Bianchi");
        EXPECT_STREQ(s.m_szNickname, "");
        EXPECT_STREQ(s.m_szPseudonym, "");
    }
    for (const CFreeStaff& f : w.world.Country(kHome).FreeStaffs()) {
        EXPECT_STREQ(f.m_szFirstName, "Marco");
        EXPECT_STREQ(f.m_szLastName, "Bianchi");
    }
    EXPECT_EQ(w.Player(*w.club, 0).m_szFirstName, playerName);  // players keep their names
}

TEST(AdminToolEffects, RenamedStadiumNames)
{
    struct Case {
        const char* name;
        const char* town;
        const char* renamed;
    };
    const Case cases[] = {
        {"Stadio Giuseppe Meazza", "Milano", "S. G. M. Milano"},
        {"!!Arena Nova", "Roma", "Arena Nova"},
        {"!!", "Roma", ""},
        {"  Two   Blanks ", "Town", "T. B. Town"},
        {"", "Town", "Town"},
        // Ten initials fill 30 characters; the eleventh is left out and the name is cut
        // to what the record holds.
        {"a b c d e f g h i j k", "Xyz", "a. b. c. d. e. f. g. h. i. j."},
        {"Arena", "A town name of 29 characters.", "A. A town name of 29 characte"},
    };
    for (const Case& c : cases) {
        CCountry country;
        CStadium s;
        std::strcpy(s.m_szName, c.name);
        std::strcpy(s.m_szTown, c.town);
        country.AddStadium(s);
        RenameStadiums(country);
        EXPECT_STREQ(country.Stadiums().begin()->second.m_szName, c.renamed) << c.name;
    }
}

TEST(AdminToolEffects, HistoryIsClearedOnlyInTheCountry)
{
    TAdminWorld w;
    ClearMatchRecords(w.world.Country(kHome));
    for (const TClubRecord& r : w.club->m_aRecord) {
        EXPECT_EQ(r.m_s8OwnGoals, 0);
        EXPECT_EQ(r.m_iAttendance, 0);
        EXPECT_STREQ(r.m_szOpponent, "");
    }
    EXPECT_EQ(w.club->m_iLeaguePoints, 1234);  // the other history stays

    ClearFirstLeagueRecords(w.world.Country(kHome));
    EXPECT_EQ(w.club->m_iLeaguePoints, 0);
    EXPECT_EQ(w.club->m_iWins, 0);
    EXPECT_EQ(w.club->m_iFirstPosition, 0);
    EXPECT_EQ(w.other->m_iLeaguePoints, 99);
}

TEST(AdminToolEffects, DeleteStaffKeepsCoachDirectorAndPresident)
{
    TAdminWorld w;
    const int membersBefore = w.club->MemberCount();
    const size_t personsBefore = w.world.Persons().Count();
    // Staff of a national team stays.
    CPlayer* nationalCoach = w.world.Persons().Create(0, 5, kHome);
    w.national->AddMember(nationalCoach->m_iId);

    // Club: kinds 4 and 9 go; free lists: kinds 5 and 4 at home and 6 abroad go.
    EXPECT_EQ(DeleteMinorStaff(w.world), 2 + 3);
    EXPECT_EQ(w.club->MemberCount(), membersBefore - 2);
    EXPECT_EQ(w.world.Persons().Count(), personsBefore + 1 - 2);
    EXPECT_NE(w.world.Persons().Find(w.staff[0]), nullptr);
    EXPECT_NE(w.world.Persons().Find(w.staff[1]), nullptr);
    EXPECT_EQ(w.world.Persons().Find(w.staff[2]), nullptr);
    EXPECT_EQ(w.world.Persons().Find(w.staff[3]), nullptr);
    ASSERT_EQ(w.world.Country(kHome).FreeStaffs().size(), 1u);
    EXPECT_EQ(w.world.Country(kHome).FreeStaffs()[0].m_u8Kind, 2);
    EXPECT_TRUE(w.world.Country(kAway).FreeStaffs().empty());
    // The national team keeps its two members: the player and the coach.
    EXPECT_EQ(w.national->MemberCount(), 2);
    // A second run finds nothing left to delete.
    EXPECT_EQ(DeleteMinorStaff(w.world), 0);
}

TEST(AdminTools, NoActionEntriesAndThePs2Build)
{
    // These entries, and the PS2 entry when no writer is set, ask nothing and change nothing, even
    // with Yes as the answer.
    for (int command : {ADMIN_DELETE_UNUSED_STADIUMS, ADMIN_UPDATE_SPANISH_NICKNAMES, ADMIN_MERGE_CLUB_NAMES,
                        ADMIN_DUMP_SHORT_NAMES, ADMIN_CREATE_PS2_DATABASE}) {
        TToolRun run(PromptAnswer::Yes);
        const std::string before = run.w.Snapshot();
        EXPECT_TRUE(run.tools.Command(command, run.context));
        EXPECT_TRUE(run.prompt.Messages().empty()) << command;
        EXPECT_EQ(run.w.Snapshot(), before) << command;
    }
    TToolRun run(PromptAnswer::Yes);
    std::vector<uint32_t> builds;
    // With a writer set, the PS2 entry calls it once with its flags and asks no question.
    run.tools.SetWriteForGame([&](uint32_t flags) { builds.push_back(flags); });
    EXPECT_TRUE(run.tools.Command(ADMIN_CREATE_PS2_DATABASE, run.context));
    EXPECT_EQ(builds, std::vector<uint32_t>{0x41});
}

TEST(AdminTools, Ps2BuildFlagsGiveTheSingleLanguageFile)
{
    // "logPS2" is read by no block writer: the file is the one of "ps2" alone. A build
    // draws from the program's generator, so both start it alike.
    TMasterTestWorld admin;
    TMasterTestWorld ps2;
    // Reseeding before each build makes both use the same random draws, so their files can be
    // compared byte for byte.
    SeedRand(1);
    const TMasterBuildReport adminBuild = admin.Build(ADMIN_PS2_BUILD_FLAGS);
    SeedRand(1);
    const TMasterBuildReport ps2Build = ps2.Build(BUILDFLAG_PS2);
    ASSERT_EQ(adminBuild.m_eResult, MasterBuildResult::Written);
    ASSERT_EQ(ps2Build.m_eResult, MasterBuildResult::Written);
    const std::string bytes = ReadBytes(adminBuild.m_strPath);
    EXPECT_TRUE(bytes == ReadBytes(ps2Build.m_strPath));
    const TMasterReadResult read = ReadMasterFile(bytes);
    ASSERT_TRUE(read.m_bOk) << read.m_strError;
    EXPECT_TRUE(read.m_summary.m_bSingleLanguage);
}
