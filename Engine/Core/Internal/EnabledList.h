#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
class Component;
}

namespace Engine::Detail {

// The list behind one EnabledComponents<T>: the components in enable order, with holes where some
// left (those at the end dropped at once), closed up once the holes are half of it; so a removal
// costs O(1) amortised. Internal to the engine: the lifecycle adds and removes, the public templates
// read it through EnabledEntries.
class EnabledList {
public:
    // place: where this list stands among those of the component's type (EnabledListSet), which the
    // caller walks anyway.
    void Add(Component& component, std::size_t place);
    void Remove(Component& component);
    // With holes (null entries).
    const std::vector<Component*>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size() - holes_; }
    std::uint64_t Changes() const { return changes_; }

private:
    // Where this list keeps the component, as the component records it.
    std::uint32_t& SlotOf(Component& component) const;
    void Compact();

    std::vector<Component*> entries_;
    std::size_t holes_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace Engine::Detail
