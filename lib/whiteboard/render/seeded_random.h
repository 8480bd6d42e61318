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

    // Uniform in [0, 1).
    double next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_state;
};

} // namespace ivra::whiteboard
