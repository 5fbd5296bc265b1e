#pragma once

#include <array>
#include <ostream>

#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Matrix4x4;

// An axis-aligned box: centre and extents (half the size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full size; extents become size / 2.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    constexpr Vector3 Size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Grows to include the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows by amount in every direction (amount is the total change of the size).
    void Expand(float amount);

    // The eight corners: bit 0 of the index picks max x, bit 1 max y, bit 2 max z.
    std::array<Vector3, 8> Corners() const;
    // The smallest axis-aligned box around this box carried through an affine transform (the same
    // as encapsulating its eight transformed corners).
    Bounds TransformedBy(const Matrix4x4& transform) const;
    // Inclusive of the faces.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The nearest point of the box (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Where the ray enters the box: distance 0 when its origin is inside; false when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b);

}  // namespace Engine
