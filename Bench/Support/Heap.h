#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>

namespace BenchSupport {

// glibc hands large freed blocks back to the system at once and faults them in again on the next
// iteration, which a long-running program's heap does not do; keep them.
inline void KeepFreedHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the largest glibc allows
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// Bytes the heap holds for the program, chunk overheads included.
inline std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// BENCHMARK_MAIN with the heap kept.
inline int RunWithHeapKept(int argc, char** argv) {
    KeepFreedHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchSupport
