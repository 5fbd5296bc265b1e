#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

// A sphere of radius around center, in local space (an ellipsoid in the world under non-uniform
// scale).
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    // A negative radius counts as its absolute value.
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    Bounds ShapeBounds(const Matrix4x4& toSpace) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Engine
