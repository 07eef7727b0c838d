/*
 * Checks WriteMasterCupAllocations. It writes the table's slot count, then each set slot as its
 * index, a length-prefixed blob of round records, and its instruction list. Every instruction in
 * that list is a 12-byte record, and the list ends with an all-zero record. The table ends with
 * 0xFFFFFFFF.
 */
#include "master/MasterCupAllocations.h"

#include "competitions/CupAllocation.h"
#include "competitions/Instructions.h"

#include "MasterTestUtil.h"

#include <gtest/gtest.h>

TEST(MasterCupAllocations, RoundLinesAndInstructionsOfEachAllocation)
{
    InstructionPool pool;
    const CompInstruction list[] = {{OP_GET_CHAMP, 0x0A010000u, 0x00030201u}, {OP_GET_WINNER, 0x0A020001u, 7}};
    const int32_t first = pool.Append(list);

    CupAllocation cup;
    // The negative values in the round's u16 fields appear as 0xFFFE and 0xFFFF in the bytes.
    cup.m_aRounds[0] = {4, 2, {1, -2, 3, 4}, 0x12345678u, {100, -1}};
    cup.m_aRounds[1] = {5, 0, {5, 6, 7, 8}, 2, {7, 8}};
    cup.m_aRounds[2] = {9, 9, {9, 9, 9, 9}, 9, {9, 9}};  // beyond the round count
    cup.m_iFirstInstruction = first;
    CupAllocation noList;
    noList.m_aRounds[0].m_u8B = 0;

    CCupAllocationTable table;
    // The table has five slots, but only slots 2 and 4 are set.
    table.Reset(5);
    ASSERT_TRUE(table.Set(2, cup));
    ASSERT_TRUE(table.Set(4, noList));

    const std::string bytes = WriteBothPasses([&](CMasterWriter& w) { WriteMasterCupAllocations(w, table, pool); });

    ExpectedBytes e;
    e.u32(5);
    // 40 bytes is two round records of 20 bytes each: two single bytes, five u16 values, one u32
    // and two more u16 values.
    e.u32(2).u32(40);
    e.u8(4).u8(2).u16(1).u16(0xFFFE).u16(3).u16(4).u16(0).u32(0x12345678u).u16(100).u16(0xFFFF);
    e.u8(5).u8(0).u16(5).u16(6).u16(7).u16(8).u16(0).u32(2).u16(7).u16(8);
    e.u32(12).u32(OP_GET_CHAMP).u32(0x0A010000u).u32(0x00030201u);
    e.u32(12).u32(OP_GET_WINNER).u32(0x0A020001u).u32(7);
    // The zero record ends slot 2's instruction list.
    e.u32(12).u32(0).u32(0).u32(0);
    // No rounds and no list: an empty blob and a terminator of its own.
    e.u32(4).u32(0);
    e.u32(12).u32(0).u32(0).u32(0);
    // The end mark follows. Slots 0, 1 and 3 were never set and are not written at all.
    e.u32(0xFFFFFFFFu);
    EXPECT_EQ(bytes, e.bytes);
}

TEST(MasterCupAllocations, EmptyTable)
{
    CCupAllocationTable table;
    table.Reset(0);
    const InstructionPool pool;
    ExpectedBytes e;
    // An empty table is just a zero slot count followed by the end mark.
    e.u32(0).u32(0xFFFFFFFFu);
    EXPECT_EQ(WriteBothPasses([&](CMasterWriter& w) { WriteMasterCupAllocations(w, table, pool); }), e.bytes);
}
