#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

namespace Detail {
// The table of slots: pages allocated as the number of objects alive at once grows, never moved.
struct LivenessSlot {
    std::atomic<std::uint32_t> generation;
    // The next free slot of the free list this one is in (the list of the thread that freed it).
    std::uint32_t nextFree;
};
inline constexpr std::uint32_t LivenessPageBits = 12;
inline constexpr std::uint32_t LivenessPageSize = std::uint32_t{1} << LivenessPageBits;
inline constexpr std::uint32_t LivenessPageCount = std::uint32_t{1} << 16;
extern std::atomic<LivenessSlot*> livenessPages[LivenessPageCount];
}  // namespace Detail

// Whether an object still lives, as a handle that outlasts the object: handles (Ref, an event
// handler's owner, a routine's maker) keep one and read it, cheaply, long after the object's memory
// is gone.
//
// Every living object holds a slot of one process-wide table, with the generation the slot had when
// it was taken; its death moves the slot to the next generation, which every handle taken before
// reads as dead, and frees the slot for another object. A handle is a plain value: copying one costs
// nothing and holds nothing. Handles may be read on any thread; objects are made and die on the
// frame thread, as the rest of the scene.
class Liveness {
public:
    // Of no object: not set, not alive.
    Liveness() = default;

    // A slot for a new object, alive until End.
    static Liveness Begin();
    // The object died: this and every copy read as dead from now on. Nothing when not set or ended.
    void End() const;

    bool IsSet() const { return slot_ != 0; }
    bool IsAlive() const { return slot_ != 0 && GenerationOf(slot_).load(std::memory_order_acquire) == generation_; }

    bool operator==(const Liveness&) const = default;

private:
    Liveness(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    static std::atomic<std::uint32_t>& GenerationOf(std::uint32_t slot) {
        Detail::LivenessSlot* page = Detail::livenessPages[slot >> Detail::LivenessPageBits].load(std::memory_order_acquire);
        return page[slot & (Detail::LivenessPageSize - 1)].generation;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
