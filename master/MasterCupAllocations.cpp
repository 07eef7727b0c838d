/*
 * Writes the cup allocation block of the master file from the allocation table and the shared
 * instruction pool. For each slot that holds an allocation it writes the slot index, then the
 * round lines packed into one blob, then the allocation's instruction chain as fixed 12-byte
 * records. All multi-byte fields are built locally in little-endian order before being handed to
 * the writer as blobs.
 */
#include "master/MasterCupAllocations.h"

#include "competitions/CupAllocation.h"
#include "competitions/Instructions.h"
#include "persistence/MasterWriter.h"

#include <cstring>

namespace {

// Stores the low 16 bits least significant byte first and drops higher bits, e.g. 0x12345 gives
// bytes 45 23.
void PutU16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Built from two 16-bit halves, so 0x11223344 becomes 44 33 22 11.
void PutU32(uint8_t* at, uint32_t value)
{
    PutU16(at, value);
    PutU16(at + 2, value >> 16);
}

// One record holds opcode, reference and parameters, four bytes each.
void WriteInstruction(CMasterWriter& writer, const CompInstruction& instruction)
{
    uint8_t bytes[MASTER_INSTRUCTION_SIZE];
    PutU32(bytes, static_cast<uint32_t>(instruction.m_iOpcode));
    PutU32(bytes + 4, instruction.m_u32Ref);
    PutU32(bytes + 8, instruction.m_u32Params);
    writer.Blob(bytes, sizeof(bytes));
}

}  // namespace

void WriteMasterCupAllocations(CMasterWriter& writer, const CCupAllocationTable& table, const InstructionPool& pool)
{
    // The count includes empty slots, which are skipped below, so fewer entries than this count
    // may follow before the 0xFFFFFFFF marker.
    writer.U32(static_cast<uint32_t>(table.Size()));
    for (int i = 0; i < table.Size(); ++i) {
        const CupAllocation* allocation = table.Get(i);
        if (!allocation)
            continue;
        writer.U32(static_cast<uint32_t>(i));
        const int rounds = allocation->RoundCount();
        // Zeroed and sized for the largest round count, but only rounds * 20 bytes of it are
        // written.
        uint8_t lines[CUP_MAX_ROUNDS * MASTER_ROUND_LAYOUT_SIZE] = {};
        for (int r = 0; r < rounds; ++r) {
            const RoundLayout& round = allocation->m_aRounds[r];
            uint8_t* at = lines + r * MASTER_ROUND_LAYOUT_SIZE;
            at[0] = round.m_u8A;
            at[1] = round.m_u8B;
            for (int s = 0; s < 4; ++s)
                PutU16(at + 2 + 2 * s, static_cast<uint16_t>(round.m_as16S[s]));
            PutU32(at + 12, round.m_u32Flags);
            PutU16(at + 16, static_cast<uint16_t>(round.m_as16RoundCode[0]));
            PutU16(at + 18, static_cast<uint16_t>(round.m_as16RoundCode[1]));
        }
        writer.Blob(lines, static_cast<size_t>(rounds) * MASTER_ROUND_LAYOUT_SIZE);

        // Copying stops at the first end-of-entry instruction. If the chain ends without one, a
        // default-constructed instruction is written in its place.
        bool terminated = false;
        for (const CompInstruction& instruction : pool.List(allocation->m_iFirstInstruction)) {
            WriteInstruction(writer, instruction);
            if (instruction.m_iOpcode == OP_END_OF_ENTRY) {
                terminated = true;
                break;
            }
        }
        if (!terminated)
            WriteInstruction(writer, CompInstruction{});
    }
    writer.U32(0xFFFFFFFFu);
}
