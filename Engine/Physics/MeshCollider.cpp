#include "Engine/Physics/MeshCollider.h"

#include "Engine/Math/RayIntersect.h"

namespace Engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

bool MeshCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxT, float& t, Vector3& normal) const {
    if (mesh_ == nullptr) return false;
    const auto& vertices = mesh_->GetVertices();
    bool found = false;
    for (int s = 0; s < mesh_->GetSubMeshCount(); ++s) {
        const auto& indices = mesh_->GetTriangles(s);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            float hitT = 0;
            Vector3 hitNormal;
            // Each hit shortens the ray; of triangles met at the same distance the first counts.
            if (RayIntersect::Triangle(origin, direction, vertices[indices[i]], vertices[indices[i + 1]],
                                       vertices[indices[i + 2]], maxT, hitT, hitNormal) &&
                (!found || hitT < t)) {
                t = hitT;
                normal = hitNormal;
                maxT = hitT;
                found = true;
            }
        }
    }
    return found;
}

Bounds MeshCollider::WorldBounds(const Matrix4x4& localToWorld) const {
    if (mesh_ == nullptr) return Bounds(localToWorld.MultiplyPoint3x4(Vector3::Zero), Vector3::Zero);
    return mesh_->GetBounds().TransformedBy(localToWorld);
}

}  // namespace Engine
