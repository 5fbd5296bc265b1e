#pragma once

#include <type_traits>
#include <utility>

namespace Engine {

// Run-time state that a copy does not take over: a copied Transient starts from T{}, so a cloned
// component begins with its authored values only, without a hand-written copy constructor.
//
//   Engine::Transient<bool> dragging;                    // *dragging = true; if (*dragging) ...
//   Engine::Transient<std::vector<Vector3>> corners;     // corners->push_back(corner);
//
// Moving keeps the value (a container of such records may grow).
template <typename T>
class Transient {
public:
    Transient() = default;
    Transient(T value) : value_(std::move(value)) {}
    Transient(const Transient&) : value_() {}
    Transient(Transient&& other) noexcept(std::is_nothrow_move_constructible_v<T>) : value_(std::move(other.value_)) {}
    Transient& operator=(const Transient&) = delete;
    Transient& operator=(Transient&& other) noexcept(std::is_nothrow_move_assignable_v<T>) {
        value_ = std::move(other.value_);
        return *this;
    }
    Transient& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    T& Get() { return value_; }
    const T& Get() const { return value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace Engine
