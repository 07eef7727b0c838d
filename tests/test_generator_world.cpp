/*
 * Tests the squad generator against a whole loaded world. The first test picks the busiest club of
 * country 1 and generates a first team for it. It checks the new players' club, nationality,
 * language, height and average rating, and which earlier members stay. It then saves and reloads
 * the world and matches the players by name, shirt and rating. The other tests check that
 * CWorldGeneratorSource shows each country's current values and hands out distinct person ids, and
 * that CompleteCountryPool fills the look fields only of pool entries that need them.
 */
#include "common/Date.h"
#include "common/UserPrompt.h"
#include "world/Club.h"
#include "world/GeneratorSquad.h"
#include "world/GeneratorWorld.h"
#include "world/Player.h"
#include "world/Random.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Test world folder; TLoaded always reads the countries file from here, even when Load is given
// the temporary folder of a saved copy.
const std::string kData = std::string(KORA_TEST_DATA_DIR) + "/world";

// Keeps the prompt next to the world that holds a pointer to it; prompt is declared first, so it
// is destroyed after the world.
struct TLoaded {
    CRecordingPrompt prompt;
    std::unique_ptr<TCompleteWorld> world;
    explicit TLoaded(const std::string& dir)
    {
        world = std::make_unique<TCompleteWorld>(&prompt);
        world->ReadCountriesFile(kData);
        world->Load(dir);
    }
};

// The club of country 1 that is not the national team and has the most members.
CClub* BusiestClub(TCompleteWorld& world)
{
    CClub* best = nullptr;
    // Strict > keeps the first club seen on a tie; the result is nullptr when country 1 has no
    // club besides the national team.
    for (const auto& [id, club] : world.Country(1).Clubs())
        if (!club->IsNationalTeam() && (!best || club->MemberCount() > best->MemberCount()))
            best = club.get();
    return best;
}

// The fields compared across a save and reload; shirt is only the first shirt-number entry.
struct TSaved {
    std::string first, last;
    int shirt, rating, reserve;
};

// Members whose id is not in the person register, or who are not players (staff), are skipped;
// keying by id folds repeated ids into one entry.
std::map<uint32_t, TSaved> Members(TCompleteWorld& world, const CClub& club)
{
    std::map<uint32_t, TSaved> members;
    for (int i = 0; i < club.MemberCount(); ++i)
        if (const CPlayer* p = world.Persons().Find(club.Member(i)); p && p->IsPlayer())
            members[p->m_iId] = {p->m_szFirstName, p->m_szLastName, p->m_au8ShirtNumber[0], p->Rating(), p->m_bReserve};
    return members;
}

}  // namespace

TEST(GeneratorWorld, GeneratedSquadIsSavedAndLoadedWithTheClub)
{
    TLoaded loaded(kData);
    CClub* club = BusiestClub(*loaded.world);
    ASSERT_NE(club, nullptr);
    const uint32_t clubId = club->m_iId;
    std::vector<uint32_t> before;
    for (int i = 0; i < club->MemberCount(); ++i)
        before.push_back(club->Member(i));

    CCountry& country = loaded.world->Country(1);
    // The loop below expects every generated first-team player to be at least 184 tall.
    country.m_u8YouthHeight = 190;
    CWorldGeneratorSource source(*loaded.world);
    CClubGeneratorTarget target(*club);
    // A fixed seed makes the generated count and ratings the same on every run.
    SeedRand(12);
    // The returned count, 20, must equal the number of non-reserve players found below.
    ASSERT_EQ(GenerateSquad(target, source, SQUAD_FIRST_TEAM, 45, 24), 20);

    const auto generated = Members(*loaded.world, *club);
    int firstTeam = 0;
    double sum = 0;
    // Kept reserves are in the map too, so only reserve == 0 entries count as generated.
    for (const auto& [id, m] : generated)
        if (m.reserve == 0) {
            ++firstTeam;
            sum += m.rating;
            const CPlayer* p = loaded.world->Persons().Find(id);
            EXPECT_EQ(p->m_iClub, clubId);
            EXPECT_EQ(p->m_u8Nationality, 1);
            EXPECT_EQ(p->m_au8Language[0], country.m_au8Language[0]);
            EXPECT_GE(p->m_u8Height, 184);
        }
    EXPECT_EQ(firstTeam, 20);
    // The mean may be off by up to 2, e.g. a rating sum of 880 over 20 players gives 44 and
    // passes.
    EXPECT_NEAR(sum / firstTeam, 45, 2.0);
    // The former first-team players are no members any more; staff and reserves stay.
    for (uint32_t id : before) {
        const CPlayer* p = loaded.world->Persons().Find(id);
        ASSERT_NE(p, nullptr);
        // A member must be present exactly when kept is true, so a former first-team player still
        // listed, or a dropped reserve or staff member, both fail.
        const bool kept = !p->IsPlayer() || p->m_bReserve != 0;
        bool member = false;
        for (int i = 0; i < club->MemberCount(); ++i)
            member = member || club->Member(i) == id;
        EXPECT_EQ(member, kept) << id;
    }

    TempDir out;
    ASSERT_TRUE(loaded.world->Save(nullptr, out.Path().string()));
    TLoaded again(out.Path().string());
    CClub* reread = again.world->Country(1).FindClub(clubId);
    ASSERT_NE(reread, nullptr);
    const auto back = Members(*again.world, *reread);
    // Ids may be renumbered on loading; the players themselves come back.
    std::multimap<std::string, std::pair<int, int>> want, got;
    for (const auto& [id, m] : generated)
        want.emplace(m.first + " " + m.last, std::make_pair(m.shirt, m.rating));
    for (const auto& [id, m] : back)
        got.emplace(m.first + " " + m.last, std::make_pair(m.shirt, m.rating));
    EXPECT_EQ(got, want);
}

