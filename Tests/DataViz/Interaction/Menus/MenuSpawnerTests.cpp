#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Interaction/Menus/MenuSpawner.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Interaction::MenuSpawner;
using Engine::InputDriver;
using Engine::Key;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

// A control panel as far as the stage sees one: it notes when it is bound and when it wakes, and
// whether the binding was still there when it woke.
class PanelProbe : public Engine::Component, public DataViz::Playground::IMenuPanel {
public:
    Engine::Transient<bool> bound;
    void Bind(DataViz::Visualization::VisualizationHost*, DataViz::Playground::VisualizationPlayground*) override {
        *bound = true;
        TestSupport::ProbeJournal().push_back("Bind");
    }

protected:
    void Awake() override { TestSupport::ProbeJournal().push_back(*bound ? "Awake (bound)" : "Awake"); }
};

// The scene's own event system, a main menu template (inactive, by convention) holding a panel and
// an event system of its own, and a spawner whose spawn point stands before the head, looking 30°
// down and 20° to the right.
class MenuSpawnerTest : public TestSupport::RuntimeFixture {
protected:
    MenuSpawnerTest() {
        menu.SetActive(false);
        menu.CreateChild("Panel").AddComponent<PanelProbe>();
        SceneObject& nested = menu.CreateChild("EventSystem");
        nested.AddComponent<Engine::HandUiInputModule>();
        point.SetPositionAndRotation({0, 1.5f, 1}, Quaternion::Euler(30, 20, 0));
        spawner.menuTemplate = menu;
        spawner.spawnPoint = point;
    }

    static std::size_t MenuCount() {
        std::size_t count = 0;
        for (SceneObject* root : Engine::SceneManager::GetActiveScene().GetRootObjects())
            count += root->GetName() == "Main Menu(Clone)" && !root->IsGoing() ? 1 : 0;
        return count;
    }
    void Press(Key key) {
        InputDriver::SetKey(key, true);
        Step();
        InputDriver::SetKey(key, false);
        Step();
    }

    VisualizationTesting::StageStandIn& stage = SceneObject::Create("Stage").AddComponent<VisualizationTesting::StageStandIn>();
    Engine::EventSystem& sceneEvents = SceneObject::Create("Scene EventSystem").AddComponent<Engine::EventSystem>();
    SceneObject& menu = SceneObject::Create("Main Menu");
    Engine::Transform& point = SceneObject::Create("Spawn Point").GetTransform();
    MenuSpawner& spawner = SceneObject::Create("Menu Spawner").AddComponent<MenuSpawner>();
};

}  // namespace

TEST_F(MenuSpawnerTest, TogglesShowTheMenuLevelAtTheSpawnPointHideItAndShowTheSameMenuAgain) {
    spawner.Toggle();
    SceneObject* shown = spawner.SpawnedMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsActiveSelf());
    EXPECT_TRUE(spawner.IsMenuVisible());
    EXPECT_TRUE(Near(shown->GetTransform().GetPosition(), {0, 1.5f, 1}));
    EXPECT_LT(Quaternion::Angle(shown->GetTransform().GetRotation(), Quaternion::Euler(0, 20, 0)), 0.01f)
        << "level, facing the point's heading";
    ASSERT_EQ(stage.adoptions.size(), 1u);
    EXPECT_EQ(stage.adoptions[0].menu.Get(), shown) << "handed to the stage";

    spawner.Toggle();
    EXPECT_FALSE(shown->IsActiveSelf());
    EXPECT_FALSE(spawner.IsMenuVisible());

    point.SetPositionAndRotation({2, 1.4f, -1}, Quaternion::Euler(10, 200, 5));
    spawner.Toggle();
    EXPECT_EQ(spawner.SpawnedMenu(), shown);
    EXPECT_TRUE(shown->IsActiveSelf());
    EXPECT_TRUE(Near(shown->GetTransform().GetPosition(), {2, 1.4f, -1}));
    EXPECT_LT(Quaternion::Angle(shown->GetTransform().GetRotation(), Quaternion::Euler(0, 200, 0)), 0.01f);
    EXPECT_EQ(MenuCount(), 1u);
    EXPECT_EQ(stage.adoptions.size(), 1u);

    // Destroyed meanwhile, it is made anew.
    Engine::Destroy(shown);
    Step();
    spawner.Toggle();
    ASSERT_NE(spawner.SpawnedMenu(), nullptr);
    EXPECT_EQ(MenuCount(), 1u);
    EXPECT_EQ(stage.adoptions.size(), 2u);
}

