// Moving persons between clubs, their team parts and the free-agent list; the shirt
// numbers such moves hand out; creating staff.

#include "competitions/Scripts.h"
#include "world/Installation.h"
#include "world/NameLists.h"
#include "world/PersonTransfer.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The bundled sample installation under the source tree, loaded and saved by the last test.
const std::string kInstall = std::string(KORA_SOURCE_DIR) + "/data/install";

// Country 1 with clubs A and B and its national team; country 2 with club C.
// A: goalkeeper (first team, 1), forward (first team, 9), reserve forward (9), coach,
//    president. B: president, first-team defender (2). C: 60 members.
// Free agents: a forward with 9 and one with the invalid number 0.
struct TSmallWorld {
    // The world that all the ids below belong to; members and free agents are created in its
    // register.
    TCompleteWorld world;
    // The ids stay 0 until the constructor has built the world.
    uint32_t clubA = 0, clubB = 0, clubC = 0, national = 0;
    uint32_t keeperA = 0, forwardA = 0, reserveForwardA = 0, coachA = 0, presidentA = 0;
    uint32_t presidentB = 0, defenderB = 0;
    uint32_t freeForward = 0, freeNoNumber = 0;

    // Clubs are added before any member, since Member lists each person in his club's member list.
    TSmallWorld()
    {
        CCountry& one = world.Country(1);
        clubA = one.AddClub()->m_iId;
        clubB = one.AddClub()->m_iId;
        national = one.EnsureNationalTeam().m_iId;
        clubC = world.Country(2).AddClub()->m_iId;
        keeperA = Member(clubA, 0, false, 1, 1);
        forwardA = Member(clubA, 0, false, 16, 9);
        reserveForwardA = Member(clubA, 0, true, 16, 9);
        coachA = Member(clubA, 1, false, 1, 1);
        presidentA = Member(clubA, 3, false, 1, 1);
        presidentB = Member(clubB, 3, false, 1, 1);
        defenderB = Member(clubB, 0, false, 4, 2);
        // Club C is filled up to CLUB_MAX_MEMBERS, which the full-club refusals rely on; its
        // numbers start at 10 and cycle with i % 80.
        for (int i = 0; i < CLUB_MAX_MEMBERS; ++i)
            Member(clubC, 0, false, 12, 10 + i % 80);
        // The second free agent has number 0, which counts as no shirt number.
        freeForward = Free(16, 9);
        freeNoNumber = Free(4, 0);
    }

    // Expects an id the register holds; the result of Find is dereferenced directly.
    CPlayer& Person(uint32_t id) { return *world.Persons().Find(id); }
    // Finds the club through the country its id names, using ClubCountryOf.
    CClub& Club(uint32_t id) { return *world.Country(ClubCountryOf(id)).FindClub(id); }

    // Creates a person with an id chosen by the register and sets fields a transfer must not touch
    // (second shirt number 7, contract until 2010, loan club, national flags), so the whole-record
    // comparison after a move catches any side effect. The person is not yet placed in a club or
    // in the free-agent list.
    uint32_t NewPerson(int kind, int position, int number)
    {
        CPlayer* p = world.Persons().Create(0, static_cast<uint8_t>(kind), 1);
        p->m_au8Position[0] = static_cast<uint8_t>(position);
        p->m_au8ShirtNumber[0] = static_cast<uint8_t>(number);
        p->m_au8ShirtNumber[1] = 7;
        p->m_u16ContractUntil = 2010;
        p->m_iLoanClub = MakeClubId(2, 1);
        p->m_u8NationalFlags = 1;
        return p->m_iId;
    }
    // Sets the club reference and reserve flag and adds the id to the member list, keeping both
    // sides in step as a transfer does.
    uint32_t Member(uint32_t club, int kind, bool reserve, int position, int number)
    {
        const uint32_t id = NewPerson(kind, position, number);
        Person(id).m_iClub = club;
        Person(id).m_bReserve = reserve ? 1 : 0;
        Club(club).AddMember(id);
        return id;
    }
    // Only the free-agent list names him; his club reference is left as NewPerson made it.
    uint32_t Free(int position, int number)
    {
        const uint32_t id = NewPerson(0, position, number);
        world.m_aWithoutClub.push_back(id);
        return id;
    }
    // Scans the member list and reports whether the id is in it.
    bool Lists(uint32_t club, uint32_t person)
    {
        const CClub& c = Club(club);
        for (int i = 0; i < c.MemberCount(); ++i)
            if (c.Member(i) == person)
                return true;
        return false;
    }
    // Exactly one entry counts as free, so a duplicate in the list also fails the checks.
    bool IsFree(uint32_t person)
    {
        return std::count(world.m_aWithoutClub.begin(), world.m_aWithoutClub.end(), person) == 1;
    }
};

