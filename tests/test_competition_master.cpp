// Game records of the competition nodes in the master file. Expected bytes are written
// out field by field; the walker at the end reads records the way the game does, to
// show that every record of real trees is framed as its own fields say.

#include "competitions/CompetitionRegistry.h"
#include "competitions/CupAlloc.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "competitions/Scripts.h"
#include "master/CompetitionMaster.h"
#include "master/MasterClubNumbers.h"
#include "world/LeagueSystem.h"

#include "CompetitionFixtures.h"
#include "MasterTestUtil.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Country used by most records below; ids built for it begin with the byte 0x05 in the expected
// bytes, e.g. league 0 exports as 0x05010000.
constexpr int kCountry = 5;

// Packs a country into the upper 16 bits and a club number into the lower 16, so Club(5, 3) is
// 0x00050003; callers OR the reserve bit on top.
constexpr uint32_t Club(uint32_t country, uint32_t n)
{
    return (country << 16) | n;
}

// Exports one node with the given team translator and override country; -1 is what tests pass when
// the node's own country should stay in its ids.
std::string Export(const CDBCompetition& node, const TeamIdTranslator& team = {}, int country = -1)
{
    return WriteBothPasses([&](CMasterWriter& w) { node.ExportBinary(TCompExportContext{w, team, country}); });
}

// Gives all five language slots a name of the stem plus its index, "L0" to "L4"; Names below
// appends the same five strings, so the name block of an expected record matches.
void SetNames(CDBCompetition& node, const std::string& stem)
{
    for (int k = 0; k < 5; ++k)
        node.SetName(k, stem + std::to_string(k));
}

ExpectedBytes& Names(ExpectedBytes& e, const std::string& stem)
{
    for (int k = 0; k < 5; ++k)
        e.text(stem + std::to_string(k));
    return e;
}

// One instruction is three 32-bit words: opcode, reference and parameters; every list in these
// records ends with the all-zero entry.
ExpectedBytes& Instruction(ExpectedBytes& e, uint32_t op, uint32_t ref, uint32_t params)
{
    return e.u32(op).u32(ref).u32(params);
}

// Builds an instruction from its three fields, the in-memory form of what Instruction writes out.
CompInstruction Make(int op, CompetitionId ref, uint32_t params)
{
    CompInstruction ins;
    ins.m_iOpcode = op;
    ins.m_u32Ref = ref;
    ins.m_u32Params = params;
    return ins;
}

}  // namespace

// ---- one record per class ----------------------------------------------------------------

