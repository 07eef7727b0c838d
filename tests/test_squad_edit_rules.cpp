/*
 * Checks the squad editor's rules, from the number formulas for abilities, height and weight, and
 * birth dates, to the changes in the world when members are created, moved between first team and
 * reserves, released or marked real. It also covers the squad check, the list pages with their
 * lines and sort orders, and the status line. Pure functions get tables of cases with worked
 * values. Rules that change the world run in the SquadWorld fixture, which builds a fresh world
 * per test with one club of country 14. The fixture's name lists hold one entry each, so a
 * generated surname can only be Rossi.
 */
#include "common/Date.h"
#include "world/Club.h"
#include "world/NameLists.h"
#include "world/Random.h"
#include "world/SquadEditRules.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The club's country. Add creates every person with this nationality, which list lines show
// through its abbreviation in slot 4.
constexpr int kCountry = 14;

// A world with one club of country 14 and name lists to draw from.
class SquadWorld : public ::testing::Test {
protected:
    // Slot 4 of country 14 and country 3 gets a name and abbreviation so that lines built with
    // slot 4 have text to show. Each name list gets a single CR LF ended entry.
    void SetUp() override
    {
        std::strcpy(world.Country(kCountry).m_aszName[4], "Italia");
        std::strcpy(world.Country(kCountry).m_aszAbbreviation[4], "ITA");
        std::strcpy(world.Country(3).m_aszAbbreviation[4], "ARG");
        club = world.Country(kCountry).AddClub(1);
        names.Parse(CNameLists::MALE, "Marco\r\n");
        names.Parse(CNameLists::SURNAME, "Rossi\r\n");
    }

    // A member of the club: kind 0 player (first team unless reserve), or staff.
    CPlayer& Add(const char* last, int kind = 0, bool reserve = false, int shirt = 0, int position = 4)
    {
        CPlayer* p = world.Persons().Create(0, static_cast<uint8_t>(kind), kCountry);
        std::strcpy(p->m_szFirstName, "Anna");
        std::strcpy(p->m_szLastName, last);
        p->m_bReserve = reserve ? 1 : 0;
        p->m_au8ShirtNumber[0] = static_cast<uint8_t>(shirt);
        p->m_au8Position[0] = static_cast<uint8_t>(position);
        p->m_iClub = club->m_iId;
        // AddMember reports false when the club cannot take the person. The EXPECT makes a full
        // club visible without stopping the fixture.
        EXPECT_TRUE(club->AddMember(p->m_iId));
        return *p;
    }

    // Players P0, P1 and so on get shirt numbers from 2 upward, all in position 4 and in the first
    // team.
    void FillSquad(int players)
    {
        for (int i = 0; i < players; ++i)
            Add(("P" + std::to_string(i)).c_str(), 0, false, i + 2);
    }

    // The single club wrapped as the id list that SquadPageMembers takes.
    std::vector<uint32_t> Clubs() const { return {club->m_iId}; }

    TCompleteWorld world;
    CClub* club = nullptr;
    CNameLists names;
};

}  // namespace

TEST(SquadEditRules, AbilityRescaleRoundsHalfUpAndAlwaysMoves)
{
    struct Case {
        int value, factor, expected;
    };
    // RescaleAbility scales by factor percent and rounds halves up, for example 50 x 105 % = 52.5
    // gives 53, and keeps the result within 0..99. When rounding would give back a nonzero old
    // value, it moves one step in the factor's direction: 1 x 90 % = 0.9 rounds back to 1, so 0 is
    // returned. Zero stays zero, and 99 x 105 % stays at the cap.
    const Case cases[] = {
        {50, 110, 55}, {50, 90, 45}, {50, 105, 53},  // 52.5 rounds up
        {50, 95, 48},                                // 47.5 rounds up
        {5, 105, 6},   {5, 95, 4},                   // 5.25 and 4.75 round back to 5: one step further
        {1, 90, 0},    {1, 110, 2},   {0, 110, 0},   {0, 90, 0},
        {95, 110, 99}, {99, 105, 99}, {99, 95, 94},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RescaleAbility(c.value, c.factor), c.expected) << c.value << " x " << c.factor;
}

