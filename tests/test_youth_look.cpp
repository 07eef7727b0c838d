/*
 * Tests the random choices behind a youth player's look. RandomSetBit picks one set bit out of an
 * array of 32-bit words, and DrawYouthLook fills a player's look values and shoes from per-group
 * bit masks and a shoe list. Each test seeds the generator with SeedRand first, so the draws, and
 * therefore the counts checked, are the same on every run.
 */
#include "world/Player.h"
#include "world/Random.h"
#include "world/YouthLook.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

TEST(YouthLook, SetBitsAreChosenUniformlyAcrossWords)
{
    const uint32_t words[2] = {0x00000012u, 0x80000001u};  // bits 1, 4, 32 and 63
    std::map<int, int> seen;
    SeedRand(11);
    // Four set bits over 4000 draws give about 1000 hits each if the choice is uniform. The bounds
    // of 800 and 1200 allow 20% either way.
    for (int i = 0; i < 4000; ++i)
        ++seen[RandomSetBit(words, 2)];
    ASSERT_EQ(seen.size(), 4u);
    for (int bit : {1, 4, 32, 63}) {
        EXPECT_GT(seen[bit], 800) << bit;
        EXPECT_LT(seen[bit], 1200) << bit;
    }
    const uint32_t none[2] = {0, 0};
    // An array with no set bit yields 0.
    EXPECT_EQ(RandomSetBit(none, 2), 0);
}

TEST(YouthLook, EachLookValueComesFromItsGroup)
{
    // Group 1 (unused) | hair colour | hairstyle (2 words) | beard | features (4 words)
    const uint32_t masks[YOUTH_LOOK_WORDS] = {0xFFFFFFFFu, 1u << 3, 0, 1u << 5, 1u << 7, 0, 0, 1u << 2, 0};
    const std::vector<uint8_t> shoes = {4, 7};
    std::set<int> beards, shoeSeen;
    SeedRand(5);
    for (int i = 0; i < 300; ++i) {
        CPlayer p;
        DrawYouthLook(p, masks, shoes);
        EXPECT_EQ(p.m_au8Look[0], 3);            // hair colour
        EXPECT_EQ(p.m_au8Look[1], 2 + 2 * 32);   // features: bit 2 of the third word
        EXPECT_EQ(p.m_au8Look[2], 5 + 32);       // hairstyle: bit 5 of the second word
        beards.insert(p.m_au8Look[3]);
        shoeSeen.insert(p.m_u8Shoes);
    }
    // Over 300 draws, the beard value takes both 1 and 7, and no other value.
    EXPECT_EQ(beards, (std::set<int>{1, 7}));
    EXPECT_EQ(shoeSeen, (std::set<int>{4, 7}));

    const uint32_t empty[YOUTH_LOOK_WORDS] = {};
    CPlayer p;
    DrawYouthLook(p, empty, {});
    // With an empty shoe list, a freshly constructed CPlayer's shoe value of 2 stays as it was.
    EXPECT_EQ(p.m_u8Shoes, 2);  // no shoe list: kept
    // All-zero masks leave each look value at 0.
    EXPECT_EQ(p.m_au8Look[0], 0);
    EXPECT_EQ(p.m_au8Look[2], 0);
}
