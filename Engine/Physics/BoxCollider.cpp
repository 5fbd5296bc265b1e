/*
 * Answers ray and bounds queries for a box by passing its center and size, made positive, to the
 * shared box maths. The setters store the new value before they call ShapeChanged.
 */
#include "Engine/Physics/BoxCollider.h"

#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/RayIntersect.h"
#include "Engine/Rendering/MeshFilter.h"

namespace Engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
}  // namespace

// The mesh's bounds are taken once, here; nothing in this class follows a later change of mesh.
BoxCollider::BoxCollider() {
    const auto* filter = GetComponent<MeshFilter>();
    if (filter != nullptr && filter->GetSharedMesh() != nullptr) {
        const Bounds& bounds = filter->GetSharedMesh()->GetBounds();
        center_ = bounds.center;
        size_ = bounds.Size();
    }
}

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

bool BoxCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const {
    // Box takes half extents: a size of (2, -4, 6) goes in as (1, 2, 3).
    return RayIntersect::Box(origin, direction, center_, Abs(size_) * 0.5f, maxT, t, normal);
}

Bounds BoxCollider::ShapeBounds(const Matrix4x4& toSpace) const {
    return Bounds(center_, Abs(size_)).TransformedBy(toSpace);
}

}  // namespace Engine
