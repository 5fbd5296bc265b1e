#include "Engine/Core/BlockPool.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define DATAVIZ_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DATAVIZ_POOL_BYPASSED 1
#endif
#endif

namespace Engine {

namespace {

constexpr std::size_t ClassCount = BlockPool::LargestBlock / BlockPool::Granule;

// One thread's free lists and the chunk it carves new blocks from. Zero-initialised and trivially
// destructible, so a thread's first use needs no set-up and its end no tear-down.
struct ThreadPools {
    void* free[ClassCount];
    char* cursor;
    char* end;
    std::ptrdiff_t bytesInUse;
};
thread_local ThreadPools pools;

std::atomic<std::size_t> reservedBytes{0};

// Every chunk, reachable for the process's life (leak checkers count them as held, not lost).
void KeepChunk(void* chunk) {
    static std::mutex lock;
    static auto* chunks = new std::vector<void*>();
    const std::lock_guard<std::mutex> guard(lock);
    chunks->push_back(chunk);
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::Granule; }

void* Carve(std::size_t bytes) {
    ThreadPools& own = pools;
    if (static_cast<std::size_t>(own.end - own.cursor) < bytes) {
        auto* chunk = static_cast<char*>(std::malloc(BlockPool::ChunkBytes));
        if (chunk == nullptr) throw std::bad_alloc();
        KeepChunk(chunk);
        reservedBytes.fetch_add(BlockPool::ChunkBytes, std::memory_order_relaxed);
        own.cursor = chunk;
        own.end = chunk + BlockPool::ChunkBytes;
    }
    void* block = own.cursor;
    own.cursor += bytes;
    return block;
}

}  // namespace

bool BlockPool::IsPooling() {
#if defined(DATAVIZ_POOL_BYPASSED)
    return false;
#else
    return true;
#endif
}

void* BlockPool::Allocate(std::size_t size) {
    if (!IsPooling() || size > LargestBlock) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    ThreadPools& own = pools;
    own.bytesInUse += static_cast<std::ptrdiff_t>((index + 1) * Granule);
    if (void* block = own.free[index]) {
        void* next = *static_cast<void**>(block);
        own.free[index] = next;
        // Freed blocks go cold; the next one of this size is fetched while this one is put to use.
        if (next != nullptr) __builtin_prefetch(next, 1);
        return block;
    }
    return Carve((index + 1) * Granule);
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!IsPooling() || size > LargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = ClassOf(size);
    ThreadPools& own = pools;
    own.bytesInUse -= static_cast<std::ptrdiff_t>((index + 1) * Granule);
    *static_cast<void**>(block) = own.free[index];
    own.free[index] = block;
}

std::ptrdiff_t BlockPool::ThreadBytesInUse() { return pools.bytesInUse; }

std::size_t BlockPool::ReservedBytes() { return reservedBytes.load(std::memory_order_relaxed); }

}  // namespace Engine
