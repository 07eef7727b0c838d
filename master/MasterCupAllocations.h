#pragma once

class CCupAllocationTable;
class CMasterWriter;
class InstructionPool;

// Bytes of one round line of an allocation in the master file.
constexpr int MASTER_ROUND_LAYOUT_SIZE = 20;
constexpr int MASTER_INSTRUCTION_SIZE = 12;

// The cup allocation block: the table's size, then per allocation its index, its round
// lines as one blob and its instructions as 12-byte blobs up to the terminating one,
// then -1. An allocation whose instruction list is missing or runs off the end of the
// pool still gets its terminator, so the game never reads past the list.
void WriteMasterCupAllocations(CMasterWriter& writer, const CCupAllocationTable& table, const InstructionPool& pool);