TEST(CompetitionMaster, LeagueRecord)
{
    CCompetitionRegistry r;
    // A league of country 5 with a size of 4 and two rounds, filled so that every field of its
    // record has a value that can be told apart.
    auto* league = r.Create<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, 0), 0);
    SetNames(*league, "L");
    league->SetSize(4);  // 2 rounds: 6 matchdays of 2 matches
    league->SetLevel(1);
    league->SetRelegationRule(2 | 128);
    league->SetLeagueByte(7);
    league->SetAttendanceMultiplier(50);
    league->SetTransferMultiplier(150);
    league->AddTeam(Club(kCountry, 3));
    // Club 1 as a reserve team: its number is converted like any club while the reserve bit stays
    // set, giving 0x01050002 below.
    league->AddTeam(Club(kCountry, 1) | RESERVE_TEAM_BIT);
    league->AddTeam(Club(kCountry, 9));       // has no number: passes as it is
    league->AddTeam(Club(kCountry, 0xFFFF));  // the national team keeps its id
    league->Calendar(0).Set(30, 2);
    league->Calendar(0).Set(10, 1);
    league->Calendar(0).Set(200, 3);
    league->Calendar(1).Set(364, 1);
    league->Calendar(1).Set(400, 2);  // past the days a league names
    league->SetFixture(0, 0, 1, 2);
    league->SetFixture(0, 1, 3, 4);
    league->SetFixture(5, 1, 4, 1);
    league->SetMoneyValue(0, 1);
    league->SetMoneyValue(1, 500000);
    league->SetMoneyValue(2, -20000);
    league->SetMoneyValue(3, 1000000);
    league->SetFlags(5);
    league->SetLoanRulesA(0x12345678);
    league->SetLoanRulesB(0x7FFF0123);
    league->SetSubstitutions(5);
    league->AddFeeder(MakeCompetitionId(kCountry, COMP_POOL, 1));
    league->AddFollowing(MakeCompetitionId(kCountry, COMP_RELEGATION, 0));
    league->AddFollowing(MakeCompetitionId(kCountry, COMP_LEAGUE, 1));
    // Only these two entries are set; the export appends the terminator.
    const CompInstruction list[] = {Make(OP_GET_POOL, MakeCompetitionId(kCountry, COMP_POOL, 1), 0x04000000),
                                    Make(OP_GET_TAB_SPARE, MakeCompetitionId(kCountry, COMP_POOL, 1), 0)};
    league->SetInstructions(list);

    // Club 3 is rated, so it comes first; club 1 second.
    CMasterClubNumbers numbers;
    // Club 3 has rating 500 and club 1 has rating 0, so the numbering gives club 3 number 1 and
    // club 1 number 2.
    numbers.AssignCountry(kCountry, {{Club(kCountry, 1), 0, 0}, {Club(kCountry, 3), 0, 500}});
    const std::string bytes = Export(*league, [&](uint32_t id) { return numbers.Convert(id); });

    ExpectedBytes e;
    // Record head: the 32-bit id, then the kind as 16 bits, 1 for a league.
    e.u32(0x05010000).u16(1);
    Names(e, "L");
    // Size 4, level 1, relegation rule 130 (0x82), league byte 7 and two rounds, then the
    // multipliers 50 and 150 written as floats divided by 100.
    e.u32(4).u8(1).u8(0x82).u8(7).u8(2).f32(0.5f).f32(1.5f);
    // Team count, then the teams after numbering: club 3 became 1, reserve club 1 became 2, club 9
    // and the national team pass unchanged.
    e.u32(4).u32(0x00050001).u32(0x01050002).u32(0x00050009).u32(0x0005FFFF);
    // A season holds rounds * (size - 1) = 2 * 3 = 6 days, slot k giving the day of matchday k +
    // 1, unset slots 0.
    e.u16(10).u16(30).u16(200).u16(0).u16(0).u16(0);  // season 0, in day order
    // Day 400 of matchday 2 is dropped, so only matchday 1 keeps its day.
    e.u16(364).u16(0).u16(0).u16(0).u16(0).u16(0);    // season 1
    // Fixture: 6 matchdays of size / 2 = 2 matches, each written as home and away bytes, 24 bytes
    // in all.
    e.u8(1).u8(2).u8(3).u8(4);                        // matchday 1
    for (int row = 1; row < 5; ++row)
        e.u32(0);
    // Match 0 of matchday 6 was never set and stays (0, 0).
    e.u8(0).u8(0).u8(4).u8(1);  // matchday 6
    // The four money values as signed 32-bit numbers, the negative one included.
    e.s32(1).s32(500000).s32(-20000).s32(1000000);
    // Flags byte, then the two loan rule words unchanged.
    e.u8(5).u32(0x12345678).u32(0x7FFF0123);
    // Base record: substitutions 5 and level 1, followed by the link lists and the instruction
    // list.
    e.u8(5).u8(1);
    // One feeder: pool 1 of country 5, which is 0x05180001.
    e.u32(1).u32(0x05180001);
    // Two following stages in the order added: relegation 0 and league 1.
    e.u32(2).u32(0x05080000).u32(0x05010001);
    // The expected bytes give OP_GET_POOL as 15 and OP_GET_TAB_SPARE as 10.
    Instruction(e, 15, 0x05180001, 0x04000000);
    Instruction(e, 10, 0x05180001, 0);
    Instruction(e, 0, 0, 0);
    EXPECT_EQ(bytes, e.bytes);
}

