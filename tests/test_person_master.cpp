/*
 * Checks the writers that turn players, staff, referees, free staff and pool entries into
 * master-file blocks. Fixture holds the name tables, the club numbering, a world giving each
 * country's first language and the build flags, and Bytes runs one writer through both passes. A
 * block begins with a language-group byte and 16-bit name positions in that group's tables, where
 * names from the files keep their place and new names are appended. Club ids come out as the
 * country in the high 16 bits with the assigned number below, or 0 for a club without a number.
 * The writers can change the record they are given.
 */
#include "master/PersonMaster.h"

#include "master/MasterClubNumbers.h"
#include "master/MasterNames.h"
#include "world/Player.h"
#include "world/PlayerPool.h"
#include "world/Random.h"
#include "world/Referee.h"
#include "world/Staff.h"

#include "MasterTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TestWorld : public IPersonContext {
public:
    uint8_t CountryFirstLanguage(int country) const override { return country == 7 ? 4 : country == 34 ? 9 : 0; }
};

constexpr uint32_t kClubA = (7u << 16) | 3;  // numbered 1
constexpr uint32_t kClubB = (7u << 16) | 8;  // numbered 2
constexpr uint32_t kGone = (7u << 16) | 5;   // no number

// Everything a block needs, with names "Mario" (first, group 4) and "Rossi" (surname,
// group 4) at position 1.
struct Fixture {
    CMasterNameTables names;
    CMasterClubNumbers clubs;
    TestWorld world;
    // Bit 0 selects the shorter form that the condition cases mark as ps2.
    uint32_t flags = 0;

    Fixture()
    {
        names.Parse(MASTER_NAME_FIRST, "%4\nMario\n%0\nGino\n");
        names.Parse(MASTER_NAME_SURNAME, "%4\nRossi\n");
        // Gives kClubA number 1 and kClubB number 2 in country 7, while kGone stays unnumbered.
        clubs.AssignCountry(7, {{kClubA, 0, 900}, {kClubB, 0, 800}});
    }

    // Writes the record in both passes, as a build does.
    template <typename Record, typename Write>
    std::string Bytes(Record& record, Write write)
    {
        return WriteBothPasses([&](CMasterWriter& w) {
            TMasterContext context{w, names, clubs, world, flags};
            write(context, record);
        });
    }
};

// Fields get distinct values so their bytes can be told apart in the block.
CPlayer SamplePlayer()
{
    CPlayer p;
    std::strcpy(p.m_szFirstName, "Mario");
    std::strcpy(p.m_szLastName, "Rossi");
    std::strcpy(p.m_szNickname, "Super");
    p.m_iId = 4711;
    p.m_iStarheadId = 12;
    p.m_iEmpicsId = -1;
    p.m_u8StaffKind = 0;
    p.m_bReserve = 1;
    p.m_u8Nationality = 7;
    p.m_u8Nationality2 = 3;
    p.m_BirthDate = 2444000;
    p.m_u8PersonFlags = 0x05;
    p.m_u8Profile = 0x0A;
    for (int i = 0; i < PLAYER_POSITION_COUNT; ++i)
        p.m_au8Position[i] = static_cast<uint8_t>(i + 1);
    p.m_u8Misc268 = 0x33;
    for (int i = 0; i < PLAYER_ABILITY_COUNT; ++i)
        p.m_au8Ability[i] = static_cast<uint8_t>(50 + i);
    p.m_u8PlayingStyle = 30;
    p.m_u8Potential = 88;
    p.m_u32Characteristics = 0x00C0FFEE;
    const uint8_t look[4] = {1, 2, 3, 4};
    std::memcpy(p.m_au8Look, look, 4);
    p.m_u8Height = 185;
    p.m_u8Weight = 80;
    p.m_u8Shoes = 2;
    p.m_u8Sleeves = 1;
    p.m_u8Misc267 = 6;
    p.m_s8NationalExperience = 3;
    p.m_s8InternationalExperience = -1;
    p.m_au8ShirtNumber[0] = 10;
    p.m_au8ShirtNumber[1] = 99;
    p.m_iClub = kClubB;
    p.m_iClub2 = kGone;
    p.m_u16JoinedYear = 2004;
    p.m_u16ContractUntil = 2009;
    p.m_iSalary = 100000;
    p.m_iTransferFee = 5000000;
    p.m_iMarketValue = 4000000;
    p.m_u8InternationalCaps = 20;
    p.m_u8InternationalGoals = 5;
    p.m_u8Tactics = 7;
    p.m_u8NationalFlags = 0x40;
    p.m_u8Condition = 0;
    p.m_iFavouriteClub = kClubA | CLUB_ID_RESERVE_BIT;
    p.m_iAvoidClub = (3u << 16) | 0xFFFF;
    p.m_u8Misc264 = 0x44;
    const uint8_t languages[4] = {4, 2, 1, 3};
    std::memcpy(p.m_au8Language, languages, 4);
    p.m_aHistory.push_back({1, 0, kClubA, 2450000, 2451000, 30, 4});
    p.m_aHistory.push_back({2, 5, kGone, 2451000, 0, 7, 0});
    return p;
}

