/*
 * Keeps boxes as a centre and half-size but does most of its work on the two corners Min() and
 * Max() derived from them. Growing a box computes new corners and hands them to SetMinMax, which
 * converts them back. The containment, overlap and ray tests read the corners and change nothing.
 */
#include "Engine/Math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Math/Matrix4x4.h"

namespace Engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

// Nothing sorts the corners: a min above max on an axis leaves a negative extent there. Corners
// (0, 0, 0) and (4, 2, 2) give extents (2, 1, 1) and centre (2, 1, 1).
void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents += Vector3::One * (amount * 0.5f); }

std::array<Vector3, 8> Bounds::Corners() const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
    return corners;
}

Bounds Bounds::TransformedBy(const Matrix4x4& transform) const {
    Bounds result;
    result.center = transform.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row) {
        float extent = 0.0f;
        // Absolute values add up the farthest reach along this row's axis whatever the signs, and
        // translation plays no part. A quarter turn about z takes extents (2, 1, 1) to (1, 2, 1).
        for (int column = 0; column < 3; ++column) extent += std::abs(transform(row, column)) * std::abs(extents[column]);
        result.extents[row] = extent;
    }
    return result;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = Min(), hi = Max(), otherLo = other.Min(), otherHi = other.Max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, Min()), Max()); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: intersect the ray's parameter range with each axis's entry and exit.
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    // Starting at 0 makes an origin inside report 0 and rejects boxes wholly behind the ray.
    double enter = 0.0;
    double exit = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const double o = ray.origin[axis];
        const double d = ray.direction[axis];
        // Dividing by zero would give NaN for an origin exactly on a face, so a parallel ray is
        // tested by position alone.
        if (d == 0.0) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        double t0 = (lo[axis] - o) / d;
        double t1 = (hi[axis] - o) / d;
        // A negative direction meets the high face first: from 5 with direction -1, the slab 1 to
        // 3 gives 4 and 2, swapped to enter at 2.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    distance = static_cast<float>(enter);
    return true;
}

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace Engine
