#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/EventProbe.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::Button;
using Engine::Camera;
using Engine::Canvas;
using Engine::HandUiInputModule;
using Engine::InputDriver;
using Engine::Key;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::EventProbe;
using TestSupport::Near;
using TestSupport::TakeProbeJournal;
using TestSupport::UiScene;
using Strings = std::vector<std::string>;

namespace {

// Takes the wheel and remembers the deltas it was sent.
class ScrollRecorder : public Engine::Component, public Engine::IScrollHandler {
public:
    std::vector<Vector2> deltas;
    void OnScroll(Engine::PointerEventData& data) override { deltas.push_back(data.scrollDelta); }
};

// The main camera at the origin looking along +z, a world canvas 2 m ahead with a button on the left
// and a plain image on the right, and the controller switched on.
class DebugMovementTest : public TestSupport::RuntimeFixture {
protected:
    UiScene ui;
    Canvas& canvas = ui.AddCanvas("Canvas", 2);
    Button& button = AddButton(canvas, "Button", {-100, 0});
    SceneObject& plain = UiScene::AddImage(canvas.GetSceneObject(), "Plain", {100, 0}, {60, 60}).GetSceneObject();
    DebugMovement& debug = SceneObject::Create("Debug Movement").AddComponent<DebugMovement>();
    int clicks = 0;
    Engine::Subscription counted = button.onClick.Subscribe([this] { ++clicks; });

    DebugMovementTest() {
        debug.enableDebugMovement = true;
        InputDriver::SetKeyboardPresent(true);
    }

    static Button& AddButton(Canvas& on, const std::string& name, Vector2 position) {
        return UiScene::AddImage(on.GetSceneObject(), name, position, {60, 60}).GetSceneObject().AddComponent<Button>();
    }
    // One frame with the mouse at the screen point and the left button as given.
    void MouseAt(Vector2 screen, bool held = false) {
        InputDriver::SetMousePresent(true);
        InputDriver::SetMousePosition(screen);
        InputDriver::SetMouseButton(Engine::MouseButton::Left, held);
        Step();
    }
    void ClickAt(Vector2 screen) {
        MouseAt(screen, true);
        MouseAt(screen, false);
    }
    Vector2 Over(const SceneObject& object) const { return ui.ScreenPointOf(object); }
    Vector2 OverNothing() const { return ui.ScreenPoint({0, 0.9f, 2}); }
    Vector3 CameraPosition() const { return ui.camera.GetTransform().GetPosition(); }
};

}  // namespace

