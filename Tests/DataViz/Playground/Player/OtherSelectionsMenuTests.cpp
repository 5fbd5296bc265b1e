#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Playground/Player/OtherSelectionsMenu.h"
#include "DataViz/Playground/Player/PlayerHandedness.h"
#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Engine/XR/PlayerRig.h"
#include "Tests/DataViz/Playground/Player/TestPreferences.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Playground::OtherSelectionsMenu;
using DataViz::Playground::PlayerHandedness;
using DataViz::Playground::PlayerSpawnAnchor;
using Engine::Button;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;
using Strings = std::vector<std::string>;

namespace {

// Scenes holding a stage (its stand-in), a rig at an authored pose and height offset, and the menu
// of other selections with its seven controls; the preferences in a folder of the test's own.
class OtherSelectionsMenuTest : public TestSupport::RuntimeFixture {
protected:
    struct Rig {
        Vector3 position;
        float yaw = 0;
        float heightOffset = 0;
    };

    OtherSelectionsMenuTest() { PlayerSpawnAnchor::InstallStartupHook(); }

    OtherSelectionsMenu& LoadMenuScene(Rig rig, const std::string& name = "Plaza", bool followPlayer = false) {
        LoadScene(
            [&](Engine::Scene& scene) {
                stage = &scene.CreateObject("Stage").AddComponent<VisualizationTesting::StageStandIn>();
                stage->followPlayer = followPlayer;
                SceneObject& root = scene.CreateObject("XR Rig");
                root.GetTransform().SetPositionAndRotation(rig.position, Quaternion::Euler(0, rig.yaw, 0));
                root.AddComponent<Engine::PlayerRig>().CameraOffset().SetLocalPosition({0, rig.heightOffset, 0});
                SceneObject& object = scene.CreateObject("OtherSelections");
                auto& made = object.AddComponent<OtherSelectionsMenu>();
                const auto button = [&](const char* part) { return Engine::Ref<Button>(&object.CreateChild(part).AddComponent<Button>()); };
                made.resetVisualizationButton = button("ResetVisualization");
                made.followPlayerToggle = &object.CreateChild("FollowPlayer").AddComponent<Engine::Toggle>();
                made.resetPlayerLocationButton = button("ResetLocation");
                made.heightUpButton = button("HeightUp");
                made.heightDownButton = button("HeightDown");
                made.leftHandedButton = button("LeftHanded");
                made.rightHandedButton = button("RightHanded");
                menu = &made;
            },
            name);
        Step();
        return *menu;
    }
    static float Height() { return Engine::PlayerRig::Instance()->GetHeightOffset(); }
    static bool Usable(const Engine::Ref<Button>& button) { return button->interactable; }
    static void Click(const Engine::Ref<Button>& button) { button->onClick.Raise(); }
    // Opening the menu again, as a hidden menu shown once more.
    void Reopen() {
        menu->GetSceneObject().SetActive(false);
        menu->GetSceneObject().SetActive(true);
    }

    PlayerTesting::TestPreferences preferences;
    VisualizationTesting::StageStandIn* stage = nullptr;
    OtherSelectionsMenu* menu = nullptr;
};

}  // namespace

TEST_F(OtherSelectionsMenuTest, TheStoredStepsRaiseTheRigOnEveryLoadAndWhenTheMenuOpens) {
    preferences.Write("DataViz.HeightSteps=5\n");
    LoadMenuScene({{0, 0, 0}, 0, 0.1f});
    EXPECT_NEAR(Height(), 0.15f, 1e-5f);
    EXPECT_EQ(menu->HeightSteps(), 5);
    Engine::PlayerRig::Instance()->SetHeightOffset(0.4f);
    Reopen();
    EXPECT_NEAR(Height(), 0.15f, 1e-5f);

    // A second scene's rig authored higher stands on the first scene's baseline.
    Click(menu->heightUpButton);
    LoadMenuScene({{0, 0, 0}, 0, 0.3f}, "Forest");
    EXPECT_NEAR(Height(), 0.16f, 1e-5f);
    Click(menu->heightDownButton);
    EXPECT_NEAR(Height(), 0.15f, 1e-5f);
}

