#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "Desktop/Xr/HeadsetMode.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/HandPointer.h"
#include "Tests/Desktop/Xr/HeadsetFixture.h"
#include "Tests/Support/Near.h"

namespace {

using Desktop::Xr::HeadsetMode;
using Engine::Color;
using Engine::Vector3;
using HeadsetTesting::Centroid;
using HeadsetTesting::ToOpenXr;
using TestSupport::FakeXrRecord;
using TestSupport::FakeXrRuntime;
using TestSupport::FakeXrScript;
using Status = HeadsetMode::Status;

class HeadsetModeTest : public HeadsetTesting::HeadsetFixture {
protected:
    static void ExpectNothingAlive() {
        const FakeXrRecord& record = FakeXrRuntime::Record();
        EXPECT_EQ(record.liveInstances, 0);
        EXPECT_EQ(record.liveSessions, 0);
        EXPECT_EQ(record.liveSpaces, 0);
        EXPECT_EQ(record.liveSwapchains, 0);
        EXPECT_EQ(record.liveTextures, 0);
        EXPECT_EQ(record.liveActionSets, 0);
        EXPECT_EQ(record.liveActions, 0);
        EXPECT_EQ(record.childrenLeftAtSessionEnd, 0) << "the session's spaces and swapchains are destroyed first";
        for (const std::string& misuse : record.misuses) ADD_FAILURE() << misuse;
    }

    // Frames until the status changes, at most a few.
    Status RunWhileRunning() {
        Status status = Status::Running;
        for (int i = 0; i < 10 && status == Status::Running; ++i) status = Frame();
        return status;
    }

