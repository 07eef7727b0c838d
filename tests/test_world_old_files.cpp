// Country files of older format versions (hand-written fixtures in data/old): what
// each version lacks gets its defaults or is derived, what it has more is dropped,
// and what the program writes from them loads and saves to the same bytes.
#include "common/Date.h"
#include "common/UserPrompt.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(KORA_TEST_DATA_DIR);

struct OldWorld {
    CRecordingPrompt prompt;
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>(&prompt);

    explicit OldWorld(const std::string& dir)
    {
        world->ReadCountriesFile(kData + "/world");
        world->Load(dir);
    }
    CCountry& Country() { return world->Country(1); }
    CClub& Club()
    {
        CClub* club = Country().FindClub(MakeClubId(1, 1));
        EXPECT_NE(club, nullptr);
        return *club;
    }
    // The first member of club 1 of the given staff kind.
    CPlayer& Member(bool staff)
    {
        CClub& club = Club();
        for (int i = 0; i < club.MemberCount(); ++i) {
            CPlayer* person = world->Persons().Find(club.Member(i));
            if (person && (person->m_u8StaffKind != 0) == staff)
                return *person;
        }
        ADD_FAILURE() << "no member";
        static CPlayer none;
        return none;
    }
};

// Saves the loaded world, loads that and saves again, twice: the second save differs
// from the first only in the case of the badge size folders the repair wrote, and the
// third is the second.
void ExpectFixpoint(TCompleteWorld& world)
{
    TempDir first;
    ASSERT_TRUE(world.Save(nullptr, first.Path().string()));
    fs::copy_file(kData + "/world/countries.sav", first.File("countries.sav"));
    OldWorld again(first.Path().string());
    TempDir second;
    ASSERT_TRUE(again.world->Save(nullptr, second.Path().string()));
    fs::copy_file(kData + "/world/countries.sav", second.File("countries.sav"));
    OldWorld third(second.Path().string());
    TempDir last;
    ASSERT_TRUE(third.world->Save(nullptr, last.Path().string()));
    for (const char* name : {"Country1.sav", "Rules.sav", "Without.sav"}) {
        EXPECT_EQ(FirstDifference(ReadBytes(second.File(name)), BadgeFolderLowered(ReadBytes(first.File(name)))), "")
            << name;
        EXPECT_TRUE(ReadBytes(last.File(name)) == ReadBytes(second.File(name))) << name;
    }
}

std::vector<uint8_t> Bytes(const uint8_t* data, size_t n) { return std::vector<uint8_t>(data, data + n); }

}  // namespace

