#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One round line of a cup allocation.
struct RoundLayout {
    uint8_t m_u8A = 0;
    uint8_t m_u8B = 0;  // in round 0: the number of rounds the cup plays
    int16_t m_as16S[4] = {};
    uint32_t m_u32Flags = 0;  // BEG_* bits
    int16_t m_as16RoundCode[2] = {};

    int Legs() const { return (m_u32Flags & 6u) ? 2 : 1; }
};

constexpr int CUP_MAX_ROUNDS = 10;
// Round money slots of a cup; a cup of r rounds uses slots 8 - r .. 7.
constexpr int CUP_MONEY_SLOTS = 8;
constexpr int CUP_MONEY_CATEGORIES = 4;

// How one kind of cup is played: its rounds and the instructions that fill it.
struct CupAllocation {
    int16_t m_s16Kind = 4;
    uint8_t m_u8Byte = 0;
    char m_szName[128] = {};
    RoundLayout m_aRounds[CUP_MAX_ROUNDS];
    int32_t m_iFirstInstruction = -1;

    // Rounds a cup of this allocation plays: byte b of the first round line.
    int RoundCount() const { return m_aRounds[0].m_u8B < CUP_MAX_ROUNDS ? m_aRounds[0].m_u8B : CUP_MAX_ROUNDS; }
    // Round money slots in use, at most the eight that exist.
    int MoneyRounds() const { return RoundCount() < CUP_MONEY_SLOTS ? RoundCount() : CUP_MONEY_SLOTS; }
};

// The allocation table, indexed by the allocation index a cup stores. Entry 0 is
// always empty, and so is every entry whose definition is missing.
class CCupAllocationTable {
public:
    bool IsLoaded() const { return m_bLoaded; }
    // Empties the table and marks it loaded with the given number of entries.
    void Reset(int entries);
    void Unload();
    // Null for index 0, a missing entry, an index outside, or before loading.
    const CupAllocation* Get(int index) const;
    // Stores an entry; false for index 0 or outside the table.
    bool Set(int index, const CupAllocation& allocation);
    int Size() const { return static_cast<int>(m_entries.size()); }

private:
    bool m_bLoaded = false;
    std::vector<std::unique_ptr<CupAllocation>> m_entries;
};
