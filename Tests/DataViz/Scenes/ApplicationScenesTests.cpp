#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Core/SceneSettings.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Interaction/Menus/AlternateControlsToggle.h"
#include "DataViz/Interaction/Widgets/ToggleCheckmark.h"
#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "DataViz/Playground/Player/AlignPlayerFacingOnSpawn.h"
#include "DataViz/Playground/Player/OtherSelectionsMenu.h"
#include "DataViz/Playground/Player/PlayerHandedness.h"
#include "DataViz/Playground/Player/PlayerHandednessController.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Scenes/ApplicationAssets.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/SceneScripts/DynamicEnvironmentChanger.h"
#include "DataViz/SceneScripts/SimpleOpenClose.h"
#include "DataViz/SceneScripts/billboard.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/GrabInteractor.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/TeleporterLink.h"
#include "Tests/DataViz/Playground/Player/TestPreferences.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz;
using DataViz::Scenes::ApplicationAssets;
using DataViz::Scenes::ApplicationScenes;
using Engine::SceneManager;
using Engine::SceneObject;

class ApplicationScenesTest : public TestSupport::RuntimeFixture {
protected:
    Engine::Scene& Open(std::string_view name) {
        SceneManager::LoadScene(name);
        SceneManager::ApplyPendingLoad();
        Step();
        return ActiveScene();
    }

    // An object by name, or by "root/child/..." path.
    SceneObject& Find(std::string_view path) {
        const std::size_t slash = path.find('/');
        SceneObject* object = ActiveScene().FindObject(path.substr(0, slash), true);
        if (object != nullptr && slash != std::string_view::npos) object = object->FindChild(path.substr(slash + 1));
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // The yaws (degrees, about the eye) between which the points lie as the player sees them.
    static std::pair<float, float> YawSpan(Engine::Vector3 eye, const std::vector<Engine::Vector3>& points) {
        std::pair<float, float> span{180, -180};
        for (const Engine::Vector3& point : points) {
            const float yaw = std::atan2(point.x - eye.x, point.z - eye.z) * 180 / std::numbers::pi_v<float>;
            span = {std::min(span.first, yaw), std::max(span.second, yaw)};
        }
        return span;
    }
    static std::vector<Engine::Vector3> CornersOf(const Engine::RectTransform& rect) {
        const auto corners = rect.GetWorldCorners();
        return {corners.begin(), corners.end()};
    }
    static std::vector<Engine::Vector3> CornersOf(const Engine::Bounds& bounds) {
        const Engine::Vector3 low = bounds.Min(), high = bounds.Max();
        return {{low.x, 0, low.z}, {low.x, 0, high.z}, {high.x, 0, low.z}, {high.x, 0, high.z}};
    }

    static constexpr std::string_view Scenes[] = {ApplicationScenes::Main, ApplicationScenes::Forest,
                                                  ApplicationScenes::Lakeside};
};

TEST_F(ApplicationScenesTest, RegistersEveryScenesLayersAndAssetsAgainAndAgain) {
    ApplicationScenes::Register({.apiBaseUrl = "http://127.0.0.1:9001"});
    ApplicationScenes::Register({.apiBaseUrl = "https://api.example.org"});  // a host started twice
    for (std::string_view scene : {ApplicationScenes::Main, ApplicationScenes::Forest, ApplicationScenes::Lakeside})
        EXPECT_TRUE(SceneManager::CanLoad(scene)) << scene;
    EXPECT_EQ(Engine::Layers::NameToLayer("Grabbable"), ProjectLayers::Grabbable);
    EXPECT_EQ(Engine::Layers::NameToLayer("NoCollideWithPlayer"), ProjectLayers::NoCollideWithPlayer);
    EXPECT_EQ(Engine::Layers::NameToLayer("Ground"), ProjectLayers::Ground);
    EXPECT_EQ(Engine::AssetRegistry::FindAll<Data::Sources::ApiDataSource>().size(), 1u);
    EXPECT_EQ(ApplicationAssets::DataSource().baseUrl, "https://api.example.org") << "the host's latest setting";
    EXPECT_EQ(ApplicationAssets::Configurations().size(), 8u);

    ApplicationScenes::Register({});
    EXPECT_EQ(ApplicationAssets::DataSource().baseUrl, Data::Sources::ApiDataSource::DefaultBaseUrl());
}

TEST_F(ApplicationScenesTest, TheMainSceneHoldsThePlayerTheUiTheStageAndTheMenusServices) {
    ApplicationScenes::Register({.apiBaseUrl = "http://127.0.0.1:9001"});
    Engine::Scene& scene = Open(ApplicationScenes::Main);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), ApplicationScenes::Main);

    SceneObject& ground = Find("Ground");
    EXPECT_EQ(ground.GetLayer(), ProjectLayers::Ground);
    EXPECT_NE(ground.GetComponent<Engine::Collider>(), nullptr);

    Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->groundLayerMask.Contains(ProjectLayers::Ground));
    EXPECT_EQ(rig->CameraOffset().GetSceneObject().GetName(), "CameraOffset");
    ASSERT_NE(rig->HeadCamera(), nullptr);
    EXPECT_EQ(rig->HeadCamera(), Engine::Camera::Main());
    EXPECT_EQ(rig->HeadCamera()->GetSceneObject().GetTag(), "MainCamera");
    EXPECT_NEAR(rig->Head().GetPosition().y, 1.6f, 1e-4f);
    std::vector<Engine::Handedness> hands;
    for (Engine::Hand* hand : Engine::Hand::ActiveHands()) {
        hands.push_back(hand->handedness);
        EXPECT_NE(hand->GetComponent<Engine::HandPointer>(), nullptr);
        EXPECT_NE(hand->GetComponent<Engine::GrabInteractor>(), nullptr) << "its grip takes the grab bars";
    }
    EXPECT_EQ(hands, (std::vector<Engine::Handedness>{Engine::Handedness::Left, Engine::Handedness::Right}));
    auto* link = scene.FindFirst<Engine::TeleporterLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->teleporter.Get(), link->GetComponent<Engine::Teleporter>());
    EXPECT_EQ(link->startTeleportAction.Get(), &ApplicationAssets::Action(ApplicationAssets::TeleportStartName));
    EXPECT_EQ(link->finishTeleportAction.Get(), &ApplicationAssets::Action(ApplicationAssets::TeleportFinishName));
    EXPECT_NE(Find("TeleportAnchorLeft").GetTransform().GetParent(), nullptr);
    EXPECT_NE(Find("TeleportAnchorRight").GetTransform().GetParent(), nullptr);

    auto* events = scene.FindFirst<Engine::EventSystem>();
    ASSERT_NE(events, nullptr);
    EXPECT_NE(events->GetComponent<Engine::HandUiInputModule>(), nullptr);
    EXPECT_EQ(scene.FindAll<Engine::EventSystem>(true).size(), 1u);

    auto* desktop = rig->GetComponent<DebugMovement>();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->target.Get(), rig->HeadCamera());
    EXPECT_FALSE(DebugMovement::IsDrivingDesktopUi()) << "a headset drives the scene unless the host says otherwise";
}

