#include "Engine/Core/Object.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Internal/DestroyQueue.h"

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

namespace {
std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}
std::vector<Ref<Object>>& PendingDestroys() {
    static std::vector<Ref<Object>> pending;
    return pending;
}
// Storage of a finished batch, kept for the next: a chart's clear hands over thousands at once, and
// freeing so large a block each frame makes the heap sort out all its small free ones.
std::vector<Ref<Object>>& SpareBatch() {
    static std::vector<Ref<Object>> spare;
    return spare;
}
}  // namespace

void* Object::operator new(std::size_t size) { return BlockPool::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }

Object::Object() : instanceId_(NextInstanceId()), liveness_(Liveness::Begin()) {}

Object::Object(std::string name) : Object() { SetName(std::move(name)); }

Object::Object(const Object& other) : Object() {
    if (other.name_ != nullptr) name_ = std::make_unique<std::string>(*other.name_);
}

const std::string& Object::GetName() const {
    static const std::string unnamed;
    return name_ != nullptr ? *name_ : unnamed;
}

void Object::SetName(std::string name) {
    if (name_ != nullptr)
        *name_ = std::move(name);
    else if (!name.empty())
        name_ = std::make_unique<std::string>(std::move(name));
}

// No call into the routines here: at process exit their records may be gone already. Frames of an
// object freed without dying first are given up when their routine is next checked.
Object::~Object() {
    if (alive_) liveness_.End();
}

void Object::MarkDead() {
    alive_ = false;
    liveness_.End();
    if (madeRoutineFrames_) Detail::EndRoutineFramesOfDeadMakers();
}

void Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive() || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    PendingDestroys().emplace_back(object);
    object->OnDestroyRequested();
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    object->destroyRequested_ = true;
    object->DestroyNow();
}

namespace DestroyQueue {

namespace {

// How many destructions ahead each step of the lookahead runs, the first step farthest: far enough
// for memory to answer, near enough that what it brought is still in the cache.
constexpr std::size_t BlockAhead = 10;
constexpr std::pair<Object::Lookahead, std::size_t> StepsAhead[] = {
    {Object::Lookahead::Storage, 8},
    {Object::Lookahead::Parts, 6},
    {Object::Lookahead::PartsStorage, 4},
    {Object::Lookahead::PartsParts, 2},
};
// What an object's block is asked for ahead of its first read: about a scene object.
constexpr std::size_t PrefetchedBytes = 256;

void Lookahead(const std::vector<Ref<Object>>& batch, std::size_t at) {
    // A dead object's block is only hinted at, never read.
    if (at + BlockAhead < batch.size()) PrefetchBytes(batch[at + BlockAhead].Raw(), PrefetchedBytes);
    for (const auto& [step, ahead] : StepsAhead)
        if (at + ahead < batch.size())
            if (const Object* object = batch[at + ahead].Get()) object->PrefetchForDestroy(step);
}

}  // namespace

void DestroyPending() {
    auto& pending = PendingDestroys();
    // Teardown callbacks may ask for more destruction; those go in this same pass.
    while (!pending.empty()) {
        std::vector<Ref<Object>> batch = std::exchange(SpareBatch(), {});
        batch.swap(pending);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Lookahead(batch, i);
            DestroyImmediate(batch[i].Get());
        }
        batch.clear();
        if (batch.capacity() > SpareBatch().capacity()) SpareBatch() = std::move(batch);
    }
}

void Forget() { PendingDestroys().clear(); }

void Defer(Object& object) { PendingDestroys().emplace_back(&object); }

}  // namespace DestroyQueue

}  // namespace Engine
