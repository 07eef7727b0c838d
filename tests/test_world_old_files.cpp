// Country files of older format versions (hand-written fixtures in data/old): what
// each version lacks gets its defaults or is derived, what it has more is dropped,
// and what the program writes from them loads and saves to the same bytes.
#include "common/UserPrompt.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "world/Date.h"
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

// Saves the loaded world, loads that and saves again: both saves are the same bytes.
void ExpectFixpoint(TCompleteWorld& world)
{
    TempDir first;
    ASSERT_TRUE(world.Save(nullptr, first.Path().string()));
    fs::copy_file(kData + "/world/countries.sav", first.File("countries.sav"));
    OldWorld again(first.Path().string());
    TempDir second;
    ASSERT_TRUE(again.world->Save(nullptr, second.Path().string()));
    for (const char* name : {"Country1.sav", "Rules.sav", "Without.sav"})
        EXPECT_TRUE(ReadBytes(first.File(name)) == ReadBytes(second.File(name))) << name;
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

    ExpectFixpoint(*w.world);
}
