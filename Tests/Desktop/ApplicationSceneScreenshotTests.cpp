#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataViz/SceneScripts/DynamicEnvironmentChanger.h"
#include "DataViz/SceneScripts/SimpleOpenClose.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "Engine/Core/Transform.h"
#include "Desktop/DesktopUser.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/XR/PlayerRig.h"
#include "Tests/DataViz/Playground/Player/TestPreferences.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DesktopTests;
using DataViz::Scenes::ApplicationScenes;
using DataViz::Scenes::UiAuthoring;
using Engine::Quaternion;
using Engine::SceneObject;

constexpr int Width = 1280;
constexpr int Height = 720;

// The application's own scenes in desktop mode, seen from the player's head as they stand after the
// load and the spawn-facing turn.
class ApplicationSceneScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        Engine::Screen::SetSize(Width, Height);
        gl.emplace(Width, Height, "ApplicationSceneScreenshotTest");
        ApplicationScenes::Register({.apiBaseUrl = {}, .controls = DataViz::Scenes::ApplicationSettings::Controls::Desktop});
    }

    void Open(std::string_view name) {
        Engine::SceneManager::LoadScene(name);
        Engine::SceneManager::ApplyPendingLoad();
        // The load, the spawn-facing wait and a settled layout.
        user.Wait(12);
    }

    // What the head sees turned by yaw degrees and pitched down by pitch.
    Desktop::Image Look(float yaw, float pitch, const std::string& name) {
        Engine::PlayerRig::Instance()->Head().SetLocalRotation(Quaternion::Euler(pitch, yaw, 0));
        user.Wait(2);
        return DrawAndKeep(*gl, *Engine::Camera::Main(), Width, Height, name);
    }

    SceneObject& Find(std::string_view name) {
        SceneObject* object = Engine::SceneManager::GetActiveScene().FindObject(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    // Right-handed at the spawn height, whatever this computer's preferences say.
    PlayerTesting::TestPreferences preferences;
    std::optional<GlTarget> gl;
    Desktop::DesktopUser user{[this] { Step(); }};
};

TEST_F(ApplicationSceneScreenshotTest, EachScenesMenusStandAroundThePlayerFacingThem) {
    for (std::string_view scene : {ApplicationScenes::Main, ApplicationScenes::Forest, ApplicationScenes::Lakeside}) {
        SCOPED_TRACE(scene);
        Open(scene);
        const std::string prefix = "scene-" + std::string(scene);
        // Ahead: the main menu at the left, the stage; to the left the menu of other selections; to the
        // right the environment menu.
        const Desktop::Image ahead = Look(0, 0, prefix + "-ahead");
        EXPECT_GT(CountNear(ahead, UiAuthoring::PanelColor, 14), 15000) << "the login canvas, a little translucent";
        const Desktop::Image left = Look(-58, 5, prefix + "-other-selections");
        EXPECT_GT(CountNear(left, UiAuthoring::ControlColor, 6), 12000) << "the menu's rows";
        EXPECT_GT(CountNear(left, UiAuthoring::HeaderColor, 4), 8000) << "its title";
        const Desktop::Image right = Look(52, 5, prefix + "-environment-menu");
        EXPECT_GT(CountNear(right, UiAuthoring::ControlColor, 6), 3000) << "the environment buttons";
    }
}

TEST_F(ApplicationSceneScreenshotTest, TheLakesidesDoorsOpenToAClickItsSignsFaceThePlayerAndHalfItsLampsAreLit) {
    Open(ApplicationScenes::Lakeside);
    auto* changer = Find("ShoreLights").GetComponent<DynamicEnvironmentChanger>();
    ASSERT_NE(changer, nullptr);
    int lit = 0;
    for (const auto& lamp : changer->enableGroups.at(0).objects) lit += lamp->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(lit, 3) << "half of six";

    // The double door of the house on the left, clicked with the mouse: both leaves swing out.
    const Desktop::Image shut = Look(-38, 8, "lakeside-doors-shut");
    SceneObject* leftLeaf = Find("HouseLeft").FindChild("Door/LeftLeaf/Hinge/Leaf");
    ASSERT_NE(leftLeaf, nullptr);
    auto* left = Find("HouseLeft").FindChild("Door/LeftLeaf")->GetComponent<Suburb::SimpleOpenClose>();
    auto* right = Find("HouseLeft").FindChild("Door/RightLeaf")->GetComponent<Suburb::SimpleOpenClose>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const Engine::Vector2 onLeaf = Desktop::DesktopUser::ScreenPointOf(leftLeaf->GetTransform().GetPosition());
    user.ClickOn(*leftLeaf);
    EXPECT_TRUE(left->IsOpen());
    EXPECT_TRUE(right->IsOpen()) << "the linked leaf follows";
    user.Wait(60);
    const Desktop::Image open = Look(-38, 8, "lakeside-doors-open");
    const int x = static_cast<int>(onLeaf.x), y = Height - 1 - static_cast<int>(onLeaf.y);
    EXPECT_GT(Distance(open.At(x, y), {shut.At(x, y)[0], shut.At(x, y)[1], shut.At(x, y)[2], 255}), 30)
        << "the dark doorway shows where the leaf stood";

    // The sign by the lake has turned its face to the player within a few seconds.
    Engine::Transform& board = Find("LakeSign").FindChild("Board")->GetTransform();
    user.Wait(180);
    Look(58, 10, "lakeside-sign");
    const Engine::Vector3 head = Engine::PlayerRig::Instance()->Head().GetPosition();
    Engine::Vector3 away = board.GetPosition() - head;
    away.y = 0;
    EXPECT_GT(Engine::Vector3::Dot(board.Forward(), away.Normalized()), 0.99f) << "its readable side to the player";
}

TEST_F(ApplicationSceneScreenshotTest, TheWristMenuStandsAboveTheLeftHandTurnedThumbUp) {
    Open(ApplicationScenes::Main);
    // The hand raised in front of the chest and turned thumb up, the head looking down at it.
    Engine::Transform& hand = Find("LeftHand").GetTransform();
    hand.SetLocalPosition({-0.12f, 1.3f, 0.38f});
    const int palmDown = CountNear(Look(-18, 34, "wrist-menu-palm-down"), UiAuthoring::ControlColor, 6);
    hand.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    const Desktop::Image image = Look(-18, 34, "wrist-menu");
    EXPECT_TRUE(Find("WristMenuLeft").FindChild("Panel")->IsActiveSelf());
    EXPECT_GT(CountNear(image, UiAuthoring::ControlColor, 6) - palmDown, 10000) << "its buttons, near the eyes";
    EXPECT_GT(CountNear(image, Engine::Color::White, 90) + CountNear(image, UiAuthoring::TextColor, 30), 300) << "its words";
}

}  // namespace