TEST(SquadEditRules, RandomTargetFollowsAgeTalentAndLeagueLevel)
{
    struct Case {
        int strength, talent, age, levels, expected;
    };
    // Traced for strength 80 at age 28: talent 0 scales by 0.90 to 72, talent 2 by 1.00. Each
    // league level down multiplies by 0.8, so two levels give 80 x 0.64 = 51.2, cut to 51. The
    // result is held within 20..90, which turns the low cases of strength 30 into 20 and 99 with
    // talent 4 into 90.
    const Case cases[] = {
        {80, 0, 28, 0, 72},  // 80 x 0.90
        {80, 2, 28, 0, 80},  // 80 x 1.00
        {80, 2, 24, 0, 72},  // two years under 26: -10 %
        {80, 2, 33, 0, 69},  // two years over 31: -13.3 %
        {80, 2, 28, 1, 64},  // one level down: x 0.8
        {80, 2, 28, 2, 51},
        {30, 0, 18, 0, 20},  // never below 20
        {30, 0, 28, 3, 20},
        {99, 4, 28, 0, 90},  // never above 90
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomAbilityTarget(c.strength, c.talent, c.age, c.levels), c.expected)
            << c.strength << " " << c.talent << " " << c.age << " " << c.levels;
}

TEST(SquadEditRules, RandomAbilitiesReachTheTargetAtTheMainPosition)
{
    // For each main position and target, the generated abilities must give a rating at that
    // position within 1 of the target, and no single ability may exceed 99.
    for (int position : {1, 4, 12, 16}) {
        for (int target : {25, 60, 85}) {
            CPlayer p;
            p.m_au8Position[0] = static_cast<uint8_t>(position);
            RandomAbilities(p, target);
            EXPECT_NEAR(p.RatingAt(position), target, 1) << position << " " << target;
            EXPECT_TRUE(std::all_of(std::begin(p.m_au8Ability), std::end(p.m_au8Ability), [](uint8_t a) { return a <= 99; }));
        }
    }
}

TEST(SquadEditRules, NewPlayerHeightStaysWithinThreePercent)
{
    // The extremes of every draw for an average of 180 cm and 75 kg.
    const std::vector<std::vector<int>> draws = {
        {32767, 1, 0, 1}, {32767, 2, 0, 2}, {0, 1, 0, 1}, {32767, 2, 32767, 1}, {32767, 1, 32767, 1}, {16000, 3, 9, 8}};
    // DrawHeightWeight takes the average height and weight and a draw function, which it must call
    // exactly four times. Whatever the draws return, the height stays within 3 % of 180, that is
    // 174.6 to 185.4 cm.
    for (const std::vector<int>& d : draws) {
        size_t next = 0;
        // The lambda hands out the values of d in order and counts the calls in next, which is
        // then compared with 4.
        const THeightWeight hw = DrawHeightWeight(180, 75, [&] { return d[next++]; });
        EXPECT_GE(hw.m_dHeight, 174.6 - 1e-9);
        EXPECT_LE(hw.m_dHeight, 185.4 + 1e-9);
        EXPECT_EQ(next, 4u);
    }
    // With the first draw at its maximum, the height reaches the upper bound of 185.4. The weight
    // follows the height in proportion, 75 x 185.4 / 180 = 77.25, and then drops by 5.4 to 71.85.
    size_t next = 0;
    const std::vector<int> tallest = {32767, 1, 0, 2};  // odd: taller; even fourth: weight = base - d
    const THeightWeight hw = DrawHeightWeight(180, 75, [&] { return tallest[next++]; });
    EXPECT_DOUBLE_EQ(hw.m_dHeight, 185.4);
    EXPECT_NEAR(hw.m_dWeight, 75 * 185.4 / 180 - 5.4, 1e-9);
}