TEST(CompetitionMaster, CupRecord)
{
    CCompetitionRegistry r;
    LoadTestAllocations(r);  // allocation 1: rounds of 2, 1 and 1 legs
    // A national cup using allocation 1, whose three rounds need 2 + 1 + 1 = 4 matchdays.
    auto* cup = r.Create<CDBCup>(MakeCompetitionId(kCountry, COMP_FA_CUP, 0), 0);
    SetNames(*cup, "C");
    cup->SetCupAllocation(1);
    // Int value 77 is set here, yet the record holds 0 in that field.
    cup->SetSecondValue(0xBEEF);
    cup->SetIntValue(77);
    cup->SetLevel(0);
    // Matchday 4 at day 734 and season 1's day 500 are kept: the cup record writes its days
    // without the cut a league applies.
    cup->Calendar(0).Set(734, 4);
    cup->Calendar(0).Set(100, 1);
    cup->Calendar(0).Set(107, 2);
    cup->Calendar(0).Set(400, 3);
    cup->Calendar(1).Set(3, 1);
    cup->Calendar(1).Set(500, 2);
    for (int slot = 4; slot < 8; ++slot)
        for (int category = 0; category < 4; ++category)
            cup->SetRoundMoney(category, slot, 1000 * slot + category);
    const CompInstruction list[] = {Make(OP_GET_TAB_LEVEL_X_TO_Y, 0, 0x10010000),
                                    Make(OP_GET_CHAMP, MakeCompetitionId(kCountry, COMP_LEAGUE, 1), 0)};
    cup->SetInstructions(list);

    ExpectedBytes e;
    // Kind 3 marks a cup record.
    e.u32(0x05030000).u16(3);
    Names(e, "C");
    // Allocation 1, second value 0xBEEF, then the 32-bit int value written as 0.
    e.u16(1).u16(0xBEEF).u32(0);
    // Four days per season, by matchday number.
    e.u16(100).u16(107).u16(400).u16(734);
    e.u16(3).u16(500).u16(0).u16(0);
    // Three rounds use the last three money slots; slot 4 is not written.
    for (int slot = 5; slot < 8; ++slot)
        for (int category = 0; category < 4; ++category)
            e.s32(1000 * slot + category);
    // Base record: substitutions 3 and level 0, no feeders and no following.
    e.u8(3).u8(0).u32(0).u32(0);
    // The expected bytes give OP_GET_TAB_LEVEL_X_TO_Y as 9 and OP_GET_CHAMP as 3.
    Instruction(e, 9, 0, 0x10010000);
    Instruction(e, 3, 0x05010001, 0);
    Instruction(e, 0, 0, 0);
    EXPECT_EQ(Export(*cup), e.bytes);

    // An allocation index the table does not hold: no rounds, so no days and no money.
    cup->SetCupAllocation(3 + 7);
    ExpectedBytes missing;
    missing.u32(0x05030000).u16(3);
    Names(missing, "C");
    // The allocation field holds the missing index 10 as written, and the base record follows
    // straight on.
    missing.u16(10).u16(0xBEEF).u32(0);
    missing.u8(3).u8(0).u32(0).u32(0);
    Instruction(missing, 9, 0, 0x10010000);
    Instruction(missing, 3, 0x05010001, 0);
    Instruction(missing, 0, 0, 0);
    EXPECT_EQ(Export(*cup), missing.bytes);

    // Without an allocation the record ends after the int value: no base record.
    cup->SetCupAllocation(0);
    ExpectedBytes none;
    none.u32(0x05030000).u16(3);
    Names(none, "C");
    // The allocation field is 0, and nothing follows the int value.
    none.u16(0).u16(0xBEEF).u32(0);
    EXPECT_EQ(Export(*cup), none.bytes);
}

TEST(CompetitionMaster, SwissRelegationIsACupRecord)
{
    CCompetitionRegistry r;
    LoadTestAllocations(r);  // allocation 2: one two-legged round
    // The Swiss relegation node is written with the cup layout and kind 3.
    auto* swiss = r.Create<CDBRelSwitzerland>(MakeCompetitionId(kCountry, COMP_SWITZERLAND, 1), 0);
    SetNames(*swiss, "S");
    swiss->SetCupAllocation(2);
    swiss->SetLevel(2);
    swiss->Calendar(0).Set(150, 1);
    swiss->Calendar(0).Set(157, 2);
    swiss->SetRoundMoney(0, 6, 11);
    swiss->SetRoundMoney(3, 7, 44);
    swiss->AddFeeder(MakeCompetitionId(kCountry, COMP_LEAGUE, 1));
    swiss->AddFeeder(MakeCompetitionId(kCountry, COMP_LEAGUE, 2));

    ExpectedBytes e;
    // Id 0x051A0001: country 5 with the Swiss type and index 1.
    e.u32(0x051A0001).u16(3);
    Names(e, "S");
    // Allocation 2, second value 0 and int value 0.
    e.u16(2).u16(0).u32(0);
    // One two-legged round: days 150 and 157 in season 0, none in season 1.
    e.u16(150).u16(157).u16(0).u16(0);
    // One money round fills only slot 7, so the value set for slot 6 is not written.
    e.s32(0).s32(0).s32(0).s32(44);  // slot 7 only
    // Substitutions 3, level 2, two feeders, then a following count of 0.
    e.u8(3).u8(2).u32(2).u32(0x05010001).u32(0x05010002).u32(0);
    Instruction(e, 0, 0, 0);  // no list of its own: the terminator alone
    EXPECT_EQ(Export(*swiss), e.bytes);
}

