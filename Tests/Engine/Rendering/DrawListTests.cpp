#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/DrawList.h"
#include "Tests/Support/Near.h"

namespace {

using Engine::DrawList;
using Engine::Vector3;

// Camera space to normalised device coordinates.
Vector3 Project(const Engine::Matrix4x4& projection, Vector3 point) { return projection.MultiplyPoint(point); }
// Where on the screen: x and y of the device coordinates.
Vector3 OnScreen(const Engine::Matrix4x4& projection, Vector3 point) {
    const Vector3 ndc = Project(projection, point);
    return {ndc.x, ndc.y, 0};
}

TEST(DrawListProjection, AnOffAxisFrustumsEdgesMeetTheClipSpaceEdges) {
    const float left = -1.2f, right = 0.5f, down = -0.8f, up = 0.6f;
    const auto projection = DrawList::OffAxisPerspective(left, right, down, up, 0.1f, 100.0f);
    for (const float depth : {0.1f, 2.0f, 100.0f}) {
        EXPECT_TRUE(TestSupport::Near(OnScreen(projection, {left * depth, down * depth, depth}), {-1, -1, 0}, 1e-4f)) << depth;
        EXPECT_TRUE(TestSupport::Near(OnScreen(projection, {right * depth, up * depth, depth}), {1, 1, 0}, 1e-4f)) << depth;
    }
    EXPECT_NEAR(Project(projection, {0, 0, 0.1f}).z, -1, 1e-4f) << "the near plane";
    EXPECT_NEAR(Project(projection, {0, 0, 100.0f}).z, 1, 1e-3f) << "the far plane";
    // The forward axis lands off the centre, towards the narrower side.
    const Vector3 ahead = Project(projection, {0, 0, 5});
    EXPECT_GT(ahead.x, 0.0f);
    EXPECT_GT(ahead.y, 0.0f);
}

TEST(DrawListProjection, ASymmetricFrustumIsTheOrdinaryPerspective) {
    const float half = std::tan(30.0f * 3.14159265f / 180.0f);
    const auto offAxis = DrawList::OffAxisPerspective(-half * 1.5f, half * 1.5f, -half, half, 0.3f, 1000.0f);
    const auto ordinary = DrawList::Perspective(60.0f, 1.5f, 0.3f, 1000.0f);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_NEAR(offAxis(row, column), ordinary(row, column), 1e-4f);
}

}  // namespace
