#include "Engine/Core/Internal/EnabledList.h"

#include "Engine/Core/Component.h"

namespace Engine::Detail {

std::uint32_t& EnabledList::SlotOf(Component& component) const {
    const EnabledListSet lists = component.EnabledLists();
    std::size_t index = 0;
    while (lists.lists[index] != this) ++index;
    return component.enabledSlots_[index];
}

void EnabledList::Add(Component& component, std::size_t place) {
    component.enabledSlots_[place] = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(&component);
    ++changes_;
}

void EnabledList::Remove(Component& component) {
    const std::size_t slot = SlotOf(component);
    if (slot >= entries_.size() || entries_[slot] != &component) return;
    entries_[slot] = nullptr;
    ++holes_;
    ++changes_;
    // Holes at the end go at once: a chart cleared from its last element back never compacts.
    while (!entries_.empty() && entries_.back() == nullptr) {
        entries_.pop_back();
        --holes_;
    }
    if (holes_ * 2 > entries_.size()) Compact();
}

void EnabledList::Compact() {
    std::size_t kept = 0;
    for (Component* component : entries_) {
        if (component == nullptr) continue;
        SlotOf(*component) = static_cast<std::uint32_t>(kept);
        entries_[kept++] = component;
    }
    entries_.resize(kept);
    holes_ = 0;
}

}  // namespace Engine::Detail