// The head of a person block up to and including the condition byte.
ExpectedBytes SampleHead(uint8_t group, uint16_t nicknameIndex, uint8_t nationalFlags, uint8_t condition)
{
    // Mario and Rossi sit at position 1 of group 4. Among the derived bytes, the playing style 30
    // comes out as 15, shoes 2 and sleeves 1 share the byte 0x82, and international experience -1
    // is 0xFF. kClubB becomes (7 << 16) | 2 and kGone becomes 0.
    ExpectedBytes e;
    e.u8(group).u16(1).u16(1).u16(nicknameIndex).u16(0);
    e.u8(0).tag("PLYR").u8(1);
    e.s32(12).u32(4711).s32(-1);
    e.u8(7).s32(2444000).u8(3).u8(0x05).u8(0x0A);
    e.raw("\x01\x02\x03\x04\x05\x06").u8(0x33);
    for (int i = 0; i < PLAYER_ABILITY_COUNT; ++i)
        e.u8(50 + i);
    e.u8(15).u8(88).u32(0x00C0FFEE);
    e.raw("\x01\x02\x03\x04").u8(185).u8(80).u8(0x82).u8(6).u8(3).u8(0xFF).u8(10).u8(99);
    e.u32((7u << 16) | 2).u32(0).u16(2004).u16(2009).s32(100000).s32(5000000).s32(4000000);
    e.u8(20).u8(5).u8(7).u8(nationalFlags).u8(condition);
    return e;
}

ExpectedBytes& SampleTail(ExpectedBytes& e, const uint8_t languages[3])
{
    // The favourite club keeps the reserve bit over its number 1, the avoided club passes
    // unchanged, and only three language bytes go out. Each history entry takes 18 bytes, ending
    // with 0 on the first entry and 1 on the second, and 255 closes the block.
    e.u32(CLUB_ID_RESERVE_BIT | (7u << 16) | 1).u32((3u << 16) | 0xFFFF).u8(0x44).raw(languages, 3);
    e.u8(1).u32((7u << 16) | 1).s32(2450000).s32(2451000).u16(30).u16(4).u8(0);
    e.u8(2).u32(0).s32(2451000).s32(0).u16(7).u16(0).u8(1);
    e.u8(255);
    return e;
}

}  // namespace