TEST_F(SquadWorld, NewPlayerTakesPositionFreeNumberAndStaysInRange)
{
    // Country 14's youth height of 180 is the average for new players, so the stored 8-bit heights
    // must lie in 175..185. Every odd round creates a reserve, and the surname must be the only
    // one in the list.
    world.Country(kCountry).m_u8YouthHeight = 180;
    Add("Keeper", 0, false, 1, 1);
    Add("Back", 0, false, 2, 4);
    // A fixed seed makes the twenty draws the same on every run.
    SeedRand(7);
    for (int i = 0; i < 20; ++i) {
        // Each call asks for position 4. The return value is the new person's id, with 0 meaning
        // nothing was created.
        const uint32_t id = CreateSquadPlayer(world, *club, i % 2 == 1, 4, &names);
        ASSERT_NE(id, 0u);
        const CPlayer& p = *world.Persons().Find(id);
        EXPECT_EQ(p.m_au8Position[0], 4);
        EXPECT_GE(p.m_u8Height, 175);
        EXPECT_LE(p.m_u8Height, 185);
        EXPECT_EQ(p.m_iClub, club->m_iId);
        EXPECT_EQ(p.m_bReserve, i % 2 == 1 ? 1 : 0);
        EXPECT_STREQ(p.m_szLastName, "Rossi");
    }
    // The first new defender takes 3, the next free defender's number.
    const CPlayer& first = *world.Persons().Find(club->Member(2));
    EXPECT_EQ(first.m_au8ShirtNumber[0], 3);
    // A previous position out of range gives a goalkeeper, with a keeper's number.
    const CPlayer& keeper = *world.Persons().Find(CreateSquadPlayer(world, *club, false, 18, &names));
    EXPECT_EQ(keeper.m_au8Position[0], 1);
    EXPECT_GE(keeper.m_au8ShirtNumber[0], 12);
}

TEST_F(SquadWorld, FullSquadTakesNoNewMember)
{
    // CLUB_MAX_MEMBERS players fill the club. Both creators must then return 0 and leave the
    // person count unchanged, so no person is created that the club then refuses.
    FillSquad(CLUB_MAX_MEMBERS);
    const size_t persons = world.Persons().Count();
    EXPECT_EQ(CreateSquadPlayer(world, *club, false, 4, &names), 0u);
    EXPECT_EQ(CreateSquadStaff(world, *club, 1, &names), 0u);
    EXPECT_EQ(world.Persons().Count(), persons);
    EXPECT_EQ(club->MemberCount(), CLUB_MAX_MEMBERS);
}

TEST_F(SquadWorld, StaffIsCreatedInTheFirstTeamWithItsKind)
{
    // Kinds 1, 3 and 18 are accepted and 0 and 19 refused, so the tested bounds of valid staff
    // kinds are 1 and 18. New staff always go to the first team with position 1 and appear on the
    // management page.
    for (int kind : {1, 3, 18}) {
        const uint32_t id = CreateSquadStaff(world, *club, kind, &names);
        ASSERT_NE(id, 0u);
        const CPlayer& p = *world.Persons().Find(id);
        EXPECT_EQ(p.m_u8StaffKind, kind);
        EXPECT_EQ(p.m_bReserve, 0);
        EXPECT_EQ(p.m_au8Position[0], 1);
        EXPECT_TRUE(IsOnSquadPage(p, SQUADPAGE_MANAGEMENT));
    }
    EXPECT_EQ(CreateSquadStaff(world, *club, 0, &names), 0u);
    EXPECT_EQ(CreateSquadStaff(world, *club, 19, &names), 0u);
}

TEST_F(SquadWorld, MovingBetweenTeamsKeepsOrReplacesTheNumber)
{
    // The striker wears 9 in the first team, so clash, a reserve also wearing 9, cannot keep it
    // when moved up. zero wears 0, which never counts as a number.
    Add("Striker", 0, false, 9, 16);
    CPlayer& down = Add("Down", 0, false, 7, 9);
    CPlayer& clash = Add("Clash", 0, true, 9, 16);
    CPlayer& free = Add("Free", 0, true, 23, 16);
    CPlayer& zero = Add("Zero", 0, true, 0, 16);

    ASSERT_TRUE(MoveBetweenTeams(world, *club, down.m_iId));
    EXPECT_EQ(down.m_bReserve, 1);
    EXPECT_EQ(down.m_au8ShirtNumber[0], 7);  // to the reserves: kept

    ASSERT_TRUE(MoveBetweenTeams(world, *club, clash.m_iId));
    EXPECT_EQ(clash.m_bReserve, 0);
    EXPECT_EQ(clash.m_au8ShirtNumber[0], 11);  // 9 is taken: the first free attacker's number

    ASSERT_TRUE(MoveBetweenTeams(world, *club, free.m_iId));
    EXPECT_EQ(free.m_au8ShirtNumber[0], 23);  // free and valid: kept

    ASSERT_TRUE(MoveBetweenTeams(world, *club, zero.m_iId));
    EXPECT_EQ(zero.m_au8ShirtNumber[0], 14);  // 0 is no number

    // An id that is not a member of the club makes the move fail.
    EXPECT_FALSE(MoveBetweenTeams(world, *club, 9999));
}

