#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/BoxTree.h"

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
    std::shared_ptr<const Mesh> ShapeMesh() const override { return mesh_; }
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const override;
    // The mesh's bounds carried by the matrix; without a mesh, an empty box at the object's origin.
    Bounds ShapeBounds(const Matrix4x4& toSpace) const override;

private:
    // The mesh's triangles in a tree of their local boxes, built on the first ray cast after the mesh
    // was set or edited.
    struct Triangles {
        std::uint64_t version = 0;
        bool built = false;
        std::vector<std::array<int, 3>> corners;
        std::vector<BoxTree::Box> boxes;
        BoxTree tree;
    };
    const Triangles& CurrentTriangles() const;

    std::shared_ptr<Mesh> mesh_;
    mutable Transient<Triangles> triangles_;
};

}  // namespace Engine
