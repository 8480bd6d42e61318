#pragma once

#include <cstdint>

namespace ivra::whiteboard {

// A small seeded generator (SplitMix64): the same seed gives the same doubles on every machine
// and build, which the board's hand-drawn shapes rely on.
class SeededRandom {
public:
    explicit SeededRandom(std::int64_t seed)
        : m_state(std::uint64_t(seed))
    {
    }

    static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;

    // Uniform in [0, 1).
    double next()
    {
        std::uint64_t z = (m_state += kStep);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }

    // Passes over the next `count` draws, for a caller that makes them itself: returns the state
    // they start from (draw k, from 1, mixes that state plus k steps).
    std::uint64_t skip(int count)
    {
        const std::uint64_t from = m_state;
        m_state += std::uint64_t(count) * kStep;
        return from;
    }

private:
    std::uint64_t m_state;
};

} // namespace ivra::whiteboard
