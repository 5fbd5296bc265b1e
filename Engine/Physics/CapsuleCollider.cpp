#include "Engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/RayIntersect.h"
#include "Engine/Physics/RoundBounds.h"

namespace Engine {

Vector3 CapsuleCollider::HalfSegment() const {
    const float half = std::max(std::abs(height) * 0.5f - std::abs(radius), 0.0f);
    Vector3 along;
    along[static_cast<int>(direction)] = half;
    return along;
}

Vector3 CapsuleCollider::SegmentStart() const { return center - HalfSegment(); }

Vector3 CapsuleCollider::SegmentEnd() const { return center + HalfSegment(); }

bool CapsuleCollider::RaycastLocal(Vector3 origin, Vector3 rayDirection, float maxT, float& t, Vector3& normal) const {
    return RayIntersect::Capsule(origin, rayDirection, SegmentStart(), SegmentEnd(), radius, maxT, t, normal);
}

Bounds CapsuleCollider::WorldBounds(const Matrix4x4& localToWorld) const {
    Bounds bounds = Detail::SphereBounds(localToWorld, SegmentStart(), radius);
    bounds.Encapsulate(Detail::SphereBounds(localToWorld, SegmentEnd(), radius));
    return bounds;
}

}  // namespace Engine