TEST(CompetitionMaster, RoundRecord)
{
    CCompetitionRegistry r;
    // A round of the international country, whose ids begin with 0xFA.
    auto* round = r.Create<CDBRound>(MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 3), 0);
    SetNames(*round, "R");
    // A negative value, written as a signed 32-bit number.
    round->SetValue(-5);
    round->SetRoundCode(ROUND_SEMIFINAL);  // not part of the record
    round->SetFlags1(BEG_WITH_2_LEG | BEG_WITH_EXTRA_TIME);
    round->SetFlags2(0x4000000);
    round->Calendar(0).Set(80, 2);
    round->Calendar(0).Set(50, 1);
    round->Calendar(1).Set(400, 1);
    for (int i = 0; i < 4; ++i)
        round->SetMoneyValue(i, 100 * (i + 1));
    round->AddFeeder(MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 2));
    round->AddFollowing(MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 4));
    const CompInstruction list[] = {Make(OP_GET_WINNER, MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 2), 0)};
    round->SetInstructions(list);

    ExpectedBytes e;
    // Kind 4 marks a round record.
    e.u32(0xFA090003).u16(4);
    Names(e, "R");
    e.s32(-5);
    e.u16(50).u16(80).u16(400).u16(0);  // first and second leg of each season
    // The two flag words follow the days: the two flags set above come out as 10, then flags2
    // unchanged.
    e.u32(10).u32(0x4000000);
    // Four money values, 100 to 400.
    e.s32(100).s32(200).s32(300).s32(400);
    // Level 255 because none was set; one feeder and one following stage.
    e.u8(3).u8(255).u32(1).u32(0xFA090002).u32(1).u32(0xFA090004);
    // The expected bytes give OP_GET_WINNER as 13.
    Instruction(e, 13, 0xFA090002, 0);
    Instruction(e, 0, 0, 0);
    EXPECT_EQ(Export(*round), e.bytes);
}

TEST(CompetitionMaster, PoolRecordAndOverrideCountry)
{
    CCompetitionRegistry r;
    // Two leagues of 18 teams, which AddTop and AddBottom read for the places they take.
    auto* top = r.Create<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, 0), 0);
    auto* second = r.Create<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, 1), 0);
    top->SetSize(18);
    second->SetSize(18);
    auto* pool = r.Create<CDBPool>(MakeCompetitionId(kCountry, COMP_POOL, 0), 0);
    // A pool record carries no names, so these never reach the bytes.
    SetNames(*pool, "never written ");
    pool->SetTotal(36);
    pool->SetSortMode(7 | 0x8000);
    pool->AddCheck(MakeCompetitionId(kCountry, COMP_POOL, 1));
    pool->AddCheck(MakeCompetitionId(kCountry, COMP_POOL, 2));
    pool->AddPoolTeam(Club(kCountry, 4));  // the pool's own team list stays out
    pool->SetLevel(0);
    pool->AddFollowing(MakeCompetitionId(kCountry, COMP_LEAGUE, 0));
    // Top 2 of league 0 becomes opcode 7 with parameters 0x02010000: count 2 in the top byte,
    // first place 1 below it.
    pool->AddTop(2, *top);
    // Bottom 3 of an 18-team league starts at 18 - 3 + 1 = 16, so the parameters are 0x03100000.
    pool->AddBottom(3, *second);
    pool->AddSpare();
    ASSERT_TRUE(CommitPool(*pool));

    // The pool record for a given following id; only that id differs between the two exports.
    auto expected = [](uint32_t following) {
        ExpectedBytes e;
        // Id and kind 5; no names follow.
        e.u32(0x05180000).u16(5);
        // Total 36, sort mode 0x8007, then the check count and both checks.
        e.u16(36).u16(0x8007).u16(2).u32(0x05180001).u32(0x05180002);
        // Substitutions 3, level 0, no feeders, one following stage.
        e.u8(3).u8(0).u32(0).u32(1).u32(following);
        Instruction(e, 7, 0x05010000, 0x02010000);  // places 1..2
        Instruction(e, 7, 0x05010001, 0x03100000);  // places 16..18
        Instruction(e, 10, 0, 0);
        Instruction(e, 0, 0, 0);
        return e.bytes;
    };
    EXPECT_EQ(Export(*pool), expected(0x05010000));
    // The override country replaces the country byte of the following stages only.
    EXPECT_EQ(Export(*pool, {}, 9), expected(0x09010000));
}