// What a refusal must leave alone: both countries, the free-agent list, every person.
struct TWorldState {
    // Held by value, so the snapshot keeps the state from before the transfer; the defaulted
    // equality then compares both countries, the list and every person.
    CCountry one, two;
    std::vector<uint32_t> without;
    std::vector<CPlayer> persons;
    explicit TWorldState(TSmallWorld& w)
        : one(w.world.Country(1)), two(w.world.Country(2)), without(w.world.m_aWithoutClub)
    {
        // Persons are taken in All()'s visiting order, so equal states give equal vectors element
        // by element.
        for (const auto& [id, p] : w.world.Persons().All())
            persons.push_back(*p);
    }
    bool operator==(const TWorldState&) const = default;
};

TEST(PersonTransfer, RefusalsLeaveEverythingAsItWas)
{
    // Person and club are named as members of TSmallWorld, so the same table applies to the fresh
    // world built for each case.
    struct TCase {
        const char* name;
        uint32_t TSmallWorld::*person;
        uint32_t TSmallWorld::*club;  // null: the free-agent list
        ETeamPart part;
        ETransferRefusal expected;
    };
    // AlreadyThere covers own club and part, a reserve to his own reserves, and a free agent to
    // the free agents. A full club refuses even a free agent into its reserves. A coach is refused
    // everywhere listed here, his own reserves included, and no player may join a national team.
    const TCase cases[] = {
        {"own club, own part", &TSmallWorld::forwardA, &TSmallWorld::clubA, ETeamPart::FirstTeam,
         ETransferRefusal::AlreadyThere},
        {"reserve to his own reserves", &TSmallWorld::reserveForwardA, &TSmallWorld::clubA, ETeamPart::Reserves,
         ETransferRefusal::AlreadyThere},
        {"free agent to the free agents", &TSmallWorld::freeForward, nullptr, ETeamPart::FirstTeam,
         ETransferRefusal::AlreadyThere},
        {"full club", &TSmallWorld::forwardA, &TSmallWorld::clubC, ETeamPart::FirstTeam,
         ETransferRefusal::DestinationFull},
        {"free agent to a full club", &TSmallWorld::freeForward, &TSmallWorld::clubC, ETeamPart::Reserves,
         ETransferRefusal::DestinationFull},
        {"coach to the free agents", &TSmallWorld::coachA, nullptr, ETeamPart::FirstTeam,
         ETransferRefusal::KindNotHeld},
        {"coach to another club's reserves", &TSmallWorld::coachA, &TSmallWorld::clubB, ETeamPart::Reserves,
         ETransferRefusal::KindNotHeld},
        {"coach to his own reserves", &TSmallWorld::coachA, &TSmallWorld::clubA, ETeamPart::Reserves,
         ETransferRefusal::KindNotHeld},
        {"player into the national team", &TSmallWorld::forwardA, &TSmallWorld::national, ETeamPart::FirstTeam,
         ETransferRefusal::NationalTeam},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case, so every case starts from the same layout.
        TSmallWorld w;
        const TWorldState before(w);
        const TTransferResult result =
            TransferPerson(w.world, w.*c.person, c.club ? w.*c.club : TRANSFER_TO_FREE_AGENTS, c.part);
        EXPECT_EQ(result.m_eRefusal, c.expected);
        EXPECT_FALSE(result.Done());
        // Equality of the whole snapshot shows that the refusal changed nothing, not even in part.
        EXPECT_TRUE(TWorldState(w) == before);
    }
}

TEST(PersonTransfer, UnknownPersonOrClubIsRefused)
{
    TSmallWorld w;
    const TWorldState before(w);
    // 99999 is not in the register and country 1 has no club 77; a club id with country 0 is
    // refused as unknown as well. The world stays unchanged.
    EXPECT_EQ(TransferPerson(w.world, 99999, w.clubB).m_eRefusal, ETransferRefusal::UnknownPerson);
    EXPECT_EQ(TransferPerson(w.world, w.forwardA, MakeClubId(1, 77)).m_eRefusal, ETransferRefusal::UnknownClub);
    EXPECT_EQ(TransferPerson(w.world, w.forwardA, MakeClubId(0, 1)).m_eRefusal, ETransferRefusal::UnknownClub);
    EXPECT_TRUE(TWorldState(w) == before);
}

