#pragma once

#include <cstddef>

namespace Engine {

// Memory for the engine's many small objects that come and go together (scene objects, components,
// the liveness blocks of their handles): blocks of a few sizes carved one after another from large
// chunks, and handed back to a free list of their size. Building and clearing thousands of chart
// elements so neither asks the system heap for each piece nor leaves it fragmented, and the pieces of
// one element lie side by side.
//
// Each thread has its own free lists: a block freed on another thread than the one that took it
// joins that thread's lists. Chunks stay for the process, so memory is taken back for reuse, not
// returned to the system. Requests above LargestBlock go to the system heap. In sanitizer builds
// every request goes to the system heap, so the address sanitizer sees each block's life.
class BlockPool {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t LargestBlock = 1024;
    static constexpr std::size_t ChunkBytes = 256 * 1024;

    // A block of at least size bytes, aligned to Granule; throws std::bad_alloc when the system has
    // no memory left.
    static void* Allocate(std::size_t size);
    // Gives back a block taken with Allocate(size), with the same size. Nothing for null.
    static void Free(void* block, std::size_t size) noexcept;

    // Bytes in blocks this thread took and has not given back, less those it gave back for other
    // threads: what the objects made here hold of the pools.
    static std::ptrdiff_t ThreadBytesInUse();
    // Bytes of every thread's chunks.
    static std::size_t ReservedBytes();
    // Whether requests are served from the pools (false in sanitizer builds).
    static bool IsPooling();
};

// A standard allocator over the pools, for the shared state that belongs with pooled objects
// (std::allocate_shared).
template <typename T>
class BlockPoolAllocator {
public:
    using value_type = T;

    BlockPoolAllocator() = default;
    template <typename U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(BlockPool::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { BlockPool::Free(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const BlockPoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace Engine