// ---- records that must stay readable when the node is out of shape -----------------------

TEST(CompetitionMaster, LeagueOutOfShapeKeepsItsLength)
{
    CCompetitionRegistry r;
    int next = 0;
    // Leagues differing only in rounds and in their id; empty names keep each name to one zero
    // byte.
    auto make = [&](int rounds) {
        auto* league = r.Create<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, next++), 0);
        for (int k = 0; k < 5; ++k)
            league->SetName(k, "");
        league->SetRounds(rounds);
        league->SetSize(4);
        league->SetFixture(0, 0, 1, 2);
        // A fixture cell in the sixth matchday, the last one two rounds of four teams have.
        league->SetFixture(5, 1, 3, 4);
        return league;
    };
    // The record without its id, which differs between the leagues compared.
    auto body = [](const CDBLeague& league) { return Export(league).substr(4); };

    // Eight matchdays in a calendar of a league that plays six: the game reads six days.
    CDBLeague* crowded = make(2);
    CDBLeague* fitting = make(2);
    // The crowded calendar gets matchdays 1 to 8 at days 7 to 56; the fitting one stops at
    // matchday 6, day 42.
    for (int m = 1; m <= 8; ++m) {
        crowded->Calendar(0).Set(7 * m, m);
        if (m <= 6)
            fitting->Calendar(0).Set(7 * m, m);
    }
    EXPECT_EQ(body(*crowded), body(*fitting));

    // Rounds raised without resetting the fixture list: the record still has the 9 x 2
    // cells the game expects from size and rounds, the missing rows unset.
    CDBLeague* stale = make(2);
    stale->SetRounds(3);
    // Raising rounds keeps the six fixture rows, while a league made with three rounds has 2 * ...
    // 3 * (4 - 1) = 9 rows.
    ASSERT_EQ(stale->Fixture().Rows(), 6);
    CDBLeague* reset = make(3);
    ASSERT_EQ(reset->Fixture().Rows(), 9);
    EXPECT_EQ(body(*stale), body(*reset));
    // Head 6, names 5, size 4, four single bytes 4, multipliers 8, team count 4, 2 seasons of 9
    // days at 2 bytes, money 16, flags 1, loan rules 8, substitutions and level 2, two link counts
    // 8, terminator 12.
    const size_t fixed = 4 + 2 + 5 * 1 + 4 + 4 + 8 + 4 + 2 * 2 * 9 + 16 + 1 + 8 + 2 + 8 + 12;
    // Plus 9 matchdays of 2 matches at 2 bytes each.
    EXPECT_EQ(Export(*reset).size(), fixed + 9 * 2 * 2);
}

// ---- the competition part of a country -------------------------------------------------------

