#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace BenchSupport {

// Writes a buffer twice the size of the last-level cache, so what the last iteration left in the
// caches is gone: the next timed part meets memory as a view built after a fetch or a frame does,
// not as the loop's previous iteration left it.
inline void EvictCaches() {
    static std::vector<char> buffer = [] {
        const long reported = sysconf(_SC_LEVEL3_CACHE_SIZE);
        const std::size_t lastLevel = reported > 0 ? static_cast<std::size_t>(reported) : std::size_t{64} << 20;
        return std::vector<char>(2 * lastLevel);
    }();
    constexpr std::size_t Line = 64;
    for (std::size_t i = 0; i < buffer.size(); i += Line) buffer[i] = static_cast<char>(buffer[i] + 1);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

}  // namespace BenchSupport
