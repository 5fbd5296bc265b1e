#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transient.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/MousePointer.h"
#include "Tests/Support/EventProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Camera;
using Engine::InputDriver;
using Engine::MouseButton;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::EventProbe;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

// A desktop controller as the application has one: each frame it hands its camera to its mouse
// pointer, with the UI in front hiding what lies from uiDistance on.
class DesktopController : public Engine::Component {
public:
    Engine::Ref<Camera> camera;
    float uiDistance = std::numeric_limits<float>::infinity();
    Engine::Transient<Engine::MousePointer> pointer;

protected:
    void Update() override {
        if (camera) pointer->Process(*camera, uiDistance);
    }
    void OnDisable() override { pointer->End(); }
};

// A camera at the origin looking along +z; 4 m ahead a door that can be clicked (its collider on a
// child), a crate without the marker, and empty space between them.
class MousePointerTest : public TestSupport::RuntimeFixture {
protected:
    MousePointerTest() {
        InputDriver::SetMousePresent(true);
        controller.camera = camera;
    }

    static SceneObject& Box(const std::string& name, Vector3 position, bool clickable) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.CreateChild(name + " Panel").AddComponent<Engine::BoxCollider>();
        if (clickable) {
            object.AddComponent<Engine::HandPointerInteractable>();
            object.AddComponent<EventProbe>();
        }
        return object;
    }

    // Moves the mouse over a point, presses and releases the left button as asked, runs a frame.
    Strings MouseAt(Vector3 world, bool press = false, bool release = false) {
        InputDriver::SetMousePosition(Vector2(camera.WorldToScreenPoint(world)));
        if (press) InputDriver::SetMouseButton(MouseButton::Left, true);
        if (release) InputDriver::SetMouseButton(MouseButton::Left, false);
        Step();
        return TakeProbeJournal();
    }

    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    DesktopController& controller = SceneObject::Create("Desktop").AddComponent<DesktopController>();
    SceneObject& door = Box("Door", {-1.5f, 0, 4}, true);
    SceneObject& crate = Box("Crate", {1.5f, 0, 4}, false);
    const Vector3 empty{0, 0, 4};
};

}  // namespace

TEST_F(MousePointerTest, AClickOnAMarkedColliderReachesItsHandlerAndOneOnEmptySpaceReachesNothing) {
    EXPECT_EQ(MouseAt(door.GetTransform().GetPosition()), Strings{"Door.Enter"});
    EXPECT_EQ(controller.pointer->Target(), &door) << "the marked object above the collider";
    EXPECT_EQ(MouseAt(door.GetTransform().GetPosition(), true, true), Strings{"Door.Click"});
    EXPECT_EQ(MouseAt(door.GetTransform().GetPosition(), true), Strings{});
    EXPECT_EQ(MouseAt(door.GetTransform().GetPosition(), false, true), Strings{"Door.Click"}) << "over two frames";

    EXPECT_EQ(MouseAt(empty), Strings{"Door.Exit"});
    EXPECT_EQ(MouseAt(empty, true, true), Strings{});
    EXPECT_EQ(controller.pointer->Target(), nullptr);
    EXPECT_EQ(MouseAt(crate.GetTransform().GetPosition(), true, true), Strings{}) << "no marker, no events";

    // Pressed on the door and let go elsewhere: no click.
    EXPECT_EQ(MouseAt(door.GetTransform().GetPosition(), true), Strings{"Door.Enter"});
    EXPECT_EQ(MouseAt(empty, false, true), Strings{"Door.Exit"});
    EXPECT_EQ(MouseAt(door.GetTransform().GetPosition(), false), Strings{"Door.Enter"});
}

TEST_F(MousePointerTest, UiInFrontAFarTargetAndAMissingMouseHideTheDoor) {
    const Vector3 at = door.GetTransform().GetPosition();
    MouseAt(at);
    controller.uiDistance = 2;
    EXPECT_EQ(MouseAt(at, true, true), Strings{"Door.Exit"}) << "behind UI the mouse is over";
    controller.uiDistance = std::numeric_limits<float>::infinity();
    controller.pointer->maxDistance = 3;
    EXPECT_EQ(MouseAt(at, true, true), Strings{}) << "beyond reach";
    controller.pointer->maxDistance = 100;
    EXPECT_EQ(MouseAt(at), Strings{"Door.Enter"});

    InputDriver::SetMousePresent(false);
    EXPECT_EQ(MouseAt(at), Strings{"Door.Exit"}) << "no mouse, no hover";
    InputDriver::SetMousePresent(true);
    EXPECT_EQ(MouseAt(at), Strings{"Door.Enter"});
    controller.SetEnabled(false);
    EXPECT_EQ(TakeProbeJournal(), Strings{"Door.Exit"}) << "a controller that stops ends the hover";
}