// Major 8195: before the current kit palette, the stadium's byte, the pool's b69,
// the player's notes and career, the abilities of today and the pools.
TEST(OldCountryFiles, Major8195)
{
    OldWorld w(kData + "/old/v8195");
    CCountry& c = w.Country();

    // Country: the older bytes are dropped, the missing lines keep their defaults.
    EXPECT_EQ(c.m_s16Misc200, 0);
    EXPECT_EQ(Bytes(c.m_au8TieBreakRule, 2), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(Bytes(c.m_au8ForeignerRule, 2), (std::vector<uint8_t>{2, 3}));
    EXPECT_EQ(Bytes(c.m_u8Relegation, 2), (std::vector<uint8_t>{2, 2}));
    EXPECT_EQ(c.m_u8NaturalisationYears, 5);
    EXPECT_EQ(Bytes(c.m_au8Misc205, 4), (std::vector<uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(c.m_u8CountryFlags, 5);
    EXPECT_EQ(c.m_u8StartSeason, 2);
    EXPECT_EQ(c.m_u8Climate, 3);
    EXPECT_EQ(c.m_au16Assessment[6], 6000);
    EXPECT_EQ(c.m_NationalCoach.m_au8Skill[3], 9);
    // The stored rating counted a third; the level ratings follow from it.
    EXPECT_EQ(c.m_u8GeneratedRating, 90);
    EXPECT_EQ(Bytes(c.m_au8AveragePlayerRating, 5), (std::vector<uint8_t>{90, 81, 73, 67, 61}));
    EXPECT_EQ(std::vector<uint32_t>(std::begin(c.m_aYouthLookMasks), std::end(c.m_aYouthLookMasks)),
              (std::vector<uint32_t>{7, 11, 13, 0, 14, 1, 0, 0, 0}));
    EXPECT_EQ(c.m_u8YouthWeight, 72);
    EXPECT_EQ(c.m_strNotes, "old notes\r\nsecond line");
    // The block of rating, rule and flag bytes is kept as loaded, for the rating
    // hotfix; a country without a file keeps its continent from countries.sav.
    const CCountry::TRatingBlock loaded = {90, 81, 73, 67, 61, c.m_u8Continent, 2, 2, 0, 0, 0,
                                           3,  3,  1,  1,  0,  0,             5, 2, 2, 40};
    EXPECT_EQ(c.LoadedRatingBlock(), loaded);
    c.m_u8ProbTransfer = 99;
    EXPECT_EQ(c.LoadedRatingBlock(), loaded);
    EXPECT_EQ(c.RatingBlock()[20], 99);
    c.m_u8ProbTransfer = 40;
    EXPECT_EQ(w.world->Country(4).m_u8Continent, 5);
    EXPECT_EQ(w.world->Country(4).LoadedRatingBlock()[5], 5);

    // The two league levels get a pool each, and every league draws from its pool.
    CCompetitionRegistry& registry = w.world->Competitions();
    auto* league0 = registry.FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 0));
    auto* league1 = registry.FindAs<CDBLeague>(MakeCompetitionId(1, COMP_LEAGUE, 1));
    ASSERT_NE(league0, nullptr);
    ASSERT_NE(league1, nullptr);
    EXPECT_EQ(league1->GetLevel(), 1);
    EXPECT_EQ(league0->GetTeam(0), MakeClubId(1, 1));
    for (int level = 0; level < 2; ++level) {
        auto* pool = registry.FindAs<CDBPool>(MakeCompetitionId(1, COMP_POOL, level));
        ASSERT_NE(pool, nullptr) << level;
        EXPECT_EQ(pool->GetLevel(), level);
    }
    EXPECT_EQ(registry.Find(1, COMP_POOL, 2), nullptr);
    EXPECT_FALSE(league0->Instructions().empty());
    EXPECT_STREQ(c.m_aaszLevelName[1][4], "Bassa");

    // Club: the second names are the first ones, the old starting points come out
    // of the flags, and the palette keeps what is still in range.
    CClub& club = w.Club();
    EXPECT_STREQ(club.m_aszName2[3], "Club Viejo");
    EXPECT_STREQ(club.m_aszShortName2[1], "Old");
    EXPECT_STREQ(club.m_aszAbbreviation[4], "CVE");
    EXPECT_EQ(Bytes(club.m_au8NameForm2, 5), (std::vector<uint8_t>{1, 0, 1, 0, 1}));
    EXPECT_EQ(club.m_aiRivalClub[2], 0u);
    EXPECT_EQ(club.m_iCapital2, 0);
    EXPECT_EQ(club.m_u8PointsFlags, 0x03);
    EXPECT_EQ(club.m_s8StartPoints, -3);
    EXPECT_EQ(club.m_iPotentialAttendance, 8000);
    EXPECT_EQ(club.m_iLeaguePoints, 50);
    EXPECT_EQ(club.m_iWins, 0);
    EXPECT_EQ(club.m_iGoalsFor, 2);
    EXPECT_EQ(club.m_iFirstPosition, 4);
    EXPECT_EQ(club.m_iStadiumLocation, 700);
    EXPECT_EQ(club.m_iCapacity, 15000);
    EXPECT_EQ(Bytes(club.m_au8BadgeSettings, 5), (std::vector<uint8_t>{5, 7, 2, 0, 0}));
    EXPECT_EQ(club.m_strHonours[HONOUR_SUPER_CUP], "");
    EXPECT_EQ(club.m_strHonours[HONOUR_CHAMPIONS_LEAGUE], "1955");
    EXPECT_EQ(club.m_u8Prestige, 7);
    EXPECT_EQ(club.m_strCityPicture, "city.jpg");
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Design[0], 0);  // 50: no such shirt design
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Design[1], 0);  // 13: no such shorts design
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Design[2], 2);
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Colour[11], 12);
    EXPECT_EQ(club.m_Kit.m_iBaseKit, 4);

    // Player: foot renumbered, 43 abilities from 28, the look byte dropped, the
    // playing style drawn from the candidates of the main position.
    CPlayer& p = w.Member(false);
    EXPECT_STREQ(p.m_szNickname, "Ottone");
    EXPECT_EQ(p.m_u8Profile, 1 | (1 << 3));
    EXPECT_EQ(p.m_au8Ability[10], 50);
    EXPECT_EQ(p.m_au8Ability[15], 51);
    EXPECT_EQ(p.m_au8Ability[40], 77);
    EXPECT_EQ(p.m_au8Ability[11], 50);
    EXPECT_EQ(p.m_au8Ability[32], 75);
    EXPECT_EQ(p.m_au8Ability[34], 2 * (30 + 5));
    const std::vector<uint8_t> attackStyles = {14, 15, 16, 17, 18, 20, 19};
    EXPECT_NE(std::find(attackStyles.begin(), attackStyles.end(), p.m_u8PlayingStyle), attackStyles.end());
    EXPECT_EQ(Bytes(p.m_au8Look, 4), (std::vector<uint8_t>{3, 2, 5, 1}));
    EXPECT_EQ(p.m_u8Height, 183);
    EXPECT_EQ(p.m_iStarheadId, 44);
    EXPECT_EQ(p.m_iEmpicsId, 0);
    EXPECT_EQ(p.m_iClub, MakeClubId(1, 1));
    EXPECT_EQ(p.m_u8Tactics, 7);
    // The condition came from the national flags: bits 3 and 5 give choices 2 and 4,
    // of which the repair keeps one.
    EXPECT_EQ(p.m_u8NationalFlags, 1);
    EXPECT_EQ(p.m_u8Condition, 8);
    EXPECT_EQ(p.m_u8Shoes, 3);
    EXPECT_TRUE(p.m_aHistory.empty());
    EXPECT_EQ(p.m_strNotes, "");

    // Stadium: the text line in place of the byte is dropped.
    ASSERT_EQ(c.Stadiums().size(), 1u);
    const CStadium& stadium = c.Stadiums().begin()->second;
    EXPECT_STREQ(stadium.m_szTown, "Altstadt");
    EXPECT_EQ(stadium.m_u8Misc, 0);
    EXPECT_EQ(stadium.m_aiSeats[0], 100);
    EXPECT_EQ(stadium.m_aiStanding[0], 200);
    EXPECT_EQ(stadium.m_aiVip[0], 10);
    EXPECT_EQ(stadium.m_u8SeasonTicketMask, 1);
    EXPECT_EQ(stadium.m_u8AwayFansMask, 2);

    // Pool entry: no b69 and no drawn values yet; the load completes it.
    const CPoolEntry& entry = c.PlayerPool()[0];
    EXPECT_STREQ(entry.m_szKnownAs, "Janni");
    EXPECT_EQ(entry.m_u8B64, 7);
    EXPECT_EQ(entry.m_u8B68, 8);
    EXPECT_EQ(entry.m_iClub, MakeClubId(1, 1));
    EXPECT_EQ(entry.m_u8B69, 0);
    EXPECT_EQ(entry.m_u8B73, 1);
    EXPECT_NE(entry.m_u8B66, 0);

    // Rules.sav of the shorter layout: what it lacks keeps its defaults.
    const TRulesBlock& rules = w.world->m_Rules;
    EXPECT_STREQ(rules.m_aaszNameSet1[1][2], "A1f");
    EXPECT_STREQ(rules.m_aaszNameSet2[0][4], "B0i");
    EXPECT_STREQ(rules.m_aaszNameSet2[1][0], "");
    EXPECT_STREQ(rules.m_aszNameSet3[1], "Ce");
    EXPECT_STREQ(rules.m_aaszNameSet4[1][3], "D1s");
    EXPECT_STREQ(rules.m_aaszNameSet5[0][0], "E0");
    EXPECT_STREQ(rules.m_aszNameSet6[4], "Fi");
    EXPECT_EQ(rules.m_aaiTable1[0][2], 13);
    EXPECT_EQ(rules.m_aaiTable2[0][0], 21);
    EXPECT_EQ(rules.m_aaiTable1[1][0], 0);
    EXPECT_EQ(rules.m_aiMisc[7], 8);

    ExpectFixpoint(*w.world);
}

