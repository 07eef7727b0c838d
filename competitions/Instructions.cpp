/*
 * Holds the keyword of each opcode and the pool that stores all instruction lists back to back.
 * Append copies a list in and ends it with a default entry, whose opcode is OP_END_OF_ENTRY, and
 * List later finds a list's end by scanning for that opcode from its first index.
 */
#include "competitions/Instructions.h"

#include <iterator>

namespace {

// Indexed by CompOpcode value, so the order must match the enum; the span returned has OP_COUNT
// entries.
constexpr const char* kOpcodeKeywords[OP_COUNT] = {
    "END_OF_ENTRY",
    "BUILD_COUNTER",
    "BUILD_UEFA5",
    "GET_CHAMP",
    "GET_UEFA5_TAB",
    "GET_UEFA5_SURE_TAB",
    "GET_UEFA5_SURE_UIC",
    "GET_TAB_X_TO_Y",
    "GET_TAB_SURE_X_TO_Y_Z",
    "GET_TAB_LEVEL_X_TO_Y",
    "GET_TAB_SPARE",
    "GET_TAB_LEVEL_START_X_TO_Y",
    "GET_UEFA5_CHAMP_OR_FINALIST",
    "GET_WINNER",
    "GET_LOSER",
    "GET_POOL",
    "GET_NAT_UEFA5_WITH_HOST",
    "GET_NAT_UEFA5_WITHOUT_HOST",
    "GET_NAT_SOUTH_AMERICA",
    "GET_NAT_AMERICA",
    "GET_NAT_AFRICA",
    "GET_NAT_ASIA",
    "GET_NAT_OCEANIA",
    "GET_HOST",
    "GET_INTERNATIONAL_TAB_LEVEL_X_TO_Y",
    "GET_INTERNATIONAL_SPARE",
    "GET_TAB_LEVEL_INDOOR",
    "GET_RELEGATED_TEAMS",
    "GET_INTERNATIONAL_TEAMS",
    "GET_CC_FA_WINNER",
    "GET_CC_SPARE",
};

}  // namespace

std::span<const char* const> OpcodeKeywords()
{
    return kOpcodeKeywords;
}

int32_t InstructionPool::Append(std::span<const CompInstruction> entries)
{
    // The size before appending is the index of the first new entry, or of the terminator alone
    // when entries is empty.
    const int32_t first = Size();
    // Growing in steps of 32 entries keeps appends of short lists cheap.
    if (m_entries.capacity() < m_entries.size() + entries.size() + 1)
        m_entries.reserve(((m_entries.size() + entries.size() + 1 + 31) / 32) * 32 + m_entries.size() / 2);
    // The reservation above rounds the needed size up to a multiple of 32 and adds half the
    // current size; e.g. 10 entries plus 5 new need 16, giving 32 + 5 = 37.
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    m_entries.push_back(CompInstruction{});
    return first;
}

std::span<const CompInstruction> InstructionPool::List(int32_t first) const
{
    // first need not be the start of a list, so an index in the middle yields the tail of one.
    if (first < 0 || first >= Size())
        return {};
    size_t end = static_cast<size_t>(first);
    while (end < m_entries.size() && m_entries[end].m_iOpcode != OP_END_OF_ENTRY)
        ++end;
    if (end < m_entries.size())
        ++end;  // the terminator belongs to the list
    return std::span<const CompInstruction>(m_entries.data() + first, end - static_cast<size_t>(first));
}
