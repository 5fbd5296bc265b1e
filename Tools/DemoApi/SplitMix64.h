#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace Tools::DemoApi {

// A tiny fixed-seed generator: the same seed gives the same numbers on every platform, which the
// standard distributions do not promise.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 to count - 1; count must be positive.
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

    // low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }

    bool Chance(int percent) { return Below(100) < percent; }

    // An index into the weights, each chosen in proportion to its weight.
    int Weighted(std::initializer_list<int> weights) {
        return Weighted(std::span<const int>(weights.begin(), weights.size()));
    }

    int Weighted(std::span<const int> weights) {
        int total = 0;
        for (int w : weights) total += w;
        int pick = Below(total);
        int index = 0;
        for (int w : weights) {
            if (pick < w) return index;
            pick -= w;
            ++index;
        }
        return index - 1;
    }

private:
    std::uint64_t state_;
};

}  // namespace Tools::DemoApi
