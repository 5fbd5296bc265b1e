#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Core/SceneSettings.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Scenes/ApplicationAssets.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/GrabInteractor.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/TeleporterLink.h"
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

}  // namespace
