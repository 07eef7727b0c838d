/*
 * Checks how a club is read from and written to the line-based save format, repaired, and moved
 * through club files. OldClub builds a club section in the line layout of a chosen format version,
 * adding, leaving out or swapping lines at version thresholds. Loaded reads that text back through
 * a CKLFile opened on memory, with a person register and a prompt that answers No. Written writes
 * a club to a temporary file and returns its bytes, so round trips compare byte strings. Repair
 * tests set fields out of range on a bare CClub and check the values it ends with.
 */
#include "common/UserPrompt.h"
#include "persistence/KLFile.h"
#include "world/Club.h"
#include "world/Country.h"
#include "world/PersonRegister.h"
#include "world/Player.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the version block that Text inserts right after the opening marker, every line ending in
// CRLF.
std::string VersionLines(uint32_t version)
{
    return "%INDEX%VERSION\r\n" + std::to_string(version) + "\r\n%INDEXEND%VERSION\r\n";
}

// A club section in the layout of an older format, value lines in file order.
struct OldClub {
    // version has no default, so each OldClub names the layout it is built for.
    uint32_t version;
    uint8_t pointsFlags = 0;
    std::string badge = "Color/Badges180/ab.tga";
    int genericBadge = 3;

    std::string Text() const
    {
        // v8198 compares only the upper 16 bits of version, while v8199_2 and the other thresholds
        // below compare the whole value.
        const bool v8198 = (version >> 16) >= 0x2006;
        const bool v8199_2 = version >= 0x20070002;
        std::vector<std::string> l = {"%INDEX%CLUB4"};
        std::string text;
        auto add = [&](std::initializer_list<std::string> lines) { l.insert(l.end(), lines); };
        add({"\"Alpha\",\"Alpha E\",\"Alpha F\",\"Alpha S\",\"Alpha I\""});
        if (v8198)
            add({"\"Beta\",\"Beta\",\"Beta\",\"Beta\",\"Beta\""});
        add({"\"Al\",\"\",\"Al F\",\"\",\"\""});
        // Layouts below the v8198 threshold hold a placeholder here instead of the second short
        // names; the reader must skip it, which the abbreviation check relies on.
        if (v8198)
            add({"\"B\",\"B\",\"B\",\"B\",\"B\""});
        else
            add({"dropped line"});
        add({"1,1,1,1,1", "2,2,2,2,2", "3,3,3,3,3", "\"ALP\",\"ALP\",\"ALP\",\"ALP\",\"ALP\"", "4,4,4,4,4"});
        if (v8198)
            add({"5,5,5,5,5"});
        add({"\"Town\",\"Town\",\"Town\",\"Town\",\"Town\"", "fans", "fans2", "262146", "262147", "262148"});
        if (v8198)
            add({"262149", "262150"});
        add({"1899", "address", "phone", "web", "sites", "paper", "mascot", "1000000"});
        if (v8198)
            add({"500000"});
        // The points-flags byte is written here; only from 0x20070009 on does a separate
        // starting-points line follow it.
        add({"1", "6", std::to_string(pointsFlags)});
        if (version >= 0x20070009)
            add({"-2"});
        add({"20000", "2000", "300", "40"});
        // Newer layouts have three lines where older ones have a single placeholder.
        if (version >= 0x20070006)
            add({"11", "12", "13"});
        else
            add({"999"});
        add({"50", "40", "1", "10000", "150001", "\"S\",\"S\",\"S\",\"S\",\"S\"", "2", "1", "1", "2", "3", "4", "5", "6",
             "7", "256", badge, std::to_string(genericBadge), "4", "5"});
        if (v8199_2)
            add({"6", "7"});
        // A history block with one record whose opponent name is longer than the reader keeps.
        add({"%INDEX%HIST", "1990", "", "", "", "", "", "club world", "world", "%INDEX%RECORD", "3", "1", "12000",
             "An opponent with a very long name", "1999", "%INDEXEND%RECORD", "%INDEXEND%HIST"});
        add({"100", "200", "7"});
        if (v8198)
            add({"8"});
        // Member 77 is followed by its own PLAYER section, which travels with the member.
        add({"city.jpg", "210", "3", "207", "55", "1", "77", "%INDEX%PLAYER", "a", "b", "", "", "0", "%INDEXEND%PLAYER"});
        if (v8198)
            add({"0"});
        add({"%INDEX%KIT"});
        // Two kits, each with three lines, twelve colour values offset by the kit index, and two
        // more lines from 0x20070005 on.
        for (int k = 0; k < 2; ++k) {
            add({"50", "13", "2"});
            for (int c = 0; c < 12; ++c)
                l.push_back(std::to_string(c + k));
            if (version >= 0x20070005)
                add({"9", "1"});
        }
        add({"5", "%INDEXEND%KIT"});
        if (v8199_2)
            add({"1", "2", "3", "4"});
        else if (version >= 0x20070001)
            add({"1"});
        add({"%INDEXEND%CLUB4"});
        // Each line ends in CRLF, and the version block goes right after the first line only.
        for (size_t i = 0; i < l.size(); ++i) {
            text += l[i] + "\r\n";
            if (i == 0)
                text += VersionLines(version);
        }
        return text;
    }
};

