/*
 * Checks the world-space boxes that mesh and line renderers report, and the arguments that sprites
 * and textures accept or refuse. For meshes the expected box comes from carrying the eight corners
 * of the mesh bounds through the transform, and one pose is also worked out by hand so the two
 * ways check each other. Changes of pose, parent or active state are made between calls, so the
 * renderers must answer for the current state without a frame being stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/Sprite.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class RendererBoundsTest : public TestSupport::RuntimeFixture {};

// The box around the mesh bounds' corners carried by the transform's own point mapping.
Bounds CornersThrough(const Transform& transform, const Bounds& local) {
    const auto corners = local.Corners();
    // Starts from a box of no size at a real corner. Starting from a default box would pull the
    // world origin into the result for a mesh that stands away from it.
    Bounds world(transform.TransformPoint(corners[0]), Vector3::Zero);
    for (const Vector3& c : corners) world.Encapsulate(transform.TransformPoint(c));
    return world;
}

void ExpectBoundsNear(const Bounds& actual, const Bounds& expected) {
    // Compares Min and Max with a tolerance, since the two sides reach the same box through
    // different float operations.
    EXPECT_TRUE(Vector3::Approximately(actual.Min(), expected.Min(), 1e-4f)) << actual << " vs " << expected;
    EXPECT_TRUE(Vector3::Approximately(actual.Max(), expected.Max(), 1e-4f)) << actual << " vs " << expected;
}

}  // namespace

TEST_F(RendererBoundsTest, MeshRendererBoundsFollowRotationScaleAndParentsAlsoWhenInactive) {
    SceneObject& parent = SceneObject::Create("Parent");
    // An uneven parent scale is what makes a rotated child shear, so boxes built from position,
    // rotation and scale alone would come out wrong.
    parent.GetTransform().SetLocalScale({2, 1, 1});
    parent.GetTransform().SetLocalPosition({0, 3, 0});
    SceneObject& cube = Primitives::Create(PrimitiveType::Cube);
    cube.GetTransform().SetParent(&parent.GetTransform(), ParentPose::KeepLocal);
    const auto& renderer = *cube.GetComponent<MeshRenderer>();

    const struct {
        Vector3 position, euler, scale;
    } poses[] = {{{1, 0, 0}, {0, 45, 0}, {2, 1, 1}},
                 {{0, 0, 0}, {0, 0, 45}, {1, 3, 1}},  // sheared by the parent's scale
                 {{-2, 1, 5}, {30, 60, 10}, {0.5f, 2, -1}}};
    for (const auto& pose : poses) {
        Transform& t = cube.GetTransform();
        t.SetLocalPosition(pose.position);
        t.SetLocalEulerAngles(pose.euler);
        t.SetLocalScale(pose.scale);
        const Bounds expected = CornersThrough(t, renderer.GetMesh()->GetBounds());
        ExpectBoundsNear(renderer.GetBounds(), expected);
        // Switching the parent off makes the cube inactive through its ancestor; the box must stay
        // the same.
        parent.SetActive(false);
        ExpectBoundsNear(renderer.GetBounds(), expected);
        parent.SetActive(true);
    }

    // A hand-worked case: edge 1 scaled 2 along x, turned 45 degrees about y, under the parent.
    cube.GetTransform().SetParent(nullptr, ParentPose::KeepLocal);
    // With the parent gone, the local pose set here is also the world pose.
    cube.GetTransform().SetLocalPosition({1, 0, 0});
    cube.GetTransform().SetLocalEulerAngles({0, 45, 0});
    cube.GetTransform().SetLocalScale({2, 1, 1});
    // Half sizes are 1 along x and 0.5 along z. Turned 45 degrees, each horizontal axis gets (1 +
    // 0.5) * 0.7071, about 1.061, so x runs from about -0.061 to 2.061 while y keeps its 0.5.
    const float reach = 1.5f * std::sqrt(0.5f);
    ExpectBoundsNear(renderer.GetBounds(), Bounds::FromMinMax({1 - reach, -0.5f, -reach}, {1 + reach, 0.5f, reach}));

    // Without a mesh: an empty box where the object stands.
    SceneObject& empty = SceneObject::Create("Empty");
    empty.GetTransform().SetPosition({4, 5, 6});
    EXPECT_EQ(empty.AddComponent<MeshRenderer>().GetBounds(), Bounds({4, 5, 6}, Vector3::Zero));
}

TEST_F(RendererBoundsTest, NonFiniteScalesGiveNonFiniteBoundsWithoutFailing) {
    SceneObject& cube = Primitives::Create(PrimitiveType::Cube);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (Vector3 scale : {Vector3(nan, 1, 1), Vector3(inf, 1, 1), Vector3(1, -inf, 1)}) {
        cube.GetTransform().SetLocalScale(scale);
        const Bounds b = cube.GetComponent<MeshRenderer>()->GetBounds();
        // Passes when either the center or the extents are non-finite; which of them carries the
        // bad value is left open.
        EXPECT_FALSE(b.center.IsFinite() && b.extents.IsFinite()) << scale;
    }
    cube.GetTransform().SetLocalScale(Vector3::Zero);
    // Zero is a finite scale: all corners collapse onto the object's position, giving a box of no
    // size.
    EXPECT_EQ(cube.GetComponent<MeshRenderer>()->GetBounds(), Bounds());
}

TEST_F(RendererBoundsTest, LineBoundsAreThePointsGrownByHalfTheWidth) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    auto& line = parent.CreateChild("Line").AddComponent<LineRenderer>();
    // With no points yet, the box is empty and stands at the line's own world position, here taken
    // from the parent.
    EXPECT_EQ(line.GetBounds(), Bounds({1, 0, 0}, Vector3::Zero));

    const std::vector<Vector3> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    line.SetPositions(points);
    line.startWidth = 0.1f;
    // The sign of a width is ignored and the larger size counts: max(0.1, 0.2) / 2 grows the box
    // by 0.1 on each side.
    line.endWidth = -0.2f;
    EXPECT_EQ(line.GetPositionCount(), 3);
    EXPECT_EQ(line.GetPosition(1), Vector3(1, 1, 0));
    EXPECT_THROW(line.GetPosition(3), std::out_of_range);

    // World space: the transform plays no part.
    ExpectBoundsNear(line.GetBounds(), Bounds::FromMinMax({-0.1f, -0.1f, -0.1f}, {2.1f, 1.1f, 0.1f}));
    line.useWorldSpace = false;
    // In local space the points are doubled and moved by 1, so x goes from 0..2 to 1..5. The 0.1
    // margin is added afterwards and is not scaled, which gives 0.9..5.1.
    ExpectBoundsNear(line.GetBounds(), Bounds::FromMinMax({0.9f, -0.1f, -0.1f}, {5.1f, 2.1f, 0.1f}));
    parent.SetActive(false);
    ExpectBoundsNear(line.GetBounds(), Bounds::FromMinMax({0.9f, -0.1f, -0.1f}, {5.1f, 2.1f, 0.1f}));

    line.SetPositions({});
    EXPECT_EQ(line.GetPositionCount(), 0);
}

TEST(Sprite, MadeFromTheWhiteTextureWithinItsPixels) {
    const auto& white = Texture2D::White();
    EXPECT_EQ(white->GetWidth(), 4);
    EXPECT_EQ(white->GetHeight(), 4);
    EXPECT_EQ(white->GetColor(), Color::White);

    auto sprite = Sprite::Create(white, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
    sprite->SetName("UiWhite");
    EXPECT_EQ(sprite->GetTexture(), white);
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->GetPivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->GetPixelsPerUnit(), 100);
    EXPECT_EQ(sprite->GetName(), "UiWhite");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        // In turn: wider than the texture, starting left of it, no width, a NaN position, and a
        // zero and a NaN pixel density. NaN needs its own cases because every ordered comparison
        // with it is false, so a plain range test can let it through.
        Rect rect;
        float pixelsPerUnit;
    } bad[] = {{{0, 0, 5, 4}, 100}, {{-1, 0, 2, 2}, 100}, {{0, 0, 0, 4}, 100},
               {{nan, 0, 2, 2}, 100}, {{0, 0, 4, 4}, 0}, {{0, 0, 4, 4}, nan}};
    for (const auto& b : bad) EXPECT_THROW(Sprite::Create(white, b.rect, {0.5f, 0.5f}, b.pixelsPerUnit), std::invalid_argument) << b.rect;
    // The rectangle is well formed here, leaving the null texture as the reason to throw.
    EXPECT_THROW(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0, 0}), std::invalid_argument);
    EXPECT_THROW(Texture2D("Empty", 0, 4, Color::White), std::invalid_argument);
}
