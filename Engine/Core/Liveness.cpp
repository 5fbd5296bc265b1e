#include "Engine/Core/Liveness.h"

#include <mutex>
#include <new>

namespace Engine {

namespace Detail {
std::atomic<LivenessSlot*> livenessPages[LivenessPageCount];
}  // namespace Detail

namespace {

using Detail::LivenessPageBits;
using Detail::LivenessPageCount;
using Detail::LivenessPageSize;
using Detail::LivenessSlot;

// Slots never taken yet start here; slot 0 stands for none.
std::atomic<std::uint32_t> nextUnused{1};
// The slots this thread freed, to be taken again.
thread_local std::uint32_t freeHead = 0;

LivenessSlot& SlotAt(std::uint32_t slot) {
    return Detail::livenessPages[slot >> LivenessPageBits].load(std::memory_order_acquire)[slot & (LivenessPageSize - 1)];
}

// The page of a slot never used before, made when it is the first of its page to be used. Pages are
// kept for the process (reachable from the table), so handles stay readable to the end.
void EnsurePage(std::uint32_t slot) {
    const std::uint32_t page = slot >> LivenessPageBits;
    if (page >= LivenessPageCount) throw std::bad_alloc();
    if (Detail::livenessPages[page].load(std::memory_order_acquire) != nullptr) return;
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    if (Detail::livenessPages[page].load(std::memory_order_relaxed) != nullptr) return;
    Detail::livenessPages[page].store(new LivenessSlot[LivenessPageSize](), std::memory_order_release);
}

}  // namespace

Liveness Liveness::Begin() {
    std::uint32_t slot = freeHead;
    if (slot != 0) {
        freeHead = SlotAt(slot).nextFree;
    } else {
        slot = nextUnused.fetch_add(1, std::memory_order_relaxed);
        EnsurePage(slot);
    }
    return {slot, SlotAt(slot).generation.load(std::memory_order_relaxed)};
}

void Liveness::End() const {
    if (slot_ == 0) return;
    LivenessSlot& entry = SlotAt(slot_);
    // Only the first End of a generation frees the slot. An object dies in one place, on one thread,
    // so no other End of this generation runs meanwhile.
    if (entry.generation.load(std::memory_order_relaxed) != generation_) return;
    entry.generation.store(generation_ + 1, std::memory_order_release);
    entry.nextFree = freeHead;
    freeHead = slot_;
}

}  // namespace Engine