TEST(CompetitionMaster, CountryNodesInBodyOrder)
{
    CCompetitionRegistry r;
    LoadTestAllocations(r);
    // A root for the country, created to show that it stays out of the list.
    r.Create<CDBRoot>(kCountry);
    auto id = [](int type, int index) { return MakeCompetitionId(kCountry, type, index); };
    for (auto [type, index] : std::vector<std::pair<int, int>>{{COMP_LEAGUE, 0}, {COMP_LEAGUE, 1}, {COMP_LEAGUE, 3}})
        r.Create<CDBLeague>(id(type, index), 0);
    for (int index : {0, 1})
        r.Create<CDBPool>(id(COMP_POOL, index), 0);
    r.Create<CDBCup>(id(COMP_RELEGATION, 0), 0);
    // Cups created out of order; the list below sorts them.
    for (auto [type, index] : std::vector<std::pair<int, int>>{
             {COMP_SUPERCUP, 0}, {COMP_LE_CUP, 2}, {COMP_FA_CUP, 0}, {COMP_LE_CUP, 0}, {COMP_CONFERENCE_CUP, 0}})
        r.Create<CDBCup>(id(type, index), 0);
    r.Create<CDBRelSwitzerland>(id(COMP_SWITZERLAND, 0), 0);
    // A league of the next country, which must not appear.
    r.Create<CDBLeague>(MakeCompetitionId(kCountry + 1, COMP_LEAGUE, 0), 0);

    std::vector<CompetitionId> order;
    for (const CDBCompetition* node : MasterCompetitionNodes(r, kCountry))
        order.push_back(node->GetId());
    // League 3 follows a gap; the conference cup, the Swiss node and the root have no
    // place in the country's part.
    const std::vector<CompetitionId> expected = {
        id(COMP_POOL, 0),   id(COMP_POOL, 1),   id(COMP_RELEGATION, 0), id(COMP_LEAGUE, 0), id(COMP_LEAGUE, 1),
        id(COMP_FA_CUP, 0), id(COMP_LE_CUP, 0), id(COMP_LE_CUP, 2),     id(COMP_SUPERCUP, 0)};
    // LE_CUP 2 is kept although LE_CUP 1 does not exist, so the gap that drops league 3 does not
    // drop it.
    EXPECT_EQ(order, expected);
}

namespace {

// Reads game records as the game does: every length comes from the record's own fields,
// except a cup's rounds, which come from the allocation table the game also receives.
class RecordWalker {
public:
    // Holds references only: the bytes and the table must outlive the walker.
    RecordWalker(const std::string& bytes, const CCupAllocationTable& allocations)
        : m_bytes(bytes), m_allocations(allocations)
    {
    }

    bool Failed() const { return m_failed; }
    // True once every byte has been consumed, checked after the end marker has been read.
    bool AtEnd() const { return m_at == m_bytes.size(); }

