#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Views/ViewFactories.h"
#include "Desktop/Xr/ControllerFeed.h"
#include "Desktop/Xr/HeadsetMode.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputAction.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/XR/GrabInteractor.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Visualization/ChartStyleTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Desktop/Xr/HeadsetFixture.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Interaction::DataElementView;
using Desktop::Xr::ControllerFeed;
using Desktop::Xr::HeadsetMode;
using Engine::Handedness;
using Engine::Vector3;
using HeadsetTesting::ToOpenXr;
using TestSupport::FakeXrRuntime;
using TestSupport::FakeXrScript;
using Status = HeadsetMode::Status;

// Both hands under the rig's camera offset, each with its pointer.
class HeadsetInputTest : public HeadsetTesting::HeadsetFixture {
protected:
    HeadsetInputTest() {
        for (const Handedness side : {Handedness::Left, Handedness::Right}) {
            Engine::SceneObject& hand =
                rig->CameraOffset().GetSceneObject().CreateChild(side == Handedness::Left ? "LeftHand" : "RightHand");
            hand.AddComponent<Engine::Hand>().handedness = side;
            pointers.push_back(&hand.AddComponent<Engine::HandPointer>());
        }
    }

    // The right hand at its place in the tracking space (here the world's), aiming at target.
    static void AimRightHandAt(Vector3 target) {
        const Vector3 from{0.2f, 1.3f, 0.2f};
        const XrPosef aim = ToOpenXr(from, Engine::Quaternion::LookRotation(target - from));
        FakeXrRuntime::Script().hands[1].aim = aim;
        FakeXrRuntime::Script().hands[1].grip = aim;
    }

    // How often each control was performed while listened to.
    struct Performed {
        Engine::InputAction action;
        int count = 0;
        Engine::Subscription subscription;
        explicit Performed(std::string path) : action("Listen", {std::move(path)}) {
            action.Enable();
            subscription = action.Performed().Subscribe([this](const Engine::InputActionContext&) { ++count; });
        }
    };

    std::vector<Engine::HandPointer*> pointers;
};

TEST_F(HeadsetInputTest, AScriptedTriggerPressOnAChartElementSelectsIt) {
    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    DataViz::Visualization::Views::ViewFactories::RegisterAll();
    // A bar chart on a stage in front of the player: its plot box is 2.4 by 1.4 m from the stage's
    // origin.
    Engine::SceneObject& stage = Engine::SceneObject::Create("VisualizationStage");
    stage.GetTransform().SetPosition({-1.2f, 0.9f, 2.0f});
    VisualizationTesting::AuthorChartStyle(&stage);
    auto& host = stage.AddComponent<DataViz::Visualization::VisualizationHost>();
    DataViz::Visualization::BarChartConfig config;
    config.SetIdentity("Bar Chart");
    host.SetDataSet(VisualizationTesting::MakeValues({{12, 30, 21, 8, 17}}));
    host.SetVisualization(&config);
    ASSERT_NE(host.CurrentView(), nullptr);
    const auto elements = host.CurrentView()->GetSceneObject().GetComponentsInChildren<DataElementView>();
    ASSERT_EQ(elements.size(), 5u);
    DataElementView& bar = *elements[2];
    const Vector3 target = bar.GetComponent<Engine::Renderer>()->GetBounds().center;

    int announced = 0;
    const Engine::Subscription onSelected =
        DataElementView::AnySelected().Subscribe([&](DataElementView& selected) { announced += &selected == &bar; });
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    AimRightHandAt(target);
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_EQ(pointers[1]->Target(), &bar.GetSceneObject()) << "the right hand points at the bar";
    EXPECT_TRUE(bar.IsHighlighted());
    EXPECT_EQ(DataElementView::Current(), nullptr);

    FakeXrRuntime::Script().hands[1].trigger = 1;
    ASSERT_EQ(Frame(), Status::Running);
    FakeXrRuntime::Script().hands[1].trigger = 0;
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_EQ(DataElementView::Current(), &bar);
    EXPECT_EQ(announced, 1);
    DesktopTests::Keep(EyeImage(0), "headset-eye-left-chart");
}

struct ProfileCase {
    const char* profile;
    bool hasGripAndStick;
};

// Every profile's suggested bindings are paths the profile has (the fake runtime refuses others),
// and through each the buttons reach the engine.
TEST_F(HeadsetInputTest, EachControllerProfileDrivesTheHandsAndTheirControls) {
    const ProfileCase cases[] = {
        {"/interaction_profiles/khr/simple_controller", false},
        {"/interaction_profiles/oculus/touch_controller", true},
        {"/interaction_profiles/valve/index_controller", true},
        {"/interaction_profiles/htc/vive_controller", true},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.profile);
        FakeXrRuntime::Reset();
        FakeXrScript& script = FakeXrRuntime::Script();
        script.interactionProfile = c.profile;
        Performed teleport(Engine::XRDriver::ControlPathOf(Handedness::Left, Engine::XRButton::Primary));
        Performed grip(Engine::XRDriver::ControlPathOf(Handedness::Right, Engine::XRButton::Grip));
        Performed up(ControllerFeed::StickPath(Handedness::Right, ControllerFeed::Direction::Up));
        ASSERT_TRUE(Start()) << messages.str();
        ASSERT_TRUE(RunUntilFocused());
        EXPECT_EQ(FakeXrRuntime::Record().suggestedBindings.size(), 4u);

        script.hands[1].trigger = 1;
        script.hands[0].primary = true;
        script.hands[1].squeeze = 1;
        script.hands[1].thumbstick = {0, 0.9f};
        const Vector3 gripAt{0.3f, 1.1f, -0.4f};
        const Engine::Quaternion aiming = Engine::Quaternion::Euler(30, 10, 0);
        script.hands[0].grip = ToOpenXr(gripAt, Engine::Quaternion::Euler(-20, 0, 0));
        script.hands[0].aim = ToOpenXr(gripAt + Vector3{0, 0.02f, 0.05f}, aiming);
        ASSERT_EQ(Frame(), Status::Running);
        ASSERT_EQ(Frame(), Status::Running);
        EXPECT_TRUE(pointers[1]->SelectButton().IsPressed()) << "the trigger selects";
        EXPECT_FALSE(pointers[0]->SelectButton().IsPressed());
        const Engine::Transform& left = pointers[0]->GetTransform();
        EXPECT_TRUE(TestSupport::Near(left.GetLocalPosition(), gripAt)) << "the hand is where the grip is";
        EXPECT_LT(Engine::Quaternion::Angle(left.GetLocalRotation(), aiming), 0.05f) << "and turned the way it aims";
        EXPECT_EQ(teleport.count, 1) << "held over two frames, performed once";
        EXPECT_EQ(grip.count, c.hasGripAndStick ? 1 : 0);
        EXPECT_EQ(up.count, c.hasGripAndStick ? 1 : 0);
        Stop();
        for (const std::string& misuse : FakeXrRuntime::Record().misuses) ADD_FAILURE() << misuse;
    }
}

