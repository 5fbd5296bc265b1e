#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Playground/Player/AlignPlayerFacingOnSpawn.h"
#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Playground/Player/TestPreferences.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Playground::AlignPlayerFacingOnSpawn;
using DataViz::Playground::PlayerSpawnAnchor;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Strings = std::vector<std::string>;

namespace {

// A rig authored facing +z whose facing reference looks along +x (a yaw of 90): once tracking
// starts, the player's head is to face +x.
class AlignPlayerFacingOnSpawnTest : public TestSupport::RuntimeFixture {
protected:
    struct Rig {
        // Where the head stands in the tracking space before any pose arrives.
        Vector3 headAt;
        float heightOffset = 0;
        bool skipStageReset = false;
    };

    AlignPlayerFacingOnSpawnTest() { PlayerSpawnAnchor::InstallStartupHook(); }

    AlignPlayerFacingOnSpawn& LoadRig(Rig rig) {
        LoadScene([&](Engine::Scene& scene) {
            stage = &scene.CreateObject("Stage").AddComponent<VisualizationTesting::StageStandIn>();
            stage->skipAutoResetOnPlayerSpawn = rig.skipStageReset;
            SceneObject& root = scene.CreateObject("XR Rig");
            auto& made = root.AddComponent<Engine::PlayerRig>();
            made.CameraOffset().SetLocalPosition({0, rig.heightOffset, 0});
            made.Head().SetLocalPosition(rig.headAt);
            SceneObject& reference = root.CreateChild("Facing");
            reference.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
            align = &root.AddComponent<AlignPlayerFacingOnSpawn>();
            align->facingReference = reference.GetTransform();
        });
        return *align;
    }
    static Engine::PlayerRig& Player() { return *Engine::PlayerRig::Instance(); }
    static float HeadYaw() { return Vector3::Yaw(Player().Head().Forward()); }
    bool Turned() const { return !stage->asked.empty() || std::abs(Player().GetYaw()) > 0.01f; }
    // Frames until the rig is turned, at most limit.
    int FramesUntilTurned(int limit, double dt = DefaultDelta) {
        for (int frame = 1; frame <= limit; ++frame) {
            Step(1, dt);
            if (Turned()) return frame;
        }
        return -1;
    }

    PlayerTesting::TestPreferences preferences;
    VisualizationTesting::StageStandIn* stage = nullptr;
    AlignPlayerFacingOnSpawn* align = nullptr;
};

}  // namespace

TEST_F(AlignPlayerFacingOnSpawnTest, TheRigTurnsOneFrameAfterTrackingStartsAndTheHeadFacesTheAuthoredWay) {
    LoadRig({});
    EXPECT_NEAR(align->AuthoredYaw(), 90, 1e-3f);
    EXPECT_EQ(FramesUntilTurned(20), -1) << "no head pose yet";

    // The headset's first pose: the head looks 20° to the right of the rig.
    Engine::XRDriver::SetHeadPose({0.1f, 1.6f, 0}, Quaternion::Euler(0, 20, 0));
    Step();
    EXPECT_FALSE(Turned()) << "one frame later, not at once";
    Step();
    ASSERT_TRUE(Turned());
    EXPECT_NEAR(Player().GetYaw(), 70, 1e-3f) << "the head's own yaw counted";
    EXPECT_NEAR(HeadYaw(), 90, 1e-3f);
    EXPECT_NEAR(Vector3::Yaw(PlayerSpawnAnchor::HeadRotation() * Vector3::Forward), 70, 1e-3f) << "the spawn taken anew";
    EXPECT_EQ(stage->asked, Strings{"ResetInFrontOfPlayer"});
    EXPECT_FALSE(align->IsWaiting());
}

TEST_F(AlignPlayerFacingOnSpawnTest, WithoutTrackingTheTurnComesAfterTheTimeout) {
    // The rig's height offset is no head pose: measured under the camera offset, the head is still
    // at the tracking space's origin.
    LoadRig({{0, 0, 0}, 0.3f});
    const int frames = FramesUntilTurned(60, 0.1);
    // A physics step and two settle frames, 2 s of frames of 0.1 s, then one more frame.
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 25);
    EXPECT_NEAR(HeadYaw(), 90, 1e-3f);
}

TEST_F(AlignPlayerFacingOnSpawnTest, AHeadAuthoredAtEyeHeightCountsAsTrackingAtOnce) {
    LoadRig({{0, 1.6f, 0}});
    const int frames = FramesUntilTurned(20);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 6) << "right after the settle frames and one more";

    // No settle frames: the head is sampled right after the physics step.
    LoadRig({{0, 1.6f, 0}});
    align->settleFrames = 0;
    align->RequestAlign();
    stage->asked.clear();
    const int quicker = FramesUntilTurned(20);
    EXPECT_LT(quicker, frames);
}

TEST_F(AlignPlayerFacingOnSpawnTest, AStageThatOptsOutStaysWhereItIs) {
    LoadRig({{0, 1.6f, 0}, 0, true});
    Step(10);
    EXPECT_NEAR(HeadYaw(), 90, 1e-3f) << "the player is turned";
    EXPECT_NEAR(Vector3::Yaw(PlayerSpawnAnchor::HeadRotation() * Vector3::Forward), 90, 1e-3f);
    EXPECT_EQ(stage->asked, Strings{}) << "the stage is not placed";
}

TEST_F(AlignPlayerFacingOnSpawnTest, ASceneLoadDuringTheWaitRestartsItWithTheNewYaw) {
    LoadRig({});
    Step(5);
    align->facingReference->SetRotation(Quaternion::Euler(0, -45, 0));
    Engine::SceneManager::SceneLoaded().Raise(Engine::SceneManager::GetActiveScene());
    EXPECT_NEAR(align->AuthoredYaw(), 315, 1e-3f) << "a yaw in [0, 360)";
    Engine::XRDriver::SetHeadPose({0, 1.6f, 0}, Quaternion::Identity);
    Step(10);
    EXPECT_NEAR(HeadYaw(), -45, 1e-3f);

    // Disabled, it waits no more; without a head camera nothing is turned.
    align->RequestAlign();
    align->SetEnabled(false);
    EXPECT_FALSE(align->IsWaiting());
    align->SetEnabled(true);
    Engine::DestroyImmediate(Player().HeadCamera());
    stage->asked.clear();
    Step(10);
    EXPECT_EQ(stage->asked, Strings{});
}