// Holds everything a read needs: the prompt answers No to every question, warn is the flag the
// read may switch off, and ok keeps Read's result.
struct Loaded {
    CPersonRegister persons;
    CRecordingPrompt prompt{PromptAnswer::No};
    bool warn = true;
    CClub club;
    bool ok = false;

    // The default number 4 matches the CLUB4 marker OldClub writes; any other number looks for a
    // section the text lacks.
    explicit Loaded(const std::string& text, uint32_t number = 4)
    {
        CKLFile file;
        EXPECT_TRUE(file.OpenReadMemory(text, "Country9.sav"));
        TClubContext ctx{&persons, &prompt, &warn, nullptr};
        // The id is set for country 9 and this number before Read, which is given only the number.
        club.m_iId = MakeClubId(9, number);
        ok = club.Read(file, number, ctx);
    }
};

// Writes with no prompt or warning flag and closes the file before reading its bytes back.
std::string Written(const CClub& club, CPersonRegister* persons, const CCountry* country, uint32_t number)
{
    TempDir dir;
    CKLFile file;
    EXPECT_TRUE(file.OpenWrite(dir.File("c.sav")));
    TClubContext ctx{persons, nullptr, nullptr, country};
    EXPECT_TRUE(club.Write(file, number, ctx));
    EXPECT_TRUE(file.Close());
    return ReadBytes(dir.File("c.sav"));
}

}  // namespace