TEST_F(ApplicationScenesTest, DesktopControlsSwitchTheDebugControllerOnInEveryScene) {
    ApplicationScenes::Register({.apiBaseUrl = {}, .controls = Scenes::ApplicationSettings::Controls::Desktop});
    for (std::string_view name : {ApplicationScenes::Main, ApplicationScenes::Forest, ApplicationScenes::Lakeside}) {
        Open(name);
        EXPECT_TRUE(DebugMovement::IsDrivingDesktopUi()) << name;
    }
}

TEST_F(ApplicationScenesTest, TheStageHoldsTheChartStyleAndEveryTemplateInactive) {
    ApplicationScenes::Register({});
    Open(ApplicationScenes::Main);
    Visualization::ChartStyle& style = Visualization::ChartStyle::Instance();
    EXPECT_EQ(style.GetSceneObject().GetTransform().GetParent(), &Find("VisualizationStage").GetTransform());
    for (const char* path : {"VisualizationStage/VisualizationTemplate", "VisualizationStage/VizHeader",
                             "VisualizationStage/DrilldownHeader", "VisualizationStage/DrilldownModeBar",
                             "VisualizationStage/TableTemplate", "VisualizationStage/SummaryTemplate"}) {
        EXPECT_FALSE(Find(path).IsActiveSelf()) << path << ": templates stay inactive";
    }
    EXPECT_NO_THROW(Visualization::ChartStyle::WorldTextTemplate());

    auto* stage = Find("VisualizationStage").GetComponent<Visualization::VisualizationStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(&Visualization::IVisualizationStage::Resolve(), stage) << "the scene's stage, not a fallback";
    EXPECT_FALSE(stage->IsRuntimeFallback());
    EXPECT_EQ(ActiveScene().FindAll<Visualization::VisualizationStage>(true).size(), 1u);
    EXPECT_EQ(&stage->VizHeaderTemplate()->GetSceneObject(), &Find("VisualizationStage/VizHeader"));
    EXPECT_EQ(&stage->DrilldownHeaderTemplate()->GetSceneObject(), &Find("VisualizationStage/DrilldownHeader"));
    EXPECT_EQ(&stage->DrilldownModeTemplate()->GetSceneObject(), &Find("VisualizationStage/DrilldownModeBar"));
    EXPECT_EQ(&stage->TableTemplate()->GetSceneObject(), &Find("VisualizationStage/TableTemplate"));
    EXPECT_EQ(&stage->SummaryTemplate()->GetSceneObject(), &Find("VisualizationStage/SummaryTemplate"));
}

