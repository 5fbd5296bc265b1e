#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/UI/RectOffset.h"

namespace Engine {

class SceneObject;

namespace Detail {
// Marks the layout the object takes part in for a rebuild (LayoutRebuilder::MarkLayoutForRebuild).
void MarkLayoutOf(SceneObject* object);

// What a text value offers besides reading and assigning: the read-only calls of a string.
template <typename Derived, typename T>
struct LayoutValueReads {};
template <typename Derived>
struct LayoutValueReads<Derived, std::string> {
    operator std::string_view() const { return Text(); }
    bool empty() const { return Text().empty(); }
    std::size_t size() const { return Text().size(); }
    const char* c_str() const { return Text().c_str(); }
    std::string substr(std::size_t position = 0, std::size_t count = std::string::npos) const {
        return Text().substr(position, count);
    }
    template <typename... Arguments>
    std::size_t find(Arguments&&... arguments) const {
        return Text().find(std::forward<Arguments>(arguments)...);
    }
    bool starts_with(std::string_view prefix) const { return Text().starts_with(prefix); }
    bool ends_with(std::string_view suffix) const { return Text().ends_with(suffix); }
    friend std::string operator+(const Derived& text, std::string_view more) { return text.Get() + std::string(more); }
    friend std::string operator+(std::string_view text, const Derived& more) { return std::string(text) + more.Get(); }

private:
    const std::string& Text() const { return static_cast<const Derived&>(*this).Get(); }
};
}  // namespace Detail

// A value of a layout component (a group's spacing, an element's preferred width, a label's text):
// it reads as the plain value and takes assignments like one, and assigning a different value
// marks the layout that the component's object takes part in for a rebuild in the frame's layout
// phase, so frames where nothing changed lay out nothing.
//
//   label.text = "Total";                 // marks the label's layout
//   float gap = group.spacing;            // reads as a float
//   group.padding.left = 4;               // a part of a padding, vector or margin marks too
//
// It belongs to the object its component was made on (or cloned onto). A few expressions need the
// plain value spelt out, as with any wrapper: `std::max(group.spacing.Get(), 1.0f)`.
template <typename T>
class LayoutValue : public Detail::LayoutValueReads<LayoutValue<T>, T> {
public:
    LayoutValue() : owner_(Detail::ComponentFactory::ConstructingOwner()) {}
    explicit LayoutValue(T value) : value_(std::move(value)), owner_(Detail::ComponentFactory::ConstructingOwner()) {}
    LayoutValue(const LayoutValue& other) : value_(other.value_), owner_(Detail::ComponentFactory::ConstructingOwner()) {}

    LayoutValue& operator=(const LayoutValue& other) { return *this = other.value_; }
    LayoutValue& operator=(T value) {
        if (!(value_ == value)) {
            value_ = std::move(value);
            Detail::MarkLayoutOf(owner_);
        }
        return *this;
    }
    // Whatever the plain value takes: a text from a string_view, a float from a double.
    template <typename U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, T> && std::is_assignable_v<T&, U &&>)
    LayoutValue& operator=(U&& value) {
        T assigned = value_;
        assigned = std::forward<U>(value);
        return *this = std::move(assigned);
    }
    template <typename U>
    LayoutValue& operator+=(const U& value) {
        return *this = value_ + value;
    }
    template <typename U>
    LayoutValue& operator-=(const U& value) {
        return *this = value_ - value;
    }

    operator const T&() const { return value_; }
    const T& Get() const { return value_; }

    friend bool operator==(const LayoutValue& a, const T& b) { return a.value_ == b; }
    // A number against a number of another type (`label.fontSize == 36`): this one, where the
    // built-in comparisons after the conversion would be as good a match.
    template <typename U>
        requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && !std::is_same_v<T, U>)
    friend bool operator==(const LayoutValue& a, U b) {
        return a.value_ == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const LayoutValue& value)
        requires requires(std::ostream& stream, const T& plain) { stream << plain; }
    {
        return out << value.value_;
    }

private:
    T value_{};
    SceneObject* owner_;
};

// A padding whose sides are layout values.
template <>
class LayoutValue<RectOffset> {
public:
    LayoutValue<float> left, right, top, bottom;

    LayoutValue() = default;
    explicit LayoutValue(RectOffset value) : left(value.left), right(value.right), top(value.top), bottom(value.bottom) {}
    LayoutValue(const LayoutValue&) = default;
    LayoutValue& operator=(const LayoutValue& other) { return *this = other.Get(); }
    LayoutValue& operator=(RectOffset value) {
        left = value.left;
        right = value.right;
        top = value.top;
        bottom = value.bottom;
        return *this;
    }
    operator RectOffset() const { return Get(); }
    RectOffset Get() const { return {left, right, top, bottom}; }
    float Horizontal() const { return Get().Horizontal(); }
    float Vertical() const { return Get().Vertical(); }
    friend bool operator==(const LayoutValue& a, const RectOffset& b) {
        return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
    }
};

// A 2D size or spacing whose parts are layout values.
template <>
class LayoutValue<Vector2> {
public:
    LayoutValue<float> x, y;

    LayoutValue() = default;
    explicit LayoutValue(Vector2 value) : x(value.x), y(value.y) {}
    LayoutValue(const LayoutValue&) = default;
    LayoutValue& operator=(const LayoutValue& other) { return *this = other.Get(); }
    LayoutValue& operator=(Vector2 value) {
        x = value.x;
        y = value.y;
        return *this;
    }
    operator Vector2() const { return Get(); }
    Vector2 Get() const { return {x, y}; }
    friend bool operator==(const LayoutValue& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
};

// Four sides (a label's margin: left, top, right, bottom) whose parts are layout values.
template <>
class LayoutValue<Vector4> {
public:
    LayoutValue<float> x, y, z, w;

    LayoutValue() = default;
    explicit LayoutValue(Vector4 value) : x(value.x), y(value.y), z(value.z), w(value.w) {}
    LayoutValue(const LayoutValue&) = default;
    LayoutValue& operator=(const LayoutValue& other) { return *this = other.Get(); }
    LayoutValue& operator=(Vector4 value) {
        x = value.x;
        y = value.y;
        z = value.z;
        w = value.w;
        return *this;
    }
    operator Vector4() const { return Get(); }
    Vector4 Get() const { return {x, y, z, w}; }
    friend bool operator==(const LayoutValue& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

}  // namespace Engine
