/*
 * Checks the byte layout that WriteMasterClub produces for a club block, in the full five-language
 * form and in the single-language form. FillClub gives each club field its own value, and
 * ExpectedBytes builds the expected stream field by field, so a swapped, dropped or reformatted
 * value shows as a mismatch. The Fixture supplies the world, the competitions, the club numbering
 * and an installation whose badges folder has the badge in each size; Bytes wraps a fresh
 * TMasterContext around them for each write. Further tests cover member lists, the badge check
 * against loose and packed files, and the derived-value helpers.
 */
#include "master/ClubMaster.h"

#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "master/MasterClubNumbers.h"
#include "master/MasterNames.h"
#include "master/PersonMaster.h"
#include "persistence/BadgeFiles.h"
#include "world/Club.h"
#include "world/World.h"

#include "BadgeTestUtil.h"
#include "MasterTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Builds a club id with country 5 in the upper 16 bits and the club number in the lower 16.
constexpr uint32_t Club(uint32_t n)
{
    return (5u << 16) | n;
}

// Sets nearly every club field to a distinct value, so the expected bytes reveal how each field is
// written.
void FillClub(CClub& club)
{
    club.m_iId = Club(4);
    const char* names[5] = {"FC Nord", "North FC", "AS Nord", "CD Norte", "AC Nord"};
    for (int k = 0; k < 5; ++k) {
        std::strcpy(club.m_aszName[k], names[k]);
        std::strcpy(club.m_aszName2[k], k == 1 ? "North Football Club" : "");
        std::strcpy(club.m_aszShortName[k], k == 0 ? "N" : "Nord");
        std::strcpy(club.m_aszShortName2[k], "");
        std::strcpy(club.m_aszAbbreviation[k], "NOR");
        std::strcpy(club.m_aszTown[k], "Nordstadt");
        std::strcpy(club.m_aszStadiumName[k], k == 2 ? "" : "Arena");
        club.m_au8NameForm[k] = static_cast<uint8_t>(k);
        club.m_au8NameForm2[k] = static_cast<uint8_t>(10 + k);
    }
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 5; ++k)
            club.m_aau8Article[a][k] = static_cast<uint8_t>(a * 5 + k);
    std::strcpy(club.m_szFanTerm, "Nordis");
    std::strcpy(club.m_szMascot, "Bear");
    std::strcpy(club.m_szAddress, "Road 1  12345 Nordstadt");
    std::strcpy(club.m_szPhone, "0123");
    std::strcpy(club.m_szWeb, "www.nord.example");
    club.m_iFriendClub = Club(2);
    club.m_aiRivalClub[0] = Club(9);  // gone
    club.m_aiRivalClub[1] = Club(0xFFFF);
    club.m_aiRivalClub[2] = CLUB_RESERVE_FLAG | Club(2);
    club.m_u16FoundingYear = 1899;
    club.m_iLatitude = (52 << 16) | 31;
    club.m_iLongitude = -((13 << 16) | 24);
    std::strcpy(club.m_szBadge, "color\\Badge%d\\nord.tga");
    club.m_iKoraId = 777;
    const uint8_t badge[5] = {5, 23, 4, 200, 1};
    std::memcpy(club.m_au8BadgeSettings, badge, 5);
    club.m_u8PointsFlags = 0x93;
    club.m_s8StartPoints = -3;
    club.m_iCapital = 1000000;
    club.m_iCapital2 = -5;
    club.m_bNoITTournament = 1;
    club.m_u8Misc721 = 0x21;
    const uint8_t facilities[7] = {1, 2, 3, 4, 5, 0, 1};
    std::memcpy(club.m_au8Facility, facilities, 7);
    club.m_u16Flags = 0x0102;
    club.m_iLeaguePoints = 70;
    club.m_iWins = 20;
    club.m_iDraws = 10;
    club.m_iLosses = 4;
    club.m_iGoalsFor = 60;
    club.m_iGoalsAgainst = 30;
    club.m_iFirstPosition = 2;
    club.m_strHonours[HONOUR_LEAGUE] = "1950,1700,1960";
    club.m_strHonours[HONOUR_NATIONAL_CUP] = "\"1990,1991";
    club.m_strHonours[HONOUR_SUPER_CUP] = "none";
    club.m_strHonours[HONOUR_CLUB_WORLD_CHAMPIONSHIP] = "2001";
    club.m_strHonours[HONOUR_WORLD_CHAMPIONSHIP] = "2002";
    club.m_aRecord[RECORD_HOME_WIN] = {1, 7, 30000, "Sud", 1970};
    club.m_aRecord[RECORD_HOME_DEFEAT] = {6, 0, 1000, "Ovest", 1980};
    std::strcpy(club.m_aRecord[RECORD_ATTENDANCE].m_szOpponent, "An opponent with a lo");
    club.m_aRecord[RECORD_ATTENDANCE].m_iAttendance = 60000;
    club.m_u8Prestige = 8;
    club.m_u8Prestige2 = 9;
    club.m_iPotentialAttendance = 200;
    club.m_iAverageAttendance = 50;
    club.m_iSeasonTickets = 5000;
    club.m_au8PreferredCountry[0] = 5;
    club.m_au8PreferredCountry[1] = 6;
    club.m_u8YouthCountry = 7;
    club.m_strCityPicture = "nord.jpg";
    club.m_iStadiumLocation = 3;
    club.m_iCapacity = 5;
    club.m_u8StadiumType = 2;
    club.m_u8StadiumFlags = 0x81;
    club.m_Kit.m_iBaseKit = 12;
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 3; ++i)
            club.m_Kit.m_aKit[k].m_au8Design[i] = static_cast<uint8_t>(k * 3 + i);
        for (int i = 0; i < 12; ++i)
            club.m_Kit.m_aKit[k].m_au8Colour[i] = static_cast<uint8_t>(100 + k * 12 + i);
        club.m_Kit.m_aKit[k].m_u8NumberColour = static_cast<uint8_t>(k + 1);
        club.m_Kit.m_aKit[k].m_u8BadgePosition = static_cast<uint8_t>(k + 3);
    }
    const int32_t misc[4] = {-1, 2, 3, 4};
    std::memcpy(club.m_aiMisc1908, misc, sizeof(misc));
}