TEST_F(ApplicationScenesTest, EveryScenesStageStandsBeforeThePlayerWithItsPlaceholderAndOneEventSystem) {
    ApplicationScenes::Register({});
    for (std::string_view name : {ApplicationScenes::Main, ApplicationScenes::Forest, ApplicationScenes::Lakeside}) {
        Engine::Scene& scene = Open(name);
        auto* stage = scene.FindFirst<Visualization::VisualizationStage>(true);
        ASSERT_NE(stage, nullptr) << name;
        EXPECT_TRUE(stage->IsActiveAndEnabled()) << name;
        ASSERT_NE(stage->BoundHost(), nullptr) << name << ": the control panel handed its menu over";
        EXPECT_TRUE(stage->BoundHost()->GetSceneObject().IsChildOf(stage->GetSceneObject())) << name;
        EXPECT_EQ(stage->BoundHost()->CurrentView(), nullptr) << name;
        ASSERT_NE(stage->spawnPlaceholder.Get(), nullptr) << name;
        EXPECT_TRUE(stage->spawnPlaceholder->IsActiveInHierarchy()) << name << ": the empty stage shows its placeholder";
        EXPECT_NE(stage->Drilldown(), nullptr) << name;
        EXPECT_EQ(scene.FindAll<Engine::EventSystem>(true).size(), 1u) << name << ": the stage uses the scene's event system";
        const Engine::Vector3 ahead = stage->GetTransform().GetPosition() - Engine::PlayerRig::Instance()->Head().GetPosition();
        EXPECT_GT(ahead.z, 1.0f) << name << ": the stage stands in front of the player";
        EXPECT_LT(std::abs(ahead.x), 0.5f) << name;
    }
}

TEST_F(ApplicationScenesTest, TheMainMenuOffersTheEightKindsFromTheHostsOwnDataSource) {
    ApplicationScenes::Register({.apiBaseUrl = "http://127.0.0.1:9001"});
    Open(ApplicationScenes::Main);
    // The stage took the menu's services over when the control panel woke, and bound the panel to them.
    auto& stage = Visualization::VisualizationStage::Resolve();
    Visualization::VisualizationHost* host = stage.BoundHost();
    ASSERT_NE(host, nullptr);
    Data::Sources::DataCatalog* catalog = host->Catalog();
    Playground::VisualizationPlayground* playground = stage.BoundPlayground();
    ASSERT_NE(catalog, nullptr);
    ASSERT_NE(playground, nullptr);
    EXPECT_EQ(Find("MainMenu").GetComponentsInChildren<Visualization::VisualizationHost>(true).size(), 0u);

    auto* panel = Find("MainMenu/ControlPanel").GetComponent<Playground::DataControlPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->host.Get(), host);
    EXPECT_EQ(panel->playground.Get(), playground);
    ASSERT_NE(panel->loginCanvas.Get(), nullptr);
    EXPECT_TRUE(panel->loginCanvas->GetSceneObject().IsActiveInHierarchy()) << "signed out on the login canvas";
    EXPECT_FALSE(panel->canvasRect->GetSceneObject().IsActiveInHierarchy());
    ASSERT_NE(panel->loginKeyboard.Get(), nullptr);
    EXPECT_TRUE(panel->loginKeyboard->IsBuilt());
    const Engine::Vector3 toMenu = panel->loginCanvas->GetTransform().GetPosition() - Engine::PlayerRig::Instance()->Head().GetPosition();
    EXPECT_GT(Engine::Vector3::Dot(panel->loginCanvas->GetTransform().Forward(), toMenu), 0)
        << "the canvas's readable side faces the player";
    ASSERT_EQ(catalog->FindApiSource(), &ApplicationAssets::DataSource());
    EXPECT_EQ(catalog->FindApiSource()->ResolvedBaseUrl(), "http://127.0.0.1:9001");
    EXPECT_EQ(host->Catalog(), catalog);
    EXPECT_EQ(playground->Host(), host);

    using Visualization::VisualizationKind;
    std::vector<VisualizationKind> kinds;
    for (const auto& config : host->Configs()) kinds.push_back(config->Kind());
    EXPECT_EQ(kinds, (std::vector<VisualizationKind>{VisualizationKind::Bar, VisualizationKind::Line, VisualizationKind::Pie,
                                                     VisualizationKind::Funnel, VisualizationKind::Pictograph,
                                                     VisualizationKind::Table, VisualizationKind::Summary,
                                                     VisualizationKind::Environment}));
    EXPECT_EQ(host->Configs().front()->DisplayName(), "Bar Chart");
    EXPECT_EQ(SceneSettings::MainDatasetId(), "food-security");

    ASSERT_EQ(catalog->pictographs.size(), 4u);
    for (const auto& entry : catalog->pictographs) {
        ASSERT_NE(entry.iconTemplate.Get(), nullptr) << entry.datasetId;
        EXPECT_FALSE(entry.iconTemplate->IsActiveInHierarchy()) << entry.datasetId << ": icons are templates";
        EXPECT_EQ(catalog->PictographFor(entry.datasetId), entry.iconTemplate.Get());
    }
}

