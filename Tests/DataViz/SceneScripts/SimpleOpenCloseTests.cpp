#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/SceneScripts/SimpleOpenClose.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::AssetRegistry;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Suburb::SimpleOpenClose;

namespace {

// Doors whose "Hinge" child swings 90° about y over one second: "Close" (the controller's first
// state, as many doors author it) from open to shut, "Open" back.
class SimpleOpenCloseTest : public TestSupport::RuntimeFixture {
protected:
    AnimatorController& controller = MakeController();

    static AnimationClip& Swing(const std::string& name, float from, float to) {
        auto& clip = AssetRegistry::Create<AnimationClip>(name);
        AnimationClip::TransformCurves hinge;
        hinge.path = "Hinge";
        hinge.localRotation = {{0, Quaternion::Euler(0, from, 0)}, {1, Quaternion::Euler(0, to, 0)}};
        clip.curves = {hinge};
        return clip;
    }
    static AnimatorController& MakeController() {
        auto& made = AssetRegistry::Create<AnimatorController>("Door");
        made.layers = {{"Base", {{"Close", Swing("Door Close", 90, 0)}, {"Open", Swing("Door Open", 0, 90)}}}};
        return made;
    }
    // A door at the position; its animator on the door itself or on a frame above it, or none.
    enum class AnimatorAt { Door, Frame, None };
    SimpleOpenClose& Door(const std::string& name, Vector3 at, bool open = false, AnimatorAt animator = AnimatorAt::Door) {
        SceneObject& frame = SceneObject::Create(name + " Frame");
        frame.GetTransform().SetPosition(at);
        SceneObject& door = frame.CreateChild(name);
        door.CreateChild("Hinge");
        door.AddComponent<Engine::BoxCollider>();
        door.AddComponent<Engine::HandPointerInteractable>();
        if (animator != AnimatorAt::None)
            (animator == AnimatorAt::Door ? door : frame).AddComponent<Engine::Animator>().controller = controller;
        // The clip's paths start at the animator's object.
        if (animator == AnimatorAt::Frame) door.FindChild("Hinge")->GetTransform().SetParent(&frame.GetTransform(), Engine::ParentPose::KeepLocal);
        auto& script = door.AddComponent<SimpleOpenClose>();
        script.objectOpen = open;
        return script;
    }
    static void Link(SimpleOpenClose& a, SimpleOpenClose& b) {
        a.animateAdditional = &b.GetSceneObject();
        b.animateAdditional = &a.GetSceneObject();
    }
    static float Swung(const SimpleOpenClose& door) {
        const SceneObject* hinge = door.GetSceneObject().FindChild("Hinge");
        if (hinge == nullptr) hinge = door.GetSceneObject().GetParent()->FindChild("Hinge");
        return Quaternion::Angle(Quaternion::Identity, hinge->GetTransform().GetLocalRotation());
    }
};

}  // namespace

TEST_F(SimpleOpenCloseTest, ADoorRestsInItsAuthoredStateAndAClickSwingsItOverFrames) {
    SimpleOpenClose& shut = Door("Shut", {0, 0, 0});
    SimpleOpenClose& open = Door("Open", {3, 0, 0}, true, AnimatorAt::Frame);
    Step();
    EXPECT_NEAR(Swung(shut), 0, 0.01f) << "no swing at scene start, though the first state is a swing";
    EXPECT_NEAR(Swung(open), 90, 0.01f);

    shut.ObjectClicked();
    EXPECT_TRUE(shut.IsOpen());
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.25);
        angles.push_back(Swung(shut));
    }
    EXPECT_NEAR(angles[0], 22.5f, 0.1f);
    EXPECT_NEAR(angles[1], 45, 0.1f);
    EXPECT_NEAR(angles[3], 90, 0.1f);

    open.ObjectClicked();
    Step(2, 0.25);
    EXPECT_NEAR(Swung(open), 45, 0.1f) << "an animator above the door";
    open.ObjectClicked();
    EXPECT_FALSE(open.IsOpen()) << "a click while it swings is ignored";
    Step(2, 0.25);
    EXPECT_NEAR(Swung(open), 0, 0.1f);
}