TEST_F(HeadsetInputTest, AGripOnAGrabbableWithinReachHoldsItUntilLetGo) {
    Engine::GrabInteractor& grabber = pointers[1]->GetSceneObject().AddComponent<Engine::GrabInteractor>();
    Engine::SceneObject& box = Box({0.25f, 1.2f, 0.45f}, {0.1f, 0.1f, 0.1f}, Engine::Color::Red);
    Engine::Grabbable& grabbable = box.AddComponent<Engine::Grabbable>();
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    FakeXrScript::Hand& right = FakeXrRuntime::Script().hands[1];
    right.grip = ToOpenXr({0.25f, 1.2f, 0.42f}, Engine::Quaternion::Identity);
    right.aim = right.grip;
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_EQ(grabber.Held(), nullptr) << "no grip yet";

    right.squeeze = 1;
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_EQ(grabber.Held(), &grabbable);
    // The hand carries it half a metre up.
    right.grip = right.aim = ToOpenXr({0.25f, 1.7f, 0.42f}, Engine::Quaternion::Identity);
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_TRUE(TestSupport::Near(box.GetTransform().GetPosition(), {0.25f, 1.7f, 0.45f}, 1e-3f));

    right.squeeze = 0;
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_EQ(grabber.Held(), nullptr);
    EXPECT_FALSE(grabbable.IsHeld());
}

TEST_F(HeadsetInputTest, AGripOnAGrabBarHoldsItAndTheStageFollowsTheHand) {
    Engine::GrabInteractor& grabber = pointers[1]->GetSceneObject().AddComponent<Engine::GrabInteractor>();
    // A stage 1.2 m wide in front of the player: its bars stand at x -0.64 and +0.64.
    Engine::SceneObject& stage = Engine::SceneObject::Create("Stage");
    stage.GetTransform().SetPosition({0, 1.4f, 1.0f});
    auto* resizer = DataViz::Visualization::VisualizationResizer::AttachFixed(&stage.GetTransform(), {1.2f, 0.85f, 0.5f});
    ASSERT_NE(resizer, nullptr);
    const Vector3 rightBar = resizer->Handle(1)->GetTransform().GetPosition();
    ASSERT_TRUE(TestSupport::Near(rightBar, {0.64f, 1.4f, 1.0f}, 1e-3f));
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());

    FakeXrScript::Hand& right = FakeXrRuntime::Script().hands[1];
    right.grip = right.aim = ToOpenXr(rightBar, Engine::Quaternion::Identity);
    ASSERT_EQ(Frame(), Status::Running);
    right.squeeze = 1;
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_TRUE(resizer->IsHandHeld());
    EXPECT_EQ(grabber.Held(), resizer->Handle(1)->GetComponent<Engine::Grabbable>());
    DesktopTests::Keep(EyeImage(0), "headset-eye-left-grab-bar");

    // The bar carried out to twice the stage's width: the stage doubles about its other bar.
    right.grip = right.aim = ToOpenXr({1.92f, 1.4f, 1.0f}, Engine::Quaternion::Identity);
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_NEAR(stage.GetTransform().GetLocalScale().x, 2, 1e-3f);
    EXPECT_TRUE(TestSupport::Near(resizer->Handle(0)->GetTransform().GetPosition(), {-0.64f, 1.4f, 1.0f}, 1e-3f));

    right.squeeze = 0;
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_FALSE(resizer->IsHandHeld());
    EXPECT_EQ(grabber.Held(), nullptr);
}

TEST_F(HeadsetInputTest, AnUnfocusedSessionReadsNoControllers) {
    ASSERT_TRUE(Start()) << messages.str();
    ASSERT_TRUE(RunUntilFocused());
    FakeXrRuntime::Script().hands[1].trigger = 1;
    ASSERT_EQ(Frame(), Status::Running);
    ASSERT_TRUE(pointers[1]->SelectButton().IsPressed());
    // The runtime's menu takes the input: the session is only visible.
    FakeXrRuntime::SetFocused(false);
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_FALSE(headset->Session().Lifecycle().IsFocused());
    EXPECT_FALSE(pointers[1]->SelectButton().IsPressed()) << "what was held is let go";
    EXPECT_EQ(FakeXrRuntime::Record().views.size(), 2u) << "still shown";
    FakeXrRuntime::SetFocused(true);
    ASSERT_EQ(Frame(), Status::Running);
    EXPECT_TRUE(pointers[1]->SelectButton().IsPressed()) << "and taken again";
}

}  // namespace
