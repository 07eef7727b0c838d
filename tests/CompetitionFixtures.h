/*
 * Test fixtures for competition code. One fills a registry's cup allocation table with three
 * allocations, whose qualifying instructions are appended to the registry's shared instruction
 * list. The other opens text as an in-memory KL file at a chosen read version.
 */
#pragma once

#include "competitions/CompetitionRegistry.h"
#include "persistence/KLFile.h"

#include <string>
#include <string_view>

// A small allocation table: 1 = national cup of three rounds (two-legged first
// round), 2 = one two-legged relegation round, 3 = a one-match super cup.
inline void LoadTestAllocations(CCompetitionRegistry& registry)
{
    auto& table = registry.Allocations();
    // Four slots are made, and only slots 1 to 3 are set below.
    table.Reset(4);

    CupAllocation fa;
    fa.m_aRounds[0].m_u8B = 3;
    fa.m_aRounds[0].m_u32Flags = BEG_WITH_2_LEG;
    fa.m_aRounds[0].m_as16RoundCode[0] = ROUND_1;
    fa.m_aRounds[1].m_u32Flags = BEG_WITH_1_LEG;
    fa.m_aRounds[1].m_as16RoundCode[0] = ROUND_SEMIFINAL;
    fa.m_aRounds[2].m_u32Flags = BEG_WITH_1_LEG;
    fa.m_aRounds[2].m_as16RoundCode[0] = ROUND_FINAL;
    CompInstruction level;
    level.m_iOpcode = OP_GET_TAB_LEVEL_X_TO_Y;
    // The word holds 0xFFFF, the uint16 cast of -1; bytes 2 and 3 hold 1 and 16.
    level.SetWord(static_cast<uint16_t>(-1));
    level.SetByte(2, 1);
    level.SetByte(3, 16);
    CompInstruction champ;
    champ.m_iOpcode = OP_GET_CHAMP;
    champ.m_u32Ref = MakeCompetitionId(0, COMP_LEAGUE, 1);
    const CompInstruction faList[] = {level, champ};
    // Each allocation keeps only the index where its list starts in the shared instruction list.
    fa.m_iFirstInstruction = registry.Instructions().Append(faList);
    table.Set(1, fa);

    CupAllocation rel;
    rel.m_aRounds[0].m_u8B = 1;
    rel.m_aRounds[0].m_u32Flags = BEG_WITH_2_LEG;
    rel.m_aRounds[0].m_as16RoundCode[0] = ROUND_FINAL;
    CompInstruction third;
    third.m_iOpcode = OP_GET_TAB_X_TO_Y;
    third.m_u32Ref = MakeCompetitionId(0, COMP_LEAGUE, 1);
    // Same byte slots as the level range above: byte 2 is 3 and byte 3 is 1.
    third.SetByte(2, 3);
    third.SetByte(3, 1);
    const CompInstruction relList[] = {third};
    rel.m_iFirstInstruction = registry.Instructions().Append(relList);
    table.Set(2, rel);

    CupAllocation super;
    super.m_aRounds[0].m_u8B = 1;
    super.m_aRounds[0].m_as16RoundCode[0] = ROUND_FINAL;
    CompInstruction winner;
    winner.m_iOpcode = OP_GET_WINNER;
    winner.m_u32Ref = MakeCompetitionId(0, COMP_FA_CUP, 0);
    CompInstruction first;
    first.m_iOpcode = OP_GET_CHAMP;
    first.m_u32Ref = MakeCompetitionId(0, COMP_LEAGUE, 0);
    const CompInstruction superList[] = {winner, first};
    super.m_iFirstInstruction = registry.Instructions().Append(superList);
    table.Set(3, super);
}

// Returns false, with the read version left untouched, when the text cannot be opened.
inline bool OpenText(CKLFile& file, std::string_view text, uint32_t version = KL_VERSION_WRITTEN)
{
    if (!file.OpenReadMemory(text, "test"))
        return false;
    file.SetReadVersion(version);
    return true;
}