TEST_F(SimpleOpenCloseTest, LinkedDoorsEndInOneStateAndTheOtherIsNotSwungAgain) {
    SimpleOpenClose& left = Door("Left", {0, 0, 0});
    SimpleOpenClose& right = Door("Right", {1, 0, 0});
    Link(left, right);
    Step();

    left.ObjectClicked();
    EXPECT_TRUE(left.IsOpen());
    EXPECT_TRUE(right.IsOpen());
    right.ObjectClicked();
    EXPECT_TRUE(right.IsOpen()) << "the linked door swings too, so its click waits";
    Step(4, 0.25);
    EXPECT_NEAR(Swung(left), 90, 0.1f);
    EXPECT_NEAR(Swung(right), 90, 0.1f);

    right.ObjectClicked();
    EXPECT_FALSE(right.IsOpen());
    EXPECT_FALSE(left.IsOpen());
    Step(4, 0.25);
    EXPECT_NEAR(Swung(left), 0, 0.1f);
    EXPECT_NEAR(Swung(right), 0, 0.1f);
}

TEST_F(SimpleOpenCloseTest, ALinkedDoorAlreadyInTheNewStateIsNotSwungAgain) {
    SimpleOpenClose& gate = Door("Gate", {0, 0, 0});
    SimpleOpenClose& wing = Door("Wing", {1, 0, 0}, true);
    gate.animateAdditional = &wing.GetSceneObject();
    Step();
    gate.ObjectClicked();
    Step(2, 0.25);
    EXPECT_NEAR(Swung(gate), 45, 0.1f);
    EXPECT_NEAR(Swung(wing), 90, 0.1f);
    EXPECT_GE(wing.GetComponent<Engine::Animator>()->GetCurrentStateInfo(0).normalizedTime, 1) << "not played again";

    Step(2, 0.25);
    gate.ObjectClicked();
    EXPECT_FALSE(wing.IsOpen()) << "closing differs from the wing's state: both close";
    Step(4, 0.25);
    EXPECT_NEAR(Swung(wing), 0, 0.1f);
}

TEST_F(SimpleOpenCloseTest, ADoorWithoutAnAnimatorStillChangesStateAndNothingThrows) {
    SimpleOpenClose& bare = Door("Bare", {0, 0, 0}, false, AnimatorAt::None);
    SimpleOpenClose& animated = Door("Animated", {1, 0, 0});
    Link(bare, animated);
    Step();
    bare.ObjectClicked();
    EXPECT_TRUE(bare.IsOpen());
    EXPECT_TRUE(animated.IsOpen());
    Step(4, 0.25);
    EXPECT_NEAR(Swung(animated), 90, 0.1f);
    animated.ObjectClicked();
    EXPECT_FALSE(bare.IsOpen()) << "the linked bare door follows";
    EXPECT_TRUE(log.Exceptions().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(SimpleOpenCloseTest, TheDesktopMouseOpensADoorItClicks) {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    DebugMovement& debug = SceneObject::Create("Debug Movement").AddComponent<DebugMovement>();
    debug.enableDebugMovement = true;
    SimpleOpenClose& door = Door("Door", {0, 0, 4});
    Step();

    Engine::InputDriver::SetMousePresent(true);
    Engine::InputDriver::SetMousePosition(Engine::Vector2(camera.WorldToScreenPoint({0, 0, 4})));
    Engine::InputDriver::SetMouseButton(Engine::MouseButton::Left, true);
    Step();
    Engine::InputDriver::SetMouseButton(Engine::MouseButton::Left, false);
    Step();
    EXPECT_TRUE(door.IsOpen());
    Step(2, 0.25);
    EXPECT_NEAR(Swung(door), 45, 2) << "it swings open over the frames after the click";
}