TEST_F(SquadWorld, ReleasedPlayersJoinTheFreeAgentsOnce)
{
    CPlayer& one = Add("One");
    Add("Two");
    Add("Res", 0, true);
    Add("Coach", 1);
    // Releasing sets the club id to 0, takes the player off the member list (four members become
    // three) and adds his id to the no-club list once. A second release of the same id fails
    // because he is no longer a member.
    ASSERT_TRUE(ReleaseToFreeAgents(world, *club, one.m_iId));
    EXPECT_EQ(one.m_iClub, 0u);
    EXPECT_EQ(club->MemberCount(), 3);
    EXPECT_EQ(world.m_aWithoutClub, std::vector<uint32_t>{one.m_iId});
    EXPECT_FALSE(ReleaseToFreeAgents(world, *club, one.m_iId));
    EXPECT_EQ(world.m_aWithoutClub.size(), 1u);

    // The whole first team goes; the reserves and the coach stay.
    EXPECT_EQ(ReleaseTeam(world, *club, SQUADPAGE_FIRST_TEAM), 1);
    EXPECT_EQ(club->MemberCount(), 2);
    EXPECT_EQ(world.m_aWithoutClub.size(), 2u);
    // ReleaseTeam returns how many members it moved: only Two was left in the first team. On the
    // management page it moves nobody, and the coach stays.
    EXPECT_EQ(ReleaseTeam(world, *club, SQUADPAGE_MANAGEMENT), 0);
}

TEST_F(SquadWorld, MarkingRealTouchesOnlyThePlayersOfThatTeam)
{
    CPlayer& first = Add("First");
    CPlayer& reserve = Add("Reserve", 0, true);
    CPlayer& coach = Add("Coach", 1);
    // Only first-team players get PERSON_FLAG_REAL. The reserve and the coach keep their flags.
    MarkTeamReal(world, *club, SQUADPAGE_FIRST_TEAM, true);
    EXPECT_TRUE(first.m_u8PersonFlags & PERSON_FLAG_REAL);
    EXPECT_FALSE(reserve.m_u8PersonFlags & PERSON_FLAG_REAL);
    EXPECT_FALSE(coach.m_u8PersonFlags & PERSON_FLAG_REAL);
    first.m_u8PersonFlags |= PERSON_FLAG_BASQUE;
    // Clearing removes only PERSON_FLAG_REAL, so the Basque flag set in between is all that is
    // left in the byte.
    MarkTeamReal(world, *club, SQUADPAGE_FIRST_TEAM, false);
    EXPECT_EQ(first.m_u8PersonFlags, PERSON_FLAG_BASQUE);
}

TEST_F(SquadWorld, SquadCheckReportsEachProblem)
{
    struct Case {
        const char* what;
        int players;
        std::vector<int> staffFirst;
        std::vector<int> staffReserve;
        bool badName;
        std::vector<int> expected;
    };
    // Each case builds the club anew from a number of players, staff of given kinds in the first
    // team or the reserves, and optionally a member with an empty surname. It then expects exactly
    // the listed codes, in order. A sound squad gives none, and an empty squad gives a single
    // code.
    const Case cases[] = {
        {"sound", 14, {1, 2, 3}, {}, false, {}},
        {"13 players and two coaches", 13, {1, 1}, {}, false, {579, 580}},
        {"two directors", 14, {2, 2}, {}, false, {581}},
        {"two presidents", 14, {3, 3}, {}, false, {582}},
        {"president in the reserves", 14, {3}, {3}, false, {583}},
        {"a nameless member", 14, {}, {}, true, {674}},
        {"empty", 0, {}, {}, false, {579}},
    };
    for (const Case& c : cases) {
        // The fixture's club is reused by every case, so its members are cleared first. Persons
        // from earlier cases stay in the person store.
        club->ClearMembers();
        FillSquad(c.players);
        for (int kind : c.staffFirst)
            Add("Staff", kind);
        for (int kind : c.staffReserve)
            Add("Staff", kind, true);
        if (c.badName)
            Add("");
        EXPECT_EQ(CheckSquad(world, *club), c.expected) << c.what;
    }
}