TEST_F(ApplicationScenesTest, EachEnvironmentOffersTheEnvironmentKindThroughItsOwnTarget) {
    ApplicationScenes::Register({});
    const auto environmentOffered = [] {
        for (auto* config : ApplicationAssets::Configurations())
            if (config->Kind() == Visualization::VisualizationKind::Environment) return config->OfferInMenu();
        return false;
    };
    Open(ApplicationScenes::Main);
    EXPECT_FALSE(environmentOffered()) << "the main scene has nothing to change";

    Engine::Scene& forest = Open(ApplicationScenes::Forest);
    EXPECT_EQ(forest.FindAll<Visualization::Spatial::SpawnVolume>().size(), 1u);
    EXPECT_TRUE(environmentOffered());
    EXPECT_NE(Engine::PlayerRig::Instance(), nullptr) << "a load replaces the whole scene: each brings its rig";
    EXPECT_NE(forest.FindObject("MainMenu"), nullptr);

    Engine::Scene& lakeside = Open(ApplicationScenes::Lakeside);
    EXPECT_EQ(lakeside.FindAll<Visualization::Spatial::SpawnVolume>().size(), 0u);
    auto* water = lakeside.FindFirst<Visualization::Spatial::WaterLevelTarget>();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(environmentOffered());
    EXPECT_LT(water->minY, water->maxY);
}

TEST_F(ApplicationScenesTest, EveryScenesEnvironmentMenuLoadsTheOthersAndTheSessionLivesOn) {
    ApplicationScenes::Register({});
    Data::Sources::ApiAuthSession::ResetForTests();
    Data::Sources::ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    for (std::string_view name : {ApplicationScenes::Main, ApplicationScenes::Forest, ApplicationScenes::Lakeside}) {
        Engine::Scene& scene = Open(name);
        auto* menu = scene.FindFirst<Playground::EnvironmentMenu>();
        ASSERT_NE(menu, nullptr) << name;
        std::vector<std::string> scenes;
        for (const auto& option : menu->environments) {
            scenes.push_back(option.sceneName);
            EXPECT_TRUE(SceneManager::CanLoad(option.sceneName)) << option.sceneName;
            ASSERT_NE(option.button.Get(), nullptr) << option.displayName;
        }
        EXPECT_EQ(scenes, (std::vector<std::string>{"Main", "Forest", "Lakeside"}));
        ASSERT_NE(menu->currentlySelectedLabel.Get(), nullptr);
        const std::string shown = menu->currentlySelectedLabel->text;
        EXPECT_NE(shown.find(name == ApplicationScenes::Main ? "Plaza" : std::string(name)), std::string::npos) << shown;
    }

    // A click on Forest's button from the main scene.
    Open(ApplicationScenes::Main);
    ActiveScene().FindFirst<Playground::EnvironmentMenu>()->environments[1].button->onClick.Raise();
    SceneManager::ApplyPendingLoad();
    Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), ApplicationScenes::Forest);
    EXPECT_TRUE(Data::Sources::ApiAuthSession::IsAuthenticated()) << "the sign-in lives on across the load";
    auto* panel = ActiveScene().FindFirst<Playground::DataControlPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->canvasRect->GetSceneObject().IsActiveInHierarchy()) << "signed in: the data canvas";
    Data::Sources::ApiAuthSession::ResetForTests();
}

