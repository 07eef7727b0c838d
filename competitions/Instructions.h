#pragma once

#include "competitions/CompetitionId.h"

#include <cstdint>
#include <span>
#include <vector>

enum CompOpcode : int32_t {
    OP_END_OF_ENTRY = 0,
    OP_BUILD_COUNTER = 1,
    OP_BUILD_UEFA5 = 2,
    OP_GET_CHAMP = 3,
    OP_GET_UEFA5_TAB = 4,
    OP_GET_UEFA5_SURE_TAB = 5,
    OP_GET_UEFA5_SURE_UIC = 6,
    OP_GET_TAB_X_TO_Y = 7,
    OP_GET_TAB_SURE_X_TO_Y_Z = 8,
    OP_GET_TAB_LEVEL_X_TO_Y = 9,
    OP_GET_TAB_SPARE = 10,
    OP_GET_TAB_LEVEL_START_X_TO_Y = 11,
    OP_GET_UEFA5_CHAMP_OR_FINALIST = 12,
    OP_GET_WINNER = 13,
    OP_GET_LOSER = 14,
    OP_GET_POOL = 15,
    OP_GET_NAT_UEFA5_WITH_HOST = 16,
    OP_GET_NAT_UEFA5_WITHOUT_HOST = 17,
    OP_GET_NAT_SOUTH_AMERICA = 18,
    OP_GET_NAT_AMERICA = 19,
    OP_GET_NAT_AFRICA = 20,
    OP_GET_NAT_ASIA = 21,
    OP_GET_NAT_OCEANIA = 22,
    OP_GET_HOST = 23,
    OP_GET_INTERNATIONAL_TAB_LEVEL_X_TO_Y = 24,
    OP_GET_INTERNATIONAL_SPARE = 25,
    OP_GET_TAB_LEVEL_INDOOR = 26,
    OP_GET_RELEGATED_TEAMS = 27,
    OP_GET_INTERNATIONAL_TEAMS = 28,
    OP_GET_CC_FA_WINNER = 29,
    OP_GET_CC_SPARE = 30,
    OP_COUNT = 31,
};

// The 31 opcode keywords, indexed by opcode.
std::span<const char* const> OpcodeKeywords();

// One team instruction: where some of a node's teams come from.
struct CompInstruction {
    int32_t m_iOpcode = OP_END_OF_ENTRY;
    CompetitionId m_u32Ref = 0;
    uint32_t m_u32Params = 0;

    uint8_t Byte(int i) const { return static_cast<uint8_t>(m_u32Params >> (8 * (i & 3))); }
    void SetByte(int i, uint32_t v)
    {
        const int shift = 8 * (i & 3);
        m_u32Params = (m_u32Params & ~(0xFFu << shift)) | ((v & 0xFFu) << shift);
    }
    uint16_t Word() const { return static_cast<uint16_t>(m_u32Params & 0xFFFF); }
    int16_t Level() const { return static_cast<int16_t>(Word()); }
    void SetWord(uint32_t v) { m_u32Params = (m_u32Params & 0xFFFF0000u) | (v & 0xFFFFu); }

    bool operator==(const CompInstruction&) const = default;
};

// All instruction lists of all nodes, one after the other, each ended by an
// OP_END_OF_ENTRY entry. Lists are only ever appended: giving a node a new list
// leaves its old entries in place without an owner.
class InstructionPool {
public:
    // Appends the entries and a terminator; returns the index of the first.
    int32_t Append(std::span<const CompInstruction> entries);
    // The list that starts at first, up to and including its terminator; a list
    // that runs into the end of the pool ends there. Empty for an index outside.
    std::span<const CompInstruction> List(int32_t first) const;
    int32_t Size() const { return static_cast<int32_t>(m_entries.size()); }
    void Clear() { m_entries.clear(); }
    bool operator==(const InstructionPool&) const = default;

private:
    std::vector<CompInstruction> m_entries;
};