TEST(ClubRead, Major8197LayoutFillsTheMissingFieldsAsOlderFilesNeed)
{
    Loaded loaded(OldClub{0x20050001}.Text());
    ASSERT_TRUE(loaded.ok);
    const CClub& c = loaded.club;
    // Second names, short forms and name forms copy the first ones.
    EXPECT_STREQ(c.m_aszName2[1], "Alpha E");
    EXPECT_STREQ(c.m_aszShortName2[2], "Al F");
    EXPECT_EQ(c.m_au8NameForm2[3], 4);
    EXPECT_STREQ(c.m_aszAbbreviation[0], "ALP");  // the dropped text line did not shift it
    EXPECT_EQ(c.m_aiRivalClub[1], 262148u);
    EXPECT_EQ(c.m_aiRivalClub[2], 0u);
    EXPECT_EQ(c.m_u16FoundingYear, 1899);
    EXPECT_EQ(c.m_iCapital2, 0);
    EXPECT_EQ(c.m_u8Misc721, 6);
    EXPECT_EQ(c.m_iLeaguePoints, 40);
    EXPECT_EQ(c.m_iWins, 0);
    EXPECT_EQ(c.m_iGoalsFor, 50);
    EXPECT_EQ(c.m_iStadiumLocation, 0);  // 10000 is out of range
    // The stored 150001 comes back as 150000.
    EXPECT_EQ(c.m_iCapacity, 150000);
    EXPECT_EQ(c.m_au8Facility[0], 1);
    EXPECT_EQ(c.m_au8Facility[2], 2);
    EXPECT_EQ(c.m_au8Facility[1], 3);
    // Read turns the stored path into lower case with backslashes and maps Badges180 to badge256,
    // as ConvertBadgePathOnRead shows below.
    EXPECT_STREQ(c.m_szBadge, "color\\badge256\\ab.tga");
    EXPECT_EQ(c.m_au8BadgeSettings[2], 5);
    EXPECT_EQ(c.m_au8BadgeSettings[3], 0);
    EXPECT_EQ(c.m_strHonours[HONOUR_WORLD_CHAMPIONSHIP], "world");
    EXPECT_EQ(c.m_strHonours[HONOUR_CLUB_WORLD_CHAMPIONSHIP], "club world");
    // The record opponent is cut to its first 21 characters.
    EXPECT_STREQ(c.m_aRecord[RECORD_HOME_WIN].m_szOpponent, "An opponent with a ve");
    EXPECT_EQ(c.m_aRecord[RECORD_HOME_DEFEAT].m_iAttendance, 0);
    EXPECT_EQ(c.m_u8Prestige, 7);
    // Fields that the older layout lacks stay at zero.
    EXPECT_EQ(c.m_u8Prestige2, 0);
    EXPECT_EQ(c.m_strCityPicture, "city.jpg");
    EXPECT_EQ(c.m_au8PreferredCountry[0], 210);
    EXPECT_EQ(c.m_u8YouthCountry, 207);
    EXPECT_EQ(c.m_iKoraId, 55);
    EXPECT_EQ(c.Member(0), 77u);
    EXPECT_EQ(c.MemberCount(), 1);
    EXPECT_EQ(c.m_Kit.m_aKit[1].m_au8Colour[11], 12);
    EXPECT_EQ(c.m_Kit.m_aKit[0].m_u8NumberColour, 0);
    EXPECT_EQ(c.m_Kit.m_iBaseKit, 5);
    EXPECT_EQ(c.m_aiMisc1908[0], 0);
    // No name is shorter than two characters: no warning.
    EXPECT_TRUE(loaded.prompt.Messages().empty());
}

TEST(ClubRead, CurrentLayoutReadsEveryField)
{
    // The current layout carries every optional line, so fields left at zero in the older test now
    // hold the file's values.
    Loaded loaded(OldClub{KL_VERSION_WRITTEN}.Text());
    ASSERT_TRUE(loaded.ok);
    const CClub& c = loaded.club;
    EXPECT_STREQ(c.m_aszName2[1], "Beta");
    EXPECT_EQ(c.m_aiRivalClub[3], 262150u);
    EXPECT_EQ(c.m_iCapital2, 500000);
    EXPECT_EQ(c.m_s8StartPoints, -2);
    EXPECT_EQ(c.m_iDraws, 12);
    EXPECT_EQ(c.m_u8Prestige2, 8);
    EXPECT_EQ(c.m_au8BadgeSettings[4], 7);
    EXPECT_EQ(c.m_Kit.m_aKit[1].m_u8NumberColour, 9);
    EXPECT_EQ(c.m_aiMisc1908[3], 4);
}

TEST(ClubRead, OldPointsFlagsBecomeStartingPoints)
{
    struct Case {
        uint8_t stored;
        uint8_t flags;
        int points;
    };
    for (const Case& tc : {Case{0x25, 0x23, -5}, Case{0x20, 0x20, 0}, Case{0x0F, 0x03, -15}}) {
        // 0x20070008 lies below the threshold for the separate starting-points line, so the points
        // come only out of the stored byte.
        OldClub old{0x20070008};
        old.pointsFlags = tc.stored;
        Loaded loaded(old.Text());
        EXPECT_EQ(loaded.club.m_u8PointsFlags, tc.flags) << int(tc.stored);
        EXPECT_EQ(loaded.club.m_s8StartPoints, tc.points) << int(tc.stored);
    }
}

