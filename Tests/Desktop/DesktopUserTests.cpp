#include <gtest/gtest.h>

#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "Desktop/DesktopUser.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Scenes::UiAuthoring;
using Desktop::DesktopUser;
using Engine::SceneObject;

// The desktop debug controller flying the main camera, and a world-space canvas 2 m ahead with one
// button on its left half: what the scripted desktop user drives.
class DesktopUserTest : public TestSupport::RuntimeFixture {
protected:
    DesktopUserTest() {
        Engine::Screen::SetSize(800, 600);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
        auto& desktop = eye.AddComponent<DebugMovement>();
        desktop.enableDebugMovement = true;
        SceneObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::Canvas& canvas = UiAuthoring::CanvasObject("Panel", {400, 200}, 0.005f);
        canvas.GetTransform().SetPosition({0, 0, 2});
        SceneObject& object = canvas.GetSceneObject().CreateChild("Button");
        UiAuthoring::Place(object, {0, 0}, {0.5f, 1});
        UiAuthoring::Panel(object, UiAuthoring::ControlColor);
        auto& button = object.AddComponent<Engine::Button>();
        clicked = button.onClick.Subscribe([this] { ++clicks; });
        buttonObject = &object;
    }

    DesktopUser user{[this] { Step(); }};
    Engine::Camera* camera = nullptr;
    SceneObject* buttonObject = nullptr;
    int clicks = 0;
    Engine::Subscription clicked;
};

TEST_F(DesktopUserTest, AClickOnAButtonPressesItOnceAndAClickBesideItDoesNothing) {
    user.Wait();
    user.ClickOn(*buttonObject);
    EXPECT_EQ(clicks, 1);
    const Engine::Vector2 onButton = DesktopUser::ScreenPointOf(*buttonObject);
    EXPECT_LT(onButton.x, 400) << "the button is on the canvas's left half, left of the screen's middle";
    user.Click({600, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopUserTest, HeldKeysAndTheWheelFlyTheCameraThroughTheDebugController) {
    user.Hold(Engine::Key::W, 30);
    EXPECT_NEAR(camera->GetTransform().GetPosition().z, 2.4f * 31 / 60, 0.1f) << "W moves it ahead at 2.4 m/s";
    user.Scroll(1);
    EXPECT_NEAR(camera->GetTransform().GetPosition().y, 120 * 0.008f, 1e-3f) << "over empty space the wheel lifts it";
}

TEST_F(DesktopUserTest, AWaitEndsWhenItsConditionHoldsOrAfterItsFrames) {
    int frames = 0;
    const auto counted = Engine::Runtime::AddPhaseHook(Engine::Phase::Input, 0, [&] { ++frames; });
    EXPECT_TRUE(user.WaitUntil([&] { return frames >= 3; }));
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(user.WaitUntil([] { return false; }, 5));
    EXPECT_EQ(frames, 8);
}

}  // namespace
