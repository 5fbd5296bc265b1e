#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "Engine/Core/Component.h"

namespace Engine {

// The components of a scene object, in order and owned, the transform first. The counts and the
// slots are one pooled block behind a single pointer (none until the first component comes), sized
// exactly when the count is known ahead (a clone) and doubled when full: the object carries eight
// bytes, so what every walk reads of it fits its first cache line. Internal to the engine.
class ComponentSlots {
public:
    using Slot = std::unique_ptr<Component>;

    ComponentSlots() = default;
    ComponentSlots(const ComponentSlots&) = delete;
    ComponentSlots& operator=(const ComponentSlots&) = delete;
    // Frees what is left, the last one first, then the block.
    ~ComponentSlots();

    std::size_t Count() const { return block_ != nullptr ? block_->count : 0; }
    bool Empty() const { return Count() == 0; }
    // By position; the caller checks the index.
    Slot& operator[](std::size_t index) const { return Slots()[index]; }
    Slot& Front() const { return Slots()[0]; }
    Slot* begin() const { return block_ != nullptr ? Slots() : nullptr; }
    Slot* end() const { return block_ != nullptr ? Slots() + block_->count : nullptr; }
    // The block, for read-ahead hints; null before the first component.
    const void* Data() const { return block_; }

    // Room for this many without growing.
    void Reserve(std::size_t count) {
        if (count > Capacity()) Grow(count);
    }
    void Add(Slot component) {
        if (Count() == Capacity()) Grow(Capacity() == 0 ? 2 : Capacity() * 2);
        new (Slots() + block_->count) Slot(std::move(component));
        ++block_->count;
    }
    // Frees the last one; while its destructor runs it is no longer counted, but its slot still
    // points at it.
    void PopBack() {
        --block_->count;
        std::destroy_at(Slots() + block_->count);
    }
    // Frees every one, the last first, each as PopBack does.
    void Clear() {
        while (!Empty()) PopBack();
    }
    // Takes component out, closing up behind it, and frees it once the list is whole again. False
    // when it is not in this list.
    bool Remove(const Component& component);

private:
    // The counts, followed by capacity slots.
    struct alignas(alignof(Slot)) Block {
        std::uint32_t count;
        std::uint32_t capacity;
    };
    static_assert(sizeof(Block) == sizeof(Slot));

    std::size_t Capacity() const { return block_ != nullptr ? block_->capacity : 0; }
    Slot* Slots() const { return reinterpret_cast<Slot*>(block_ + 1); }
    static std::size_t BlockBytes(std::size_t capacity) { return sizeof(Block) + capacity * sizeof(Slot); }
    void Grow(std::size_t capacity);

    Block* block_ = nullptr;
};

}  // namespace Engine
