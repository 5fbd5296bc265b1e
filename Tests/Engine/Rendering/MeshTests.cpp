/*
 * Checks the mesh's own bookkeeping: normals, bounds, sub-meshes, refused input and the version
 * number. Vertices are set first, because triangles are checked against them, and later vertices
 * are checked against the triangles in turn. A refused call must leave indices, bounds and version
 * as they were. Accepted changes raise the version, by which others can tell that the contents are
 * new.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Rendering/Mesh.h"

using Engine::Bounds;
using Engine::Mesh;
using Engine::Vector3;

namespace {

// Two quads: one facing -z (clockwise seen from -z), one on top facing +y.
Mesh TwoQuads() {
    Mesh mesh("TwoQuads");
    // The edge where the quads meet is stored twice, as vertices 1 and 2 and again as 4 and 7, so
    // each quad can have its own flat normal.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    return mesh;
}

}  // namespace

TEST(Mesh, NormalsAreFlatPerFaceAndBoundsFollowTheVertices) {
    Mesh mesh = TwoQuads();
    EXPECT_TRUE(mesh.GetNormals().empty());
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.GetNormals().size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.GetNormals()[i], Vector3::Back) << i;
    for (int i = 4; i < 8; ++i) EXPECT_EQ(mesh.GetNormals()[i], Vector3::Up) << i;
    EXPECT_EQ(mesh.GetBounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}));
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetIndexCount(0), 12);

    // Same count: normals stay; the bounds move with the vertices.
    std::vector<Vector3> moved = mesh.GetVertices();
    for (Vector3& v : moved) v += Vector3{2, 0, 0};
    mesh.SetVertices(moved);
    EXPECT_EQ(mesh.GetNormals().size(), 8u);
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(2, 0, 0));

    // A vertex no triangle uses has no normal; the area weights decide a shared vertex.
    Mesh fan("Fan");
    fan.SetVertices({{0, 0, 0}, {0, 1, 0}, {4, 0, 0}, {0, 0, -1}, {9, 9, 9}});
    fan.SetTriangles({0, 1, 2, 0, 3, 1});  // area 2 facing -z, area 0.5 facing +x
    fan.RecalculateNormals();
    // Vertex 0 sums the cross products of both triangles, whose lengths are twice their areas: (0,
    // 0, -4) and (1, 0, 0) give (1, 0, -4) before normalizing.
    EXPECT_TRUE(Vector3::Approximately(fan.GetNormals()[0], Vector3(1, 0, -4).Normalized()));
    EXPECT_EQ(fan.GetNormals()[4], Vector3::Zero);
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
    Mesh mesh = TwoQuads();
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({4, 5, 6}, 1);
    EXPECT_EQ(mesh.GetIndexCount(0), 12);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{4, 5, 6}));
    // Lowering the count drops the last sub-mesh with its triangles, so index 1 is out of range
    // again.
    mesh.SetSubMeshCount(1);
    EXPECT_THROW(mesh.GetTriangles(1), std::out_of_range);
    EXPECT_THROW(mesh.GetIndexCount(-1), std::out_of_range);
    EXPECT_THROW(mesh.SetSubMeshCount(0), std::invalid_argument);

    mesh.Clear();
    EXPECT_TRUE(mesh.GetVertices().empty());
    // Clearing leaves one empty sub-mesh, in line with the rule that the count cannot be 0.
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetIndexCount(0), 0);
    EXPECT_EQ(mesh.GetBounds(), Bounds());
}

TEST(Mesh, BadTrianglesAndVerticesAreRefusedAndTheLastGoodStateStays) {
    // Lengths that are no multiple of three, index 8 with vertices 0 to 7, a negative index, and a
    // bad index behind a good triangle, which must not be stored in part.
    const std::vector<int> bad[] = {{0, 1}, {0, 1, 2, 3}, {0, 1, 8}, {0, -1, 2}, {0, 1, 2, 0, 2, 99}};
    for (const auto& indices : bad) {
        Mesh mesh = TwoQuads();
        const auto version = mesh.GetVersion();
        EXPECT_THROW(mesh.SetTriangles(indices), std::invalid_argument) << indices.size();
        EXPECT_EQ(mesh.GetIndexCount(0), 12);
        EXPECT_EQ(mesh.GetVersion(), version);
    }
    Mesh mesh = TwoQuads();
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}, 1), std::out_of_range);
    // Fewer vertices than the triangles use.
    EXPECT_THROW(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
    EXPECT_EQ(mesh.GetVertices().size(), 8u);
    EXPECT_EQ(mesh.GetBounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}));
}

TEST(Mesh, EveryChangeOfWhatItHoldsRaisesItsVersion) {
    Mesh mesh = TwoQuads();
    // The changes run in turn on one mesh, so clearing comes last. Setting equal vertices counts
    // as a change too.
    const std::vector<std::pair<const char*, void (*)(Mesh&)>> changes = {
        {"vertices", [](Mesh& m) { m.SetVertices(std::vector<Vector3>(m.GetVertices())); }},
        {"triangles", [](Mesh& m) { m.SetTriangles({0, 1, 2}); }},
        {"normals", [](Mesh& m) { m.RecalculateNormals(); }},
        {"sub-meshes", [](Mesh& m) { m.SetSubMeshCount(2); }},
        {"cleared", [](Mesh& m) { m.Clear(); }},
    };
    for (const auto& [what, change] : changes) {
        const auto version = mesh.GetVersion();
        change(mesh);
        EXPECT_GT(mesh.GetVersion(), version) << what;
    }
}