// Club numbering for country 5 lists clubs 4 and 2, and the second league holds club 4, so that
// club gets a league byte.
struct Fixture {
    TCompleteWorld world;
    CCompetitionRegistry competitions;
    CMasterNameTables names;
    CMasterClubNumbers clubs;
    // The installation's badges: "nord.tga" in every size.
    TempDir install;
    std::unique_ptr<CBadgeFiles> badges;

    Fixture()
    {
        for (int size : kBadgeSizes)
            TouchBadge(install, "badges/color/badge" + std::to_string(size) + "/nord.tga");
        badges = std::make_unique<CBadgeFiles>(install.Path().string());
        clubs.AssignCountry(5, {{Club(4), 1, 500}, {Club(2), 1, 400}});
        auto* league = competitions.Create<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 0), 0);
        league->SetLevel(0);
        auto* second = competitions.Create<CDBLeague>(MakeCompetitionId(5, COMP_LEAGUE, 1), 0);
        second->SetLevel(1);
        second->AddTeam(Club(4));
    }

    // Runs the write through WriteBothPasses with context language 2; clubsInCountry is passed on
    // to WriteMasterClub unchanged.
    std::string Bytes(CClub& club, uint32_t flags, size_t clubsInCountry = 12)
    {
        return WriteBothPasses([&](CMasterWriter& w) {
            TMasterContext context(w, names, clubs, world, flags);
            context.m_pPersons = &world.Persons();
            context.m_pCompetitions = &competitions;
            context.m_pBadges = badges.get();
            context.m_iLanguage = 2;
            WriteMasterClub(context, club, clubsInCountry);
        });
    }
};

// The part of the club block after the member lists.
void Tail(ExpectedBytes& e, bool single)
{
    // The stored potential and average attendances of 200 and 50 come out as 1000 and 100, while
    // the 5000 season tickets are written unchanged.
    e.s32(1000).s32(100).s32(5000).u8(5).u8(6).u8(7).text("nord.jpg").s32(3);
    // The stored capacity of 5 comes out as 8000, the same value MasterCapacity gives an ordinary
    // club with capacity 10 in DerivedValueTables.
    e.s32(8000).u8(2).u8(0x81);
    if (single)
        e.text("Arena");  // French is empty: the first name that is set
    else
        e.text("Arena").text("Arena").text("Arena").text("Arena").text("Arena");
    // The base kit of 12 is written with the top bit set; then come the count and the bytes of the
    // 6 design values and of the 24 colour values of both kits.
    e.u32(0x8000000Cu).u32(6).raw("\x00\x01\x02\x03\x04\x05", 6).u32(24);
    for (int i = 0; i < 24; ++i)
        e.u8(100 + i);
    // The number colours of both kits come first, then the badge positions of both kits.
    e.u8(1).u8(2).u8(3).u8(4);
    e.s32(-1).s32(2).s32(3).s32(4);
}

}  // namespace