    Engine::Transform& Head() const { return *rig->head; }
};

TEST_F(HeadsetModeTest, TheSessionWalksItsStatesAndEndsCleanlyWhenTheRuntimeAsksItToExit) {
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    const FakeXrRecord& record = FakeXrRuntime::Record();
    EXPECT_EQ(record.states, (std::vector<XrSessionState>{XR_SESSION_STATE_IDLE, XR_SESSION_STATE_READY,
                                                          XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_VISIBLE,
                                                          XR_SESSION_STATE_FOCUSED}));
    EXPECT_EQ(record.sessionsBegun, 1);
    EXPECT_EQ(Frame(), Status::Running);

    FakeXrRuntime::RequestExit();
    EXPECT_EQ(RunWhileRunning(), Status::Exit);
    const std::vector<XrSessionState> ending(record.states.end() - 5, record.states.end());
    EXPECT_EQ(ending, (std::vector<XrSessionState>{XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_SYNCHRONIZED,
                                                   XR_SESSION_STATE_STOPPING, XR_SESSION_STATE_IDLE,
                                                   XR_SESSION_STATE_EXITING}));
    EXPECT_EQ(record.sessionsEnded, 1) << "xrEndSession once it was stopping";
    EXPECT_EQ(record.framesEnded, record.framesWaited) << "every frame waited for was ended";
    EXPECT_GE(record.framesWithLayers, 2) << "the eyes went with every frame the runtime showed";
    EXPECT_EQ(record.layerSpace, XR_REFERENCE_SPACE_TYPE_STAGE);
    EXPECT_NE(messages.str().find("The OpenXR runtime ended the session: the program exits."), std::string::npos);

    Stop();
    ExpectNothingAlive();
}

TEST_F(HeadsetModeTest, WithoutAStageTheLocalSpaceLoweredToAStandingPersonsFloorCarriesTheTracking) {
    FakeXrRuntime::Script().offersStageSpace = false;
    // The head starts 1.7 m above the floor the runtime does not know: the local space's origin.
    FakeXrRuntime::Script().head.position.y = 1.7f;
    FakeXrRuntime::Recentre(XR_REFERENCE_SPACE_TYPE_LOCAL, FakeXrRuntime::Script().head);
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    EXPECT_EQ(Frame(), Status::Running);
    EXPECT_EQ(FakeXrRuntime::Record().layerSpace, XR_REFERENCE_SPACE_TYPE_LOCAL);
    EXPECT_TRUE(TestSupport::Near(Head().GetLocalPosition(), {0, Desktop::Xr::HeadsetSession::StandingEyeHeight, 0}));
    // Standing up 10 cm raises the head as much.
    FakeXrRuntime::Script().head.position.y = 1.8f;
    EXPECT_EQ(Frame(), Status::Running);
    EXPECT_TRUE(TestSupport::Near(Head().GetLocalPosition(), {0, 1.7f, 0}));
}

// A flat red square ahead of the eyes, facing them.
TEST_F(HeadsetModeTest, BothEyesAreDrawnWithTheirOwnPoseAndFieldOfView) {
    const Vector3 square{0.05f, 1.62f, 1.2f};
    Box(square, {0.2f, 0.2f, 0.01f}, Color::Red);
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    ASSERT_EQ(Frame(), Status::Running);

    const FakeXrScript& script = FakeXrRuntime::Script();
    const FakeXrRecord& record = FakeXrRuntime::Record();
    ASSERT_EQ(record.views.size(), 2u);
    EXPECT_EQ(record.swapchainFormat, GL_SRGB8_ALPHA8);
    EXPECT_NEAR(record.views[1].pose.position.x - record.views[0].pose.position.x, script.eyeSeparation, 1e-5f);
    std::optional<Engine::Vector2> seen[2];
    for (int eye = 0; eye < 2; ++eye) {
        const Desktop::Image image = EyeImage(eye);
        ASSERT_EQ(image.width, static_cast<int>(script.eyeWidth));
        ASSERT_EQ(image.height, static_cast<int>(script.eyeHeight));
        DesktopTests::Keep(image, eye == 0 ? "headset-eye-left" : "headset-eye-right");
        // Where the square's centre lies in this eye's frustum, from the eye's offset and its
        // field of view alone.
        const float eyeX = (eye == 0 ? -0.5f : 0.5f) * script.eyeSeparation;
        const XrFovf& fov = script.fov[eye];
        const float across = (square.x - eyeX) / square.z, up = (square.y - 1.6f) / square.z;
        const float tanLeft = std::tan(fov.angleLeft), tanRight = std::tan(fov.angleRight);
        const float tanDown = std::tan(fov.angleDown), tanUp = std::tan(fov.angleUp);
        const Engine::Vector2 expected{(across - tanLeft) / (tanRight - tanLeft) * image.width,
                                       (tanUp - up) / (tanUp - tanDown) * image.height};
        seen[eye] = Centroid(image, Color::Red, 200);
        ASSERT_TRUE(seen[eye].has_value()) << "eye " << eye << " shows the square";
        EXPECT_NEAR(seen[eye]->x, expected.x, 1.0f) << "eye " << eye;
        EXPECT_NEAR(seen[eye]->y, expected.y, 1.0f) << "eye " << eye;
        EXPECT_TRUE(Centroid(image, Background, image.width * image.height / 2).has_value()) << "around it, the background";
    }
    EXPECT_GT(seen[0]->x, seen[1]->x + 20) << "each eye sees it towards the other eye's side";
}

TEST_F(HeadsetModeTest, AScriptedHeadTurnTurnsTheHeadCamera) {
    const Vector3 left{-1.5f, 1.6f, 0.1f};
    Box({0, 1.6f, 1.5f}, {0.3f, 0.3f, 0.3f}, Color::Red);
    Box(left, {0.3f, 0.3f, 0.3f}, Color::Green);
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_TRUE(Centroid(EyeImage(0), Color::Red).has_value());
    EXPECT_FALSE(Centroid(EyeImage(0), Color::Green).has_value());

    // A quarter turn to the left, a step back and a little down.
    const Engine::Quaternion turned = Engine::Quaternion::Euler(0, -90, 0);
    FakeXrRuntime::Script().head = ToOpenXr({0.1f, 1.5f, -0.2f}, turned);
    ASSERT_EQ(Frame(), Status::Running);
    Engine::Camera* camera = rig->HeadCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(TestSupport::Near(camera->GetTransform().Forward(), Vector3::Left, 1e-4f)) << camera->GetTransform().Forward();
    EXPECT_TRUE(TestSupport::Near(Head().GetLocalPosition(), {0.1f, 1.5f, -0.2f}, 1e-4f)) << Head().GetLocalPosition();
    const Desktop::Image image = EyeImage(0);
    ASSERT_FALSE(image.rgba.empty());
    DesktopTests::Keep(image, "headset-eye-left-turned");
    const auto green = Centroid(image, Color::Green);
    ASSERT_TRUE(green.has_value()) << "the box on the left is ahead now";
    EXPECT_NEAR(green->x, image.width * 0.5f, image.width * 0.2f);
    EXPECT_FALSE(Centroid(image, Color::Red).has_value());
}

TEST_F(HeadsetModeTest, ARecentreMovesTheTrackingSpaceUnderTheHead) {
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    EXPECT_TRUE(TestSupport::Near(Head().GetLocalPosition(), {0, 1.6f, 0}, 1e-4f));
    // The stage's origin moves half a metre to the right (OpenXR's +x is the engine's).
    FakeXrRuntime::Recentre(XR_REFERENCE_SPACE_TYPE_STAGE, XrPosef{{0, 0, 0, 1}, {0.5f, 0, 0}});
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_EQ(headset->Session().Recentres(), 1);
    EXPECT_TRUE(TestSupport::Near(Head().GetLocalPosition(), {-0.5f, 1.6f, 0}, 1e-4f)) << Head().GetLocalPosition();
}

struct LossCase {
    const char* name;
    bool withinTheFrame;
    const char* reason;
};

TEST_F(HeadsetModeTest, ALostSessionReturnsToDesktopModeWithoutALeak) {
    Engine::SceneObject& hand = rig->CameraOffset().GetSceneObject().CreateChild("RightHand");
    hand.AddComponent<Engine::Hand>().handedness = Engine::Handedness::Right;
    const Engine::HandPointer& pointer = hand.AddComponent<Engine::HandPointer>();
    Box({0, 1.6f, 1.5f}, {0.3f, 0.3f, 0.3f}, Color::Red);
    const LossCase cases[] = {
        {"between frames", false, "The headset session ended (the OpenXR runtime lost the session). Running in desktop mode."},
        {"within a frame", true, "The headset session ended (xrLocateViews failed (XR_ERROR_SESSION_LOST)). Running in desktop mode."},
    };
    for (const LossCase& c : cases) {
        TestSupport::FakeXrRuntime::Reset();
        messages.str("");
        FakeXrRuntime::Script().hands[1].trigger = 1;
        ASSERT_TRUE(Start()) << messages.str();
        ASSERT_TRUE(RunUntilFocused()) << c.name;
        ASSERT_EQ(Frame(), Status::Running);
        EXPECT_TRUE(pointer.SelectButton().IsPressed()) << c.name << ": the trigger is held";

        Status status = Status::Running;
        if (c.withinTheFrame) {
            ASSERT_EQ(headset->BeginFrame(), Status::Running) << c.name;
            FakeXrRuntime::LoseSession();
            Step();
            status = headset->EndFrame();
        } else {
            FakeXrRuntime::LoseSession();
            status = headset->BeginFrame();
        }
        EXPECT_EQ(status, Status::Lost) << c.name;
        EXPECT_NE(messages.str().find(c.reason), std::string::npos) << messages.str();
        Stop();
        ExpectNothingAlive();

        // The desktop's view, with nothing held.
        Step();
        EXPECT_FALSE(pointer.SelectButton().IsPressed()) << c.name << ": a lost controller holds nothing";
        const Desktop::Image window = gl->renderer.ReadPixels();
        EXPECT_EQ(window.width, WindowWidth);
        EXPECT_TRUE(Centroid(window, Color::Red).has_value()) << c.name << ": the desktop view is drawn";
    }
}

}  // namespace