TEST(ClubRead, MissingSectionLeavesTheClubAndShortNamesWarnOnce)
{
    // Number 5 has no CLUB5 section: Read fails and the club keeps its empty name.
    Loaded missing(OldClub{KL_VERSION_WRITTEN}.Text(), 5);
    EXPECT_FALSE(missing.ok);
    EXPECT_STREQ(missing.club.m_aszName[0], "");

    std::string text = OldClub{KL_VERSION_WRITTEN}.Text();
    // Shortening the first name to one character triggers question 966 with Yes and No buttons.
    text.replace(text.find("\"Alpha\""), 7, "\"A\"");
    Loaded loaded(text);
    ASSERT_EQ(loaded.prompt.Messages().size(), 1u);
    EXPECT_EQ(loaded.prompt.Messages()[0].stringId, 966);
    EXPECT_EQ(loaded.prompt.Messages()[0].buttons, PromptButtons::YesNo);
    EXPECT_NE(loaded.prompt.Messages()[0].text.find("Country9.sav"), std::string::npos);
    EXPECT_NE(loaded.prompt.Messages()[0].text.find("Alpha E"), std::string::npos);
    // "No" switched the warning off.
    EXPECT_FALSE(loaded.warn);
}

TEST(ClubWrite, WriteThenReadGivesTheSameBytes)
{
    Loaded loaded(OldClub{KL_VERSION_WRITTEN}.Text());
    // Writing, reading back and writing again must give identical bytes.
    const std::string once = Written(loaded.club, &loaded.persons, nullptr, 4);
    Loaded again(once);
    EXPECT_EQ(Written(again.club, &again.persons, nullptr, 4), once);
    // The member's person section was carried.
    EXPECT_NE(once.find("%INDEX%PLAYER\r\na\r\nb\r\n"), std::string::npos);
}

TEST(ClubRepair, ClampsAndCorrects)
{
    CPersonRegister persons;
    CClub club;
    club.m_iId = MakeClubId(9, 3);
    // With no short name set, repair fills slot 2 from the first ten characters of the name.
    club.SetName(2, "Olympique de Marseille");
    club.m_iFriendClub = MakeClubId(8, 1);
    club.m_aiRivalClub[1] = MakeClubId(9, 4);
    club.m_aiRivalClub[3] = MakeClubId(9, 5);
    club.m_au8PreferredCountry[1] = 207;
    club.m_u8YouthCountry = 250;
    // Badge settings are clamped: 30 falls to 23 and 9 to 4.
    club.m_au8BadgeSettings[0] = 30;
    club.m_au8BadgeSettings[2] = 9;
    // An empty badge gets a generic path with a %d folder.
    club.m_szBadge[0] = '\0';
    club.m_au8Facility[6] = 9;
    club.m_Kit.m_aKit[1].m_au8Design[0] = 50;
    club.m_Kit.m_aKit[1].m_u8NumberColour = 7;
    // Longitude 200 * 65536 + 10 becomes 180 * 65536, and latitude -(45 * 65536 + 61) becomes -(45
    // * 65536 + 59).
    club.m_iLongitude = 200 * 65536 + 10;
    club.m_iLatitude = -(45 * 65536 + 61);
    // A capacity of 10 is raised to 8000.
    club.m_iCapacity = 10;
    club.AddMember(persons.Create(7, 0, 0)->m_iId);
    IPersonContext context;
    // The first argument is the club count that the national-team test below varies; context is a
    // default IPersonContext.
    club.Repair(5, &persons, &context);

    EXPECT_STREQ(club.m_aszShortName[2], "Olympique ");
    EXPECT_EQ(club.m_au8PreferredCountry[1], 14);
    EXPECT_EQ(club.m_u8YouthCountry, 14);
    EXPECT_EQ(club.m_au8BadgeSettings[0], 23);
    EXPECT_EQ(club.m_au8BadgeSettings[2], 4);
    EXPECT_STREQ(club.m_szBadge, "color\\badge%d\\sw_ws.tga");
    EXPECT_EQ(club.m_au8Facility[6], 5);
    EXPECT_EQ(club.m_Kit.m_aKit[1].m_au8Design[0], 42);
    EXPECT_EQ(club.m_Kit.m_aKit[1].m_u8NumberColour, 6);
    EXPECT_EQ(club.m_iFriendClub, 0u);
    // (none, X, none, Y) becomes (X, none, Y, none) in one pass.
    EXPECT_EQ(club.m_aiRivalClub[0], MakeClubId(9, 4));
    EXPECT_EQ(club.m_aiRivalClub[1], 0u);
    EXPECT_EQ(club.m_aiRivalClub[2], MakeClubId(9, 5));
    EXPECT_EQ(club.m_aiRivalClub[3], 0u);
    EXPECT_EQ(club.m_iLongitude, 180 * 65536);
    EXPECT_EQ(club.m_iLatitude, -(45 * 65536 + 59));
    EXPECT_EQ(club.m_iCapacity, 8000);
    // The member was repaired for the club's country.
    EXPECT_EQ(persons.Find(7)->m_u8Nationality, 9);
    // Flag 0x100 stays clear here; the club of country 14 in the national-team test gets it.
    EXPECT_EQ(club.m_u16Flags & 0x100, 0);
}

