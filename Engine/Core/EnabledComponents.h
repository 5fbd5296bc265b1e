#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

// The enabled components of a listed type, on active objects, in the order they were enabled, kept
// up to date at enable and disable instead of searched for in the scene. A type joins with one
// declaration, which its derived types inherit:
//
//   class Collider : public Engine::Component {
//   public:
//       using EnabledLists = Engine::ComponentList<Collider>;   // a BoxCollider is listed as a Collider
//   };
//   for (Collider* collider : Engine::EnabledComponents<Collider>::All()) ...
//
// A derived type that wants a list of its own names both: ComponentList<Collider, BoxCollider>. An
// interface may be listed the same way (it declares EnabledLists; the components implementing it
// inherit the declaration). A component is listed from just before its OnEnable until just before its
// OnDisable.
template <typename T>
class EnabledComponents {
public:
    // A snapshot: enabling and disabling while the caller walks it changes only later calls. A
    // component destroyed at once meanwhile is gone from memory; test with IsAlive through a Ref if
    // the walk itself destroys things.
    static std::vector<T*> All();
    static std::size_t Count();
    // Goes up whenever a component joins or leaves the list: what was derived from the list holds
    // while it stays the same.
    static std::uint64_t Changes();
};

namespace Detail {

// What one type's list (Internal/EnabledList.h) shows the templates below: its entries in enable
// order with holes (null entries), its count and its changes.
const std::vector<Component*>& EnabledEntries(const EnabledList& list);
std::size_t EnabledCount(const EnabledList& list);
std::uint64_t EnabledChanges(const EnabledList& list);

template <typename T, typename List>
struct ListNames;
template <typename T, typename... Types>
struct ListNames<T, ComponentList<Types...>> : std::bool_constant<(std::is_same_v<T, Types> || ...)> {};

template <typename T>
T* ListedAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component);
}

}  // namespace Detail

template <typename T>
std::vector<T*> EnabledComponents<T>::All() {
    static_assert(requires { typename T::EnabledLists; } && Detail::ListNames<T, typename T::EnabledLists>::value,
                  "EnabledComponents<T> needs T to declare `using EnabledLists = Engine::ComponentList<T>;`");
    const auto& entries = Detail::EnabledEntries(Detail::EnabledListOf<T>());
    std::vector<T*> found;
    found.reserve(entries.size());
    for (Component* component : entries)
        if (component != nullptr) found.push_back(Detail::ListedAs<T>(component));
    return found;
}

template <typename T>
std::size_t EnabledComponents<T>::Count() {
    return Detail::EnabledCount(Detail::EnabledListOf<T>());
}

template <typename T>
std::uint64_t EnabledComponents<T>::Changes() {
    return Detail::EnabledChanges(Detail::EnabledListOf<T>());
}

}  // namespace Engine
