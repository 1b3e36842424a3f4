#pragma once
// Seeded random numbers: one generator per run (--seed), so scripted runs repeat exactly.
#include <cstdint>
#include <random>

namespace atelier {
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed), m_seed(seed) {}
    std::uint64_t Seed() const { return m_seed; }
    void Reseed(std::uint64_t seed) { m_seed = seed; m_engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine);
    }
    // Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(m_engine);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
    std::uint64_t m_seed;
};
} // namespace atelier
