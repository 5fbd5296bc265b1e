/*
 * Checks how hand rays act as pointers on UI canvases, and how that shares the press with
 * pointable objects in the scene. The tests aim the hands and press select through the XR driver,
 * then Frame steps once and returns the probe events of both UI images and boxes. The module gives
 * canvases its own disabled camera and drives each hand as a separate pointer; a static switch
 * suspends this and leaves the hand pointers to act alone. Event order is compared exactly, so the
 * order in which the hands are created matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/UI/Button.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/EventProbe.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::Handedness;
using Engine::HandPointer;
using Engine::HandUiInputModule;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::XRDriver;
using TestSupport::EventProbe;
using TestSupport::TakeProbeJournal;
using TestSupport::UiScene;
using Strings = std::vector<std::string>;

namespace {

// A canvas 2 m ahead with images A (left) and B (right), the hand UI input module on the event
// system, and two hand pointers at the origin.
class HandUiInputModuleTest : public TestSupport::RuntimeFixture {
protected:
    // The canvas, the images and the module are built from ui, so it has to be declared first.
    UiScene ui;
    Engine::Canvas& canvas = ui.AddCanvas("Canvas", 2);
    // An image at 100 canvas units is aimed at with x = 1 at a depth of 2, so a canvas unit is a
    // hundredth of a metre here and B spans x from 0.7 to 1.3.
    SceneObject& a = UiScene::AddImage(canvas.GetSceneObject(), "A", {-100, 0}, {60, 60}).GetSceneObject();
    SceneObject& b = UiScene::AddImage(canvas.GetSceneObject(), "B", {100, 0}, {60, 60}).GetSceneObject();
    HandUiInputModule& module = ui.eventSystem.GetSceneObject().AddComponent<HandUiInputModule>();
    // Created before the left hand, and thereby enabled first; hands are handled in that order
    // within a frame.
    HandPointer& right = SceneObject::Create("RightHand").AddComponent<HandPointer>();
    HandPointer& left = SceneObject::Create("LeftHand").AddComponent<HandPointer>();

    HandUiInputModuleTest() {
        // The right pointer keeps its hand's default side.
        left.GetHand().handedness = Handedness::Left;
        a.AddComponent<EventProbe>();
        b.AddComponent<EventProbe>();
        // Both rays start above the images, so no test begins with something hovered.
        Aim(Handedness::Left, {0, 2, 2});
        Aim(Handedness::Right, {0, 2, 2});
    }

    static void Aim(Handedness hand, Vector3 at) {
        XRDriver::SetHandPose(hand, Vector3::Zero, Quaternion::LookRotation(at));
    }
    // Press and release both come before the next step, so the module has to notice a whole click
    // within one frame.
    static void Click(Handedness hand) {
        XRDriver::SetSelectPressed(hand, true);
        XRDriver::SetSelectPressed(hand, false);
    }
    Strings Frame() {
        Step();
        return TakeProbeJournal();
    }
};

}  // namespace

TEST_F(HandUiInputModuleTest, EachHandsRayDrivesTheCanvasesThroughThePointerCamera) {
    EXPECT_EQ(Frame(), Strings{});
    // The canvas gets the camera during a frame, so this can be checked only after the first one.
    EXPECT_EQ(canvas.worldCamera, &module.PointerCamera());
    EXPECT_FALSE(module.PointerCamera().IsEnabled()) << "it draws nothing";

    Aim(Handedness::Right, {1, 0, 2});
    Aim(Handedness::Left, {-1, 0, 2});
    EXPECT_EQ(Frame(), (Strings{"B.Enter", "A.Enter"})) << "the right hand was enabled first";
    Click(Handedness::Left);
    EXPECT_EQ(Frame(), (Strings{"A.Down", "A.PotentialDrag", "A.Up", "A.Click"}));
    // Held across the next frames, which turns the move from B to A into a drag.
    XRDriver::SetSelectPressed(Handedness::Right, true);
    EXPECT_EQ(Frame(), (Strings{"B.Down", "B.PotentialDrag"}));
    Aim(Handedness::Right, {-1, 0, 2});
    // A gets an Enter although the left hand is hovering it already, and the drag still belongs to
    // B, where the press began.
    EXPECT_EQ(Frame(), (Strings{"B.Exit", "A.Enter", "B.BeginDrag"})) << "each hand has its own pointer";
    XRDriver::SetSelectPressed(Handedness::Right, false);
    // The release is over A, so A receives the drop, and B gets its up and the end of the drag but
    // no click.
    EXPECT_EQ(Frame(), (Strings{"B.Up", "A.Drop", "B.EndDrag"}));

    // The ray meets the canvas after about 2.24 m, the root of 1 + 4, which is now too far.
    right.maxDistance = 1.5f;
    EXPECT_EQ(Frame(), Strings{"A.Exit"}) << "the canvas lies beyond the right hand's reach; the left still hovers A";
    left.GetSceneObject().SetActive(false);
    EXPECT_EQ(Frame(), Strings{"A.Exit"}) << "a hand that goes ends its hover";
}

TEST_F(HandUiInputModuleTest, AHandClicksAButton) {
    // Stands at y = -0.6 in the world, clear of A and B. Since the hand is at the origin, the
    // button's position serves as the aim.
    Engine::Button& button = UiScene::AddImage(canvas.GetSceneObject(), "Button", {0, -60}, {80, 40})
                                 .GetSceneObject()
                                 .AddComponent<Engine::Button>();
    int clicks = 0;
    const auto counted = button.onClick.Subscribe([&] { ++clicks; });
    Aim(Handedness::Right, button.GetTransform().GetPosition());
    Click(Handedness::Right);
    // Enter, press and release are handled in this single frame, and the count must still be one.
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HandUiInputModuleTest, APressGoesToTheNearerOfTheUiAndTheObjectAlongTheRay) {
    // A pointable box behind A, another in front of B, and a plain box in front of where C stands.
    const auto box = [](const std::string& name, Vector3 position, bool pointable) -> SceneObject& {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::BoxCollider>();
        if (pointable) {
            object.AddComponent<Engine::HandPointerInteractable>();
            object.AddComponent<EventProbe>();
        }
        return object;
    };
    // Each box lies on the ray to an image: (-1, 0, 2) goes on to (-1.5, 0, 3) behind A, and (1,
    // 0, 2) passes (0.6, 0, 1.2) before B. The wall is met near (0, -0.5, 1) on the way to C and
    // is low enough to leave the level rays free.
    box("Behind", {-1.5f, 0, 3}, true);
    box("Front", {0.6f, 0, 1.2f}, true);
    box("Wall", {0, -0.75f, 1}, false);
    UiScene::AddImage(canvas.GetSceneObject(), "C", {0, -100}, {60, 60}).GetSceneObject().AddComponent<EventProbe>();

    Aim(Handedness::Right, {-1, 0, 2});
    EXPECT_EQ(Frame(), Strings{"A.Enter"}) << "the canvas hides the box behind it";
    Click(Handedness::Right);
    EXPECT_EQ(Frame(), (Strings{"A.Down", "A.PotentialDrag", "A.Up", "A.Click"})) << "and the box takes no click";

    Aim(Handedness::Right, {1, 0, 2});
    EXPECT_EQ(Frame(), (Strings{"A.Exit", "Front.Enter"})) << "the box in front hides B";
    Click(Handedness::Right);
    EXPECT_EQ(Frame(), Strings{"Front.Click"}) << "and B takes no press";

    Aim(Handedness::Right, {0, -1, 2});
    // C is on this ray and gets no Enter, and the wall has no marker, so nothing is hovered and
    // the click below goes nowhere.
    EXPECT_EQ(Frame(), Strings{"Front.Exit"}) << "any collider in front hides the UI, pointable or not";
    Click(Handedness::Right);
    EXPECT_EQ(Frame(), Strings{});

    // Without the module driving the hands, the hand pointer acts alone.
    HandUiInputModule::SetPointerCameraAssignmentSuspended(true);
    Aim(Handedness::Right, {-1, 0, 2});
    // The same aim hovered A before; a hand pointer on its own looks for colliders and does not
    // stop at the canvas.
    EXPECT_EQ(Frame(), Strings{"Behind.Enter"});
    Click(Handedness::Right);
    EXPECT_EQ(Frame(), Strings{"Behind.Click"});
}

TEST_F(HandUiInputModuleTest, AHandsPressActsOnceAFrameHoweverManyModulesDriveIt) {
    // Placed below the images, so the ray meets no UI element and the press is left to the hand
    // pointer.
    SceneObject& box = SceneObject::Create("Box");
    box.GetTransform().SetPosition({0, -1.5f, 2});
    box.AddComponent<Engine::BoxCollider>();
    box.AddComponent<Engine::HandPointerInteractable>();
    box.AddComponent<EventProbe>();
    // A second event system with its own module, as a menu brings one along.
    SceneObject::Create("Menu EventSystem").AddComponent<HandUiInputModule>();

    Aim(Handedness::Right, {0, -1.5f, 2});
    // One entry each here and for the click: a second module handling the same hand in the same
    // frame must not repeat the event.
    EXPECT_EQ(Frame(), Strings{"Box.Enter"});
    Click(Handedness::Right);
    EXPECT_EQ(Frame(), Strings{"Box.Click"});
}

TEST_F(HandUiInputModuleTest, TheSuspendSwitchLeavesTheCanvasesToTheirOwnCamerasAndTheHandsOff) {
    Aim(Handedness::Right, {-1, 0, 2});
    EXPECT_EQ(Frame(), Strings{"A.Enter"});

    HandUiInputModule::SetPointerCameraAssignmentSuspended(true);
    EXPECT_TRUE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
    // Set by hand to show that a suspended module does not put its own camera back during the
    // frames that follow.
    canvas.worldCamera = &ui.camera;
    EXPECT_EQ(Frame(), Strings{"A.Exit"}) << "the hands stop driving the UI";
    Click(Handedness::Right);
    EXPECT_EQ(Frame(), Strings{});
    EXPECT_EQ(canvas.worldCamera, &ui.camera) << "left as another gave it";

    HandUiInputModule::SetPointerCameraAssignmentSuspended(false);
    // Hover returns without the hand moving, and the click made during the suspension is not
    // delivered late.
    EXPECT_EQ(Frame(), Strings{"A.Enter"});
    EXPECT_EQ(canvas.worldCamera, &module.PointerCamera());
}

TEST_F(HandUiInputModuleTest, EnsureEventSystemMakesOneOnlyWhenTheSceneHasNone) {
    EXPECT_EQ(&HandUiInputModule::EnsureEventSystem(), &ui.eventSystem);
    ui.eventSystem.GetSceneObject().SetActive(false);
    EXPECT_EQ(&HandUiInputModule::EnsureEventSystem(), &ui.eventSystem) << "an inactive one counts";
    // Destroyed at once, so the next call finds none without a frame in between. The fixture's
    // module was on this object too, so neither may be used from here on.
    Engine::DestroyImmediate(&ui.eventSystem.GetSceneObject());

    Engine::EventSystem& made = HandUiInputModule::EnsureEventSystem();
    EXPECT_EQ(made.GetSceneObject().GetName(), "EventSystem");
    EXPECT_NE(made.GetSceneObject().GetComponent<HandUiInputModule>(), nullptr);
    EXPECT_EQ(Engine::EventSystem::Current(), &made);
    // A second call must find the one just made instead of adding another.
    EXPECT_EQ(&HandUiInputModule::EnsureEventSystem(), &made);
}
