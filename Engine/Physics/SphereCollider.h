#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

// A sphere of radius around center, in local space (an ellipsoid in the world under non-uniform
// scale).
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    Bounds WorldBounds(const Matrix4x4& localToWorld) const override;
};

}  // namespace Engine
