/*
 * Tests GenerateSquad, which fills a club's first team or reserve squad with SQUAD_SIZE newly
 * generated players, 20 as the checks show, and returns how many it created. The fixture holds
 * country 30 with language 2, French names and a club of that country. Squad filters the club's
 * members down to one squad, and AverageRating measures that squad. The tests cover the rating
 * target, age bounds, replacement of only the chosen squad, shirt numbering, a full club and a
 * register that refuses new persons.
 */
#include "world/Generator.h"
#include "world/GeneratorSquad.h"
#include "world/GeneratorTables.h"
#include "world/Player.h"
#include "world/Random.h"

#include "GeneratorTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kCountry = 30;
// Country 30 is packed into the upper 16 bits and 7 into the lower 16 bits.
constexpr uint32_t kClubId = (uint32_t(kCountry) << 16) | 7;

class GeneratorSquadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGeneratorCountry country;
        country.m_iIndex = kCountry;
        country.m_au8Language[0] = 2;
        world.countries[kCountry] = country;
        world.names.Parse(CNameLists::MALE, "%2\nPierre\nJean\n");
        world.names.Parse(CNameLists::SURNAME, "%2\nDupont\nMartin\n");
    }

    // Keeps members that the world knows and that are players. A player counts as first team when
    // m_bReserve is 0 and as reserve otherwise. Order follows club.Members(), which the position
    // checks below rely on.
    std::vector<const CPlayer*> Squad(int kind)
    {
        std::vector<const CPlayer*> squad;
        for (uint32_t id : club.Members()) {
            const CPlayer* p = world.FindPerson(id);
            if (p && p->IsPlayer() && (kind == SQUAD_FIRST_TEAM) == (p->m_bReserve == 0))
                squad.push_back(p);
        }
        return squad;
    }

    double AverageRating(int kind)
    {
        const auto squad = Squad(kind);
        double sum = 0;
        for (const CPlayer* p : squad)
            sum += p->Rating();
        // An empty squad yields 0 instead of dividing by zero.
        return squad.empty() ? 0.0 : sum / static_cast<double>(squad.size());
    }

    CTestGeneratorWorld world;
    CTestClub club{kClubId};
};

}  // namespace

TEST_F(GeneratorSquadTest, AverageRatingMeetsTheTarget)
{
    // Targets run from 30 to 80 in steps of 5, with 12 seeds each. The seed for a run is seed*7919
    // + target, so seed 1 with target 30 gives 7949, and no two runs share a seed.
    for (int target = 30; target <= 80; target += 5) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SeedRand(seed * 7919 + static_cast<uint32_t>(target));
            // A fresh world and club for each run keep earlier squads out of the average. Only the
            // countries are copied, not the name lists.
            CTestGeneratorWorld fresh;
            fresh.countries = world.countries;
            CTestClub freshClub(kClubId);
            ASSERT_EQ(GenerateSquad(freshClub, fresh, SQUAD_FIRST_TEAM, target, 26), SQUAD_SIZE);
            ASSERT_EQ(freshClub.Members().size(), 20u);
            double sum = 0;
            for (uint32_t id : freshClub.Members()) {
                const CPlayer* p = fresh.FindPerson(id);
                sum += p->Rating();
                for (uint8_t a : p->m_au8Ability)
                    ASSERT_LE(a, 99);
            }
            // Each ability stays at or below 99, and the average rating lands within 2 of the
            // target.
            EXPECT_NEAR(sum / 20.0, target, 2.0) << "target " << target << " seed " << seed;
        }
    }
}

TEST_F(GeneratorSquadTest, AgesStayWithin18And60)
{
    // Each row is requested average age, lowest age and highest age. Averages of 65 or 99 give
    // ages from 55 to 60, and averages of 18 or 3 give ages from 18 to 28.
    const int cases[][3] = {{65, 55, 60}, {18, 18, 28}, {99, 55, 60}, {3, 18, 28}};
    for (const auto& [average, low, high] : cases) {
        for (uint32_t seed = 0; seed < 5; ++seed) {
            SeedRand(seed);
            CTestGeneratorWorld fresh;
            fresh.countries = world.countries;
            CTestClub freshClub(kClubId);
            GenerateSquad(freshClub, fresh, SQUAD_FIRST_TEAM, 50, average);
            for (uint32_t id : freshClub.Members()) {
                const int age = fresh.FindPerson(id)->Age();
                EXPECT_GE(age, low) << average;
                EXPECT_LE(age, high) << average;
            }
        }
    }
}

