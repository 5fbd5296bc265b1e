/*
 * Drives the player rig and the tracking driver through real scenes and frames and checks what the
 * rest of the engine would see. A rig is either added to a bare object, where it makes its own
 * camera offset and head, or to one that already has them. Head and hand poses go to `XRDriver`
 * first and reach the transforms only when `Step()` runs a frame. Invalid input is checked twice,
 * by the unchanged pose and by the exact list of logged warnings. References taken inside a
 * `LoadScene` callback are kept in `Ref` variables declared outside it, so the assertions can run
 * after the load.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Hand;
using Engine::Handedness;
using Engine::PlayerRig;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Scene;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::XRDriver;
using TestSupport::Near;
using Strings = std::vector<std::string>;

namespace {

class PlayerRigTest : public TestSupport::RuntimeFixture {};

// Stands for any non-finite input; one such component is enough to have a whole pose or rotation
// refused.
constexpr float Nan = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST_F(PlayerRigTest, TheRigFindsOrMakesItsCameraOffsetAndHead) {
    Ref<PlayerRig> made;
    Ref<PlayerRig> authored;
    LoadScene([&](Scene& scene) {
        made = scene.CreateObject("Made").AddComponent<PlayerRig>();
        SceneObject& root = scene.CreateObject("Authored");
        // The children are in place before the rig is added. "Head" sits one level deeper than the
        // offset, under "Tracked", so a lookup limited to direct children would miss it and a
        // second head would appear.
        SceneObject& offset = root.CreateChild("CameraOffset");
        offset.GetTransform().SetLocalPosition({0, 0.1f, 0});
        offset.CreateChild("Tracked").CreateChild("Head");
        authored = root.AddComponent<PlayerRig>();
    });

    EXPECT_EQ(made->CameraOffset().GetSceneObject().GetParent(), &made->GetSceneObject());
    EXPECT_EQ(made->Head().GetSceneObject().GetName(), "Head");
    EXPECT_EQ(made->Head().GetParent(), &made->CameraOffset());
    EXPECT_EQ(made->GetHeightOffset(), 0.0f);
    ASSERT_NE(made->HeadCamera(), nullptr) << "a made head carries the camera";
    // The authored head has no camera, so the made one is the only candidate for the main camera
    // here.
    EXPECT_EQ(Engine::Camera::Main(), made->HeadCamera());
    EXPECT_TRUE(made->groundLayerMask.IsEmpty());

    EXPECT_EQ(authored->GetSceneObject().GetChildCount(), 1u) << "the authored children are used, none added";
    EXPECT_EQ(authored->Head().GetParent()->GetSceneObject().GetName(), "Tracked");
    EXPECT_FLOAT_EQ(authored->GetHeightOffset(), 0.1f) << "the authored height offset";
    EXPECT_EQ(authored->HeadCamera(), nullptr) << "an authored head without a camera gets none";
}

TEST_F(PlayerRigTest, HeightOffsetLiftsTheHeadAndMovesKeepTheRigUpright) {
    auto& rig = SceneObject::Create("Player").AddComponent<PlayerRig>();
    rig.Head().SetLocalPosition({0.2f, 1.6f, 0});
    rig.SetHeightOffset(0.15f);
    // The offset adds to the tracked height: 1.6 + 0.15 = 1.75, while x and z stay as tracked.
    EXPECT_TRUE(Near(rig.Head().GetPosition(), {0.2f, 1.75f, 0}));

    // Pitch 30 and roll 10 must be dropped and only yaw 90 kept, or the player would see a tilted
    // floor.
    rig.MoveTo({3, 1, -2}, Quaternion::Euler(30, 90, 10));
    EXPECT_TRUE(Near(rig.GetPosition(), {3, 1, -2}));
    EXPECT_NEAR(rig.GetYaw(), 90, 1e-3);
    EXPECT_TRUE(Near(rig.GetTransform().Up(), Vector3::Up));
    // A yaw of 90 turns local +x into world -z, so the head's 0.2 to the right becomes z = -2 -
    // 0.2 = -2.2, and its height is 1 + 1.75 = 2.75.
    EXPECT_TRUE(Near(rig.Head().GetPosition(), {3, 2.75f, -2.2f})) << "the head's offset turned with the rig";

    // A yaw above 180 shows that the angle is reported as 200 and not as -160, and that feeding it
    // back into `MoveTo` below gives the same heading.
    rig.SetRotation(Quaternion::Euler(0, 200, 0));
    EXPECT_NEAR(rig.GetYaw(), 200, 1e-3);
    EXPECT_TRUE(Near(rig.GetPosition(), {3, 1, -2})) << "turning keeps the root in place";
    rig.MoveTo(rig.GetPosition(), Quaternion::Euler(0, rig.GetYaw(), 0));
    EXPECT_TRUE(Near(rig.GetPosition(), {3, 1, -2}));
    EXPECT_NEAR(rig.GetYaw(), 200, 1e-3) << "moving to its own pose changes nothing";

    rig.SetHeightOffset(Nan);
    // Only x is bad, yet y and z must not be applied either: the root stays at (3, 1, -2) rather
    // than moving partly.
    rig.MoveTo({Nan, 0, 0}, Quaternion::Identity);
    rig.SetRotation(Quaternion(Nan, 0, 0, 1));
    EXPECT_FLOAT_EQ(rig.GetHeightOffset(), 0.15f);
    EXPECT_TRUE(Near(rig.GetPosition(), {3, 1, -2}));
    EXPECT_NEAR(rig.GetYaw(), 200, 1e-3);
    // The whole list is compared, so this also proves that the valid calls above logged no warning
    // and that each refused call logged exactly one.
    EXPECT_EQ(log.Warnings(),
              (Strings{"PlayerRig 'Player': a height offset must be a finite number; it stays 0.150000.",
                       "PlayerRig 'Player': a pose must be finite; the rig was not moved.",
                       "PlayerRig 'Player': a rotation must be finite; the rig was not turned."}));
}

TEST_F(PlayerRigTest, OneRigPerSceneWarnsAboutASecondAndScenesReplaceIt) {
    EXPECT_EQ(PlayerRig::Instance(), nullptr);
    Ref<PlayerRig> first;
    Ref<PlayerRig> second;
    LoadScene([&](Scene& scene) {
        first = scene.CreateObject("First").AddComponent<PlayerRig>();
        second = scene.CreateObject("Second").AddComponent<PlayerRig>();
    });
    // The rig added first keeps the role; the second one only causes a warning and stays in the
    // scene as a possible successor.
    EXPECT_EQ(PlayerRig::Instance(), first.Get());
    EXPECT_EQ(log.Warnings(), Strings{"PlayerRig 'Second' is a second player rig; 'First' stays the player rig."});

    Engine::Destroy(&first->GetSceneObject());
    // The handover is checked after a full frame, once the destruction has been carried through.
    Step();
    EXPECT_EQ(PlayerRig::Instance(), second.Get()) << "the one left takes over";

    // Drops the warning about the second rig, so the check after the next load sees only what that
    // load logged.
    log.Clear();
    Ref<PlayerRig> next;
    LoadScene([&](Scene& scene) { next = scene.CreateObject("Next").AddComponent<PlayerRig>(); }, "Next");
    EXPECT_EQ(PlayerRig::Instance(), next.Get());
    EXPECT_EQ(log.Warnings(), Strings{}) << "the old scene's rig is gone before the new one wakes";
}

TEST_F(PlayerRigTest, TrackedPosesArriveInTheNextInputPhaseOnce) {
    auto& rig = SceneObject::Create("Player").AddComponent<PlayerRig>();
    SceneObject& offset = rig.CameraOffset().GetSceneObject();
    auto& left = offset.CreateChild("Left").AddComponent<Hand>();
    left.handedness = Handedness::Left;
    // Handedness is not set here or on the sleeping hand, yet the right-hand pose is expected to
    // arrive, so the test also relies on right being the default.
    auto& right = offset.CreateChild("Right").AddComponent<Hand>();
    auto& sleepingRight = offset.CreateChild("Sleeping").AddComponent<Hand>();
    sleepingRight.GetSceneObject().SetActive(false);
    std::vector<Vector3> headSeenInStart;
    // The probe reads the head from inside its own `Start`, which shows the order within the
    // frame; reading after `Step()` could not tell whether the pose came before or after `Start`.
    SceneObject::Create("Probe").AddComponent<TestSupport::Probe>().react = [&](TestSupport::Probe&,
                                                                                const std::string& callback) {
        if (callback == "Start") headSeenInStart.push_back(rig.Head().GetLocalPosition());
    };

    XRDriver::SetHeadPose({0, 1.6f, 0}, Quaternion::Euler(0, 45, 0));
    XRDriver::SetHandPose(Handedness::Right, {0.3f, 1.2f, 0.4f}, Quaternion::Euler(10, 0, 0));
    XRDriver::SetHandPose(Handedness::Left, {Nan, 0, 0}, Quaternion::Identity);
    EXPECT_EQ(rig.Head().GetLocalPosition(), Vector3::Zero) << "nothing before the frame";
    Step();
    // Comparing with a one-element list also proves that `Start` ran exactly once.
    EXPECT_EQ(headSeenInStart, std::vector<Vector3>{Vector3(0, 1.6f, 0)}) << "applied before Start";
    EXPECT_NEAR(rig.Head().GetEulerAngles().y, 45, 1e-3);
    EXPECT_EQ(right.GetTransform().GetLocalPosition(), Vector3(0.3f, 1.2f, 0.4f));
    EXPECT_EQ(left.GetTransform().GetLocalPosition(), Vector3::Zero) << "a non-finite pose is ignored";
    EXPECT_EQ(sleepingRight.GetTransform().GetLocalPosition(), Vector3::Zero) << "inactive hands are not posed";

    // Overwrites the tracked pose by hand with no new driver report. If the driver applied its
    // last pose again each frame, the height would fall back from 1.7 to 1.6.
    rig.Head().SetLocalPosition({0, 1.7f, 0});
    Step();
    EXPECT_EQ(rig.Head().GetLocalPosition(), Vector3(0, 1.7f, 0)) << "a pose is applied once";
}
