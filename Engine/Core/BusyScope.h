#pragma once

#include <cstddef>

namespace Engine {

class Component;
class Object;

// Marks the components whose code runs (a callback, a routine step, an event handler) while it
// lives: nothing frees them, or an object above them, until it ends. Scopes nest.
class BusyScope {
public:
    BusyScope();
    explicit BusyScope(const Object* object) : BusyScope() { Add(object); }
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Nothing for null or an object that is not a component.
    void Add(const Object* object);
    void Add(const Component& component);

private:
    std::size_t depth_;
};

}  // namespace Engine