TEST_F(GeneratorSquadTest, ReplacesOnlyTheChosenSquad)
{
    // The members are a first-team player with shirt 10, a reserve with shirt 30 and a coach.
    CPlayer& oldFirst = world.AddMember(club, 0, 0, 10);
    CPlayer& reserve = world.AddMember(club, 0, 1, 30);
    CPlayer& coach = world.AddMember(club, 1, 0, 0);
    const uint8_t reserveAbility = reserve.m_au8Ability[5];
    const uint32_t oldId = oldFirst.m_iId;

    SeedRand(4);
    EXPECT_EQ(GenerateSquad(club, world, SQUAD_FIRST_TEAM, 60, 25), SQUAD_SIZE);

    // The old first-team player left the club but is still a person of the world.
    EXPECT_EQ(std::count(club.Members().begin(), club.Members().end(), oldId), 0);
    ASSERT_NE(world.FindPerson(oldId), nullptr);
    // A player who leaves the club has m_iClub set to 0.
    EXPECT_EQ(world.FindPerson(oldId)->m_iClub, 0u);
    // The reserve squad and the staff are untouched, abilities included.
    EXPECT_EQ(std::count(club.Members().begin(), club.Members().end(), reserve.m_iId), 1);
    EXPECT_EQ(reserve.m_au8Ability[5], reserveAbility);
    EXPECT_EQ(std::count(club.Members().begin(), club.Members().end(), coach.m_iId), 1);

    const auto squad = Squad(SQUAD_FIRST_TEAM);
    ASSERT_EQ(squad.size(), 20u);
    std::set<int> numbers;
    // The i-th first-team player holds SquadPosition(i), belongs to the club and country, and has
    // a shirt number no other squad member holds.
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        const CPlayer& p = *squad[static_cast<size_t>(i)];
        EXPECT_EQ(p.m_au8Position[0], SquadPosition(i)) << i;
        EXPECT_EQ(p.m_iClub, kClubId);
        EXPECT_EQ(p.m_u8Nationality, kCountry);
        EXPECT_TRUE(numbers.insert(p.m_au8ShirtNumber[0]).second) << int(p.m_au8ShirtNumber[0]);
    }
    // The two goalkeepers come first: 1, then the first free number from 12.
    EXPECT_EQ(squad[0]->m_au8ShirtNumber[0], 1);
    EXPECT_EQ(squad[1]->m_au8ShirtNumber[0], 12);
}

TEST_F(GeneratorSquadTest, ReserveSquadGetsNumbersOfItsOwn)
{
    // Eleven first-team players take shirts 1 to 11 before the reserve squad is generated.
    for (int n = 1; n <= 11; ++n)
        world.AddMember(club, 0, 0, static_cast<uint8_t>(n));
    SeedRand(8);
    EXPECT_EQ(GenerateSquad(club, world, SQUAD_RESERVE, 40, 20), SQUAD_SIZE);
    const auto reserves = Squad(SQUAD_RESERVE);
    ASSERT_EQ(reserves.size(), 20u);
    std::set<int> numbers;
    for (const CPlayer* p : reserves) {
        EXPECT_EQ(p->m_bReserve, 1);
        // Reserve numbers avoid those of the first team, so each one is above 11 and distinct.
        EXPECT_GT(p->m_au8ShirtNumber[0], 11);
        EXPECT_TRUE(numbers.insert(p->m_au8ShirtNumber[0]).second) << int(p->m_au8ShirtNumber[0]);
    }
    EXPECT_NEAR(AverageRating(SQUAD_RESERVE), 40, 2.0);
    // The first team keeps its 11 players.
    EXPECT_EQ(Squad(SQUAD_FIRST_TEAM).size(), 11u);
}

TEST_F(GeneratorSquadTest, FullClubAndFailedCreations)
{
    // 50 staff members leave room for 10 new players; the other 10 stay in the register.
    for (int i = 0; i < 50; ++i)
        world.AddMember(club, 2, 0, 0);
    SeedRand(1);
    EXPECT_EQ(GenerateSquad(club, world, SQUAD_FIRST_TEAM, 50, 26), SQUAD_SIZE);
    // 50 staff members plus 10 joined players make 60 members. The register holds 70 persons: 50
    // staff and 20 created players. The 10 players who could not join have m_iClub 0.
    EXPECT_EQ(club.Members().size(), 60u);
    EXPECT_EQ(world.persons.size(), 70u);
    int outside = 0;
    for (const auto& [id, p] : world.persons)
        if (p.IsPlayer()) {
            const bool member = std::count(club.Members().begin(), club.Members().end(), id) != 0;
            EXPECT_EQ(p.m_iClub, member ? kClubId : 0u);
            outside += member ? 0 : 1;
        }
    EXPECT_EQ(outside, 10);

    // The register refuses after 5 more persons: the other rounds are skipped.
    CTestGeneratorWorld small;
    small.countries = world.countries;
    // CreatePerson fails after five persons. GenerateSquad then returns the five it created, and
    // only those join.
    small.createLimit = 5;
    CTestClub other(kClubId);
    EXPECT_EQ(GenerateSquad(other, small, SQUAD_FIRST_TEAM, 50, 26), 5);
    EXPECT_EQ(other.Members().size(), 5u);
}