TEST(PersonMaster, PlayerBlockBytes)
{
    Fixture f;
    CPlayer p = SamplePlayer();
    const std::string bytes = f.Bytes(p, WriteMasterPerson);

    // The nickname is new to its list: position 1 of group 4, kind 3.
    ExpectedBytes e = SampleHead(4, 1, 0x40, 0);
    const uint8_t languages[3] = {4, 2, 1};
    EXPECT_EQ(bytes, SampleTail(e, languages).bytes);
    // Both passes counted the names.
    EXPECT_EQ(f.names.List(4, MASTER_NAME_FIRST).Entries()[1].m_u32Weight, 3u);
    EXPECT_EQ(f.names.List(4, MASTER_NAME_NICKNAME).Entries()[1].m_u32Weight, 2u);
}

// Each condition bit adds its own data after the condition byte. Bit 0 writes a detail byte, the
// start and the end. A zero detail is derived from the length: 45 days give 20, 90 give 21 and 200
// give 19, while a given 33 is kept and 42 becomes 0. Bit 1 writes the contract start and Misc244,
// and bit 2 writes the start only. Bit 4 writes the loan club's number, the contract start and
// end, and the match count. The ps2 form drops the injury end and the Misc244 byte.
TEST(PersonMaster, ConditionDataByBitsAndSingleLanguageForm)
{
    const struct {
        const char* what;
        uint8_t condition;
        uint8_t detail;
        int32_t days;
        bool ps2;
        std::function<void(ExpectedBytes&)> data;
    } cases[] = {
        {"injured, detail derived from 45 days", 0x01, 0, 45, false,
         [](ExpectedBytes& e) { e.u8(20).s32(2453900).s32(2453945); }},
        {"injured, 90 days", 0x01, 0, 90, false, [](ExpectedBytes& e) { e.u8(21).s32(2453900).s32(2453990); }},
        {"injured, 200 days", 0x01, 0, 200, false, [](ExpectedBytes& e) { e.u8(19).s32(2453900).s32(2454100); }},
        {"injured, detail kept", 0x01, 33, 200, false, [](ExpectedBytes& e) { e.u8(33).s32(2453900).s32(2454100); }},
        {"injured, detail out of range", 0x01, 42, 10, false,
         [](ExpectedBytes& e) { e.u8(0).s32(2453900).s32(2453910); }},
        {"injured, ps2 drops the end", 0x01, 0, 45, true, [](ExpectedBytes& e) { e.u8(20).s32(2453900); }},
        {"bit 1", 0x02, 0, 0, false, [](ExpectedBytes& e) { e.s32(2453000).u8(0x66); }},
        {"bit 1, ps2", 0x02, 0, 0, true, [](ExpectedBytes& e) { e.s32(2453000); }},
        {"bit 2", 0x04, 0, 0, false, [](ExpectedBytes& e) { e.s32(2453000); }},
        {"bit 4: on loan", 0x10, 0, 0, true,
         [](ExpectedBytes& e) { e.u32((7u << 16) | 1).s32(2453000).s32(2453300).s32(12); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.flags = c.ps2 ? 0x1u : 0u;
        CPlayer p = SamplePlayer();
        // With no history, the tail is the two clubs, Misc264, the languages and the closing 255.
        p.m_aHistory.clear();
        p.m_u8Condition = c.condition;
        p.m_u8ConditionDetail = c.detail;
        p.m_ConditionStart = 2453900;
        p.m_ConditionEnd = 2453900 + c.days;
        p.m_ContractStart = 2453000;
        p.m_ContractEnd = 2453300;
        p.m_u8Misc244 = 0x66;
        p.m_iLoanClub = kClubA;
        p.m_iConditionMatches = 12;
        const std::string bytes = f.Bytes(p, WriteMasterPerson);

        ExpectedBytes e = SampleHead(4, 1, 0x40, c.condition);
        c.data(e);
        e.u32(CLUB_ID_RESERVE_BIT | (7u << 16) | 1).u32((3u << 16) | 0xFFFF).u8(0x44).raw("\x04\x02\x01");
        e.u8(255);
        EXPECT_EQ(bytes, e.bytes);
    }
}

TEST(PersonMaster, BadLanguagesAndNationality34)
{
    Fixture f;
    CPlayer p = SamplePlayer();
    p.m_u8Nationality = 34;
    p.m_au8Language[2] = 200;
    // An empty nickname is written as position 0.
    std::strcpy(p.m_szNickname, "");
    const std::string bytes = f.Bytes(p, WriteMasterPerson);
    // Languages become (first language of country 34, 0, 0, 0), and that is the group.
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 9);
    EXPECT_EQ(p.m_au8Language[0], 9);
    EXPECT_EQ(p.m_au8Language[1], 0);
    EXPECT_EQ(p.m_au8Language[2], 0);
    // Group 9 has no names from the files: both are new there.
    EXPECT_EQ(bytes.substr(1, 8), std::string("\x01\x00\x01\x00\x00\x00\x00\x00", 8));
    // Bit 0 of the national flags is set here, so 0x40 becomes 0x41.
    EXPECT_EQ(p.m_u8NationalFlags, 0x41);
    // The three bytes before the two 18-byte history entries and the closing 255 are the languages
    // 9, 0, 0.
    EXPECT_EQ(bytes.substr(bytes.size() - 1 - 2 * 18 - 3, 3), std::string("\x09\x00\x00", 3));

    // An empty mother tongue takes the nationality's first language for the group only.
    CPlayer q = SamplePlayer();
    q.m_au8Language[0] = 0;
    const std::string other = f.Bytes(q, WriteMasterPerson);
    EXPECT_EQ(static_cast<uint8_t>(other[0]), 4);
    EXPECT_EQ(q.m_au8Language[0], 0);
    EXPECT_EQ(q.m_au8Language[1], 2);
}

// Each block starts with the group byte, plus 0x80 when PERSON_FLAG_REAL is clear, and the two
// name positions. Coaches, and managing directors outside country 14, then write their kind, four
// skills, characteristics, four languages, favourite and avoided club numbers, favourite player
// and formation. A managing director of country 14 writes 15 and kind 9 writes 9, each followed by
// Misc225, Misc227 and the formation. Kind 3 writes its kind and 0x05.
TEST(PersonMaster, StaffBlocksByKind)
{
    const struct {
        const char* what;
        uint8_t kind;
        int clubCountry;
        bool real;
        std::function<void(ExpectedBytes&, const CPlayer&)> rest;
    } cases[] = {
        {"coach", 1, 7, true,
         [](ExpectedBytes& e, const CPlayer&) {
             e.u8(1).raw("\x0A\x0B\x0C\x0D").u32(0x00C0FFEE).raw("\x04\x02\x01\x03");
             e.u32((7u << 16) | 2).u32(0).u32(4712).u8(5);
         }},
        {"managing director", 2, 7, false,
         [](ExpectedBytes& e, const CPlayer&) {
             e.u8(2).raw("\x0A\x0B\x0C\x0D").u32(0x00C0FFEE).raw("\x04\x02\x01\x03");
             e.u32((7u << 16) | 2).u32(0).u32(4712).u8(5);
         }},
        {"managing director of country 14", 2, 14, true,
         [](ExpectedBytes& e, const CPlayer& s) { e.u8(15).u8(0x21).u8(s.m_u8Misc227).u8(5); }},
        {"kind 3", 3, 7, true, [](ExpectedBytes& e, const CPlayer&) { e.u8(3).u8(0x05); }},
        {"kind 9", 9, 7, true, [](ExpectedBytes& e, const CPlayer& s) { e.u8(9).u8(0x21).u8(s.m_u8Misc227).u8(5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        CPlayer s = SamplePlayer();
        s.m_u8StaffKind = c.kind;
        s.m_u8PersonFlags = c.real ? PERSON_FLAG_REAL : 0;
        const uint8_t skills[4] = {10, 11, 12, 13};
        std::memcpy(s.m_au8Skill, skills, 4);
        s.m_iFavouriteClub = kClubB;
        s.m_iAvoidClub = kGone;
        s.m_iFavouritePlayer = 4712;
        s.m_u8FavouriteFormation = 5;
        s.m_u8Misc225 = 0x21;
        s.m_u8Misc227 = 200;
        s.m_u8Misc228 = 0x8D;
        // Seeding makes any random choice repeatable, since Misc227 may be replaced and the
        // expected bytes read it back after the call.
        SeedRand(11);
        const std::string bytes =
            f.Bytes(s, [&](TMasterContext& context, CPlayer& staff) { WriteMasterStaff(context, staff, c.clubCountry); });
        // Misc227 stays within 0..200 for kinds 1 and 3 and for managing directors outside country
        // 14, and ends below 8 for the others.
        EXPECT_LT(s.m_u8Misc227, c.kind == 1 || (c.kind == 2 && c.clubCountry != 14) || c.kind == 3 ? 201 : 8);
        ExpectedBytes e;
        e.u8(c.real ? 4 : 0x84).u16(1).u16(1);
        c.rest(e, s);
        EXPECT_EQ(bytes, e.bytes);
    }
}

TEST(PersonMaster, RefereeFreeStaffAndPoolBlocks)
{
    Fixture f;
    CReferee referee;
    std::strcpy(referee.m_szFirstName, "Gino");
    std::strcpy(referee.m_szLastName, "Arbitro");
    referee.m_u8Peculiarity = 3;
    ExpectedBytes e;
    // Group 0: "Gino" comes from the file, the surname is new.
    e.u8(0).u16(1).u16(1).u8(3);
    EXPECT_EQ(f.Bytes(referee, WriteMasterReferee), e.bytes);

    CFreeStaff staff;
    std::strcpy(staff.m_szFirstName, "Hans");
    staff.m_u8Kind = 15;
    staff.m_au8Value[0] = 9;
    staff.m_au8Value[1] = 2;
    staff.m_au8Misc[0] = 0xAA;
    staff.m_au8Misc[1] = 0xBB;
    ExpectedBytes s;
    // Hans is new at position 1 and the empty surname is 0. Kind 15 comes out as 13, and the
    // values 9 and 2 share one byte, 4 + 16 * 2 = 36.
    s.u8(1).u16(1).u16(0).u8(13).u8(4 + 16 * 2).u8(0xAA).u8(0xBB);
    EXPECT_EQ(f.Bytes(staff, WriteMasterFreeStaff), s.bytes);

    CPoolEntry pool;
    std::strcpy(pool.m_szFirstName, "Mario");
    std::strcpy(pool.m_szLastName, "Nuovo");
    std::strcpy(pool.m_szKnownAs, "ignored");
    pool.m_BirthDate = 2450100;
    pool.m_iClub = kClubB;
    pool.m_u8B64 = 64;
    pool.m_u8B65 = 65;
    pool.m_u8B66 = 66;
    pool.m_u8B67 = 67;
    pool.m_u8B68 = 68;
    pool.m_u8B69 = 69;
    pool.m_u8B70 = 70;
    pool.m_u8B71 = 71;
    pool.m_u8B72 = 72;
    pool.m_u8B73 = 73;
    pool.m_u8B74 = 74;
    ExpectedBytes p;
    // The pool entry uses the group 4 passed in: Mario at 1, Nuovo appended at 2 after Rossi, and
    // KnownAs written as 0. Its single bytes follow a fixed order that differs from their field
    // order, with the club number 2 and the birth date placed among them.
    p.u8(4).u16(1).u16(2).u16(0).u8(64).u8(68).u32((7u << 16) | 2).u8(69).s32(2450100);
    p.u8(66).u8(67).u8(65).u8(70).u8(71).u8(72).u8(73).u8(74);
    EXPECT_EQ(f.Bytes(pool, [](TMasterContext& c, const CPoolEntry& entry) { WriteMasterPoolEntry(c, entry, 4); }),
              p.bytes);
}
