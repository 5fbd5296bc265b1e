#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "DataViz/Visualization/Host/MeshBuilder.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector3.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::MeshBuilder;
using Engine::Mesh;
using Engine::Vector3;
using TestSupport::Near;

// Whether a point lies inside the solid.
using Inside = std::function<bool(Vector3)>;

// Every triangle's normal leaves the solid: a step along it from the triangle's centre lands
// outside, a step against it inside. The normal is the one the engine computes from the winding;
// faces are flat, so it is the mesh's normal at each of the triangle's corners. Triangles without
// area (the corners of a slice that meet at its axis) are skipped.
::testing::AssertionResult NormalsPointOutward(const Mesh& mesh, const Inside& inside, float step) {
    const auto& vertices = mesh.GetVertices();
    const auto& normals = mesh.GetNormals();
    const auto& triangles = mesh.GetTriangles(0);
    if (normals.size() != vertices.size()) return ::testing::AssertionFailure() << "normals not computed";
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = vertices[static_cast<std::size_t>(triangles[i])];
        const Vector3 b = vertices[static_cast<std::size_t>(triangles[i + 1])];
        const Vector3 c = vertices[static_cast<std::size_t>(triangles[i + 2])];
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        if (cross.Magnitude() < 1e-9f) continue;
        const Vector3 normal = cross.Normalized();
        for (std::size_t k = 0; k < 3; ++k) {
            if (!Vector3::Approximately(normals[static_cast<std::size_t>(triangles[i + k])], normal, 1e-4f))
                return ::testing::AssertionFailure() << "triangle " << i / 3 << " is not flat";
        }
        const Vector3 centre = (a + b + c) / 3.0f;
        if (inside(centre + normal * step) || !inside(centre - normal * step))
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " at " << centre << " faces inward (" << normal << ")";
    }
    return ::testing::AssertionSuccess();
}

// The slice as built: each of its segments bounded by the chords at the inner and outer radius,
// the sweep's two ends, and |z| up to d.
Inside InSlice(float startDeg, float sweepDeg, float inner, float outer, float d, int segments) {
    return [=](Vector3 p) {
        float angle = std::atan2(p.y, p.x) * Engine::Mathf::Rad2Deg - startDeg;
        angle = std::fmod(angle + 720.0f, 360.0f);
        if (angle > sweepDeg || std::fabs(p.z) > d) return false;
        const float segment = sweepDeg / static_cast<float>(segments);
        const float index = std::min(std::floor(angle / segment), static_cast<float>(segments - 1));
        const float bisector = (startDeg + (index + 0.5f) * segment) * Engine::Mathf::Deg2Rad;
        const float along = p.x * std::cos(bisector) + p.y * std::sin(bisector);
        const float chord = std::cos(segment / 2 * Engine::Mathf::Deg2Rad);
        return along <= outer * chord && along >= inner * chord;
    };
}

// The prism: |y| up to h, |z| up to d, and |x| up to the width at that height.
Inside InPrism(float top, float bottom, float height, float depth) {
    return [=](Vector3 p) {
        const float h = height / 2;
        const float halfWidth = (bottom + (top - bottom) * (p.y + h) / height) / 2;
        return std::fabs(p.y) <= h && std::fabs(p.z) <= depth / 2 && std::fabs(p.x) <= halfWidth;
    };
}

TEST(MeshBuilderTest, PieSliceCountsFollowTheSegmentsAndTheHole) {
    const struct {
        int segments;
        float inner;
        std::size_t vertices;
    } cases[] = {
        {4, 0.2f, 16 * 4 + 8},     // with a hole: top, bottom, outer and inner wall per segment, two caps
        {4, 0.0f, 12 * 4 + 8},     // without: no inner wall
        {4, -0.5f, 12 * 4 + 8},    // a negative inner radius counts as 0
        {4, 0.0001f, 12 * 4 + 8},  // up to 0.0001 there is no hole
        {1, 0.2f, 16 * 2 + 8},     // at least two segments
        {0, 0.0f, 12 * 2 + 8},
        {-3, 0.0f, 12 * 2 + 8},
        {24, 0.3f, 16 * 24 + 8},
    };
    for (const auto& c : cases) {
        const auto mesh = MeshBuilder::CreatePieSlice(10, 60, c.inner, 1, 0.2f, c.segments);
        EXPECT_EQ(mesh->GetName(), "PieSlice");
        EXPECT_EQ(mesh->GetVertices().size(), c.vertices) << c.segments << " segments, inner " << c.inner;
        // Every quad is four vertices and two triangles of its own.
        EXPECT_EQ(static_cast<std::size_t>(mesh->GetIndexCount(0)), c.vertices / 4 * 6) << c.segments << ", " << c.inner;
        EXPECT_EQ(mesh->GetNormals().size(), c.vertices);
    }
}

