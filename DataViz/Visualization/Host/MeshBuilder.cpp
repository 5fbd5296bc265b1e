#include "DataViz/Visualization/Host/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Math/Mathf.h"

namespace DataViz::Visualization {

namespace {

constexpr float MinDepth = 0.01f;
constexpr float MinSweepDegrees = 0.01f;
constexpr float HoleThreshold = 0.0001f;
constexpr int MinSegments = 2;

}  // namespace

std::shared_ptr<Engine::Mesh> MeshBuilder::CreatePieSlice(float startAngleDeg, float sweepDeg, float innerRadius,
                                                          float outerRadius, float depth, int segments) {
    const float start = startAngleDeg * Engine::Mathf::Deg2Rad;
    const float sweep = std::max(sweepDeg, MinSweepDegrees) * Engine::Mathf::Deg2Rad;
    const float inner = std::max(innerRadius, 0.0f);
    const float outer = outerRadius;
    const float d = std::max(depth, MinDepth) / 2;
    const int n = std::max(segments, MinSegments);
    const bool hole = inner > HoleThreshold;

    // The point at fraction t of the sweep, at this radius and depth.
    const auto at = [start, sweep](float t, float radius, float z) {
        const float theta = start + sweep * t;
        return Engine::Vector3(std::cos(theta) * radius, std::sin(theta) * radius, z);
    };

    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    const std::size_t quads = static_cast<std::size_t>(n) * (hole ? 4 : 3) + 2;
    vertices.reserve(quads * 4);
    triangles.reserve(quads * 6);
    for (int i = 0; i < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n);
        AddQuad(vertices, triangles, at(t0, inner, d), at(t0, outer, d), at(t1, outer, d), at(t1, inner, d));
        AddQuad(vertices, triangles, at(t0, inner, -d), at(t1, inner, -d), at(t1, outer, -d), at(t0, outer, -d));
        AddQuad(vertices, triangles, at(t0, outer, d), at(t0, outer, -d), at(t1, outer, -d), at(t1, outer, d));
        if (hole) AddQuad(vertices, triangles, at(t0, inner, d), at(t1, inner, d), at(t1, inner, -d), at(t0, inner, -d));
    }
    AddQuad(vertices, triangles, at(0, inner, d), at(0, inner, -d), at(0, outer, -d), at(0, outer, d));
    AddQuad(vertices, triangles, at(1, inner, d), at(1, outer, d), at(1, outer, -d), at(1, inner, -d));
    return Finish("PieSlice", std::move(vertices), std::move(triangles));
}

std::shared_ptr<Engine::Mesh> MeshBuilder::CreateTrapezoidPrism(float topWidth, float bottomWidth, float height, float depth) {
    const float t = topWidth / 2;
    const float b = bottomWidth / 2;
    const float h = height / 2;
    const float d = std::max(depth, MinDepth) / 2;

    std::vector<Engine::Vector3> vertices;
    std::vector<int> triangles;
    vertices.reserve(24);
    triangles.reserve(36);
    // Far, near, top, bottom, right, left; each face wound so its normal points outward.
    AddQuad(vertices, triangles, {-t, h, d}, {-b, -h, d}, {b, -h, d}, {t, h, d});
    AddQuad(vertices, triangles, {-t, h, -d}, {t, h, -d}, {b, -h, -d}, {-b, -h, -d});
    AddQuad(vertices, triangles, {-t, h, d}, {t, h, d}, {t, h, -d}, {-t, h, -d});
    AddQuad(vertices, triangles, {-b, -h, d}, {-b, -h, -d}, {b, -h, -d}, {b, -h, d});
    AddQuad(vertices, triangles, {t, h, d}, {b, -h, d}, {b, -h, -d}, {t, h, -d});
    AddQuad(vertices, triangles, {-t, h, d}, {-t, h, -d}, {-b, -h, -d}, {-b, -h, d});
    return Finish("FunnelSegment", std::move(vertices), std::move(triangles));
}

void MeshBuilder::AddQuad(std::vector<Engine::Vector3>& vertices, std::vector<int>& triangles, Engine::Vector3 a,
                          Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d) {
    const int n = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    triangles.insert(triangles.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
}

std::shared_ptr<Engine::Mesh> MeshBuilder::Finish(const char* name, std::vector<Engine::Vector3> vertices,
                                                  std::vector<int> triangles) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    // Setting the vertices bounds them: the bounds need no second pass.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace DataViz::Visualization