    // Reads one record; false at the end marks (32-bit 0, 16-bit 0) or on a failure.
    bool Next(CompetitionId& id)
    {
        id = U32();
        const uint16_t kind = U16();
        // The end marker is (0, 0); a failed read also stops here, with id and kind then 0.
        if (m_failed || (id == 0 && kind == 0))
            return false;
        switch (kind) {
        case DB_LEAGUE: {
            Names();
            // Size is read as signed so that a negative one is caught by the check below.
            const int32_t size = static_cast<int32_t>(U32());
            Skip(3);  // level, relegation rule, league byte
            // Rounds is a signed byte, so a negative count yields no days.
            const int8_t rounds = static_cast<int8_t>(Get(1));
            Skip(8);  // the two multipliers
            const uint32_t teams = U32();
            // Bounds the team count so that a corrupt record cannot make the skip huge.
            Expect(size >= 0 && teams <= 100, "team list");
            Skip(4 * teams);
            // A matchday count of rounds * (size + (size & 1) - 1), never below 0: size 17 with
            // two rounds gives 2 * 17 = 34, size 4 with three rounds gives 9.
            const int count = std::max(0, rounds * (size + (size & 1) - 1));
            // Two seasons of 16-bit days for every matchday.
            Skip(2 * 2 * count);
            // size / 2 matches per matchday, two bytes each; a size of 17 gives 8 matches.
            Skip(2 * static_cast<size_t>(count) * static_cast<size_t>(size / 2));
            // Money 16, flags 1 and loan rules 8.
            Skip(16 + 1 + 8);
            break;
        }
        case DB_CUP: {
            Names();
            const uint16_t allocation = U16();
            // The second value, not needed for framing.
            Skip(2);
            Expect(U32() == 0, "cup int value");
            // With allocation 0 the record ends here without a base record, as in the third case
            // of CupRecord.
            if (allocation == 0)
                return !m_failed;
            int count = 0;
            int money = 0;
            // An index the table does not hold leaves count and money at 0, matching the record
            // written for allocation 10.
            if (const CupAllocation* alloc = m_allocations.Get(allocation)) {
                for (int round = 0; round < alloc->RoundCount(); ++round)
                    count += alloc->m_aRounds[round].Legs();
                money = alloc->MoneyRounds();
            }
            // Two seasons of days for every leg, and 16 bytes of money for every money round.
            Skip(2 * 2 * static_cast<size_t>(count) + 16 * static_cast<size_t>(money));
            break;
        }
        case DB_ROUND:
            Names();
            // Value 4, days for two seasons of two legs 8, two flag words 8, money 16.
            Skip(4 + 8 + 8 + 16);
            break;
        case DB_POOL: {
            // A pool has no names: total and sort mode take 4 bytes.
            Skip(4);
            const uint16_t checks = U16();
            // At most three checks, the cap the text reader applies.
            Expect(checks <= 3, "check list");
            Skip(4 * checks);
            break;
        }
        default:
            // Any other kind cannot be framed, so the walk stops with a failure.
            Expect(false, "kind");
            return false;
        }
        Base();
        return !m_failed;
    }

private:
    // Reports only the first failure; every later Skip sees m_failed and does nothing, so the
    // position stays where the fault was found.
    void Expect(bool condition, const char* what)
    {
        if (!condition && !m_failed) {
            ADD_FAILURE() << what << " at byte " << m_at;
            m_failed = true;
        }
    }
    void Skip(size_t n)
    {
        // The subtraction cannot wrap: m_at only moves after this check passes, so it never passes
        // the size.
        Expect(m_bytes.size() - m_at >= n, "record runs past the end");
        if (!m_failed)
            m_at += n;
    }
    // Reads n bytes in host byte order; after a failure it returns 0, which ends the walk in Next.
    uint32_t Get(size_t n)
    {
        uint32_t v = 0;
        Skip(n);
        if (!m_failed)
            std::memcpy(&v, m_bytes.data() + m_at - n, n);
        return v;
    }
    uint32_t U32() { return Get(4); }
    uint16_t U16() { return static_cast<uint16_t>(Get(2)); }
    void Names()
    {
        for (int k = 0; k < 5 && !m_failed; ++k) {
            // Each name ends at a zero byte and must be shorter than COMP_NAME_WIDTH.
            const size_t zero = m_bytes.find('\0', m_at);
            Expect(zero != std::string::npos && zero - m_at < COMP_NAME_WIDTH, "name");
            if (!m_failed)
                m_at = zero + 1;
        }
    }
    void Base()
    {
        // Substitutions and level.
        Skip(2);
        const uint32_t feeders = U32();
        Expect(feeders <= COMP_LINKS, "feeders");
        Skip(4 * feeders);
        const uint32_t following = U32();
        Expect(following <= COMP_LINKS, "following");
        Skip(4 * following);
        // Entries are 12 bytes, opcode first; the entry with OP_END_OF_ENTRY is read in full
        // before the loop stops.
        while (!m_failed) {
            const uint32_t op = U32();
            Skip(8);
            Expect(op < OP_COUNT, "opcode");
            if (op == OP_END_OF_ENTRY)
                break;
        }
    }

    const std::string& m_bytes;
    const CCupAllocationTable& m_allocations;
    size_t m_at = 0;
    bool m_failed = false;
};

// The competition part of a country as the body holds it, both passes compared.
std::string CountryPart(const CCompetitionRegistry& r, int country)
{
    // The country's records, then the (0, 0) marker that ends the walker's loop.
    return WriteBothPasses([&](CMasterWriter& w) {
        WriteMasterCompetitions(TCompExportContext{w, {}}, r, country);
        w.U32(0);
        w.U16(0);
    });
}

// The walker must read back every record, in the order MasterCompetitionNodes gives, and use up
// every byte; the final check makes sure an empty country cannot pass.
void ExpectWalkable(const CCompetitionRegistry& r, int country)
{
    SCOPED_TRACE("country " + std::to_string(country));
    const std::string part = CountryPart(r, country);
    RecordWalker walker(part, r.Allocations());
    std::vector<CompetitionId> read;
    for (CompetitionId id = 0; walker.Next(id);)
        read.push_back(id);
    EXPECT_FALSE(walker.Failed());
    EXPECT_TRUE(walker.AtEnd());
    std::vector<CompetitionId> expected;
    for (const CDBCompetition* node : MasterCompetitionNodes(r, country))
        expected.push_back(node->GetId());
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(expected.empty());
}

// Script folder of the source tree that the loaders read.
const std::string kScripts = std::string(KORA_SOURCE_DIR) + "/data/install/script";

}  // namespace