TEST(MeshBuilderTest, PieSliceNormalsPointOutOfTheSlice) {
    const struct {
        float start, sweep, inner, outer, depth;
        int segments;
    } cases[] = {
        {0, 90, 0.5f, 1, 0.2f, 8},      // a quarter ring
        {0, 90, 0, 1, 0.2f, 8},         // a quarter pie, its caps meeting at the axis
        {30, 270, 0.3f, 1.2f, 0.4f, 24},  // more than half: not convex
        {200, 45, 0, 0.8f, 0.05f, 3},
    };
    for (const auto& c : cases) {
        const auto mesh = MeshBuilder::CreatePieSlice(c.start, c.sweep, c.inner, c.outer, c.depth, c.segments);
        EXPECT_TRUE(NormalsPointOutward(*mesh, InSlice(c.start, c.sweep, c.inner, c.outer, c.depth / 2, c.segments), 1e-3f))
            << "start " << c.start << ", sweep " << c.sweep << ", inner " << c.inner;
    }
}

TEST(MeshBuilderTest, PieSliceBoundsAndLimits) {
    // A quarter ring from +x to +y.
    auto mesh = MeshBuilder::CreatePieSlice(0, 90, 0.5f, 1, 0.2f, 8);
    EXPECT_TRUE(Near(mesh->GetBounds().Min(), {0, 0, -0.1f}));
    EXPECT_TRUE(Near(mesh->GetBounds().Max(), {1, 1, 0.1f}));

    // No depth or a negative one: 0.01 deep.
    for (const float depth : {0.0f, -2.0f}) {
        mesh = MeshBuilder::CreatePieSlice(0, 90, 0, 1, depth, 4);
        EXPECT_FLOAT_EQ(mesh->GetBounds().Size().z, 0.01f) << depth;
    }

    // No sweep: a sliver of 0.01 degrees, whose far cap stands at that angle.
    mesh = MeshBuilder::CreatePieSlice(0, 0, 0, 1, 0.2f, 2);
    const float sliver = 0.01f * Engine::Mathf::Deg2Rad;
    EXPECT_NEAR(mesh->GetBounds().Max().y, std::sin(sliver), 1e-6f);
    EXPECT_GT(mesh->GetBounds().Max().y, 0.0f);
    EXPECT_NEAR(mesh->GetBounds().Max().x, 1.0f, 1e-6f);
}

TEST(MeshBuilderTest, FunnelSegmentIsAPrismFacingOutward) {
    const struct {
        float top, bottom, height, depth;
        Vector3 size;
    } cases[] = {
        {1.0f, 0.5f, 2.0f, 0.3f, {1.0f, 2.0f, 0.3f}},   // narrowing downwards, as a funnel does
        {0.4f, 1.6f, 0.5f, 1.0f, {1.6f, 0.5f, 1.0f}},   // widening
        {1.0f, 1.0f, 1.0f, 0.0f, {1.0f, 1.0f, 0.01f}},  // no depth: 0.01 deep
        {1.0f, 0.2f, 0.3f, -4.0f, {1.0f, 0.3f, 0.01f}},
    };
    for (const auto& c : cases) {
        const auto mesh = MeshBuilder::CreateTrapezoidPrism(c.top, c.bottom, c.height, c.depth);
        EXPECT_EQ(mesh->GetName(), "FunnelSegment");
        EXPECT_EQ(mesh->GetVertices().size(), 24u);
        EXPECT_EQ(mesh->GetIndexCount(0), 36);
        EXPECT_TRUE(Near(mesh->GetBounds().center, Vector3::Zero));
        EXPECT_TRUE(Near(mesh->GetBounds().Size(), c.size)) << c.top << " " << c.bottom;
        const float depth = c.size.z;
        EXPECT_TRUE(NormalsPointOutward(*mesh, InPrism(c.top, c.bottom, c.height, depth), 1e-3f)) << c.top << " " << c.bottom;
    }
}

}  // namespace
