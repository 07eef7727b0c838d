/*
 * Tests the assistants that move players between clubs, list free shirt numbers, and sign or
 * delete free agents, all over a small world built in memory. Each test adds people through the
 * fixture, either as club members or on the world's list of people without a club. It then checks
 * both the value an assistant returns and the world state the assistant leaves behind. The
 * asserted states are club member counts, a person's club and shirt number, the reserve flag, and
 * the without-club list.
 */
#include "tools/PlayerAssistants.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Each test gets three countries named "Land1" to "Land3", one club in each, and a national team
// in country 3. The national team is there so tests can check that it is left out.
class AssistantWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c : {1, 2, 3})
            std::snprintf(world.Country(c).m_aszName[0], 30, "Land%d", c);
        a = world.Country(1).AddClub();
        b = world.Country(2).AddClub();
        empty = world.Country(3).AddClub();  // staff and reserves only
        std::strcpy(a->m_aszName[0], "Alpha");
        std::strcpy(b->m_aszName[0], "Beta");
        national = &world.Country(3).EnsureNationalTeam();
    }

    // Creates a person with the given kind, where kind 1 is a coach, as the test comments use it.
    // It stores the shirt number, position 4 and the reserve flag. The person then joins the club
    // or, with a null club, goes onto the without-club list.
    uint32_t Add(CClub* club, int number, bool reserve = false, int kind = 0)
    {
        CPlayer* p = world.Persons().Create(0, static_cast<uint8_t>(kind), 1);
        // Names are "F<id>" and "L<id>", so the expected text "F1 L1" holds only while the first
        // person created in a fresh world gets id 1.
        std::snprintf(p->m_szFirstName, sizeof p->m_szFirstName, "F%u", p->m_iId);
        std::snprintf(p->m_szLastName, sizeof p->m_szLastName, "L%u", p->m_iId);
        p->m_au8ShirtNumber[0] = static_cast<uint8_t>(number);
        p->m_au8Position[0] = 4;
        p->m_bReserve = reserve;
        if (club) {
            club->AddMember(p->m_iId);
            // The club's member list and the person's club id are both set, so each side of the
            // membership agrees.
            p->m_iClub = club->m_iId;
        } else {
            world.m_aWithoutClub.push_back(p->m_iId);
        }
        return p->m_iId;
    }

    TCompleteWorld world;
    CClub* a = nullptr;
    CClub* b = nullptr;
    CClub* empty = nullptr;
    CClub* national = nullptr;
};

TEST_F(AssistantWorld, FastTransferListsAndNumbers)
{
    const uint32_t p1 = Add(a, 1);
    Add(a, 2);
    Add(a, 3, false, 1);          // a coach is no player
    Add(b, 7, true);              // Beta has reserves only
    Add(empty, 9, false, 1);
    Add(national, 10);            // a national team does not count
    // Only Alpha has first-team players. Beta has only a reserve, country 3's club has only a
    // coach, and the national team is excluded.
    EXPECT_EQ(FastTransferCountries(world), (std::vector<int>{1}));

    const auto players = FastTransferPlayers(world, 1, 0);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].m_uPersonId, p1);
    // A line reads "first last (club)", then a tab, then the position text; position 4 shows as
    // "DC".
    EXPECT_EQ(players[0].m_strLine, "F1 L1 (Alpha)\tDC");
    EXPECT_TRUE(FastTransferPlayers(world, 3, 0).empty());
    // Country 0 is not a country of this world and gives no players.
    EXPECT_TRUE(FastTransferPlayers(world, 0, 0).empty());

    const auto free = FreeShirtNumbers(world, a->m_iId, ETeamPart::FirstTeam);
    EXPECT_EQ(free.front(), 3);  // 1 and 2 are worn; the coach's number does not count
    // The usable numbers run from 1 to 99, since 0 and 100 are rejected below. That gives 99
    // numbers, less the 2 worn by players, which leaves 97.
    EXPECT_EQ(free.size(), 97u);
    EXPECT_EQ(FreeShirtNumbers(world, a->m_iId, ETeamPart::FirstTeam, p1).front(), 1);  // his own is free for him
    EXPECT_EQ(FreeShirtNumbers(world, b->m_iId, ETeamPart::FirstTeam).size(), 99u);    // reserves do not count
    // Club 55 of country 1 was never added, so no free number list exists for it.
    EXPECT_TRUE(FreeShirtNumbers(world, MakeClubId(1, 55), ETeamPart::FirstTeam).empty());
}