TEST_F(ApplicationScenesTest, EveryScenesMenuOfOtherSelectionsSwitchesTheRigsHandsAndRaisesTheCamera) {
    const PlayerTesting::TestPreferences preferences;
    ApplicationScenes::Register({});
    using Playground::PlayerHandednessController;
    int sceneIndex = 0;
    for (std::string_view name : Scenes) {
        SCOPED_TRACE(name);
        Open(name);
        Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
        ASSERT_NE(rig, nullptr);
        auto* hands = rig->GetComponent<PlayerHandednessController>();
        ASSERT_NE(hands, nullptr);
        EXPECT_EQ(PlayerHandednessController::Instance(), hands);
        auto* facing = rig->GetComponent<Playground::AlignPlayerFacingOnSpawn>();
        ASSERT_NE(facing, nullptr);
        EXPECT_EQ(facing->player.Get(), rig);
        Engine::TeleporterLink* link = hands->teleporterLink.Get();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(hands->teleportPointer.Get(), &link->GetTransform());
        Engine::Transform& leftAnchor = Find("TeleportAnchorLeft").GetTransform();
        Engine::Transform& rightAnchor = Find("TeleportAnchorRight").GetTransform();
        auto* menu = Find("OtherSelectionsMenu").GetComponent<Playground::OtherSelectionsMenu>();
        ASSERT_NE(menu, nullptr);

        // Each scene starts with the hand the last one chose (right-handed at first), then switches.
        const bool wasLeft = Playground::PlayerHandedness::IsLeftHanded();
        EXPECT_EQ(wasLeft, sceneIndex % 2 == 1);
        EXPECT_EQ(link->GetTransform().GetParent(), wasLeft ? &leftAnchor : &rightAnchor) << "the stored hand, applied at once";
        Engine::Button& choose = wasLeft ? *menu->rightHandedButton : *menu->leftHandedButton;
        Engine::Button& chosen = wasLeft ? *menu->leftHandedButton : *menu->rightHandedButton;
        EXPECT_TRUE(choose.interactable);
        EXPECT_FALSE(chosen.interactable) << "the hand already chosen is greyed out";
        choose.onClick.Raise();
        const bool left = !wasLeft;
        EXPECT_EQ(Playground::PlayerHandedness::IsLeftHanded(), left);
        EXPECT_EQ(link->GetTransform().GetParent(), left ? &leftAnchor : &rightAnchor) << "the pointer in the other hand";
        EXPECT_LT(link->GetTransform().GetLocalPosition().Magnitude(), 1e-5f);
        const std::string_view path = left ? PlayerHandednessController::LeftHandTeleportPath
                                           : PlayerHandednessController::RightHandTeleportPath;
        EXPECT_EQ(link->startTeleportAction->Action().EffectivePath(0), path);
        EXPECT_EQ(link->finishTeleportAction->Action().EffectivePath(0), path);
        EXPECT_FALSE(choose.interactable);
        EXPECT_TRUE(chosen.interactable);

        // The height steps of the scenes before are applied at the load; three up and one down here.
        const float offset = rig->CameraOffset().GetLocalPosition().y;
        EXPECT_NEAR(offset, 0.02f * static_cast<float>(sceneIndex), 1e-4f);
        const float eye = rig->Head().GetPosition().y;
        for (int i = 0; i < 3; ++i) menu->heightUpButton->onClick.Raise();
        menu->heightDownButton->onClick.Raise();
        EXPECT_NEAR(rig->CameraOffset().GetLocalPosition().y, offset + 0.02f, 1e-4f);
        EXPECT_NEAR(rig->Head().GetPosition().y, eye + 0.02f, 1e-4f) << "the camera rises with it";
        EXPECT_EQ(menu->HeightSteps(), 2 * (sceneIndex + 1));
        ++sceneIndex;
    }
}