// Major 8198, with a minor that counts as the newest of its major: before the won,
// drawn and lost matches, the condition byte, the matches of the condition, the
// staff focus, the two kit bytes, the level ratings and the youth mask groups.
TEST(OldCountryFiles, Major8198)
{
    OldWorld w(kData + "/old/v8198");
    CCountry& c = w.Country();
    EXPECT_EQ(c.m_s16Misc200, 3);
    EXPECT_EQ(Bytes(c.m_u8Relegation, 3), (std::vector<uint8_t>{2, 2, 0}));
    EXPECT_EQ(c.m_u8NaturalisationYears, 7);
    EXPECT_EQ(Bytes(c.m_au8Misc205, 4), (std::vector<uint8_t>{3, 4, 5, 6}));
    EXPECT_EQ(c.m_u8StartSeason, 2);
    EXPECT_EQ(c.m_u8GeneratedRating, 75);
    EXPECT_EQ(Bytes(c.m_au8AveragePlayerRating, 5), (std::vector<uint8_t>{75, 67, 61, 56, 51}));
    EXPECT_EQ(std::vector<uint32_t>(std::begin(c.m_aYouthLookMasks), std::end(c.m_aYouthLookMasks)),
              (std::vector<uint32_t>{7, 11, 13, 0, 14, 1, 0, 0, 0}));
    EXPECT_EQ(c.m_strNotes, "new notes");
    ASSERT_EQ(c.Referees().size(), 1u);
    EXPECT_STREQ(c.Referees()[0].m_szLastName, "Collina");
    ASSERT_EQ(c.Sponsors().size(), 1u);
    EXPECT_EQ(c.Sponsors()[0].m_iNumber, 3);
    // No league levels in the file, so no pools are made.
    EXPECT_EQ(w.world->Competitions().Find(1, COMP_POOL, 0), nullptr);

    CClub& club = w.Club();
    EXPECT_STREQ(club.m_aszName2[4], "Club Nuovo II");
    EXPECT_STREQ(club.m_aszShortName2[0], "Neu");
    EXPECT_EQ(Bytes(club.m_au8NameForm2, 5), (std::vector<uint8_t>{0, 1, 2, 3, 4}));
    EXPECT_STREQ(club.m_aszAbbreviation[2], "NCL");
    EXPECT_EQ(club.m_iCapital2, 2400000);
    EXPECT_EQ(club.m_u8Misc721, 6);
    // 0x25: the low four bits are the starting points.
    EXPECT_EQ(club.m_u8PointsFlags, 0x23);
    EXPECT_EQ(club.m_s8StartPoints, -5);
    EXPECT_EQ(club.m_iLeaguePoints, 120);
    EXPECT_EQ(club.m_iWins + club.m_iDraws + club.m_iLosses, 0);
    EXPECT_EQ(club.m_iGoalsFor, 60);
    EXPECT_EQ(club.m_iStadiumLocation, 0);
    EXPECT_EQ(club.m_iCapacity, 150000);
    EXPECT_EQ(club.m_au8Facility[1], 3);  // merchandising follows medical in the file
    EXPECT_EQ(club.m_au8Facility[2], 2);
    EXPECT_EQ(club.m_u16Flags, 258);
    EXPECT_STREQ(club.m_szBadge, "color\\Badge%d\\ab.tga");
    EXPECT_EQ(Bytes(club.m_au8BadgeSettings, 5), (std::vector<uint8_t>{4, 20, 3, 0, 0}));
    EXPECT_EQ(club.m_strHonours[HONOUR_WORLD_CHAMPIONSHIP], "2001");
    EXPECT_EQ(club.m_strHonours[HONOUR_CLUB_WORLD_CHAMPIONSHIP], "2000");
    EXPECT_STREQ(club.m_aRecord[0].m_szOpponent, "Eine sehr lange Gegne");
    EXPECT_EQ(club.m_aRecord[0].m_iAttendance, 45000);
    EXPECT_EQ(club.m_iLongitude, 180 * 65536);
    EXPECT_EQ(club.m_u8Prestige2, 8);
    EXPECT_EQ(club.m_iKoraId, 4711);
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Design[0], 3);
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_u8NumberColour, 0);
    EXPECT_EQ(club.m_Kit.m_iBaseKit, 9);
    EXPECT_EQ(club.m_aiMisc1908[0], 0);
    ASSERT_EQ(club.MemberCount(), 2);

    CPlayer& p = w.Member(false);
    EXPECT_STREQ(p.m_szFirstName, "Hans Peter");
    EXPECT_STREQ(p.m_szPseudonym, "Der Neue");
    EXPECT_EQ(p.m_u8Profile, 2 | (1 << 3));  // no renumbering from major 8198 on
    EXPECT_EQ(p.m_au8Ability[0], 20);
    EXPECT_EQ(p.m_au8Ability[42], 62);
    EXPECT_EQ(p.m_u8PlayingStyle, 0);  // 21 is not a style
    EXPECT_EQ(p.m_u8Potential, 88);
    EXPECT_EQ(Bytes(p.m_au8Look, 4), (std::vector<uint8_t>{2, 1, 5, 1}));
    EXPECT_EQ(p.m_iEmpicsId, 777);
    EXPECT_EQ(p.m_u8Tactics, 7);
    // The condition came from bits 2 and 5 of the national flags; the repair keeps
    // choice 4 and the injury bit of the detail.
    EXPECT_EQ(p.m_u8NationalFlags, 0);
    EXPECT_EQ(p.m_u8Condition, 9);
    EXPECT_EQ(p.m_u8ConditionDetail, 5);
    EXPECT_EQ(p.m_iConditionMatches, 0);
    EXPECT_EQ(p.m_u8Shoes, 2);
    ASSERT_EQ(p.m_aHistory.size(), 1u);  // two seasons at the same club in one entry
    EXPECT_EQ(p.m_aHistory[0].m_From, DayNumber(2004, 7, 1));
    EXPECT_EQ(p.m_aHistory[0].m_To, DayNumber(2006, 6, 30));
    EXPECT_EQ(p.m_aHistory[0].m_u16Appearances, 50);
    EXPECT_EQ(p.m_aHistory[0].m_u16Goals, 8);
    EXPECT_EQ(p.m_strNotes, "first\r\nsecond");
    EXPECT_EQ(p.m_u8Misc268, 6);

    CPlayer& staff = w.Member(true);
    EXPECT_STREQ(staff.m_szLastName, "Coach");
    EXPECT_EQ(Bytes(staff.m_au8Skill, 4), (std::vector<uint8_t>{10, 11, 12, 13}));
    EXPECT_EQ(staff.m_u32Characteristics, 0u);  // no focus line yet
    EXPECT_EQ(Bytes(staff.m_au8Language, 4), (std::vector<uint8_t>{6, 2, 0, 0}));
    EXPECT_EQ(staff.m_u8Misc227, 5);
    EXPECT_EQ(staff.m_u8PersonFlags & 4, 4);  // bit 7 of the last byte: a real person

    const CPoolEntry& entry = c.PlayerPool()[0];
    EXPECT_EQ(entry.m_u8B69, 5);
    EXPECT_EQ(entry.m_BirthDate, 0);
    EXPECT_EQ(entry.m_u8B73, 1);

    // The injury is written with the detail its 61 days call for.
    TempDir out;
    ASSERT_TRUE(w.world->Save(nullptr, out.Path().string()));
    EXPECT_NE(ReadBytes(out.File("Country1.sav")).find("%INDEXEND%DATE\r\n9\r\n21\r\n%INDEX%DATE"), std::string::npos);
    ExpectFixpoint(*w.world);
}

