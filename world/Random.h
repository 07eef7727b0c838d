#pragma once

#include <cstdint>

// The two random sources of the world model.
//
// Rand(): the runtime-library style generator, raw values 0..32767. It is ours rather
// than std::rand so that every platform draws the same sequence for the same seed.
// Process-wide; seeded at start-up.
void SeedRand(uint32_t seed);
int Rand();
// raw * n / 32767, truncated: 0..n, n only for the raw value 32767.
int RandScaled(int n);

// The combined multiplicative congruential generator (two states, both 1 at start,
// never reseeded), so that its sequence is the same in every run.
class CCombinedRandom {
public:
    // (z >> 16) mod n, 0..n-1; for n below 2 the result is 0 and no step is taken.
    int Next(int n);
    void Reset() { m_s1 = 1; m_s2 = 1; }

private:
    int32_t m_s1 = 1;
    int32_t m_s2 = 1;
};

// The program-wide instance.
CCombinedRandom& CombinedRandom();