TEST(ClubMaster, ClubBlockBytes)
{
    Fixture f;
    CClub club;
    FillClub(club);
    const std::string bytes = f.Bytes(club, 0);

    ExpectedBytes e;
    // The block carries Club(1) from the fixture's numbering, not the club's own id Club(4).
    e.tag("CLUB").u32(Club(1));
    for (int k = 0; k < 5; ++k) {
        const std::string name = club.m_aszName[k];
        // A short form under 2 characters is the full name cut to 10.
        e.text(name).text(k == 0 ? "FC Nord" : "Nord");
        // Only language 1 has a second name; since its short form is empty, the second name cut to
        // 10 characters is used, and empty second names give two empty texts.
        if (k == 1)
            e.text("North Football Club").text("North Foot");
        else
            e.text("").text("");
    }
    // A count of 15, then the article bytes in [article][language] order, matching a*5+k.
    e.u32(15);
    for (int i = 0; i < 15; ++i)
        e.u8(i);
    e.raw("\x00\x01\x02\x03\x04", 5).raw("\x0A\x0B\x0C\x0D\x0E", 5);
    for (int k = 0; k < 5; ++k)
        e.text("NOR").text("Nordstadt");
    // The double space in the address is written as a comma and a space.
    e.text("Nordis").text("").text("Bear").text("Road 1, 12345 Nordstadt").text("0123").text("www.nord.example").text("");
    // Club(9) is not in the numbering, so it is written as 0; Club(0xFFFF) and the reserve-flagged
    // id pass through, and a fifth slot follows as 0.
    e.u32(Club(2)).u32(0).u32(Club(0xFFFF)).u32(CLUB_RESERVE_FLAG | Club(2)).u32(0);
    // Coordinates are written as degrees * 60 + minutes, keeping the sign.
    e.u16(1899).s32(52 * 60 + 31).s32(-(13 * 60 + 24));
    // The badge path is uppercased with forward slashes, apart from "Badge%d".
    e.text("COLOR/Badge%d/NORD.TGA").s32(777);
    e.u8(5).u8(23).u8(4).u8(200).u8(1);
    // Listed by the league of index 1, level 1.
    e.u8(1 * 16 + 3);
    // Points flags 0x93 are written as 0xFD for this club.
    e.u8(0xFD).s32(1000000).s32(-5).u8(1).u8(0x21);
    // The second and third stored facility bytes come out in swapped order.
    e.u8(1).u8(3).u8(2).u8(4).u8(5).u8(0).u8(1);
    e.u16(0x0102).s32(70).s32(20).s32(10).s32(4).s32(60).s32(30).s32(2);
    // Each honour list is a run of years ended by 0; the list stops at 1700, so 1960 after it is
    // not written.
    e.u16(1950).u16(0);
    // The leading quote is skipped and both years are kept.
    e.u16(1990).u16(1991).u16(0);
    // "none" gives an empty super cup list.
    e.u16(0).u16(0).u16(0).u16(0);
    e.u16(2001).u16(0).u16(2002).u16(0);
    // The two goal bytes of a record are written in the reverse of their order in the struct.
    e.u8(7).u8(1).s32(30000).text("Sud").u16(1970);
    e.u8(0).u8(6).s32(1000).text("Ovest").u16(1980);
    e.u8(0).u8(0).s32(0).text("").u16(0);
    e.u8(0).u8(0).s32(0).text("").u16(0);
    // The attendance record keeps its opponent and attendance but has no score or year.
    e.u8(0).u8(0).s32(60000).text("An opponent with a lo").u16(0);
    e.u8(8).u8(9);
    // Three zero counts: the club has no members.
    e.u32(0).u32(0).u32(0);
    Tail(e, false);

    ExpectedBytes whole;
    // The block is preceded by its own byte length.
    whole.u32(static_cast<uint32_t>(e.bytes.size())).raw(e.bytes);
    EXPECT_EQ(bytes, whole.bytes);
}

