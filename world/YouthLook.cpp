/*
 * Draws random look values for a young player from bit-mask groups. RandomSetBit picks one set bit
 * uniformly across several 32-bit words, and DrawYouthLook applies it to each mask group, storing
 * the results in the person's four look bytes and shoe number. The draws come from RandScaled in a
 * fixed order, so reordering them changes the outcome for a given random sequence.
 */
#include "world/YouthLook.h"

#include "world/Player.h"
#include "world/Random.h"

#include <algorithm>
#include <bit>

// The bits are counted, then the index-th set bit is found by scanning from bit 0 of word 0.
// Example: one word 0b1010 gives count 2, and index 1 skips bit 1 and returns 3.
int RandomSetBit(const uint32_t* words, int wordCount)
{
    int count = 0;
    for (int w = 0; w < wordCount; ++w)
        count += std::popcount(words[w]);
    // Bit 0 of word 0 also returns 0, so an empty mask cannot be told apart from that bit.
    if (count == 0)
        return 0;
    // The min keeps index below count even if RandScaled returns its bound.
    int index = std::min(RandScaled(count), count - 1);
    for (int w = 0; w < wordCount; ++w) {
        for (int b = 0; b < 32; ++b) {
            if (words[w] & (1u << b)) {
                if (index == 0)
                    return b + 32 * w;
                --index;
            }
        }
    }
    return 0;
}

void DrawYouthLook(CPlayer& person, const uint32_t (&masks)[YOUTH_LOOK_WORDS], const std::vector<uint8_t>& shoeNumbers)
{
    // Groups: words 0 | 1 | 2-3 | 4 | 5-8.
    const uint32_t* hairColour = &masks[1];
    const uint32_t* hairstyle = &masks[2];
    const uint32_t* beard = &masks[4];
    const uint32_t* features = &masks[5];

    int beardStyle = 1;
    if (RandScaled(100) <= 32)
        beardStyle = RandomSetBit(beard, 1);
    // With an empty list the person's shoe number is left unchanged.
    if (!shoeNumbers.empty()) {
        const int n = static_cast<int>(shoeNumbers.size());
        person.m_u8Shoes = shoeNumbers[static_cast<size_t>(std::min(RandScaled(n), n - 1))];
    }
    const int style = RandomSetBit(hairstyle, 2);
    const int face = RandomSetBit(features, 4);
    const int colour = RandomSetBit(hairColour, 1);
    person.m_au8Look[0] = static_cast<uint8_t>(colour);
    person.m_au8Look[1] = static_cast<uint8_t>(face);
    person.m_au8Look[2] = static_cast<uint8_t>(style);
    person.m_au8Look[3] = static_cast<uint8_t>(beardStyle);
}
