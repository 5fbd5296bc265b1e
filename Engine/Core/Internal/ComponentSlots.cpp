#include "Engine/Core/Internal/ComponentSlots.h"

#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "Engine/Core/BlockPool.h"

namespace Engine {

ComponentSlots::~ComponentSlots() {
    Clear();
    BlockPool::Free(slots_, std::size_t{capacity_} * sizeof(Slot));
}

bool ComponentSlots::Remove(const Component& component) {
    std::uint32_t at = 0;
    while (at < count_ && slots_[at].get() != &component) ++at;
    if (at == count_) return false;
    const Slot removed = std::move(slots_[at]);
    for (; at + 1 < count_; ++at) slots_[at] = std::move(slots_[at + 1]);
    PopBack();
    return true;
}

void ComponentSlots::Grow(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many components on one object");
    auto* grown = static_cast<Slot*>(BlockPool::Allocate(capacity * sizeof(Slot)));
    for (std::uint32_t i = 0; i < count_; ++i) {
        new (grown + i) Slot(std::move(slots_[i]));
        std::destroy_at(slots_ + i);
    }
    BlockPool::Free(slots_, std::size_t{capacity_} * sizeof(Slot));
    slots_ = grown;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

}  // namespace Engine
