/*
 * Casts rays against a mesh's triangles through a box tree kept between casts. Setting a mesh only
 * marks that cache stale; the next RaycastLocal rebuilds it through CurrentTriangles, which also
 * compares mesh versions to notice edits. The cache holds vertex indices and boxes, not positions,
 * so the corners are read from the mesh at each test.
 */
#include "Engine/Physics/MeshCollider.h"

#include "Engine/Math/RayIntersect.h"

namespace Engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // The new mesh may have the same version number as the old one, so comparing versions alone
    // could miss the swap.
    triangles_->built = false;
    ShapeChanged();
}

// Needs a mesh: RaycastLocal returns early when there is none. Though const, it rewrites the
// mutable cache.
const MeshCollider::Triangles& MeshCollider::CurrentTriangles() const {
    Triangles& cache = *triangles_;
    if (cache.built && cache.version == mesh_->GetVersion()) return cache;
    const auto& vertices = mesh_->GetVertices();
    cache.corners.clear();
    cache.boxes.clear();
    for (int s = 0; s < mesh_->GetSubMeshCount(); ++s) {
        const auto& indices = mesh_->GetTriangles(s);
        // One or two indices left over at the end form no triangle and are skipped: with 7
        // indices, i takes only 0 and 3.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
            cache.corners.push_back({indices[i], indices[i + 1], indices[i + 2]});
            cache.boxes.push_back(BoxTree::Box::Padded(Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c))));
        }
    }
    // Triangles with a corner that is not finite can never be hit; they stay out of the tree.
    std::vector<std::uint32_t> held;
    for (std::uint32_t i = 0; i < cache.boxes.size(); ++i)
        if (cache.boxes[i].IsFinite()) held.push_back(i);
    // The tree gets indices into boxes, so triangles left out keep their slots and an index still
    // fits both boxes and corners.
    cache.tree.Build(cache.boxes, std::move(held));
    cache.version = mesh_->GetVersion();
    cache.built = true;
    return cache;
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const {
    if (mesh_ == nullptr) return false;
    const Triangles& triangles = CurrentTriangles();
    const auto& vertices = mesh_->GetVertices();
    bool found = false;
    std::uint32_t foundIndex = 0;
    triangles.tree.Walk(triangles.boxes, origin, direction, maxT, [&](std::uint32_t index) {
        const auto& corner = triangles.corners[index];
        float hitT = 0;
        Vector3 hitNormal;
        // Each hit shortens the ray; of triangles met at the same distance the first in the mesh counts.
        if (RayIntersect::Triangle(origin, direction, vertices[corner[0]], vertices[corner[1]], vertices[corner[2]],
                                   maxT, hitT, hitNormal) &&
            (!found || hitT < t || (hitT == t && index < foundIndex))) {
            t = hitT;
            normal = hitNormal;
            maxT = hitT;
            foundIndex = index;
            found = true;
        }
        // Hands the shortened limit back to the walk: after a hit at 4 under a limit of 10, boxes
        // met only beyond 4 need no test.
        return maxT;
    });
    return found;
}

Bounds MeshCollider::ShapeBounds(const Matrix4x4& toSpace) const {
    if (mesh_ == nullptr) return Bounds(toSpace.MultiplyPoint3x4(Vector3::Zero), Vector3::Zero);
    return mesh_->GetBounds().TransformedBy(toSpace);
}

}  // namespace Engine
