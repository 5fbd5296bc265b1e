#include "Engine/Core/Internal/SceneObjectList.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "Engine/Core/BlockPool.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

SceneObject& SceneObjectList::At(std::size_t index) const {
    Compact();
    return *Slots()[index];
}

std::size_t SceneObjectList::IndexOf(const SceneObject& object) const {
    Compact();
    return object.slot_;
}

void SceneObjectList::Add(std::unique_ptr<SceneObject> object) {
    if (block_ == nullptr || block_->used == block_->capacity) Grow(block_ == nullptr ? 2 : std::size_t{block_->capacity} * 2);
    object->slot_ = block_->used;
    Slots()[block_->used++] = object.release();
}

std::unique_ptr<SceneObject> SceneObjectList::Remove(SceneObject& object) {
    if (block_ == nullptr || object.slot_ >= block_->used || Slots()[object.slot_] != &object) return nullptr;
    std::unique_ptr<SceneObject> removed(&object);
    Slots()[object.slot_] = nullptr;
    ++block_->holes;
    // Holes at the end need no closing up.
    while (block_->used > 0 && Slots()[block_->used - 1] == nullptr) {
        --block_->used;
        --block_->holes;
    }
    // An emptied list keeps its block: a view that is cleared is mostly built again.
    return removed;
}

void SceneObjectList::Move(SceneObject& object, std::size_t index) {
    Compact();
    SceneObject** slots = Slots();
    const std::size_t from = object.slot_;
    const std::size_t to = std::min<std::size_t>(index, block_->used - 1);
    if (from < to)
        std::rotate(slots + from, slots + from + 1, slots + to + 1);
    else if (to < from)
        std::rotate(slots + to, slots + from, slots + from + 1);
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i) slots[i]->slot_ = static_cast<std::uint32_t>(i);
}

void SceneObjectList::ClearBlock() {
    // Read again each step: a destructor may still take an object out of this list.
    while (block_ != nullptr && block_->used > 0) {
        SceneObject* last = Slots()[--block_->used];
        if (last == nullptr) {
            --block_->holes;
            continue;
        }
        Slots()[block_->used] = nullptr;
        delete last;
    }
    FreeBlock();
}

std::vector<SceneObject*> SceneObjectList::ToVector() const {
    std::vector<SceneObject*> objects;
    objects.reserve(Count());
    ForEach([&objects](SceneObject& object) { objects.push_back(&object); });
    return objects;
}

void SceneObjectList::Grow(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many objects in one list");
    void* memory = BlockPool::Allocate(BlockBytes(capacity));
    auto* grown = new (memory) Block{block_ != nullptr ? block_->used : 0, static_cast<std::uint32_t>(capacity),
                                     block_ != nullptr ? block_->holes : 0};
    auto** slots = reinterpret_cast<SceneObject**>(grown + 1);
    // Slots past the used ones are written before they are read.
    if (block_ != nullptr) std::uninitialized_copy_n(Slots(), block_->used, slots);
    FreeBlock();
    block_ = grown;
}

void SceneObjectList::FreeBlock() {
    if (block_ == nullptr) return;
    BlockPool::Free(block_, BlockBytes(block_->capacity));
    block_ = nullptr;
}

void SceneObjectList::Compact() const {
    if (block_ == nullptr || block_->holes == 0) return;
    SceneObject** slots = Slots();
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < block_->used; ++i) {
        if (slots[i] == nullptr) continue;
        slots[i]->slot_ = kept;
        slots[kept++] = slots[i];
    }
    std::fill(slots + kept, slots + block_->used, nullptr);
    block_->used = kept;
    block_->holes = 0;
}

}  // namespace Engine