TEST(ClubRepair, BadgePaths)
{
    struct Case {
        std::string stored;
        std::string repaired;
    };
    const std::string longName(36, 'x');
    // A numbered badge folder becomes Badge%d in any case spelling while the rest of the path
    // keeps its case; paths that already hold %d or have no badge folder stay as they are.
    for (const Case& tc : {Case{"color\\badge256\\ab.tga", "color\\Badge%d\\ab.tga"},
                           Case{"COLOR\\BADGE180\\X.TGA", "COLOR\\Badge%d\\X.TGA"},
                           Case{"color\\BADGE%D\\x.tga", "color\\Badge%d\\x.tga"},
                           // A path that holds "%d" keeps its spelling.
                           Case{"color\\badge%d\\x.tga", "color\\badge%d\\x.tga"},
                           Case{"Color\\BADGE%d\\badge256.tga", "Color\\BADGE%d\\badge256.tga"},
                           Case{"own\\badge.tga", "own\\badge.tga"},
                           // At most 39 characters are kept.
                           Case{longName + ".tga", longName + ".tg"}}) {
        CClub club;
        club.m_iId = MakeClubId(3, 1);
        // snprintf copies the case into the fixed buffer, cutting it to fit.
        std::snprintf(club.m_szBadge, sizeof club.m_szBadge, "%s", tc.stored.c_str());
        club.Repair(2, nullptr);
        EXPECT_EQ(club.m_szBadge, tc.repaired) << tc.stored;
    }
    // The read-time conversion, in contrast, lowers the case, swaps slashes and maps Badges180 to
    // badge256.
    EXPECT_EQ(ConvertBadgePathOnRead("Color/Badges180/ab.tga"), "color\\badge256\\ab.tga");
}