TEST_F(MenuSpawnerTest, TheSpawnRotationKeepsTheYawOnlyWhenUprightAndTheHeadingExists) {
    struct Case {
        const char* name;
        Vector3 pointEuler;
        bool keepUpright;
        Vector3 expectedEuler;
    };
    const Case cases[] = {
        {"pitched and rolled, upright", {30, 20, 10}, true, {0, 20, 0}},
        {"straight down: the full rotation", {90, 20, 0}, true, {90, 20, 0}},
        {"straight up: the full rotation", {-90, 0, 0}, true, {-90, 0, 0}},
        {"not upright: the full rotation", {30, 20, 10}, false, {30, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        point.SetRotation(Quaternion::Euler(c.pointEuler));
        EXPECT_LT(Quaternion::Angle(MenuSpawner::SpawnRotation(point, c.keepUpright), Quaternion::Euler(c.expectedEuler)), 0.01f);
    }
    spawner.keepUpright = false;
    point.SetRotation(Quaternion::Euler(30, 20, 10));
    spawner.Toggle();
    EXPECT_LT(Quaternion::Angle(spawner.SpawnedMenu()->GetTransform().GetRotation(), Quaternion::Euler(30, 20, 10)), 0.01f);
}

TEST_F(MenuSpawnerTest, TheMenusEventSystemsGoAtTheFrameEndAndTheMenuStays) {
    // One on the menu's root too: taking its object would take the menu.
    menu.AddComponent<Engine::EventSystem>();
    spawner.Toggle();
    SceneObject* shown = spawner.SpawnedMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Engine::EventSystem::Current(), &sceneEvents) << "the scene's own stays the current one";
    for (const auto* system : shown->GetComponentsInChildren<Engine::EventSystem>(true))
        EXPECT_FALSE(system->IsActiveAndEnabled()) << "idle until they go";
    Step();
    ASSERT_NE(spawner.SpawnedMenu(), nullptr) << "the menu stays";
    EXPECT_TRUE(shown->IsActiveInHierarchy());
    EXPECT_TRUE(shown->GetComponentsInChildren<Engine::EventSystem>(true).empty());
    EXPECT_TRUE(shown->GetComponentsInChildren<Engine::HandUiInputModule>(true).empty());
    EXPECT_NE(shown->FindChild("EventSystem"), nullptr) << "their objects stay";
    EXPECT_NE(shown->FindChild("Panel")->GetComponent<PanelProbe>(), nullptr);
    MenuSpawner::StripMenuEventSystems(nullptr);
}

TEST_F(MenuSpawnerTest, APanelInAnInactiveTemplateIsBoundBeforeItWakes) {
    spawner.Toggle();
    ASSERT_EQ(stage.adoptions.size(), 1u);
    EXPECT_FALSE(stage.adoptions[0].menuWasActive) << "adopted before it is activated";
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Bind", "Awake (bound)"}));

    // An active template's panel wakes as it is cloned, and is bound right after.
    spawner.Toggle();
    Engine::Destroy(spawner.SpawnedMenu());
    Step();
    menu.SetActive(true);
    TakeProbeJournal();
    spawner.Toggle();
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Awake", "Bind"}));
}

TEST_F(MenuSpawnerTest, TheDesktopKeyTogglesOnlyWhileTheDebugControllerDrivesTheUi) {
    InputDriver::SetKeyboardPresent(true);
    Press(Key::Tab);
    EXPECT_EQ(spawner.SpawnedMenu(), nullptr) << "no debug controller";

    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>();
    auto& debug = SceneObject::Create("Debug Movement").AddComponent<DebugMovement>();
    Press(Key::Tab);
    EXPECT_EQ(spawner.SpawnedMenu(), nullptr) << "switched off";
    debug.enableDebugMovement = true;
    Press(Key::Tab);
    ASSERT_NE(spawner.SpawnedMenu(), nullptr);
    EXPECT_TRUE(spawner.IsMenuVisible());
    Press(Key::Tab);
    EXPECT_FALSE(spawner.IsMenuVisible());
    Press(Key::Q);
    EXPECT_FALSE(spawner.IsMenuVisible()) << "another key";

    spawner.debugToggleKey = Key::None;
    Press(Key::Tab);
    EXPECT_FALSE(spawner.IsMenuVisible()) << "no key, no desktop toggle";
}

TEST_F(MenuSpawnerTest, TheToggleActionFlipsTheMenuOnEveryPressAndAKeyBoundBothWaysFlipsItOnce) {
    auto& action = Engine::AssetRegistry::Create<Engine::InputActionReference>(
        "Menu", std::vector<std::string>{"<XRController>{LeftHand}/menuButton", "<Keyboard>/tab"});
    spawner.toggleAction = action;
    spawner.SetEnabled(false);
    spawner.SetEnabled(true);
    EXPECT_TRUE(action.Action().IsEnabled());
    const auto pressMenu = [this] {
        Engine::XRDriver::SetButton(Engine::Handedness::Left, Engine::XRButton::Menu, true);
        Step();
        Engine::XRDriver::SetButton(Engine::Handedness::Left, Engine::XRButton::Menu, false);
        Step();
    };
    pressMenu();
    EXPECT_TRUE(spawner.IsMenuVisible());
    pressMenu();
    EXPECT_FALSE(spawner.IsMenuVisible());

    // Tab reaches the action and, while the debug controller drives, the desktop key: one flip.
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>();
    SceneObject::Create("Debug Movement").AddComponent<DebugMovement>().enableDebugMovement = true;
    InputDriver::SetKeyboardPresent(true);
    Press(Key::Tab);
    EXPECT_TRUE(spawner.IsMenuVisible());

    spawner.SetEnabled(false);
    pressMenu();
    EXPECT_TRUE(spawner.IsMenuVisible()) << "disabled, it no longer listens";
}