// Version 8199.1 of the current major: the minor counts. Before the starting
// points of their own, the won, drawn and lost matches, the five badge bytes, the
// four carried club values, the staff focus, the two kit bytes and the youth mask
// groups; with the condition byte, its matches and the level ratings.
TEST(OldCountryFiles, Version8199_1)
{
    OldWorld w(kData + "/old/v8199_1");
    CCountry& c = w.Country();
    EXPECT_EQ(Bytes(c.m_au8AveragePlayerRating, 5), (std::vector<uint8_t>{70, 60, 50, 40, 30}));
    EXPECT_EQ(Bytes(c.m_u8Relegation, 3), (std::vector<uint8_t>{2, 2, 0}));
    EXPECT_EQ(std::vector<uint32_t>(std::begin(c.m_aYouthLookMasks), std::end(c.m_aYouthLookMasks)),
              (std::vector<uint32_t>{7, 11, 13, 0, 14, 1, 0, 0, 0}));

    CClub& club = w.Club();
    EXPECT_EQ(club.m_u8PointsFlags, 0x23);
    EXPECT_EQ(club.m_s8StartPoints, -5);
    EXPECT_EQ(club.m_iWins + club.m_iDraws + club.m_iLosses, 0);
    EXPECT_EQ(Bytes(club.m_au8BadgeSettings, 5), (std::vector<uint8_t>{4, 20, 3, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>(std::begin(club.m_aiMisc1908), std::end(club.m_aiMisc1908)),
              (std::vector<int32_t>{-7, 0, 0, 0}));

    CPlayer& p = w.Member(false);
    EXPECT_EQ(p.m_u8NationalFlags, 36);  // the condition has a byte of its own
    EXPECT_EQ(p.m_u8Condition, 3);
    EXPECT_EQ(p.m_iConditionMatches, 4);
    EXPECT_EQ(p.m_u8Shoes, 2);
    EXPECT_EQ(w.Member(true).m_u32Characteristics, 0u);

    // A dated pool entry keeps its values.
    const CPoolEntry& entry = c.PlayerPool()[0];
    EXPECT_EQ(entry.m_BirthDate, DayNumber(1990, 3, 3));
    EXPECT_EQ((std::vector<int>{entry.m_u8B66, entry.m_u8B67, entry.m_u8B65, entry.m_u8B70, entry.m_u8B71,
                                entry.m_u8B72, entry.m_u8B73, entry.m_u8B74}),
              (std::vector<int>{3, 2, 1, 4, 5, 6, 0, 7}));
    ExpectFixpoint(*w.world);
}

// Major 8196 (version 8196.3): the stadium byte, the pool's b69 and the player's notes
// are there, the kit palette is today's; the rest is read as in major 8195.
TEST(OldCountryFiles, Major8196)
{
    OldWorld w(kData + "/old/v8196");
    CCountry& c = w.Country();
    EXPECT_EQ(c.m_u8StartSeason, 2);  // the extra byte after the flags is still there
    EXPECT_EQ(c.m_u8GeneratedRating, 90);
    ASSERT_EQ(c.Stadiums().size(), 1u);
    EXPECT_EQ(c.Stadiums().begin()->second.m_u8Misc, 9);
    EXPECT_EQ(c.Stadiums().begin()->second.m_aiSeats[0], 100);
    EXPECT_EQ(c.PlayerPool()[0].m_u8B69, 6);
    CClub& club = w.Club();
    // Designs are not translated; the repair brings the shirt and shorts into range.
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Design[0], 42);
    EXPECT_EQ(club.m_Kit.m_aKit[0].m_au8Design[1], 12);
    CPlayer& p = w.Member(false);
    EXPECT_EQ(p.m_strNotes, "notes of 8196\r\nline two");
    EXPECT_TRUE(p.m_aHistory.empty());
    EXPECT_EQ(p.m_u8Profile, 1 | (1 << 3));
    EXPECT_NE(w.world->Competitions().Find(1, COMP_POOL, 1), nullptr);
    ExpectFixpoint(*w.world);
}