TEST_F(DebugMovementTest, TheKeysFlyTheCameraAlongItsHorizontalForwardAndTurnItAboutTheVertical) {
    const float turned = 42 * 3.14159265f / 180;
    struct Case {
        const char* name;
        std::vector<Key> keys;
        float pitch;
        Vector3 position;
        Vector3 forward;
    };
    const Case cases[] = {
        {"W", {Key::W}, 0, {0, 0, 2.4f}, {0, 0, 1}},
        {"S", {Key::S}, 0, {0, 0, -2.4f}, {0, 0, 1}},
        {"W looking down", {Key::W}, 30, {0, 0, 2.4f}, {0, -0.5f, 0.8660254f}},
        {"D", {Key::D}, 0, {0, 0, 0}, {std::sin(turned), 0, std::cos(turned)}},
        {"A", {Key::A}, 0, {0, 0, 0}, {-std::sin(turned), 0, std::cos(turned)}},
        {"W and S", {Key::W, Key::S}, 0, {0, 0, 0}, {0, 0, 1}},
        {"W straight down", {Key::W}, 90, {0, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.camera.GetTransform().SetPositionAndRotation(Vector3::Zero, Quaternion::Euler(c.pitch, 0, 0));
        for (Key key : c.keys) InputDriver::SetKey(key, true);
        Step(60);  // one second
        for (Key key : c.keys) InputDriver::SetKey(key, false);
        Step();
        EXPECT_TRUE(Near(CameraPosition(), c.position, 2e-3f));
        EXPECT_TRUE(Near(ui.camera.GetTransform().Forward(), c.forward, 2e-3f));
    }

    // Switched off, or without a target, the keys move nothing.
    ui.camera.GetTransform().SetPositionAndRotation(Vector3::Zero, Quaternion::Identity);
    InputDriver::SetKey(Key::W, true);
    InputDriver::SetKey(Key::D, true);
    debug.enableDebugMovement = false;
    Step(10);
    debug.enableDebugMovement = true;
    debug.target = nullptr;
    Step(10);
    EXPECT_TRUE(Near(CameraPosition(), Vector3::Zero));
    EXPECT_TRUE(Near(ui.camera.GetTransform().Forward(), Vector3::Forward));
}

TEST_F(DebugMovementTest, TheWheelScrollsTheUiUnderTheMouseOrElseRaisesTheCamera) {
    ScrollRecorder& scroller = plain.AddComponent<ScrollRecorder>();
    struct Case {
        const char* name;
        Vector2 at;
        float wheel;
        float rise;
        std::vector<Vector2> scrolled;
    };
    const Case cases[] = {
        {"a notch over a scroll view", Over(plain), 120, 0, {{0, 1}}},
        {"one unit over a scroll view", Over(plain), 1, 0, {{0, 1}}},
        {"a notch down over a scroll view", Over(plain), -240, 0, {{0, -2}}},
        {"a notch over empty space", OverNothing(), 120, 0.96f, {}},
        {"one unit over empty space", OverNothing(), 1, 0.008f, {}},
        {"a notch down over empty space", OverNothing(), -120, -0.96f, {}},
        {"a notch over a button, which takes no wheel", Over(button.GetSceneObject()), 120, 0.96f, {}},
        {"below the dead zone", OverNothing(), 0.005f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.camera.GetTransform().SetPosition(Vector3::Zero);
        MouseAt(c.at);
        scroller.deltas.clear();
        InputDriver::AddMouseScroll({0, c.wheel});
        MouseAt(c.at);
        EXPECT_TRUE(Near(CameraPosition(), {0, c.rise, 0}));
        EXPECT_EQ(scroller.deltas.size(), c.scrolled.size());
        for (std::size_t i = 0; i < std::min(scroller.deltas.size(), c.scrolled.size()); ++i)
            EXPECT_EQ(scroller.deltas[i], c.scrolled[i]);
    }
}

TEST_F(DebugMovementTest, TheMouseClicksAWorldSpaceButtonAndADragIsNoClick) {
    ClickAt(Over(button.GetSceneObject()));
    EXPECT_EQ(clicks, 1);
    // Pressed and released in one frame.
    InputDriver::SetMouseButton(Engine::MouseButton::Left, true);
    MouseAt(Over(button.GetSceneObject()), false);
    EXPECT_EQ(clicks, 2);
    // Released elsewhere, or pressed over nothing and released over the button: no click.
    MouseAt(Over(button.GetSceneObject()), true);
    MouseAt(OverNothing(), false);
    MouseAt(OverNothing(), true);
    MouseAt(Over(button.GetSceneObject()), false);
    EXPECT_EQ(clicks, 2);

    // A handle that can be dragged: moving past the drag threshold turns the press into a drag.
    plain.AddComponent<EventProbe>();
    const Vector2 handle = Over(plain);
    MouseAt(handle);
    TakeProbeJournal();
    MouseAt(handle, true);
    MouseAt(handle + Vector2(9, 0), true);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Plain.Down", "Plain.PotentialDrag"})) << "within the threshold";
    MouseAt(handle + Vector2(12, 0), true);
    MouseAt(handle + Vector2(14, 0), true);
    MouseAt(handle + Vector2(14, 0), false);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Plain.BeginDrag", "Plain.Drag", "Plain.Up", "Plain.Drop", "Plain.EndDrag"}));
}

TEST_F(DebugMovementTest, APlainLabelInFrontOfAButtonDoesNotHideIt) {
    // A label on a canvas nearer the camera covers the button (at x -1 m, 2 m away; so -0.75 m at
    // 1.5 m): the nearest hit, but not interactable.
    Canvas& front = ui.AddCanvas("Front", 1.5f);
    SceneObject& label = UiScene::AddImage(front.GetSceneObject(), "Label", {-75, 0}, {80, 80}).GetSceneObject();
    ClickAt(Over(button.GetSceneObject()));
    EXPECT_EQ(clicks, 1);

    // Once the label takes events itself, it is the first interactable hit.
    label.AddComponent<EventProbe>();
    ClickAt(Over(button.GetSceneObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Label.Enter", "Label.Down", "Label.PotentialDrag", "Label.Up", "Label.Click"}));
}

TEST_F(DebugMovementTest, AGraphicSeenFromBehindIsNotHit) {
    Canvas& reversed = ui.AddCanvas("Reversed", 1.5f);
    reversed.GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Button& back = AddButton(reversed, "Back", {0, -60});
    int backClicks = 0;
    const auto counted = back.onClick.Subscribe([&] { ++backClicks; });
    ClickAt(Over(back.GetSceneObject()));
    EXPECT_EQ(backClicks, 0);
}

TEST_F(DebugMovementTest, TheCanvasesSeeTheMouseThroughAHiddenCameraUntilItStops) {
    SceneObject& other = SceneObject::Create("Other Camera");
    Camera& otherCamera = other.AddComponent<Camera>();
    canvas.worldCamera = &otherCamera;
    Canvas& second = ui.AddCanvas("Second", 3);
    Engine::GraphicRaycaster& caster = *canvas.GetComponent<Engine::GraphicRaycaster>();

    ui.camera.GetTransform().SetPositionAndRotation({1, 2, -1}, Quaternion::Euler(0, 20, 0));
    MouseAt(OverNothing());
    const Engine::Ref<Camera> hidden = canvas.worldCamera;
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetName(), "DebugMovement UI Event Camera");
    EXPECT_TRUE(hidden->GetSceneObject().hideAndDontSave);
    EXPECT_FALSE(hidden->IsEnabled());
    EXPECT_EQ(hidden->cullingMask, Engine::LayerMask::Nothing()) << "it draws nothing";
    EXPECT_TRUE(Near(hidden->GetTransform().GetPosition(), {1, 2, -1})) << "it sees what the target sees";
    EXPECT_TRUE(Near(hidden->GetTransform().Forward(), ui.camera.GetTransform().Forward()));
    EXPECT_EQ(second.worldCamera, hidden.Get());
    EXPECT_FALSE(caster.ignoreReversedGraphics);
    EXPECT_NE(Camera::Main(), hidden.Get());

    // A canvas made meanwhile is redirected too; one that someone else changes stays theirs.
    Canvas& late = ui.AddCanvas("Late", 4);
    MouseAt(OverNothing());
    EXPECT_EQ(late.worldCamera, hidden.Get());
    second.worldCamera = &otherCamera;

    debug.enableDebugMovement = false;
    Step();
    EXPECT_EQ(canvas.worldCamera, &otherCamera);
    EXPECT_EQ(late.worldCamera, nullptr);
    EXPECT_EQ(second.worldCamera, &otherCamera);
    EXPECT_TRUE(caster.ignoreReversedGraphics);
    ASSERT_TRUE(hidden) << "it lives until the component is disabled";
    debug.SetEnabled(false);
    Step();
    EXPECT_FALSE(hidden);
}

TEST_F(DebugMovementTest, WithoutAnEventSystemTheMouseMakesOne) {
    Engine::DestroyImmediate(&ui.eventSystem.GetSceneObject());
    ClickAt(Over(button.GetSceneObject()));
    EXPECT_NE(Engine::EventSystem::Current(), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DebugMovementTest, IsDrivingDesktopUiWhileTheLastEnabledInstanceIsOnWithATarget) {
    EXPECT_TRUE(DebugMovement::IsDrivingDesktopUi()) << "with no mouse too";
    debug.SetEnabled(false);
    EXPECT_FALSE(DebugMovement::IsDrivingDesktopUi()) << "at once when disabled";
    debug.SetEnabled(true);
    EXPECT_TRUE(DebugMovement::IsDrivingDesktopUi());
    debug.enableDebugMovement = false;
    EXPECT_FALSE(DebugMovement::IsDrivingDesktopUi()) << "at once when switched off";
    debug.enableDebugMovement = true;
    debug.target = nullptr;
    EXPECT_FALSE(DebugMovement::IsDrivingDesktopUi());
    debug.target = &ui.camera;

    // The instance enabled last is the one that counts.
    DebugMovement& later = SceneObject::Create("Later").AddComponent<DebugMovement>();
    EXPECT_EQ(later.target, &ui.camera) << "the main camera when none is set";
    EXPECT_FALSE(DebugMovement::IsDrivingDesktopUi()) << "the later one is switched off";
    later.enableDebugMovement = true;
    EXPECT_TRUE(DebugMovement::IsDrivingDesktopUi());
    Engine::DestroyImmediate(&later.GetSceneObject());
    EXPECT_FALSE(DebugMovement::IsDrivingDesktopUi()) << "no instance counts once the current one is gone";
}

TEST_F(DebugMovementTest, TheHandsDriveTheUiWheneverTheMouseDoesNot) {
    HandUiInputModule& module = ui.eventSystem.GetSceneObject().AddComponent<HandUiInputModule>();
    Engine::HandPointer& hand = SceneObject::Create("RightHand").AddComponent<Engine::HandPointer>();
    Engine::XRDriver::SetHandPose(Engine::Handedness::Right, Vector3::Zero,
                                  Quaternion::LookRotation(button.GetTransform().GetPosition()));
    const auto handClick = [&] {
        Engine::XRDriver::SetSelectPressed(Engine::Handedness::Right, true);
        Engine::XRDriver::SetSelectPressed(Engine::Handedness::Right, false);
        Step();
    };

    // A headset with the switch on and no mouse: the hands keep the UI.
    Step(3);
    EXPECT_FALSE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
    handClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(canvas.worldCamera, &module.PointerCamera());

    // The mouse takes the UI while it is there, and gives it back however it stops.
    struct Stop {
        const char* name;
        void (*stop)(DebugMovement&);
        void (*resume)(DebugMovement&);
    };
    const Stop stops[] = {
        {"the mouse goes away", [](DebugMovement&) { InputDriver::SetMousePresent(false); }, [](DebugMovement&) {}},
        {"switched off", [](DebugMovement& d) { d.enableDebugMovement = false; },
         [](DebugMovement& d) { d.enableDebugMovement = true; }},
        {"disabled", [](DebugMovement& d) { d.SetEnabled(false); }, [](DebugMovement& d) { d.SetEnabled(true); }},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.name);
        MouseAt(OverNothing());
        EXPECT_TRUE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
        EXPECT_FALSE(HandUiInputModule::DrivesHands());
        handClick();
        EXPECT_EQ(clicks, 1) << "the hands are off the UI while the mouse drives it";
        s.stop(debug);
        Step();
        EXPECT_FALSE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
        Step();
        handClick();
        EXPECT_EQ(clicks, 2);
        clicks = 1;
        s.resume(debug);
    }

    // Destroyed while driving, it leaves no suspension behind.
    MouseAt(OverNothing());
    Engine::Destroy(&debug.GetSceneObject());
    Step();
    EXPECT_FALSE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
    (void)hand;
}

TEST_F(DebugMovementTest, AnIdleInstanceLeavesTheSuspensionOfOneThatDrives) {
    DebugMovement& idle = SceneObject::Create("Idle").AddComponent<DebugMovement>();
    MouseAt(OverNothing());
    EXPECT_TRUE(HandUiInputModule::IsPointerCameraAssignmentSuspended()) << "the idle one runs after it and keeps it";
    idle.SetEnabled(false);
    EXPECT_TRUE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
    debug.enableDebugMovement = false;
    Step();
    EXPECT_FALSE(HandUiInputModule::IsPointerCameraAssignmentSuspended());

    // A suspension nobody holds any more is lifted by whoever leaves.
    HandUiInputModule::SetPointerCameraAssignmentSuspended(true);
    Step();
    EXPECT_FALSE(HandUiInputModule::IsPointerCameraAssignmentSuspended());
}

TEST_F(DebugMovementTest, TheMouseClicksADoorUnlessUiOrAChartElementStandsInFront) {
    // A door 4 m ahead, above the button's row, seen through empty canvas; another behind the button.
    const auto door = [](const std::string& name, Vector3 at) -> SceneObject& {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Engine::BoxCollider>();
        object.AddComponent<Engine::HandPointerInteractable>();
        object.AddComponent<EventProbe>();
        return object;
    };
    SceneObject& open = door("Door", {0, 1.8f, 4});
    door("Hidden", {-2, 0, 4});
    const Vector2 atDoor = ui.ScreenPoint(open.GetTransform().GetPosition());

    MouseAt(atDoor);
    EXPECT_EQ(TakeProbeJournal(), Strings{"Door.Enter"});
    MouseAt(atDoor, true);
    EXPECT_EQ(TakeProbeJournal(), Strings{}) << "the click comes with the release";
    MouseAt(atDoor, false);
    EXPECT_EQ(TakeProbeJournal(), Strings{"Door.Click"});
    MouseAt(atDoor, true);
    MouseAt(ui.ScreenPoint({1.5f, 0.9f, 2}), false);
    EXPECT_EQ(TakeProbeJournal(), Strings{"Door.Exit"}) << "let go elsewhere: no click";

    // The button in front of the other door takes the click.
    ClickAt(Over(button.GetSceneObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeProbeJournal(), Strings{});

    // The controller that stops driving ends the hover.
    MouseAt(atDoor);
    TakeProbeJournal();
    debug.enableDebugMovement = false;
    Step();
    EXPECT_EQ(TakeProbeJournal(), Strings{"Door.Exit"});
    debug.enableDebugMovement = true;

    // A chart element in front of the door hides it and is left to the desktop selection.
    auto data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {1});
    SceneObject& bar = DataViz::Visualization::PrimitiveFactory::CreateBox({0, 1.8f * 0.75f, 3}, {0.4f, 0.4f, 0.4f},
                                                                             Engine::Color::Red, nullptr, "Bar");
    auto* element = DataViz::Visualization::PrimitiveFactory::MakeSelectable(&bar, data, &data->series[0],
                                                                             &data->series[0].points[0]);
    ASSERT_NE(bar.GetComponent<Engine::HandPointerInteractable>(), nullptr) << "a chart element carries the marker";
    MouseAt(atDoor);
    ClickAt(atDoor);
    EXPECT_EQ(TakeProbeJournal(), Strings{});
    EXPECT_FALSE(element->IsHighlighted());
}

TEST_F(DebugMovementTest, AMouseClickSelectsAChartElementOnce) {
    SceneObject::Create("Selection").AddComponent<DataViz::Interaction::DesktopSelectFallback>();
    auto data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {1});
    SceneObject& bar = DataViz::Visualization::PrimitiveFactory::CreateBox({0, 1.8f, 4}, {0.6f, 0.6f, 0.6f},
                                                                             Engine::Color::Red, nullptr, "Bar");
    auto* element = DataViz::Visualization::PrimitiveFactory::MakeSelectable(&bar, data, &data->series[0],
                                                                             &data->series[0].points[0]);
    ASSERT_NE(element, nullptr);
    int selections = 0;
    const auto counted = DataViz::Interaction::DataElementView::AnySelected().Subscribe(
        [&](DataViz::Interaction::DataElementView&) { ++selections; });
    const Vector2 at = ui.ScreenPoint(bar.GetTransform().GetPosition());
    for (int click = 1; click <= 2; ++click) {
        MouseAt(at);
        ClickAt(at);
        EXPECT_EQ(selections, click) << "the press selects; the release does not select again";
    }
    // Pressed and released in one frame: still one.
    InputDriver::SetMouseButton(Engine::MouseButton::Left, true);
    MouseAt(at, false);
    EXPECT_EQ(selections, 3);
}

TEST_F(DebugMovementTest, WhileTheMouseDrivesAHandAtRestHighlightsNothingAndAHoverEndsWhenTheMouseLeaves) {
    SceneObject::Create("Selection").AddComponent<DataViz::Interaction::DesktopSelectFallback>();
    auto data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {1});
    SceneObject& bar = DataViz::Visualization::PrimitiveFactory::CreateBox({0, -1.8f, 4}, {0.6f, 0.6f, 0.6f},
                                                                             Engine::Color::Red, nullptr, "Bar");
    auto* element = DataViz::Visualization::PrimitiveFactory::MakeSelectable(&bar, data, &data->series[0],
                                                                             &data->series[0].points[0]);
    ASSERT_NE(element, nullptr);
    SceneObject& labelObject = SceneObject::Create("Label");
    labelObject.GetTransform().SetPosition({0, -2.3f, 4});
    auto& label = labelObject.AddComponent<Engine::WorldTextLabel>();
    label.text = "Vancouver";
    element->LinkLabel(&labelObject.GetTransform());
    const Vector3 restScale = labelObject.GetTransform().GetLocalScale();
    // A hand whose ray crosses the bar, as an untracked hand's resting ray may.
    SceneObject::Create("RightHand").AddComponent<Engine::HandPointer>();
    Engine::XRDriver::SetHandPose(Engine::Handedness::Right, Vector3::Zero, Quaternion::LookRotation(bar.GetTransform().GetPosition()));
    Step();
    EXPECT_TRUE(element->IsHighlighted()) << "without the mouse a hand points as in a headset";

    MouseAt(OverNothing());
    EXPECT_FALSE(element->IsHighlighted()) << "the mouse drives: the hand at rest points at nothing from its first frame";
    EXPECT_TRUE(Engine::HandPointer::IsPointingSuspended());

    const Vector2 at = ui.ScreenPoint(bar.GetTransform().GetPosition());
    MouseAt(at);
    EXPECT_TRUE(element->IsHighlighted());
    EXPECT_NE(label.text.Get(), "Vancouver") << "annotated with its value";
    MouseAt(OverNothing());
    EXPECT_FALSE(element->IsHighlighted()) << "the mouse left";
    EXPECT_EQ(label.text.Get(), "Vancouver");
    EXPECT_TRUE(Near(labelObject.GetTransform().GetLocalScale(), restScale, 1e-5f));

    InputDriver::SetMousePresent(false);
    Step(2);
    EXPECT_FALSE(Engine::HandPointer::IsPointingSuspended());
    EXPECT_TRUE(element->IsHighlighted()) << "the mouse gone, the hand points again";
}
