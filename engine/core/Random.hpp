#pragma once
// Seeded random numbers: one generator per run (--seed), so scripted runs repeat exactly.
#include <cstdint>
#include <limits>
#include <random>

namespace atelier {
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : m_engine(seed), m_seed(seed) {}
    std::uint64_t Seed() const { return m_seed; }
    void Reseed(std::uint64_t seed) { m_seed = seed; m_engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty. The standard
    // distributions are not the same in every standard library, so the draws are made here: a run
    // repeats exactly on the desktop and in the browser.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Draws past the last whole multiple of the span are drawn again, so every value is as likely.
        const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
        std::uint64_t draw = m_engine();
        while (draw >= limit) draw = m_engine();
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
    }
    // Float in [min, max).
    float Range(float min, float max) {
        if (max <= min) return min;
        // The top 24 bits: every float of [0, 1) that a 24-bit fraction can hold, evenly.
        const float unit = static_cast<float>(m_engine() >> 40) * (1.0f / 16777216.0f);
        const float v = min + unit * (max - min);
        return v < max ? v : min; // rounding may land on max
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Engine() { return m_engine; }

private:
    std::mt19937_64 m_engine;
    std::uint64_t m_seed;
};
} // namespace atelier