// Loading (which lowers the case) and the repair must reach a path that later
// rounds of save and load keep, so an unchanged database saves unchanged.
TEST(ClubRepair, BadgePathIsStableOverSaveAndLoadRounds)
{
    struct Case {
        std::string inFile;
        int genericBadge;
        std::string firstSave;
        std::string laterSaves;
    } cases[] = {
        {"color\\badge%d\\ab.tga", 0, "color\\badge%d\\ab.tga", "color\\badge%d\\ab.tga"},
        {"", 5, "color\\badge%d\\dro_sw.tga", "color\\badge%d\\dro_sw.tga"},
        // Changed once by the repair; the next load lowers the folder's case for good.
        {"Color/Badges180/ab.tga", 0, "color\\Badge%d\\ab.tga", "color\\badge%d\\ab.tga"},
    };
    for (const Case& tc : cases) {
        OldClub source{KL_VERSION_WRITTEN};
        source.badge = tc.inFile;
        source.genericBadge = tc.genericBadge;
        std::string file = source.Text();
        std::vector<std::string> saves;
        // Each round reads the previous round's output, repairs it and writes again; all four
        // saves are kept for comparison.
        for (int round = 0; round < 4; ++round) {
            Loaded loaded(file);
            ASSERT_TRUE(loaded.ok) << tc.inFile;
            loaded.club.Repair(12, &loaded.persons);
            file = Written(loaded.club, &loaded.persons, nullptr, 4);
            saves.push_back(file);
        }
        const std::string firstLine = "\r\n" + tc.firstSave + "\r\n";
        const std::string laterLine = "\r\n" + tc.laterSaves + "\r\n";
        EXPECT_NE(saves[0].find(firstLine), std::string::npos) << tc.inFile;
        EXPECT_NE(saves[1].find(laterLine), std::string::npos) << tc.inFile;
        // Only when the first save already has the stable form must the first two saves be
        // identical.
        if (tc.firstSave == tc.laterSaves) {
            EXPECT_EQ(saves[1], saves[0]) << tc.inFile;
        }
        EXPECT_EQ(saves[2], saves[1]) << tc.inFile;
        EXPECT_EQ(saves[3], saves[1]) << tc.inFile;
    }
}

TEST(ClubRepair, NationalTeamStadiumAndStatistics)
{
    struct Case {
        size_t clubs;
        int capacity;
    };
    // The national stadium's capacity grows with the club count passed to Repair: 7 gives 25000,
    // 11 gives 35000, 12 to 39 give 55000 and 40 gives 75000.
    for (const Case& tc : {Case{7, 25000}, Case{11, 35000}, Case{12, 55000}, Case{39, 55000}, Case{40, 75000}}) {
        CClub club;
        club.m_iId = MakeClubId(5, CLUB_NUMBER_NATIONAL);
        std::snprintf(club.m_aszTown[3], sizeof club.m_aszTown[3], "Lima");
        club.m_iWins = 4;
        club.Repair(tc.clubs, nullptr);
        EXPECT_EQ(club.m_iCapacity, tc.capacity) << tc.clubs;
        // The stadium name is built from the town in the same slot, and statistics such as wins
        // are reset.
        EXPECT_STREQ(club.m_aszStadiumName[3], "Estadio Comunal de Lima");
        EXPECT_EQ(club.m_iWins, 0);
    }
    CClub english;
    english.m_iId = MakeClubId(14, 2);
    english.m_iKoraId = 12;
    english.m_iCapacity = 30000;
    english.Repair(20, nullptr);
    // This club of country 14 with m_iKoraId 12 gets flag 0x100, and its capacity of 30000 is
    // kept.
    EXPECT_EQ(english.m_u16Flags & 0x100, 0x100);
    EXPECT_EQ(english.m_iCapacity, 30000);
}

