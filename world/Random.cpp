/*
 * Holds the process-wide runtime-style generator state and the combined two-state generator with
 * its shared instance.
 */
#include "world/Random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_randState{1};

uint32_t Step(uint32_t state) { return state * 214013u + 2531011u; }
}  // namespace

void SeedRand(uint32_t seed) { g_randState.store(seed, std::memory_order_relaxed); }

int Rand()
{
    uint32_t old = g_randState.load(std::memory_order_relaxed);
    uint32_t next = Step(old);
    // A failed exchange reloads old, so each concurrent caller advances the state by its own step.
    while (!g_randState.compare_exchange_weak(old, next, std::memory_order_relaxed))
        next = Step(old);
    return static_cast<int>((next >> 16) & 0x7FFF);
}

int RandScaled(int n) { return static_cast<int>(int64_t(Rand()) * n / 32767); }

int CCombinedRandom::Next(int n)
{
    if (n < 2)
        return 0;
    // Each state is multiplied, then brought back into range by subtracting a multiple of its
    // modulus and adding the modulus once when negative. The difference z is raised when it falls
    // below 1.
    int64_t s1 = 40014 * int64_t(m_s1) - (m_s1 / 53668) * int64_t(2147483563);
    if (s1 < 0)
        s1 += 2147483563;
    int64_t s2 = 40692 * int64_t(m_s2) - (m_s2 / 52774) * int64_t(2147483399);
    if (s2 < 0)
        s2 += 2147483399;
    m_s1 = static_cast<int32_t>(s1);
    m_s2 = static_cast<int32_t>(s2);
    int64_t z = s1 - s2;
    if (z < 1)
        z += 2147483562;
    return static_cast<int>((z >> 16) % n);
}

CCombinedRandom& CombinedRandom()
{
    static CCombinedRandom instance;
    return instance;
}