TEST(PersonTransfer, MovesPersonClubReferenceAndShirtNumber)
{
    struct TCase {
        const char* name;
        uint32_t TSmallWorld::*person;
        uint32_t TSmallWorld::*from;  // null: the free-agent list
        uint32_t TSmallWorld::*to;    // null: the free-agent list
        ETeamPart part;
        int number;  // club shirt number afterwards
    };
    // number is the club shirt number expected afterwards, and also the number the transfer
    // returns.
    const TCase cases[] = {
        // 9 is free in B's first team: kept.
        {"player to another club", &TSmallWorld::forwardA, &TSmallWorld::clubA, &TSmallWorld::clubB,
         ETeamPart::FirstTeam, 9},
        // A first-team player moved to the reserves keeps his number when no reserve wears it.
        {"first team to own reserves", &TSmallWorld::keeperA, &TSmallWorld::clubA, &TSmallWorld::clubA,
         ETeamPart::Reserves, 1},
        // 9 is worn in A's first team: a forward's next free number is 11.
        {"reserve to own first team, number clash", &TSmallWorld::reserveForwardA, &TSmallWorld::clubA,
         &TSmallWorld::clubA, ETeamPart::FirstTeam, 11},
        // 9 is taken in A's reserves as well.
        {"first team to own reserves, number clash", &TSmallWorld::forwardA, &TSmallWorld::clubA,
         &TSmallWorld::clubA, ETeamPart::Reserves, 11},
        {"free agent hired, number clash", &TSmallWorld::freeForward, nullptr, &TSmallWorld::clubA,
         ETeamPart::FirstTeam, 11},
        {"free agent into reserves, number free", &TSmallWorld::freeForward, nullptr, &TSmallWorld::clubB,
         ETeamPart::Reserves, 9},
        // 0 is no shirt number: a defender gets B's first free one from 2 on, 2 being worn.
        {"free agent without a number", &TSmallWorld::freeNoNumber, nullptr, &TSmallWorld::clubB,
         ETeamPart::FirstTeam, 3},
        {"player to the free agents keeps his number", &TSmallWorld::forwardA, &TSmallWorld::clubA, nullptr,
         ETeamPart::FirstTeam, 9},
        {"reserve to the free agents", &TSmallWorld::reserveForwardA, &TSmallWorld::clubA, nullptr,
         ETeamPart::Reserves, 9},
        // A second president is the squad check's business, not the transfer's; staff
        // keep their number, which the files do not hold.
        {"president to a club with a president", &TSmallWorld::presidentA, &TSmallWorld::clubA, &TSmallWorld::clubB,
         ETeamPart::FirstTeam, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSmallWorld w;
        const uint32_t id = w.*c.person;
        // The record before the move; only the fields a transfer may change are updated in it
        // below.
        CPlayer expected = w.Person(id);
        const size_t freeBefore = w.world.m_aWithoutClub.size();
        // Member counts before the move, 0 where that side is the free-agent list.
        const int fromCount = c.from ? w.Club(w.*c.from).MemberCount() : 0;
        const int toCount = c.to ? w.Club(w.*c.to).MemberCount() : 0;

        const TTransferResult result = TransferPerson(w.world, id, c.to ? w.*c.to : TRANSFER_TO_FREE_AGENTS, c.part);
        // On refusal, the reason is printed as text.
        ASSERT_TRUE(result.Done()) << TransferRefusalText(result.m_eRefusal);
        EXPECT_EQ(result.m_iShirtNumber, c.number);

        // Only the club reference, team part and club number change.
        expected.m_iClub = c.to ? w.*c.to : 0;
        // The reserve flag is set only for a move into a club's reserves; a released person always
        // has 0.
        expected.m_bReserve = c.to && c.part == ETeamPart::Reserves ? 1 : 0;
        expected.m_au8ShirtNumber[0] = static_cast<uint8_t>(c.number);
        // The whole record is compared, so the second number, loan club and national flags must be
        // unchanged too.
        EXPECT_TRUE(w.Person(id) == expected);
        EXPECT_EQ(w.Person(id).m_u16ContractUntil, 2010);

        // A move within one club keeps him listed with the same member count; otherwise he leaves
        // the old list and joins the new one.
        if (c.from && c.to && w.*c.from == w.*c.to) {
            EXPECT_TRUE(w.Lists(w.*c.to, id));
            EXPECT_EQ(w.Club(w.*c.to).MemberCount(), toCount);
        } else {
            if (c.from) {
                EXPECT_FALSE(w.Lists(w.*c.from, id));
                EXPECT_EQ(w.Club(w.*c.from).MemberCount(), fromCount - 1);
            }
            if (c.to) {
                EXPECT_TRUE(w.Lists(w.*c.to, id));
                EXPECT_EQ(w.Club(w.*c.to).MemberCount(), toCount + 1);
            }
        }
        EXPECT_EQ(w.IsFree(id), c.to == nullptr);
        // The free list grows by one on a release and shrinks by one when a free agent is hired; a
        // free agent joining a club gives +0 −1.
        EXPECT_EQ(w.world.m_aWithoutClub.size(), freeBefore + (c.to ? 0 : 1) - (c.from ? 0 : 1));
        // FindPersonPlace must agree; for a free agent the team part reads as first team.
        EXPECT_EQ(FindPersonPlace(w.world, id),
                  (c.to ? TPersonPlace{TPersonPlace::Club, w.*c.to, c.part}
                        : TPersonPlace{TPersonPlace::FreeAgents, 0, ETeamPart::FirstTeam}));
    }
}

TEST(PersonTransfer, PersonPlacedNowhereJoinsAndOneWithAStrayReferenceIsFound)
{
    TSmallWorld w;
    // Created without a club, a member list entry or a free-agent entry.
    const uint32_t fresh = w.NewPerson(0, 1, 1);
    EXPECT_EQ(FindPersonPlace(w.world, fresh).m_eKind, TPersonPlace::Nowhere);
    // The transfer takes him in without a source. His 1 is free in B's first team, where only the
    // defender's 2 counts.
    ASSERT_TRUE(TransferPerson(w.world, fresh, w.clubB).Done());
    EXPECT_TRUE(w.Lists(w.clubB, fresh));
    EXPECT_EQ(w.Person(fresh).m_au8ShirtNumber[0], 1);

    // The member list decides where he is, not the club reference.
    w.Person(w.defenderB).m_iClub = w.clubA;
    // He is found in B, whose list holds him, even though his reference now names A.
    EXPECT_EQ(FindPersonPlace(w.world, w.defenderB), (TPersonPlace{TPersonPlace::Club, w.clubB, ETeamPart::FirstTeam}));
    // The move takes him out of B's list, where he really was, and puts him into A's.
    ASSERT_TRUE(TransferPerson(w.world, w.defenderB, w.clubA).Done());
    EXPECT_FALSE(w.Lists(w.clubB, w.defenderB));
    EXPECT_TRUE(w.Lists(w.clubA, w.defenderB));
}

TEST(PersonTransfer, ClubChoiceWithReserveFlagNamesTheReserves)
{
    TSmallWorld w;
    // The reserve flag is ORed into the club id; TeamPartOfChoice reads it as the reserves, and
    // the transfer stores the plain club id.
    const uint32_t choice = w.clubB | CLUB_RESERVE_FLAG;
    const TTransferResult result = TransferPerson(w.world, w.forwardA, choice, TeamPartOfChoice(choice));
    ASSERT_TRUE(result.Done());
    EXPECT_EQ(w.Person(w.forwardA).m_iClub, w.clubB);
    EXPECT_EQ(w.Person(w.forwardA).m_bReserve, 1);
    EXPECT_EQ(TeamPartOfChoice(w.clubB), ETeamPart::FirstTeam);
}

TEST(ShirtNumbers, FreeNumberPerTeamPart)
{
    TSmallWorld w;
    const CClub& a = w.Club(w.clubA);
    // Players of A's first team wear 1 and 9 (the coach's and president's 1 do not count).
    EXPECT_FALSE(IsShirtNumberFree(w.world, a, ETeamPart::FirstTeam, 9));
    // The last argument leaves that person out, so his own 9 counts as free for him.
    EXPECT_TRUE(IsShirtNumberFree(w.world, a, ETeamPart::FirstTeam, 9, w.forwardA));
    EXPECT_TRUE(IsShirtNumberFree(w.world, a, ETeamPart::Reserves, 1));
    EXPECT_FALSE(IsShirtNumberFree(w.world, a, ETeamPart::Reserves, 9));
    // 0, 100 and −1 lie outside the shirt numbers and are never free.
    for (int bad : {0, 100, -1})
        EXPECT_FALSE(IsShirtNumberFree(w.world, a, ETeamPart::Reserves, bad));
    // The last argument is a position. In A's first team a goalkeeper's first free number is 12
    // and a forward's is 11; in the reserves, where 1 is unworn, a goalkeeper gets 1.
    EXPECT_EQ(ClubFreeShirtNumber(w.world, a, ETeamPart::FirstTeam, 1), 12);
    EXPECT_EQ(ClubFreeShirtNumber(w.world, a, ETeamPart::Reserves, 1), 1);
    EXPECT_EQ(ClubFreeShirtNumber(w.world, a, ETeamPart::FirstTeam, 16), 11);
}

TEST(CreateStaff, JoinsClubOrCountryWithNamesAndLanguage)
{
    TSmallWorld w;
    // Staff take this language from the country they join.
    w.world.Country(1).m_au8Language[0] = 3;
    CNameLists names;
    // One name per list, so the drawn names are fixed.
    names.Parse(CNameLists::MALE, "Juan\r\n");
    names.Parse(CNameLists::SURNAME, "Ortega\r\n");
    const uint32_t before = static_cast<uint32_t>(w.world.Persons().Count());

    // Kind 4 club staff: listed in B, first team, position 1, nationality of country 1.
    CPlayer* coach = CreateClubStaff(w.world, w.clubB, 4, names);
    ASSERT_NE(coach, nullptr);
    EXPECT_EQ(coach->m_u8StaffKind, 4);
    EXPECT_EQ(coach->m_au8Position[0], 1);
    EXPECT_EQ(coach->m_iClub, w.clubB);
    EXPECT_EQ(coach->m_bReserve, 0);
    EXPECT_EQ(coach->m_u8Nationality, 1);
    EXPECT_EQ(coach->m_au8Language[0], 3);
    EXPECT_STREQ(coach->m_szFirstName, "Juan");
    EXPECT_STREQ(coach->m_szLastName, "Ortega");
    EXPECT_TRUE(w.Lists(w.clubB, coach->m_iId));

    // Country staff are added to the country's additional managers rather than to a club.
    CPlayer* manager = CreateCountryStaff(w.world, 1, 1, names);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(w.world.Country(1).AdditionalManagers().count(manager->m_iId), 1u);
    EXPECT_EQ(w.world.Persons().Count(), before + 2);

    // Refused: nobody is left in the register.
    EXPECT_EQ(CreateClubStaff(w.world, w.clubC, 1, names), nullptr);
    EXPECT_EQ(CreateClubStaff(w.world, w.national, 1, names), nullptr);
    EXPECT_EQ(CreateClubStaff(w.world, w.clubB, 0, names), nullptr);
    EXPECT_EQ(CreateClubStaff(w.world, w.clubB, 19, names), nullptr);
    EXPECT_EQ(CreateCountryStaff(w.world, 0, 1, names), nullptr);
    EXPECT_EQ(w.world.Persons().Count(), before + 2);
}

// On the bundled sample: a transfer lands in the saved files and reads back as made;
// every file it has no business with stays byte-identical.
TEST(PersonTransfer, SavedFilesOfSampleShowTheMove)
{
    TempDir dir;
    const std::string original = dir.File("original");
    const std::string moved = dir.File("moved");
    std::filesystem::create_directories(original);
    std::filesystem::create_directories(moved);
    TCompleteWorld world;
    ASSERT_TRUE(LoadInstallation(world, kInstall));
    // The save made before any change is the reference for the byte comparison below.
    ASSERT_TRUE(world.Save(nullptr, original));

    // On the first club of country 14 (A) and of country 27 (B): A's first player goes to
    // B's reserves; a free agent joins A's first team; A's second player goes to the
    // reserves, is given a first-teamer's number there and comes back with a free one;
    // B's first player is released to the free agents.
    const uint32_t fromId = world.Country(14).Clubs().begin()->first;
    // The first club that each country's club container yields.
    const uint32_t toId = world.Country(27).Clubs().begin()->first;
    // Picks only players, not staff, from a member list.
    auto players = [&](uint32_t club) {
        std::vector<uint32_t> ids;
        const CClub& c = *world.Country(ClubCountryOf(club)).FindClub(club);
        for (int i = 0; i < c.MemberCount(); ++i)
            if (world.Persons().Find(c.Member(i))->IsPlayer())
                ids.push_back(c.Member(i));
        return ids;
    };
    const std::vector<uint32_t> inA = players(fromId);
    const std::vector<uint32_t> inB = players(toId);
    // The sample must give A three players, B two, and at least one free agent.
    ASSERT_GE(inA.size(), 3u);
    ASSERT_GE(inB.size(), 2u);
    ASSERT_FALSE(world.m_aWithoutClub.empty());
    const uint32_t player = inA[0], clash = inA[1], released = inB[0];
    const uint32_t freeAgent = world.m_aWithoutClub.front();
    ASSERT_TRUE(TransferPerson(world, player, toId, ETeamPart::Reserves).Done());
    ASSERT_TRUE(TransferPerson(world, freeAgent, fromId, ETeamPart::FirstTeam).Done());
    // clash goes to the reserves, is then handed the number of A's third player, who is still in
    // the first team, and moving back must give him another free number.
    ASSERT_TRUE(TransferPerson(world, clash, fromId, ETeamPart::Reserves).Done());
    const int worn = world.Persons().Find(inA[2])->m_au8ShirtNumber[0];
    world.Persons().Find(clash)->m_au8ShirtNumber[0] = static_cast<uint8_t>(worn);
    const TTransferResult back = TransferPerson(world, clash, fromId, ETeamPart::FirstTeam);
    ASSERT_TRUE(back.Done());
    EXPECT_NE(back.m_iShirtNumber, worn);
    // Called without a team part, since the free-agent list has none.
    ASSERT_TRUE(TransferPerson(world, released, TRANSFER_TO_FREE_AGENTS).Done());
    ASSERT_TRUE(world.Save(nullptr, moved));

    // Only the two country files and Without.sav may change; every other saved file must match the
    // original byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(original)) {
        const std::string name = entry.path().filename().string();
        const bool touched = name == "Country14.sav" || name == "Country27.sav" || name == "Without.sav";
        EXPECT_EQ(ReadBytes(entry.path().string()) == ReadBytes(moved + "/" + name), !touched) << name;
    }

    TCompleteWorld reread;
    // The installation's countries and scripts with the saved database folder.
    ASSERT_TRUE(reread.ReadCountriesFile(InstallDatabaseDir(kInstall)));
    reread.m_strScriptDir = InstallScriptDir(kInstall);
    // Competitions from the installation's scripts are loaded before the saved files are read.
    LoadInternationalCompetitions(reread.Competitions(), reread.m_strScriptDir, reread.m_InternationalDays, nullptr);
    reread.Load(moved);
    // The same person read back (ids may differ), found by name and birth date.
    auto readBack = [&](uint32_t id) -> const CPlayer* {
        const CPlayer& who = *world.Persons().Find(id);
        const CPlayer* found = nullptr;
        // Every person is checked; if several match, the last one found wins.
        for (const auto& [rid, p] : reread.Persons().All())
            if (std::string(p->m_szFirstName) == who.m_szFirstName && std::string(p->m_szLastName) == who.m_szLastName &&
                p->m_BirthDate == who.m_BirthDate)
                found = p;
        return found;
    };
    struct TExpect {
        uint32_t person;
        TPersonPlace place;
    };
    const TExpect expected[] = {
        {player, {TPersonPlace::Club, toId, ETeamPart::Reserves}},
        {freeAgent, {TPersonPlace::Club, fromId, ETeamPart::FirstTeam}},
        {clash, {TPersonPlace::Club, fromId, ETeamPart::FirstTeam}},
        {released, {TPersonPlace::FreeAgents, 0, ETeamPart::FirstTeam}},
    };
    for (const TExpect& e : expected) {
        const CPlayer* p = readBack(e.person);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(FindPersonPlace(reread, p->m_iId), e.place) << p->m_szLastName;
        // Shirt numbers survive the save as the world held them.
        EXPECT_EQ(p->m_au8ShirtNumber[0], world.Persons().Find(e.person)->m_au8ShirtNumber[0]) << p->m_szLastName;
    }
    // The number handed out on the way back is the one stored in the file.
    EXPECT_EQ(readBack(clash)->m_au8ShirtNumber[0], back.m_iShirtNumber);
    // After reading, the free-agent list has the same length as in the world that was saved.
    EXPECT_EQ(reread.m_aWithoutClub.size(), world.m_aWithoutClub.size());
}

}  // namespace