TEST(CompetitionMaster, BundledScriptTreesAreReadableRecords)
{
    CCompetitionRegistry r;
    TInternationalDayKinds marks;
    ASSERT_TRUE(LoadInternationalCompetitions(r, kScripts, marks, nullptr));
    ASSERT_TRUE(LoadCupAllocations(r, kScripts, nullptr));

    // Every international node alone: cups with their allocations, rounds, leagues.
    int international = 0;
    // Every node except roots, one by one, each framed and then followed by the end marker.
    for (const auto& [id, node] : r.Nodes()) {
        if (node->GetKind() == DB_ROOT)
            continue;
        SCOPED_TRACE(IdToText(id));
        const std::string bytes = WriteBothPasses([&](CMasterWriter& w) {
            node->ExportBinary(TCompExportContext{w, {}});
            w.U32(0);
            w.U16(0);
        });
        RecordWalker walker(bytes, r.Allocations());
        CompetitionId read = 0;
        EXPECT_TRUE(walker.Next(read));
        EXPECT_EQ(read, id);
        // The second call has to find the end marker, so the record held no spare bytes.
        EXPECT_FALSE(walker.Next(read));
        EXPECT_TRUE(walker.AtEnd());
        ++international;
    }
    // A floor showing that the scripts did load international trees.
    EXPECT_GT(international, 50);

    // The league-system scripts, each as a country's pyramid with its pools.
    for (int n = 1; n <= 3; ++n) {
        const int country = 20 + n;
        r.Create<CDBRoot>(country);
        ASSERT_TRUE(LoadLeagueSystemScript(r, MakeCompetitionId(country, COMP_ROOT, 0), n, kScripts, nullptr));
        ExpectWalkable(r, country);
    }
}

TEST(CompetitionMaster, GeneratedPyramidsAreReadableRecords)
{
    CCompetitionRegistry r;
    ASSERT_TRUE(LoadCupAllocations(r, kScripts, nullptr));
    // Leagues per level, one shape per country 40 to 44.
    const std::vector<LevelCounts> shapes = {
        {1, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 2, 4, 0, 0}, {1, 1, 1, 1, 1}, {1, 3, 2, 0, 0}};
    for (size_t s = 0; s < shapes.size(); ++s) {
        const int country = 40 + static_cast<int>(s);
        r.Create<CDBRoot>(country);
        TLeagueSystemCountry settings;
        settings.m_iCountry = country;
        ASSERT_TRUE(BuildLeagueSystem(r, settings, shapes[s], {2, 2, 1, 1, 0}));
        // Teams, an odd size, rounds changed without a reset, cups with and without
        // their rounds.
        int club = 1;
        // Walks league indexes from 0 until FindAs returns null at the first missing one.
        for (int index = 0; auto* league = r.FindAs<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, index));
             ++index) {
            if (index == 1)
                league->SetSize(17);
            if (index == 2)
                league->SetRounds(4);
            for (int t = 0; t < league->GetSize(); ++t)
                league->AddTeam(Club(static_cast<uint32_t>(country), static_cast<uint32_t>(club++)) |
                                (t == 3 ? RESERVE_TEAM_BIT : 0));
        }
        auto* fa = r.Create<CDBCup>(MakeCompetitionId(country, COMP_FA_CUP, 0), 0);
        // Allocations 1 to 5, one per shape.
        fa->SetCupAllocation(static_cast<uint16_t>(1 + s));
        fa->ApplyAllocationInstructions();
        // A super cup with no allocation, written as a header only.
        r.Create<CDBCup>(MakeCompetitionId(country, COMP_SUPERCUP, 0), 0);
        ExpectWalkable(r, country);
    }
}
