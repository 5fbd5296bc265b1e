/*
 * Edits a mesh's vertices, triangles and normals while keeping each index within the vertices. The
 * setters check their whole input before they change a member, so a refused call leaves the old
 * data and version in place. Vertices must be set before the triangles that refer to them, and
 * normals are computed on request from both. Each accepted edit raises the version that caches
 * compare.
 */
#include "Engine/Rendering/Mesh.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        const auto& indices = subMeshes_[s];
        // The largest index is enough to check, since SetTriangles has already refused negative
        // ones. With a largest index of 3, four vertices pass and three are refused.
        if (!indices.empty() && static_cast<std::size_t>(*std::max_element(indices.begin(), indices.end())) >= vertices.size())
            throw std::invalid_argument("mesh '" + GetName() + "': " + std::to_string(vertices.size()) +
                                        " vertices are too few for the triangles of sub-mesh " + std::to_string(s));
    }
    // Normals of an unchanged count stay as they are and do not follow moved vertices until
    // RecalculateNormals is called.
    if (vertices.size() != vertices_.size()) normals_.clear();
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) throw std::invalid_argument("mesh '" + GetName() + "': a mesh has at least one sub-mesh");
    subMeshes_.resize(static_cast<std::size_t>(count));
    ++version_;
}

const std::vector<int>& Mesh::SubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
        throw std::out_of_range("mesh '" + GetName() + "' has " + std::to_string(GetSubMeshCount()) +
                                " sub-meshes, no sub-mesh " + std::to_string(subMesh));
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const { return SubMesh(subMesh); }

int Mesh::GetIndexCount(int subMesh) const { return static_cast<int>(SubMesh(subMesh).size()); }

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    // Called only for its range check, which throws before the indices are looked at.
    SubMesh(subMesh);
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh '" + GetName() + "': " + std::to_string(indices.size()) +
                                    " indices are not whole triangles (three per triangle)");
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices_.size())
            throw std::invalid_argument("mesh '" + GetName() + "': index " + std::to_string(indices[i]) + " at " +
                                        std::to_string(i) + " is outside the " + std::to_string(vertices_.size()) +
                                        " vertices");
    // Normals are left alone here, so new triangles affect shading only after RecalculateNormals.
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    ++version_;
}

void Mesh::RecalculateNormals() {
    // The sums are built apart from normals_ and run across all sub-meshes, so a vertex used by
    // two of them gets one blended normal.
    std::vector<Vector3> sums(vertices_.size());
    for (const auto& indices : subMeshes_)
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // The cross product's length is twice the area: larger faces weigh more.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    for (Vector3& n : sums) n = n.Normalized();
    normals_ = std::move(sums);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the whole mesh lies away
    // from it.
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    // Triangles go together with the vertices, as indices left behind would point at nothing. One
    // empty sub-mesh remains, so SetTriangles works at once with its default argument.
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

}  // namespace Engine