TEST(Club, ReserveNamesAndMembers)
{
    CClub club;
    club.SetName(1, "Alpha");
    const struct {
        int country;
        const char* name;
    } cases[] = {{14, "Alpha (RES)"}, {21, "Alpha 2"}, {45, "Alpha (B)"}, {30, "Alpha (A)"}};
    // Country 14 adds " (RES)", 21 adds " 2", 45 adds " (B)", and country 30 gets " (A)".
    for (const auto& tc : cases) {
        club.m_iId = MakeClubId(tc.country, 3);
        EXPECT_EQ(club.ReserveName(1), tc.name);
    }
    club.m_iId = 0x002D000E;
    // One particular id has a reserve name of its own instead of a suffix.
    EXPECT_EQ(club.ReserveName(1), "R.M. Castilla");

    // A club holds at most 60 members, so the 61st is refused.
    for (uint32_t id = 1; id <= 60; ++id)
        EXPECT_TRUE(club.AddMember(id));
    EXPECT_FALSE(club.AddMember(61));
    // Removing a member moves the later ones down: member 3 is now at position 1.
    EXPECT_TRUE(club.RemoveMember(2));
    EXPECT_EQ(club.Member(1), 3u);
    EXPECT_EQ(club.MemberCount(), 59);
    EXPECT_FALSE(club.RemoveMember(2));
}

TEST(ClubFile, ExportThenImportReplacesMembersAndKeepsTheId)
{
    TempDir dir;
    CPersonRegister persons;
    CClub source;
    source.m_iId = MakeClubId(4, 2);
    source.SetName(0, "Exported");
    source.AddMember(persons.Create(5, 0, 4)->m_iId);
    TClubContext ctx{&persons, nullptr, nullptr, nullptr};
    ASSERT_TRUE(source.ExportFile(dir.File("x.clb"), ctx));
    // An exported club is written under a CLUB0 section.
    EXPECT_NE(ReadBytes(dir.File("x.clb")).find("%INDEX%CLUB0\r\n"), std::string::npos);

    CClub target;
    target.m_iId = MakeClubId(4, 7);
    target.AddMember(persons.Create(9, 0, 4)->m_iId);
    // Import keeps the target's id and replaces its member list with the file's members.
    ASSERT_TRUE(target.ImportFile(dir.File("x.clb"), ctx, 3));
    EXPECT_EQ(target.m_iId, MakeClubId(4, 7));
    EXPECT_STREQ(target.m_aszName[0], "Exported");
    ASSERT_EQ(target.MemberCount(), 1);
    // The id 5 was taken: the imported person got a new one.
    EXPECT_NE(target.Member(0), 5u);
    // The replaced member's person stays in the register.
    EXPECT_NE(persons.Find(9), nullptr);

    // A file without a club, or none at all, leaves the club and its members alone
    // and says that it could not be read.
    WriteBytes(dir.File("empty.clb"), CrLf({"%INDEX%OTHER", "%INDEXEND%OTHER"}));
    CRecordingPrompt prompt;
    ctx.pPrompt = &prompt;
    // Both a file with no club section and a missing file give message 234 naming the file and
    // leave the club unchanged.
    for (const char* name : {"empty.clb", "missing.clb"}) {
        prompt.Clear();
        EXPECT_FALSE(target.ImportFile(dir.File(name), ctx, 3));
        EXPECT_EQ(target.MemberCount(), 1);
        EXPECT_STREQ(target.m_aszName[0], "Exported");
        ASSERT_EQ(prompt.Messages().size(), 1u) << name;
        EXPECT_EQ(prompt.Messages()[0].stringId, 234);
        EXPECT_NE(prompt.Messages()[0].text.find(name), std::string::npos);
    }
}

TEST(ClubFile, ExportThatCannotReplaceItsTargetSaysSo)
{
    TempDir dir;
    CPersonRegister persons;
    CRecordingPrompt prompt;
    TClubContext ctx{&persons, &prompt};
    CClub club;
    club.m_iId = MakeClubId(4, 2);
    club.SetName(0, "Exported");
    // A folder where the file should go is refused before anything is written.
    const std::filesystem::path target = dir.File("taken.clb");
    // A folder with content at the target path makes the export fail with message 234 and leaves
    // the folder in place.
    std::filesystem::create_directories(target / "inside");
    EXPECT_FALSE(club.ExportFile(target.string(), ctx));
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0].stringId, 234);
    EXPECT_NE(prompt.Messages()[0].text.find("taken.clb"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
}
