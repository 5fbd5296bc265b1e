#pragma once

#include <ostream>

#include "Engine/Math/Vector2.h"

namespace Engine {

// A 2D rectangle by its corner (x, y) and its size, y up: (x, y) is the bottom-left corner of a
// rectangle with a positive size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The smaller and larger corner, also for a negative size.
    constexpr Vector2 Min() const { return Vector2::Min({x, y}, {x + width, y + height}); }
    constexpr Vector2 Max() const { return Vector2::Max({x, y}, {x + width, y + height}); }

    // Half-open: the lower edges belong to the rectangle, the upper ones do not, so rectangles that
    // share an edge never both contain a point of it. An empty rectangle contains nothing.
    constexpr bool Contains(Vector2 point) const {
        const Vector2 lo = Min();
        const Vector2 hi = Max();
        return point.x >= lo.x && point.x < hi.x && point.y >= lo.y && point.y < hi.y;
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace Engine
