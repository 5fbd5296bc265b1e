#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

// A box of size around center, in local space. Added to an object whose MeshFilter holds a mesh, it
// takes the mesh's bounds; otherwise it is the unit cube.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One;

    BoxCollider();
    BoxCollider(const BoxCollider&) = default;

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    Bounds WorldBounds(const Matrix4x4& localToWorld) const override;
};

}  // namespace Engine