TEST_F(ApplicationScenesTest, TheMenuOfOtherSelectionsFacesThePlayerBesideTheOtherMenusAndTheStage) {
    ApplicationScenes::Register({});
    for (std::string_view name : Scenes) {
        SCOPED_TRACE(name);
        Engine::Scene& scene = Open(name);
        Step(10);  // the spawn-facing turn and the stage placed in front of the player
        const Engine::Vector3 eye = Engine::PlayerRig::Instance()->Head().GetPosition();
        auto* other = Find("OtherSelectionsMenu").GetComponentInChildren<Engine::Canvas>();
        ASSERT_NE(other, nullptr);
        const Engine::RectTransform& rect = other->GetRectTransform();
        const Engine::Vector3 toMenu = (rect.GetPosition() - eye).Normalized();
        EXPECT_GT(Engine::Vector3::Dot(rect.Forward(), toMenu), 0.98f) << "its readable side to the player";
        EXPECT_NEAR(rect.GetPosition().y, eye.y - 0.3f, 0.3f) << "at the height of the hands";
        const auto span = YawSpan(eye, CornersOf(rect));

        auto* panel = scene.FindFirst<Playground::DataControlPanel>(true);
        auto* environments = scene.FindFirst<Playground::EnvironmentMenu>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(environments, nullptr);
        std::vector<std::pair<std::string, std::pair<float, float>>> others = {
            {"login canvas", YawSpan(eye, CornersOf(*panel->loginCanvas))},
            {"data canvas", YawSpan(eye, CornersOf(*panel->canvasRect))},
            {"environment menu", YawSpan(eye, CornersOf(environments->GetComponentInChildren<Engine::Canvas>()->GetRectTransform()))}};
        auto& stage = Visualization::VisualizationStage::Resolve();
        for (Engine::Renderer* renderer : stage.GetComponentsInChildren<Engine::Renderer>())
            others.push_back({renderer->GetName(), YawSpan(eye, CornersOf(renderer->GetBounds()))});
        for (const auto& [what, around] : others)
            EXPECT_TRUE(span.second < around.first || around.second < span.first)
                << what << " at " << around.first << " to " << around.second << " overlaps the menu at " << span.first
                << " to " << span.second;
    }
}

TEST_F(ApplicationScenesTest, TheMenuOfOtherSelectionsComesAlongWhereThePlayerIsMoved) {
    ApplicationScenes::Register({});
    Open(ApplicationScenes::Forest);
    Engine::Transform& menu = Find("OtherSelectionsMenu").GetTransform();
    const Engine::Vector3 authored = menu.GetPosition();
    Step(30);
    EXPECT_LT((menu.GetPosition() - authored).Magnitude(), 1e-4f) << "it stays put while the player does";

    Engine::PlayerRig& rig = *Engine::PlayerRig::Instance();
    rig.MoveTo({4, 0, 6}, Engine::Quaternion::Euler(0, 90, 0));  // a teleport, turned to the right
    const Engine::Vector3 goal = Engine::Vector3{4, 0, 6} + Engine::Quaternion::Euler(0, 90, 0) * authored;
    Step(6);
    const float travelled = (menu.GetPosition() - authored).Magnitude();
    EXPECT_GT(travelled, 0.05f);
    EXPECT_LE(travelled, 4.0f * 0.1f + 1e-3f) << "no faster than 4 m/s";
    Step(240);
    EXPECT_LT((menu.GetPosition() - goal).Magnitude(), 0.01f) << "beside the player again";
    const Engine::Vector3 toMenu = (menu.GetPosition() - rig.Head().GetPosition()).Normalized();
    EXPECT_GT(Engine::Vector3::Dot(menu.Forward(), toMenu), 0.98f) << "facing them";
}

