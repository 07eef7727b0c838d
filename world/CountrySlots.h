#pragma once

#include "world/Country.h"

#include <algorithm>
#include <ranges>

// The last country slot. Slot 206 is a real country, so every world-wide walk goes
// up to it; only the master file's club numbering stops at 205, as the game wants.
inline constexpr int LAST_COUNTRY_SLOT = COUNTRY_COUNT - 1;

// The country slots a world-wide walk visits, in order: first to last, both
// included (by default 0, the international level, to the last country).
constexpr auto CountrySlots(int first = 0, int last = LAST_COUNTRY_SLOT)
{
    first = std::clamp(first, 0, COUNTRY_COUNT);
    last = std::clamp(last, first - 1, LAST_COUNTRY_SLOT);
    return std::views::iota(first, last + 1);
}
