/*
 * Steps a 64-bit state by a fixed amount and scrambles a copy for output; each double or range
 * takes one draw, except an empty integer range, which takes none.
 */
#include "Engine/Platform/Random.h"

namespace Engine {

std::uint64_t Random::NextUInt64() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::NextDouble() { return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53; }

double Random::Range(double min, double max) { return min + (max - min) * NextDouble(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first because the difference may not fit in int: from -2147483648 to 2147483647 it
    // is 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Modulo bias is below span / 2^64, far under anything a layout could show.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextUInt64() % span));
}

}  // namespace Engine
