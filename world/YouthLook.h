#pragma once

#include <cstdint>
#include <vector>

class CPlayer;

// Number of 32-bit words of a country's youth look masks: groups of one, one, two,
// one and four words.
constexpr int YOUTH_LOOK_WORDS = 9;

// A set bit of the mask words chosen uniformly with the runtime-library generator
// (bit b of word w counts as b + 32 * w); 0 when no bit is set.
int RandomSetBit(const uint32_t* words, int wordCount);

// Draws a young player's look from a country's masks: beard style (1, or from group 4
// in about a third of the cases), shoes from the shoe numbers (kept when there are
// none), hairstyle from group 3, features and skin from group 5, hair colour from
// group 2. Group 1 is not used here.
void DrawYouthLook(CPlayer& person, const uint32_t (&masks)[YOUTH_LOOK_WORDS], const std::vector<uint8_t>& shoeNumbers);
