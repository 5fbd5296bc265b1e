#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

// A box of size around center, in local space. Added to an object whose MeshFilter holds a mesh, it
// takes the mesh's bounds; otherwise it is the unit cube.
class BoxCollider : public Collider {
public:
    BoxCollider();
    BoxCollider(const BoxCollider&) = default;

    Vector3 GetCenter() const { return center_; }
    void SetCenter(Vector3 center);
    // A negative size spans the same box as its absolute value.
    Vector3 GetSize() const { return size_; }
    void SetSize(Vector3 size);

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    Bounds ShapeBounds(const Matrix4x4& toSpace) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One;
};

}  // namespace Engine
