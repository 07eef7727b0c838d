#pragma once

#include <algorithm>
#include <cstddef>

constexpr int COUNTRY_COUNT = 207;  // slot 0 is the international level

// The last country slot. Slot 206 is a real country, so every world-wide walk goes
// up to it; only the game's own numbering stops at 205.
inline constexpr int LAST_COUNTRY_SLOT = COUNTRY_COUNT - 1;

// The last country the game itself numbers (0 to 205): the master file's club
// numbers, its reserve-team rule and the checks that mirror the game's own.
inline constexpr int LAST_GAME_COUNTRY = COUNTRY_COUNT - 2;

// A run of country slots, first to last. Written out rather than std::views::iota,
// which the clang of the fuzz build cannot compile against this standard library.
class TCountrySlotRange {
public:
    class iterator {
    public:
        constexpr explicit iterator(int slot) : m_iSlot(slot) {}
        constexpr int operator*() const { return m_iSlot; }
        constexpr iterator& operator++()
        {
            ++m_iSlot;
            return *this;
        }
        constexpr bool operator==(const iterator&) const = default;

    private:
        int m_iSlot;
    };

    constexpr TCountrySlotRange(int first, int end) : m_iFirst(first), m_iEnd(end) {}
    constexpr iterator begin() const { return iterator(m_iFirst); }
    constexpr iterator end() const { return iterator(m_iEnd); }
    constexpr size_t size() const { return static_cast<size_t>(m_iEnd - m_iFirst); }

private:
    int m_iFirst;
    int m_iEnd;
};

// The country slots a world-wide walk visits, in order: first to last, both
// included (by default 0, the international level, to the last country).
constexpr TCountrySlotRange CountrySlots(int first = 0, int last = LAST_COUNTRY_SLOT)
{
    first = std::clamp(first, 0, COUNTRY_COUNT);
    last = std::clamp(last, first - 1, LAST_COUNTRY_SLOT);
    return TCountrySlotRange(first, last + 1);
}
