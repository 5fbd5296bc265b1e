/*
 * Checks how the main camera is chosen, how screen points and world rays map to each other, and
 * what CopyFrom carries over. The projection tests rely on the default screen of 1280 by 720, a
 * size held in static state that Runtime::Reset restores. Expected angles are worked out
 * separately from the field of view and the aspect, so they don't repeat the camera's own results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Texture2D.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class CameraTest : public TestSupport::RuntimeFixture {
protected:
    // A new camera is enabled at once, so the order of these calls is the order in which Main
    // considers the cameras.
    Camera& MakeCamera(const char* name, bool tagged = true) {
        SceneObject& object = SceneObject::Create(name);
        if (tagged) object.SetTag("MainCamera");
        return object.AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, MainIsTheTaggedCameraEnabledFirstOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera("Untagged", false);
    Camera& disabled = MakeCamera("Disabled");
    SceneObject& holder = SceneObject::Create("Holder");
    Camera& inactive = MakeCamera("Inactive");
    // Placed under Holder so that it can be made inactive through its parent while its own flag
    // stays on.
    inactive.GetTransform().SetParent(&holder.GetTransform(), ParentPose::KeepWorld);
    Camera& head = MakeCamera("Head");
    Camera& spare = MakeCamera("Spare");
    disabled.SetEnabled(false);
    holder.SetActive(false);
    (void)untagged;
    (void)spare;
    // Disabled and Inactive came earlier but are out of the running, and Untagged lacks the tag,
    // which leaves Head ahead of Spare.
    EXPECT_EQ(Camera::Main(), &head);

    head.GetSceneObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &spare);
    // Being enabled again puts a camera at the back of the order. The holder comes first here, so
    // Inactive precedes Disabled, and it is Main's answer once Spare is off.
    holder.SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &spare);  // enabled before the other two
    spare.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &inactive);
}

TEST_F(CameraTest, RaysThroughTheScreensCornersAndCentreSpanTheFieldOfView) {
    Camera& camera = MakeCamera("Camera");
    // A position off the origin and a turn on two axes, so that an error in either transform shows
    // up.
    camera.GetTransform().SetPositionAndRotation({1, 2, -3}, Quaternion::Euler(10, 30, 0));
    camera.fieldOfView = 50;
    EXPECT_EQ(camera.GetPixelWidth(), 1280);
    EXPECT_EQ(camera.GetPixelHeight(), 720);
    const float w = 1280, h = 720;
    const Vector3 forward = camera.GetTransform().Forward();
    const float halfVertical = 25;
    // The field of view is vertical, so the sideways angle is widened by the aspect: tan 25° is
    // 0.466, times 1280/720 is 0.829, which gives about 39.7°. The corners use the diagonal in the
    // same way and come to about 43.6°.
    const float halfHorizontal = std::atan(std::tan(25 * Mathf::Deg2Rad) * w / h) * Mathf::Rad2Deg;
    const float halfDiagonal = std::atan(std::tan(25 * Mathf::Deg2Rad) * std::hypot(w / h, 1.0f)) * Mathf::Rad2Deg;

    const struct {
        Vector2 pixel;
        float angle;  // from the forward axis, degrees
        // Only the signs count; zero means the ray must not lean along that axis.
        Vector3 side; // the camera's axes the ray leans toward
    } cases[] = {{{w / 2, h / 2}, 0, {0, 0, 0}},          {{w / 2, h}, halfVertical, {0, 1, 0}},
                 {{w, h / 2}, halfHorizontal, {1, 0, 0}}, {{0, 0}, halfDiagonal, {-1, -1, 0}},
                 {{w, h}, halfDiagonal, {1, 1, 0}},       {{0, h}, halfDiagonal, {-1, 1, 0}},
                 {{w, 0}, halfDiagonal, {1, -1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << ", " << c.pixel.y);
        const Ray ray = camera.ScreenPointToRay(c.pixel);
        EXPECT_EQ(ray.origin, Vector3(1, 2, -3));
        EXPECT_NEAR(Vector3::Angle(forward, ray.direction), c.angle, 0.01f);
        // Turned back into the camera's own axes, where x is right, y is up and z is forward.
        const Vector3 local = Quaternion::Inverse(camera.GetTransform().GetRotation()) * ray.direction;
        EXPECT_GT(local.z, 0);
        // The small margin keeps rounding from counting as a lean when the expected side is zero.
        EXPECT_EQ(local.x > 1e-4f, c.side.x > 0);
        EXPECT_EQ(local.x < -1e-4f, c.side.x < 0);
        EXPECT_EQ(local.y > 1e-4f, c.side.y > 0);
        EXPECT_EQ(local.y < -1e-4f, c.side.y < 0);
        // And back: a point along the ray is seen at the pixel, at its depth.
        const Vector3 seen = camera.WorldToScreenPoint(ray.GetPoint(7));
        EXPECT_NEAR(seen.x, c.pixel.x, 0.01f);
        EXPECT_NEAR(seen.y, c.pixel.y, 0.01f);
        // Depth is measured along the forward axis, not along the ray: 7 units towards the right
        // edge, at 39.7°, give a depth of about 5.39.
        EXPECT_NEAR(seen.z, 7 * std::cos(c.angle * Mathf::Deg2Rad), 1e-3f);
    }
    EXPECT_LT(camera.WorldToScreenPoint({1, 2, -10}).z, 0);  // behind: seen.z < 0

    // The screen size decides the aspect.
    Screen::SetSize(400, 400);
    // On a square screen the half angle to the right edge equals the vertical one, 25°, with the
    // field of view unchanged.
    EXPECT_NEAR(Vector3::Angle(forward, camera.ScreenPointToRay({400, 200}).direction), 25, 0.01f);
}

TEST_F(CameraTest, ScreenSizeIsSettableAndResets) {
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    // Zero and negative sizes are refused, and the check after the loop shows that the last good
    // size stays.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}}) EXPECT_THROW(Screen::SetSize(w, h), std::invalid_argument);
    EXPECT_EQ(Screen::Width(), 1920);
    Runtime::Reset();
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
}

TEST_F(CameraTest, CopyFromTakesSettingsAndPoseButNotTheEnabledFlag) {
    Camera& source = MakeCamera("Source");
    source.GetTransform().SetPositionAndRotation({4, 5, 6}, Quaternion::Euler(0, 90, 0));
    source.fieldOfView = 40;
    source.nearClipPlane = 0.01f;
    source.farClipPlane = 50;
    source.depth = 3;
    source.cullingMask = LayerMask::Of(5);
    // Each setting is given a value to be told apart from the copy's own, so one left out of
    // CopyFrom would show.
    source.clearFlags = CameraClearFlags::SolidColor;
    source.stereoTargetEye = StereoTargetEye::Left;
    source.allowHDR = false;
    source.allowMSAA = false;
    source.targetTexture = std::make_shared<Texture2D>("Target", 64, 32, Color::Black);

    SceneObject& parent = SceneObject::Create("Parent");
    // The doubled scale tells a world pose from a local one: if the position were copied as local,
    // the copy would land at (8, 10, 12) instead of (4, 5, 6).
    parent.GetTransform().SetLocalScale({2, 2, 2});
    Camera& copy = parent.CreateChild("Copy").AddComponent<Camera>();
    // Turned off before the copy while the source is on, so a copied flag would switch it back on.
    copy.SetEnabled(false);
    copy.CopyFrom(source);
    EXPECT_FALSE(copy.IsEnabled());
    EXPECT_TRUE(Vector3::Approximately(copy.GetTransform().GetPosition(), {4, 5, 6}));
    EXPECT_LT(Quaternion::Angle(copy.GetTransform().GetRotation(), source.GetTransform().GetRotation()), 0.01f);
    EXPECT_EQ(copy.fieldOfView, 40);
    EXPECT_EQ(copy.nearClipPlane, 0.01f);
    EXPECT_EQ(copy.farClipPlane, 50);
    EXPECT_EQ(copy.depth, 3);
    EXPECT_EQ(copy.cullingMask, LayerMask::Of(5));
    EXPECT_EQ(copy.clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(copy.stereoTargetEye, StereoTargetEye::Left);
    EXPECT_FALSE(copy.allowHDR);
    EXPECT_FALSE(copy.allowMSAA);
    // Compares pointers: both cameras share one texture, which CopyFrom doesn't duplicate.
    EXPECT_EQ(copy.targetTexture, source.targetTexture);
    EXPECT_EQ(MakeCamera("Fresh").targetTexture, nullptr);
    // Same pose, same rays.
    const Ray a = source.ScreenPointToRay({100, 600}), b = copy.ScreenPointToRay({100, 600});
    EXPECT_TRUE(Vector3::Approximately(a.direction, b.direction, 1e-4f));
}
