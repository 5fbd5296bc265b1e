#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// A triangle mesh asset: vertices, and per sub-mesh a list of vertex indices, three per triangle,
// in clockwise order seen from the front (Cross(b - a, c - a) points out of the front face). Shared
// by the components that use it (std::shared_ptr<Mesh>); it goes when the last of them does.
//
// Every index always lies within the vertices: a change that would break that is refused with
// std::invalid_argument and leaves the mesh as it was.
//
//   auto mesh = std::make_shared<Mesh>("Quad");
//   mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
//   mesh->SetTriangles({0, 1, 2, 0, 2, 3});
//   mesh->RecalculateNormals();
class Mesh : public Object {
public:
    explicit Mesh(std::string name = "");

    const std::vector<Vector3>& GetVertices() const { return vertices_; }
    // Refused when a sub-mesh refers to a vertex past the new end. Normals are kept only when the
    // vertex count stays the same; the bounds follow the new vertices.
    void SetVertices(std::vector<Vector3> vertices);

    // One sub-mesh (empty) until set otherwise. Extra sub-meshes start empty; dropped ones take
    // their triangles with them. Refused below 1.
    int GetSubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Throw std::out_of_range for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    int GetIndexCount(int subMesh = 0) const;
    // Refused when the count is not a multiple of three or an index is negative or past the last
    // vertex.
    void SetTriangles(std::vector<int> indices, int subMesh = 0);

    // One per vertex after RecalculateNormals: the normalised sum of the face normals of the
    // triangles that use the vertex, each weighted by its area (zero for a vertex no triangle
    // uses). Empty until then.
    const std::vector<Vector3>& GetNormals() const { return normals_; }
    void RecalculateNormals();

    // The local box around every vertex (zero size at the origin without vertices); kept up to date
    // as vertices are set.
    const Bounds& GetBounds() const { return bounds_; }
    void RecalculateBounds();

    // Empties vertices, normals and triangles, back to one sub-mesh.
    void Clear();

    // Goes up with every change of vertices, normals or triangles, so caches built from the mesh
    // can tell they are stale.
    std::uint64_t GetVersion() const { return version_; }

private:
    const std::vector<int>& SubMesh(int subMesh) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace Engine