TEST_F(SquadWorld, ListPagesLinesAndSorts)
{
    CPlayer& b = Add("Bianchi", 0, false, 5, 16);
    CPlayer& a = Add("alberti", 0, false, 6, 1);
    CPlayer& r = Add("Rossi", 0, true, 7, 0);
    CPlayer& coach = Add("Capello", 1);
    // Country 3 carries ARG, so a sorts before the ITA members by nationality. Setting all of b's
    // abilities to 70 makes its rating at position 16 exactly 70.
    a.m_u8Nationality = 3;
    std::fill(std::begin(b.m_au8Ability), std::end(b.m_au8Ability), uint8_t{70});
    std::fill(std::begin(a.m_au8Ability), std::end(a.m_au8Ability), uint8_t{30});

    // The pages split the club into first-team players, in member order, reserve players, and
    // staff.
    EXPECT_EQ(SquadPageMembers(world, Clubs(), SQUADPAGE_FIRST_TEAM), (std::vector<uint32_t>{b.m_iId, a.m_iId}));
    EXPECT_EQ(SquadPageMembers(world, Clubs(), SQUADPAGE_RESERVES), std::vector<uint32_t>{r.m_iId});
    EXPECT_EQ(SquadPageMembers(world, Clubs(), SQUADPAGE_MANAGEMENT), std::vector<uint32_t>{coach.m_iId});

    EXPECT_EQ(SquadListLine(world, b, 4), "Anna Bianchi\tAT\tITA\t70");
    // Position 0 shows as a dash. A staff line has only the name and the kind's text.
    EXPECT_EQ(SquadListLine(world, r, 4), "Anna Rossi\t-\tITA\t" + std::to_string(r.RatingAt(0)));
    EXPECT_EQ(SquadListLine(world, coach, 4), "Anna Capello\tAllenatore");

    const std::vector<uint32_t> all = {b.m_iId, a.m_iId, r.m_iId, coach.m_iId};
    struct Case {
        int sort;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {SQUADSORT_NAME, {a.m_iId, b.m_iId, coach.m_iId, r.m_iId}},  // case does not count
        {SQUADSORT_POSITION, {r.m_iId, a.m_iId, b.m_iId, coach.m_iId}},
        {SQUADSORT_NATIONALITY, {a.m_iId, b.m_iId, r.m_iId, coach.m_iId}},
        {SQUADSORT_RATING, {b.m_iId, r.m_iId, a.m_iId, coach.m_iId}},
    };
    // By name the members sort by surname ignoring case, with the coach among the players. By
    // position, nationality and rating the coach comes last, and rating puts the highest first.
    for (const Case& c : cases) {
        std::vector<uint32_t> ids = all;
        SortSquadMembers(world, ids, c.sort, 4);
        EXPECT_EQ(ids, c.expected) << c.sort;
    }

    // SquadStatus counts the given ids and averages their ratings at each one's main position.
    // With true, SquadStatusText gives the short form holding only the count.
    const TSquadStatus status = SquadStatus(world, {b.m_iId, a.m_iId});
    EXPECT_EQ(status.m_iCount, 2);
    EXPECT_DOUBLE_EQ(status.m_dAverage, (70.0 + a.RatingAt(1)) / 2);
    EXPECT_EQ(SquadStatusText(status, false).substr(0, 12), "Giocatori: 2");
    EXPECT_EQ(SquadStatusText(status, true), "Conto: 2");
}

TEST(SquadEditRules, BirthDateSpinsAreClampedToTheMonth)
{
    struct Case {
        int day, month, year;
        int ey, em, ed;
    };
    // The day is cut to the month's length, leap years included: 29 in February 1980, 28 in 1981.
    // Month 13 becomes 12 and day 0 becomes 1. The year is held within a range that turns 1920
    // into 1931 and 2000 into 1994.
    const Case cases[] = {
        {31, 2, 1980, 1980, 2, 29}, {31, 2, 1981, 1981, 2, 28}, {31, 4, 1990, 1990, 4, 30},
        {0, 13, 1920, 1931, 12, 1}, {15, 6, 2000, 1994, 6, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampedBirthDate(c.day, c.month, c.year), DayNumber(c.ey, c.em, c.ed))
            << c.day << "." << c.month << "." << c.year;
    }
}