TEST_F(ApplicationScenesTest, TheWristMenuStandsOnTheFreeHandAndShowsWhileTheWristIsTurnedThumbUp) {
    const PlayerTesting::TestPreferences preferences;
    ApplicationScenes::Register({});
    Open(ApplicationScenes::Lakeside);
    SceneObject& left = Find("WristMenuLeft");
    SceneObject& right = Find("WristMenuRight");
    EXPECT_EQ(left.GetTransform().GetParent(), &Find("LeftHand").GetTransform());
    EXPECT_EQ(right.GetTransform().GetParent(), &Find("RightHand").GetTransform());
    EXPECT_TRUE(left.IsActiveSelf()) << "a right-handed player's free hand";
    EXPECT_FALSE(right.IsActiveSelf());
    SceneObject& panel = *left.FindChild("Panel");
    EXPECT_FALSE(panel.IsActiveSelf()) << "hidden while the hand points ahead, palm down";

    // Thumb up: the menu stands upright above the hand, its face to the player.
    Engine::Transform& hand = Find("LeftHand").GetTransform();
    hand.SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
    Step();
    ASSERT_TRUE(panel.IsActiveSelf());
    EXPECT_GT(Engine::Vector3::Dot(panel.GetTransform().Up(), Engine::Vector3::Up), 0.99f);
    EXPECT_GT(panel.GetTransform().GetPosition().y, hand.GetPosition().y + 0.05f);
    const Engine::Vector3 toPanel = (panel.GetTransform().GetPosition() - Engine::PlayerRig::Instance()->Head().GetPosition()).Normalized();
    EXPECT_GT(Engine::Vector3::Dot(panel.GetTransform().Forward(), toPanel), 0.5f) << "readable from the head";

    // Its resets, wherever the player and the stage have gone.
    Engine::PlayerRig& rig = *Engine::PlayerRig::Instance();
    auto& stage = Visualization::VisualizationStage::Resolve();
    rig.MoveTo({3, 0, 4}, Engine::Quaternion::Euler(0, 40, 0));
    stage.GetTransform().SetPosition({-6, 1, -6});
    panel.FindChild("ResetLocation")->GetComponent<Engine::Button>()->onClick.Raise();
    EXPECT_LT(rig.GetTransform().GetPosition().Magnitude(), 1e-4f) << "back at the spawn";
    EXPECT_LT(Engine::Quaternion::Angle(rig.GetTransform().GetRotation(), Engine::Quaternion::Identity), 0.1f);
    panel.FindChild("ResetVisualization")->GetComponent<Engine::Button>()->onClick.Raise();
    const Engine::Vector3 ahead = stage.GetTransform().GetPosition() - rig.Head().GetPosition();
    EXPECT_GT(ahead.z, 1.5f) << "the stage in front of the player again";
    EXPECT_LT(std::abs(ahead.x), 0.1f);
    hand.SetLocalRotation(Engine::Quaternion::Euler(10, 0, 0));
    Step();
    EXPECT_FALSE(panel.IsActiveSelf());

    // Left-handed: the wrist menu moves to the right hand, whose thumb-up roll is the other way.
    Find("OtherSelectionsMenu").GetComponent<Playground::OtherSelectionsMenu>()->leftHandedButton->onClick.Raise();
    EXPECT_FALSE(left.IsActiveSelf());
    EXPECT_TRUE(right.IsActiveSelf());
    Find("RightHand").GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, -90));
    Step();
    EXPECT_TRUE(right.FindChild("Panel")->IsActiveSelf());
}

TEST_F(ApplicationScenesTest, TheMenusTogglesDriveTheStagesFollowingAndItsGrabBarsAlternateControls) {
    ApplicationScenes::Register({});
    Open(ApplicationScenes::Main);
    auto* menu = Find("OtherSelectionsMenu").GetComponent<Playground::OtherSelectionsMenu>();
    ASSERT_NE(menu, nullptr);
    auto& stage = Visualization::VisualizationStage::Resolve();
    auto* bars = stage.GetComponentInChildren<Visualization::VisualizationResizer>(true);
    ASSERT_NE(bars, nullptr);
    auto* alternate = Find("OtherSelectionsMenu").GetComponentInChildren<Interaction::AlternateControlsToggle>();
    ASSERT_NE(alternate, nullptr);
    EXPECT_TRUE(alternate->GetSceneObject().IsChildOf(menu->GetSceneObject()));
    EXPECT_EQ(alternate->Resizer(), bars);

    Engine::Toggle& alternateToggle = *alternate->toggle;
    alternateToggle.SetIsOn(true);
    EXPECT_TRUE(bars->alternateControls);
    Step();
    auto* mark = alternateToggle.GetComponent<Interaction::ToggleCheckmark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->checkmark->IsActiveSelf()) << "the box shows the check";
    alternateToggle.SetIsOn(false);
    EXPECT_FALSE(bars->alternateControls);

    menu->followPlayerToggle->SetIsOn(true);
    EXPECT_TRUE(stage.FollowPlayer());
    EXPECT_FALSE(menu->resetVisualizationButton->interactable) << "a stage that follows needs no reset";
    Step();
    EXPECT_TRUE(menu->followPlayerToggle->GetComponent<Interaction::ToggleCheckmark>()->checkmark->IsActiveSelf());
    menu->followPlayerToggle->SetIsOn(false);
    EXPECT_FALSE(stage.FollowPlayer());
    EXPECT_TRUE(menu->resetVisualizationButton->interactable);
    Step();
    EXPECT_FALSE(menu->followPlayerToggle->GetComponent<Interaction::ToggleCheckmark>()->checkmark->IsActiveSelf());
}

