#include "Engine/Core/Internal/ComponentSlots.h"

#include <limits>
#include <stdexcept>

#include "Engine/Core/BlockPool.h"

namespace Engine {

ComponentSlots::~ComponentSlots() {
    Clear();
    if (block_ != nullptr) BlockPool::Free(block_, BlockBytes(block_->capacity));
}

bool ComponentSlots::Remove(const Component& component) {
    const std::size_t count = Count();
    Slot* slots = Slots();
    std::size_t at = 0;
    while (at < count && slots[at].get() != &component) ++at;
    if (at == count) return false;
    const Slot removed = std::move(slots[at]);
    for (; at + 1 < count; ++at) slots[at] = std::move(slots[at + 1]);
    PopBack();
    return true;
}

void ComponentSlots::Grow(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many components on one object");
    const std::size_t count = Count();
    auto* grown = new (BlockPool::Allocate(BlockBytes(capacity)))
        Block{static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(capacity)};
    auto* slots = reinterpret_cast<Slot*>(grown + 1);
    for (std::size_t i = 0; i < count; ++i) {
        new (slots + i) Slot(std::move(Slots()[i]));
        std::destroy_at(Slots() + i);
    }
    if (block_ != nullptr) BlockPool::Free(block_, BlockBytes(block_->capacity));
    block_ = grown;
}

}  // namespace Engine