TEST_F(OtherSelectionsMenuTest, TheHeightStepsStayWithinSixtyAndAreSavedAtOnce) {
    // Edited by hand far beyond the top: the rig rises 60 cm at most.
    preferences.Write("DataViz.HeightSteps=10000\n");
    LoadMenuScene({{0, 0, 0}, 0, 0.1f});
    EXPECT_NEAR(Height(), 0.7f, 1e-5f);
    EXPECT_EQ(menu->HeightSteps(), 60);
    EXPECT_FALSE(Usable(menu->heightUpButton));
    EXPECT_TRUE(Usable(menu->heightDownButton));
    menu->OnHeightUp();
    EXPECT_EQ(menu->HeightSteps(), 60);
    EXPECT_NEAR(Height(), 0.7f, 1e-5f);

    Click(menu->heightDownButton);
    EXPECT_EQ(menu->HeightSteps(), 59);
    EXPECT_NEAR(Height(), 0.69f, 1e-5f);
    EXPECT_NE(preferences.FileText().find("DataViz.HeightSteps=59"), std::string::npos);

    preferences.Write("");
    LoadMenuScene({{0, 0, 0}, 0, 0.1f});
    EXPECT_FALSE(Usable(menu->heightDownButton));
    menu->OnHeightDown();
    EXPECT_EQ(menu->HeightSteps(), 0);
    EXPECT_NEAR(Height(), 0.1f, 1e-5f);
}

TEST_F(OtherSelectionsMenuTest, TheFollowToggleShowsTheStagesStateAndGreysOutTheReset) {
    LoadMenuScene({}, "Plaza", true);
    EXPECT_TRUE(menu->followPlayerToggle->IsOn()) << "shown as the stage follows";
    EXPECT_FALSE(Usable(menu->resetVisualizationButton));
    EXPECT_EQ(stage->asked, Strings{}) << "showing it is no change";

    menu->followPlayerToggle->SetIsOn(false);
    EXPECT_FALSE(stage->followPlayer);
    EXPECT_TRUE(Usable(menu->resetVisualizationButton));
    Click(menu->resetVisualizationButton);
    menu->followPlayerToggle->SetIsOn(true);
    EXPECT_FALSE(Usable(menu->resetVisualizationButton));
    EXPECT_EQ(stage->asked, (Strings{"SetFollowPlayer off", "ResetToOriginalPose", "SetFollowPlayer on"}));

    // Disabled, it listens no more.
    menu->SetEnabled(false);
    stage->asked.clear();
    menu->followPlayerToggle->SetIsOn(false);
    Click(menu->resetVisualizationButton);
    EXPECT_EQ(stage->asked, Strings{});
}

TEST_F(OtherSelectionsMenuTest, TheChosenHandIsGreyedOutAndTheOtherUsable) {
    LoadMenuScene({});
    EXPECT_FALSE(Usable(menu->rightHandedButton));
    EXPECT_TRUE(Usable(menu->leftHandedButton));
    Click(menu->leftHandedButton);
    EXPECT_TRUE(PlayerHandedness::IsLeftHanded());
    EXPECT_NE(preferences.FileText().find("DataViz.LeftHanded=1"), std::string::npos);
    EXPECT_FALSE(Usable(menu->leftHandedButton));
    EXPECT_TRUE(Usable(menu->rightHandedButton));
    Click(menu->rightHandedButton);
    EXPECT_FALSE(PlayerHandedness::IsLeftHanded());
}

TEST_F(OtherSelectionsMenuTest, ResetLocationTakesThePlayerBackToTheSpawn) {
    LoadMenuScene({{1, 0, 2}, 90, 0});
    Engine::PlayerRig& rig = *Engine::PlayerRig::Instance();
    rig.MoveTo({-4, 0, 7}, Quaternion::Euler(0, 200, 0));
    Click(menu->resetPlayerLocationButton);
    EXPECT_TRUE(Near(rig.GetPosition(), {1, 0, 2}));
    EXPECT_NEAR(rig.GetYaw(), 90, 1e-3f);
}

TEST_F(OtherSelectionsMenuTest, WithoutARigTheButtonsDoNothingAndAResetLaterCapturesWhereItStands) {
    LoadMenuScene({});
    Engine::DestroyImmediate(&Engine::PlayerRig::Instance()->GetSceneObject());
    PlayerSpawnAnchor::ResetStatics();
    Click(menu->heightUpButton);
    Click(menu->resetPlayerLocationButton);
    EXPECT_EQ(menu->HeightSteps(), 0);
    EXPECT_EQ(preferences.FileText().find("HeightSteps"), std::string::npos) << "nothing stored";
    EXPECT_TRUE(log.Exceptions().empty());

    SceneObject& root = SceneObject::Create("Late Rig");
    root.GetTransform().SetPosition({3, 0, 3});
    Engine::PlayerRig& rig = root.AddComponent<Engine::PlayerRig>();
    Click(menu->resetPlayerLocationButton);
    EXPECT_TRUE(PlayerSpawnAnchor::HasCapture());
    EXPECT_TRUE(Near(rig.GetPosition(), {3, 0, 3})) << "a move to where it stands";
}