TEST_F(AssistantWorld, FastTransferGivesTheNumberOrChangesNothing)
{
    const uint32_t p1 = Add(a, 1);
    const uint32_t p2 = Add(a, 2);
    const uint32_t taken = Add(b, 5);
    struct Case {
        const char* what;
        uint32_t person;
        uint32_t club;
        ETeamPart part;
        int number;
        bool done;
    };
    // The cases run in order on one world. Only the last two succeed: p1 moves to Beta's first
    // team, then p2 joins Beta's reserves wearing 5, which `taken` already wears in the first
    // team. Moving p2 within its own club and part fails even though 40 is free.
    const Case cases[] = {
        {"number worn in the destination", p1, b->m_iId, ETeamPart::FirstTeam, 5, false},
        {"number out of range", p1, b->m_iId, ETeamPart::FirstTeam, 100, false},
        {"no number", p1, b->m_iId, ETeamPart::FirstTeam, 0, false},
        {"own club and part", p2, a->m_iId, ETeamPart::FirstTeam, 40, false},
        {"unknown club", p1, MakeClubId(2, 77), ETeamPart::FirstTeam, 9, false},
        {"to the first team", p1, b->m_iId, ETeamPart::FirstTeam, 9, true},
        {"to the reserves, number worn by the first team", p2, b->m_iId, ETeamPart::Reserves, 5, true},
    };
    for (const Case& c : cases) {
        // The club and number are read before each attempt so that a refused attempt can be shown
        // to leave both unchanged.
        const uint32_t before = world.Persons().Find(c.person)->m_iClub;
        const int number = world.Persons().Find(c.person)->m_au8ShirtNumber[0];
        EXPECT_EQ(ApplyFastTransfer(world, c.person, c.club, c.part, c.number), c.done) << c.what;
        const CPlayer* p = world.Persons().Find(c.person);
        if (c.done) {
            // The mask drops any extra bits, such as the reserve flag used below, and compares
            // only the club id itself.
            EXPECT_EQ(p->m_iClub & CLUB_ID_MASK, c.club) << c.what;
            EXPECT_EQ(p->m_au8ShirtNumber[0], c.number) << c.what;
            EXPECT_EQ(p->m_bReserve != 0, c.part == ETeamPart::Reserves) << c.what;
        } else {
            EXPECT_EQ(p->m_iClub, before) << c.what;
            EXPECT_EQ(p->m_au8ShirtNumber[0], number) << c.what;
        }
    }
    // Both of Alpha's players have left, and Beta holds `taken`, p1 and p2.
    EXPECT_EQ(a->MemberCount(), 0);
    EXPECT_EQ(b->MemberCount(), 3);
    (void)taken;
}

TEST_F(AssistantWorld, FreeAgentsSignWhileTheClubHasRoomAndAreDeleted)
{
    // Alpha is filled to two places short of its limit. Add sets membership directly, so the
    // repeated number 1 is not checked here.
    while (a->MemberCount() < CLUB_MAX_MEMBERS - 2)
        Add(a, 1);
    const uint32_t f1 = Add(nullptr, 3), f2 = Add(nullptr, 3), f3 = Add(nullptr, 3);
    const uint32_t member = Add(b, 1);
    // Two fit, the third stays; a club member among the chosen is not signed.
    const auto signedIds = SignFreeAgents(world, {f1, member, f2, f3}, a->m_iId | CLUB_RESERVE_FLAG);
    EXPECT_EQ(signedIds, (std::vector<uint32_t>{f1, f2}));
    EXPECT_EQ(a->MemberCount(), CLUB_MAX_MEMBERS);
    EXPECT_TRUE(world.Persons().Find(f1)->m_bReserve);
    // Signed agents leave the without-club list; the refused f3 stays on it.
    EXPECT_EQ(world.m_aWithoutClub, (std::vector<uint32_t>{f3}));
    EXPECT_EQ(world.Persons().Find(member)->m_iClub, b->m_iId);
    // A club id of 0 chooses no club, so nobody is signed.
    EXPECT_TRUE(SignFreeAgents(world, {f3}, 0).empty());  // no club chosen

    // The return value counts deletions. `member` has a club, so it is skipped and survives.
    EXPECT_EQ(DeleteFreeAgents(world, {member, f3}), 1);  // only free agents go
    EXPECT_EQ(world.Persons().Find(f3), nullptr);
    EXPECT_NE(world.Persons().Find(member), nullptr);
    EXPECT_TRUE(world.m_aWithoutClub.empty());
}

TEST_F(AssistantWorld, FreeAgentLine)
{
    const uint32_t f = Add(nullptr, 1);
    world.Persons().Find(f)->m_au8Position[0] = 0;
    // Position 0 is shown as "-".
    EXPECT_EQ(FreeAgentLine(world, f), "F1 L1 (-, 26)");
    // An id with no person behind it yields an empty line.
    EXPECT_EQ(FreeAgentLine(world, 999), "");
}

}  // namespace
