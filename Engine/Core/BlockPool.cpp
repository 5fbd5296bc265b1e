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

// A block on a free list: the next one, and the one after it, which the list's head names so that
// memory is asked for two takes ahead (a row's clone takes many blocks of one size in a row; one
// take ahead is not time enough for a cold block to come). Blocks of every size have room for both.
struct FreeBlock {
    FreeBlock* next;
    FreeBlock* afterNext;
};
static_assert(sizeof(FreeBlock) <= BlockPool::Granule);

// Asks memory for the whole block, to be written: a new object writes all of its lines.
void PrefetchForWriting(const FreeBlock* block, std::size_t bytes) {
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(reinterpret_cast<const char*>(block) + offset, 1);
}

// One thread's free lists and the chunk it carves new blocks from. Zero-initialised and trivially
// destructible, so a thread's first use needs no set-up and its end no tear-down.
struct ThreadPools {
    FreeBlock* free[ClassCount];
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
    if (FreeBlock* block = own.free[index]) {
        own.free[index] = block->next;
        // Freed blocks go cold: the one after the next is fetched while this one is put to use (the
        // next was when this one's turn was near), and the next's own names, read at its take.
        if (block->afterNext != nullptr) PrefetchForWriting(block->afterNext, (index + 1) * Granule);
        if (block->next != nullptr) __builtin_prefetch(block->next, 1);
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
    // The head was freed last, so it is at hand.
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock* head = own.free[index];
    freed->next = head;
    freed->afterNext = head != nullptr ? head->next : nullptr;
    own.free[index] = freed;
}

std::ptrdiff_t BlockPool::ThreadBytesInUse() { return pools.bytesInUse; }

std::size_t BlockPool::ReservedBytes() { return reservedBytes.load(std::memory_order_relaxed); }

}  // namespace Engine
