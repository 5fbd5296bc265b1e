/*
 * Supplies a sphere's ray test and bounds from the same local center and radius. The setters store
 * first and call ShapeChanged after, so anything measured in response sees the new values.
 */
#include "Engine/Physics/SphereCollider.h"

#include "Engine/Math/RayIntersect.h"
#include "Engine/Physics/SphereBounds.h"

namespace Engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

bool SphereCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const {
    return RayIntersect::Sphere(origin, direction, center_, radius_, maxT, t, normal);
}

Bounds SphereCollider::ShapeBounds(const Matrix4x4& toSpace) const {
    // The radius keeps its sign here; SphereBounds takes the absolute value.
    return Detail::SphereBounds(toSpace, center_, radius_);
}

}  // namespace Engine
