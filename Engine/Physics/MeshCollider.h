#pragma once

#include <memory>

#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine {

// The triangles of a mesh, in local space. Rays test the real triangles from either side, convex
// or not: the convex flag is kept for the application's own rules and changes no ray cast. Without
// a mesh it is hit by nothing.
class MeshCollider : public Collider {
public:
    bool convex = false;

    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    // The mesh's bounds carried into the world; without a mesh, an empty box at the object's position.
    Bounds WorldBounds(const Matrix4x4& localToWorld) const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