TEST(GeneratorWorld, CountriesAreSeenAsTheyAreNow)
{
    TCompleteWorld world;
    CWorldGeneratorSource source(world);
    EXPECT_EQ(source.Country(0), nullptr);
    EXPECT_EQ(source.Country(207), nullptr);
    world.Country(33).m_au8Language[0] = 14;
    world.Country(33).m_aYouthLookMasks[4] = 0x80;
    const TGeneratorCountry* c = source.Country(33);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_iIndex, 33);
    EXPECT_EQ(c->m_au8Language[0], 14);
    EXPECT_EQ(c->m_aYouthLookMasks[4], 0x80u);
    world.Country(33).m_u8YouthWeight = 66;
    EXPECT_EQ(source.Country(33)->m_u8YouthWeight, 66);

    // New persons get fresh ids in the register.
    CPlayer* a = source.CreatePerson(0, 33);
    CPlayer* b = source.CreatePerson(0, 33);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->m_iId, b->m_iId);
    EXPECT_EQ(source.FindPerson(b->m_iId), b);
}

TEST(GeneratorWorld, PoolEntriesOfOlderFilesAreCompleted)
{
    CCountry country;
    country.m_iIndex = 4;
    // With every mask cleared, the three bits set below are the only look values completion can
    // choose.
    std::fill(std::begin(country.m_aYouthLookMasks), std::end(country.m_aYouthLookMasks), 0u);
    country.m_aYouthLookMasks[1] = 1u << 6;  // hair colour 6
    country.m_aYouthLookMasks[2] = 1u << 3;  // hairstyle 3
    country.m_aYouthLookMasks[5] = 1u << 9;  // features 9
    country.GrowPlayerPool(4);
    auto& pool = country.PlayerPool();
    for (CPoolEntry& e : pool) {
        std::strcpy(e.m_szFirstName, "Aldo");
        std::strcpy(e.m_szLastName, "Neri");
    }
    pool[1].m_BirthDate = DayNumber(1990, 5, 5);  // already complete
    pool[2].m_szLastName[0] = '\0';              // not valid: left alone
    // A full copy, so the whole already-complete entry can be compared afterwards.
    const CPoolEntry untouched = pool[1];

    SeedRand(3);
    // Only entries 0 and 3 count: entry 1 is complete and entry 2 has no last name.
    EXPECT_EQ(CompleteCountryPool(country), 2);
    for (size_t i : {size_t(0), size_t(3)}) {
        // Each field follows the one bit set in its mask: hair colour 6, features 9, hairstyle 3.
        EXPECT_EQ(pool[i].m_u8B70, 6) << i;
        EXPECT_EQ(pool[i].m_u8B71, 9) << i;
        EXPECT_EQ(pool[i].m_u8B72, 3) << i;
        EXPECT_EQ(pool[i].m_u8B73, 1) << i;
        EXPECT_FALSE(pool[i].NeedsCompletion()) << i;
    }
    EXPECT_TRUE(pool[1] == untouched);
    // The entry without a last name keeps its zero look fields.
    EXPECT_EQ(pool[2].m_u8B70, 0);
    // Nothing is left to do the second time.
    EXPECT_EQ(CompleteCountryPool(country), 0);
}