TEST(ClubMaster, SingleLanguageForm)
{
    Fixture f;
    CClub club;
    FillClub(club);
    f.competitions.Erase(MakeCompetitionId(5, COMP_LEAGUE, 1));
    // Flag 0x1 selects the single-language form; with the league erased, no league byte can
    // appear.
    const std::string bytes = f.Bytes(club, 0x1);

    ExpectedBytes e;
    e.tag("CLUB").u32(Club(1));
    // Only the language-2 texts are written; the empty second name falls back to the name and its
    // short form to "Nord".
    e.text("AS Nord").text("Nord").text("AS Nord").text("Nord");
    e.u32(15);
    for (int i = 0; i < 15; ++i)
        e.u8(i);
    e.raw("\x00\x01\x02\x03\x04", 5).raw("\x0A\x0B\x0C\x0D\x0E", 5);
    e.text("NOR").text("Nordstadt");
    e.text("Nordis").text("").text("Bear").text("Road 1, 12345 Nordstadt").text("0123").text("www.nord.example").text("");
    e.u32(Club(2)).u32(0).u32(Club(0xFFFF)).u32(CLUB_RESERVE_FLAG | Club(2)).u32(0);
    e.u16(1899).s32(52 * 60 + 31).s32(-(13 * 60 + 24));
    e.text("COLOR/Badge%d/NORD.TGA").s32(777);
    e.u8(5).u8(23).u8(4).u8(200).u8(1);
    // No league byte in this form.
    e.u8(0xFD).s32(1000000).s32(-5).u8(1).u8(0x21);
    e.u8(1).u8(3).u8(2).u8(4).u8(5).u8(0).u8(1);
    e.u16(0x0102).s32(70).s32(20).s32(10).s32(4).s32(60).s32(30).s32(2);
    e.u16(1950).u16(0);
    e.u16(1990).u16(1991).u16(0);
    e.u16(0).u16(0).u16(0).u16(0);
    e.u16(2001).u16(0).u16(2002).u16(0);
    // All five records are written empty in this form, even though FillClub set some of them.
    for (int r = 0; r < 5; ++r)
        e.u8(0).u8(0).s32(0).text("").u16(0);
    e.u8(8).u8(9);
    e.u32(0).u32(0).u32(0);
    Tail(e, true);

    ExpectedBytes whole;
    whole.u32(static_cast<uint32_t>(e.bytes.size())).raw(e.bytes);
    EXPECT_EQ(bytes, whole.bytes);
}

TEST(ClubMaster, MembersAndDerivedValues)
{
    Fixture f;
    CClub club;
    club.m_iId = Club(4);
    CPlayer* player = f.world.Persons().Create(501, 0, 5);
    CPlayer* coach = f.world.Persons().Create(502, 1, 5);
    ASSERT_TRUE(player && coach);
    club.AddMember(501);
    // Id 777 has no person and is skipped, so each list has a count of 1.
    club.AddMember(777);  // nobody
    club.AddMember(502);
    const std::string bytes = f.Bytes(club, 0);
    // The player count, then the player's id and block.
    const size_t players = bytes.find(std::string("\x01\x00\x00\x00\xF5\x01\x00\x00", 8));
    EXPECT_NE(players, std::string::npos);
    // The staff member's block follows the player's with the count 1.
    EXPECT_NE(bytes.find(std::string("\x01\x00\x00\x00", 4), players + 8 + 40), std::string::npos);

    // A club in no league: the points flags with bits 5 and 6.
    f.competitions.Erase(MakeCompetitionId(5, COMP_LEAGUE, 1));
    CClub plain;
    plain.m_iId = Club(4);
    plain.m_u8PointsFlags = 0x93;
    std::strcpy(plain.m_szBadge, "");
    const std::string plainBytes = f.Bytes(plain, 0);
    // An empty badge gives the generic badge text, written with its terminating zero.
    EXPECT_NE(plainBytes.find(std::string("color\\badge%d\\bl_sw.tga\0", 24)), std::string::npos);
    // 0x93 with bits 5 and 6 added is 0xF3.
    EXPECT_NE(plainBytes.find(std::string("\x00\x00\x00\x00\x00\xF3", 6)), std::string::npos);
}

