#include "Engine/Physics/Collider.h"

#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/ColliderTree.h"

namespace Engine {

namespace {

// Where a local normal points in the world: through the inverse transpose, which keeps it
// perpendicular to the surface under non-uniform scale.
Vector3 NormalToWorld(const Matrix4x4& worldToLocal, Vector3 normal) {
    const Vector3 world{worldToLocal(0, 0) * normal.x + worldToLocal(1, 0) * normal.y + worldToLocal(2, 0) * normal.z,
                        worldToLocal(0, 1) * normal.x + worldToLocal(1, 1) * normal.y + worldToLocal(2, 1) * normal.z,
                        worldToLocal(0, 2) * normal.x + worldToLocal(1, 2) * normal.y + worldToLocal(2, 2) * normal.z};
    return world.Normalized();
}

}  // namespace

Collider::~Collider() {
    // Freed while enabled (a scene dropped without unloading): the tree must not keep it.
    if (treeSlot_->group != 0) Detail::ColliderTree::Current().Remove(*this);
}

void Collider::OnEnable() { Detail::ColliderTree::Current().Add(*this); }

void Collider::OnDisable() { Detail::ColliderTree::Current().Remove(*this); }

void Collider::OnTransformChanged() { Detail::ColliderTree::Current().MarkMoved(*this); }

void Collider::OnTransformParentChanged() { Detail::ColliderTree::Current().Regroup(*this); }

void Collider::ShapeChanged() { Detail::ColliderTree::Current().MarkReshaped(*this); }

Bounds Collider::GetBounds() const { return ShapeBounds(GetTransform().GetLocalToWorldMatrix()); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!ray.origin.IsFinite() || !ray.direction.IsFinite() || !(maxDistance >= 0)) return false;
    const Vector3 direction = ray.direction.Normalized();
    if (direction == Vector3::Zero) return false;

    const Transform& transform = GetTransform();
    // A zero scale leaves the inverse without a row (determinant 0): the shape is flat.
    const Matrix4x4 worldToLocal = transform.GetWorldToLocalMatrix();
    const float determinant = worldToLocal.Determinant();
    if (!worldToLocal.IsFinite() || !std::isfinite(determinant) || determinant == 0.0f) return false;

    // An affine map keeps the ray's parameter: t along the local ray is the world distance.
    float t = 0;
    Vector3 normal;
    if (!RaycastLocal(worldToLocal.MultiplyPoint3x4(ray.origin), worldToLocal.MultiplyVector(direction), maxDistance, t,
                      normal))
        return false;
    hit.collider.Reset(const_cast<Collider*>(this));
    hit.point = ray.origin + direction * t;
    hit.normal = NormalToWorld(worldToLocal, normal);
    hit.distance = t;
    return true;
}

}  // namespace Engine