TEST_F(ApplicationScenesTest, TheLakesidesDoorsSwingOpenAndShutItsSignsTurnAndItsLampsFollowAPercentage) {
    ApplicationScenes::Register({});
    Engine::Scene& scene = Open(ApplicationScenes::Lakeside);
    const auto doors = scene.FindAll<Suburb::SimpleOpenClose>();
    EXPECT_EQ(doors.size(), 4u) << "a double door and two single ones";
    for (Suburb::SimpleOpenClose* door : doors) {
        SCOPED_TRACE(door->GetName());
        EXPECT_FALSE(door->IsOpen());
        auto* animator = door->GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller.Get(), nullptr);
        std::vector<std::string> states;
        for (const auto& state : animator->controller->layers.at(0).states) states.push_back(state.name);
        EXPECT_NE(std::find(states.begin(), states.end(), "Open"), states.end());
        EXPECT_NE(std::find(states.begin(), states.end(), "Close"), states.end());
        EXPECT_NE(door->GetComponent<Engine::HandPointerInteractable>(), nullptr) << "a pointer's click reaches it";
        EXPECT_FALSE(door->GetComponentsInChildren<Engine::Collider>().empty()) << "something for the pointer to hit";
    }

    // A single door: a click swings it open; a click while it swings is ignored; then it shuts.
    SceneObject& single = Find("HouseRight/Door");
    auto* script = single.GetComponent<Suburb::SimpleOpenClose>();
    Engine::Transform& hinge = single.FindChild("Hinge")->GetTransform();
    script->ObjectClicked();
    EXPECT_TRUE(script->IsOpen());
    Step(5);
    script->ObjectClicked();
    EXPECT_TRUE(script->IsOpen()) << "still swinging";
    Step(60);
    EXPECT_NEAR(Engine::Quaternion::Angle(Engine::Quaternion::Identity, hinge.GetLocalRotation()), 80, 0.5f);
    const Engine::Vector3 edge = single.FindChild("Hinge/Leaf")->GetTransform().GetPosition();
    EXPECT_LT(edge.z, single.GetTransform().GetPosition().z - 0.2f) << "it opens out, towards the street";
    script->ObjectClicked();
    Step(60);
    EXPECT_FALSE(script->IsOpen());
    EXPECT_LT(Engine::Quaternion::Angle(Engine::Quaternion::Identity, hinge.GetLocalRotation()), 0.5f);

    // The double door: either leaf opens both.
    auto* left = Find("HouseLeft/Door/LeftLeaf").GetComponent<Suburb::SimpleOpenClose>();
    auto* right = Find("HouseLeft/Door/RightLeaf").GetComponent<Suburb::SimpleOpenClose>();
    right->ObjectClicked();
    EXPECT_TRUE(left->IsOpen());
    EXPECT_TRUE(right->IsOpen());
    Step(60);
    left->ObjectClicked();
    EXPECT_FALSE(left->IsOpen());
    EXPECT_FALSE(right->IsOpen());

    EXPECT_EQ(scene.FindAll<billboard>().size(), 2u);
    for (const char* sign : {"LakeSign/Board", "StreetSign/Board"}) EXPECT_NE(Find(sign).GetComponent<billboard>(), nullptr) << sign;

    auto* lamps = Find("ShoreLights").GetComponent<DynamicEnvironmentChanger>();
    ASSERT_NE(lamps, nullptr);
    const auto litCount = [&] {
        int lit = 0, dark = 0;
        for (const auto& lamp : lamps->enableGroups.at(0).objects) lit += lamp->IsActiveSelf() ? 1 : 0;
        for (const auto& lamp : lamps->disableGroups.at(0).objects) dark += lamp->IsActiveSelf() ? 1 : 0;
        EXPECT_EQ(lit + dark, 6) << "every lamp lit or dark, never both";
        return lit;
    };
    const struct {
        float percentage;
        int lit;
    } shares[] = {{100, 6}, {0, 0}, {25, 2}, {150, 6}};
    EXPECT_EQ(litCount(), 3) << "half of them, as authored";
    for (const auto& share : shares) {
        lamps->SetPercentage(share.percentage);
        EXPECT_EQ(litCount(), share.lit) << share.percentage << " %";
    }
}

}  // namespace