// The badge text names the club's own picture only when the installation has it in
// every size, loose or packed; otherwise the game gets the club's generic badge.
TEST(ClubMaster, BadgeTextNeedsThePictureInEverySize)
{
    TempDir install;
    for (int size : kBadgeSizes) {
        const std::string folder = "color/badge" + std::to_string(size) + "/";
        TouchBadge(install, "badges/" + folder + "loose.tga");
        // "part" lacks size 32; "mixed" is loose only in sizes 128 and 256.
        if (size != 32)
            TouchBadge(install, "badges/" + folder + "part.tga");
        if (size >= 128)
            TouchBadge(install, "badges/" + folder + "mixed.tga");
    }
    // Outside the badge folder.
    TouchBadge(install, "outside.tga");
    // The archive names differ in case and separators but still match the stored paths; it
    // supplies "packed" in all sizes and "mixed" in 64 and 32.
    WriteBytes((install.Path() / "badges.big").string(),
               BuildBadgeBig({"Badges\\color\\Badge256\\packed.tga", "Badges\\color\\Badge128\\packed.tga",
                              "badges\\COLOR\\BADGE64\\PACKED.TGA", "Badges\\color\\Badge32\\packed.tga",
                              "Badges\\color\\Badge64\\mixed.tga", "Badges\\color\\Badge32\\mixed.tga"}));

    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"color\\badge%d\\loose.tga", "COLOR/Badge%d/LOOSE.TGA"},
        {"Color\\Badge%d\\Packed.tga", "COLOR/Badge%d/PACKED.TGA"},
        {"color\\badge%d\\mixed.tga", "COLOR/Badge%d/MIXED.TGA"},
        // Missing in size 32.
        {"color\\badge%d\\part.tga", "color\\badge%d\\dro_sw.tga"},
        {"color\\badge%d\\gone.tga", "color\\badge%d\\dro_sw.tga"},
        {"..\\outside.tga", "color\\badge%d\\dro_sw.tga"},
        {"", "color\\badge%d\\dro_sw.tga"},
    };
    Fixture f;
    // The badge check now reads this installation instead of the fixture's.
    f.badges = std::make_unique<CBadgeFiles>(install.Path().string());
    for (const auto& c : cases) {
        CClub club;
        FillClub(club);
        std::strcpy(club.m_szBadge, c.stored);
        ExpectedBytes e;
        // The badge text sits between the longitude and the Kora id, which anchors the search.
        e.s32(-(13 * 60 + 24)).text(c.expected).s32(777).u8(5);
        EXPECT_NE(f.Bytes(club, 0).find(e.bytes), std::string::npos) << c.stored;
    }

    // Without the installation's badges nothing passes the check.
    f.badges.reset();
    CClub club;
    FillClub(club);
    std::strcpy(club.m_szBadge, "color\\badge%d\\loose.tga");
    ExpectedBytes generic;
    generic.text("color\\badge%d\\dro_sw.tga").s32(777);
    // Without the badge files even "loose" gives the generic text.
    EXPECT_NE(f.Bytes(club, 0).find(generic.bytes), std::string::npos);
}

TEST(ClubMaster, DerivedValueTables)
{
    const struct {
        const char* badge;
        const char* expected;
    } badges[] = {
        {"color\\Badge%d\\nord.tga", "COLOR/Badge%d/NORD.TGA"},
        {"color\\badge%d\\nord.tga", "COLOR/Badge%d/NORD.TGA"},
        {"Badges/ab.TGA", "BADGES/AB.TGA"},
        {"", ""},
    };
    // Backslashes become slashes and everything is uppercased except "Badge%d", whatever its
    // stored case; an empty path stays empty.
    for (const auto& b : badges)
        EXPECT_EQ(MasterBadgePath(b.badge), b.expected) << b.badge;

    EXPECT_EQ(MasterMinutes((52 << 16) | 31), 52 * 60 + 31);
    // The sign is kept: -180 degrees gives -10800 minutes.
    EXPECT_EQ(MasterMinutes(-((180 << 16) | 0)), -180 * 60);
    EXPECT_EQ(MasterMinutes(0), 0);

    CClub national;
    national.m_iId = Club(0xFFFF);
    const struct {
        size_t entries;
        int32_t capacity;
    } sizes[] = {{7, 25000}, {8, 35000}, {11, 35000}, {12, 55000}, {39, 55000}, {40, 75000}};
    for (const auto& s : sizes)
        EXPECT_EQ(MasterCapacity(national, s.entries), s.capacity) << s.entries;
    national.m_iCapacity = 11;
    // A stored capacity of a national club is kept as it is.
    EXPECT_EQ(MasterCapacity(national, 3), 11);
    CClub club;
    club.m_iId = Club(1);
    club.m_iCapacity = 10;
    // An ordinary club with capacity 10 is written as 8000.
    EXPECT_EQ(MasterCapacity(club, 3), 8000);
}
