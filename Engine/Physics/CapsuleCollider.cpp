/*
 * Treats a capsule as a segment with a radius: rays and bounds both work from the two segment
 * ends, which are computed from center, height, radius and direction on each call.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/RayIntersect.h"
#include "Engine/Physics/SphereBounds.h"

namespace Engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

// Height 2 and radius 0.5 give 0.5, the caps taking the rest. Height 0.8 would give -0.1, so it is
// held at 0 and both ends fall on the center.
Vector3 CapsuleCollider::HalfSegment() const {
    const float half = std::max(std::abs(height_) * 0.5f - std::abs(radius_), 0.0f);
    Vector3 along;
    // The enum's order X, Y, Z serves as the component index.
    along[static_cast<int>(direction_)] = half;
    return along;
}

Vector3 CapsuleCollider::SegmentStart() const { return center_ - HalfSegment(); }

Vector3 CapsuleCollider::SegmentEnd() const { return center_ + HalfSegment(); }

bool CapsuleCollider::RaycastLocal(Vector3 origin, Vector3 rayDirection, float maxT, float& t, Vector3& normal) const {
    return RayIntersect::Capsule(origin, rayDirection, SegmentStart(), SegmentEnd(), radius_, maxT, t, normal);
}

Bounds CapsuleCollider::ShapeBounds(const Matrix4x4& toSpace) const {
    // A box around both end spheres also holds everything between them.
    Bounds bounds = Detail::SphereBounds(toSpace, SegmentStart(), radius_);
    bounds.Encapsulate(Detail::SphereBounds(toSpace, SegmentEnd(), radius_));
    return bounds;
}

}  // namespace Engine
