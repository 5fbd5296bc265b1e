#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "Engine/Core/Component.h"

namespace Engine {

// The components of a scene object, in order and owned, the transform first. The slots are one
// pooled block (none until the first component comes), sized exactly when the count is known ahead
// (a clone) and doubled when full: an object pays a pointer and two counts rather than a vector's
// three pointers, and a walk learns the count without a trip to the block. Internal to the engine.
class ComponentSlots {
public:
    using Slot = std::unique_ptr<Component>;

    ComponentSlots() = default;
    ComponentSlots(const ComponentSlots&) = delete;
    ComponentSlots& operator=(const ComponentSlots&) = delete;
    // Frees what is left, the last one first.
    ~ComponentSlots();

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // By position; the caller checks the index.
    Slot& operator[](std::size_t index) const { return slots_[index]; }
    Slot& Front() const { return slots_[0]; }
    Slot* begin() const { return slots_; }
    Slot* end() const { return slots_ + count_; }
    // The block, for read-ahead hints; null before the first component.
    const void* Data() const { return slots_; }

    // Room for this many without growing.
    void Reserve(std::size_t count) {
        if (count > capacity_) Grow(count);
    }
    void Add(Slot component) {
        if (count_ == capacity_) Grow(capacity_ == 0 ? 2 : std::size_t{capacity_} * 2);
        new (slots_ + count_) Slot(std::move(component));
        ++count_;
    }
    // Frees the last one; while its destructor runs it is no longer counted, but its slot still
    // points at it.
    void PopBack() {
        --count_;
        std::destroy_at(slots_ + count_);
    }
    // Frees every one, the last first, each as PopBack does.
    void Clear() {
        while (count_ > 0) PopBack();
    }
    // Takes component out, closing up behind it, and frees it once the list is whole again. False
    // when it is not in this list.
    bool Remove(const Component& component);

private:
    void Grow(std::size_t capacity);

    Slot* slots_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace Engine
