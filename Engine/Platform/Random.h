#pragma once

#include <cstdint>

namespace Engine {

// A seeded pseudo-random generator with a fixed algorithm, so a seed gives the same sequence on
// every run and machine: SplitMix64 (Steele, Lea and Flood), whose state starts at the seed and
// advances by 0x9E3779B97F4A7C15 per draw.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    // The next 64 raw bits.
    std::uint64_t NextUInt64();
    // The next double in [0, 1): the top 53 bits of NextUInt64 scaled by 2^-53.
    double NextDouble();
    // min + (max - min) * NextDouble(): between min and max (max itself only through rounding).
    double Range(double min, double max);
    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    std::uint64_t state_;
};

}  // namespace Engine
