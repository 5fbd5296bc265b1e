#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Drilldown/SelectionPresenter.h"
#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Interaction::DesktopSelectFallback;
using DataViz::Interaction::DrilldownPanel;
using DataViz::Interaction::SelectionPresenter;
using DataViz::Playground::VisualizationPlayground;
using DataViz::Visualization::IVisualizationStage;
using DataViz::Visualization::VisualizationHost;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationResizer;
using DataViz::Visualization::VisualizationStage;
using DataViz::Data::Sources::DataCatalog;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

class StageServicesTest : public StageTesting::StageFixture {
protected:
    CatalogTesting::ListSource& source = CatalogTesting::CatalogFixture::NewListSource(
        "Sets", {VisualizationTesting::MakeSet("food-security-trends", "Food trends", {}, {4}),
                 VisualizationTesting::MakeSet("food-security-geography", "Food by place", {}, {3})});
};

// Start-up: the stage builds its interaction pieces, takes the menu's services onto its own child,
// binds the menu's panel to them and removes the menu's stray selection components.
TEST_F(StageServicesTest, TheMenusServicesMoveOntoTheStageAtStartUp) {
    LoadStageScene(&source);
    Step();

    SceneObject& stageObject = stage->GetSceneObject();
    SceneObject* services = stageObject.FindChild("VisualizationServices");
    ASSERT_NE(services, nullptr);
    VisualizationHost* host = services->GetComponent<VisualizationHost>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(stage->BoundHost(), host);
    EXPECT_EQ(host->Catalog(), services->GetComponent<DataCatalog>());
    EXPECT_EQ(host->Configs().size(), Configs().size());
    EXPECT_EQ(stage->BoundPlayground(), services->GetComponent<VisualizationPlayground>());
    EXPECT_EQ(stage->BoundPlayground()->Host(), host);
    EXPECT_EQ(host->ViewParent(), &stageObject.GetTransform()) << "views are made directly under the stage";
    EXPECT_EQ(Catalog().Source(), &source);

    EXPECT_EQ(panel->binds, 1);
    EXPECT_EQ(panel->boundHost.Get(), host);
    EXPECT_EQ(panel->boundPlayground.Get(), stage->BoundPlayground());
    SceneObject& menuServices = *menu->FindChild("Services");
    EXPECT_EQ(menuServices.GetComponent<VisualizationHost>(), nullptr) << "destroyed at the end of the frame";
    EXPECT_EQ(menuServices.GetComponent<DataCatalog>(), nullptr);
    EXPECT_EQ(menuServices.GetComponent<VisualizationPlayground>(), nullptr);

    EXPECT_NE(stageObject.GetComponent<DesktopSelectFallback>(), nullptr);
    ASSERT_NE(stageObject.GetComponent<SelectionPresenter>(), nullptr);
    EXPECT_EQ(stageObject.GetComponent<SelectionPresenter>()->Host(), host);
    EXPECT_EQ(stageObject.GetComponent<SelectionPresenter>()->Panel(), stage->Drilldown());
    EXPECT_NE(stageObject.GetComponent<VisualizationResizer>(), nullptr);
    ASSERT_NE(stage->Drilldown(), nullptr);
    EXPECT_EQ(stage->Drilldown()->GetSceneObject().GetParent(), &stageObject);
    EXPECT_FALSE(stage->Drilldown()->IsOpen());
    ASSERT_NE(Engine::EventSystem::Current(), nullptr);
    EXPECT_NE(Engine::EventSystem::Current()->GetComponent<Engine::HandUiInputModule>(), nullptr);

    EXPECT_FALSE(stage->loadingIndicator->IsActiveSelf());
    ASSERT_TRUE(stage->spawnPlaceholder);
    EXPECT_TRUE(stage->spawnPlaceholder->IsActiveSelf()) << "the empty stage shows its placeholder";
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(StageServicesTest, TheMenusOwnSelectionComponentsAreRemoved) {
    LoadStageScene(&source, [this](Engine::Scene&, SceneObject&) {
        SceneObject& stray = menu->CreateChild("Stray");
        stray.SetActive(false);
        stray.AddComponent<SelectionPresenter>();
        stray.AddComponent<DesktopSelectFallback>();
    });
    Step();
    SceneObject& stray = *menu->FindChild("Stray");
    EXPECT_EQ(stray.GetComponent<SelectionPresenter>(), nullptr);
    EXPECT_EQ(stray.GetComponent<DesktopSelectFallback>(), nullptr);
    EXPECT_NE(stage->GetComponent<SelectionPresenter>(), nullptr) << "the stage's own stay";
}

// A menu adopted twice binds the same host again; a menu made later (the menu spawner's) loses its
// own services and works on the stage's.
TEST_F(StageServicesTest, ALaterMenuWorksOnTheStagesServices) {
    LoadStageScene(&source);
    Step();
    VisualizationHost* host = stage->BoundHost();
    stage->AdoptMenu(menu);
    stage->AdoptMenu(nullptr);
    Step();
    EXPECT_EQ(stage->BoundHost(), host);
    EXPECT_EQ(panel->binds, 2);
    int servicesChildren = 0;
    for (std::size_t i = 0; i < stage->GetSceneObject().GetChildCount(); ++i)
        if (stage->GetSceneObject().GetChild(i).GetName() == "VisualizationServices") ++servicesChildren;
    EXPECT_EQ(servicesChildren, 1);

    SceneObject& spawned = SceneObject::Create("SpawnedMenu");
    spawned.SetActive(false);
    SceneObject& own = spawned.CreateChild("Services");
    auto& ownCatalog = own.AddComponent<DataCatalog>();
    auto& ownHost = own.AddComponent<VisualizationHost>();
    ownHost.catalog = &ownCatalog;
    own.AddComponent<VisualizationPlayground>().host = &ownHost;
    auto& spawnedPanel = spawned.AddComponent<StageTesting::TestMenuPanel>();
    spawned.SetActive(true);
    Step();
    EXPECT_EQ(spawnedPanel.boundHost.Get(), host);
    EXPECT_EQ(spawnedPanel.boundPlayground.Get(), stage->BoundPlayground());
    EXPECT_EQ(own.GetComponent<VisualizationHost>(), nullptr);
    EXPECT_EQ(own.GetComponent<DataCatalog>(), nullptr);
    EXPECT_EQ(own.GetComponent<VisualizationPlayground>(), nullptr);
    EXPECT_EQ(stage->BoundHost(), host);
}

// A menu that already shows a view: promoted, its view moves under the stage and is fitted; thrown
// away because the stage has services, its view goes with it.
TEST_F(StageServicesTest, AViewAMenuBringsAlongStandsUnderTheStageOrGoes) {
    LoadStageScene(&source);
    Step();
    const auto spawnMenu = [this](const std::string& name) {
        SceneObject& menuRoot = SceneObject::Create(name);
        SceneObject& own = menuRoot.CreateChild("Services");
        auto& ownCatalog = own.AddComponent<DataCatalog>();
        ownCatalog.source = &source;
        auto& ownHost = own.AddComponent<VisualizationHost>();
        ownHost.catalog = &ownCatalog;
        ownHost.configs.emplace_back(&bars);
        ownHost.SetDataSet(source.sets[0]);
        ownHost.SetVisualization(&bars);
        return &ownHost;
    };

    VisualizationHost* thrownAway = spawnMenu("LateMenu");
    Engine::Ref<DataViz::Visualization::Views::VisualizationBase> orphan = thrownAway->CurrentView();
    ASSERT_TRUE(orphan);
    stage->AdoptMenu(&thrownAway->GetSceneObject().GetRoot());
    Step(2);
    EXPECT_FALSE(orphan) << "no view is left behind under a dropped menu";

    Engine::DestroyImmediate(stage->GetSceneObject().FindChild("VisualizationServices"));
    stage->UnbindHost();
    VisualizationHost* promoted = spawnMenu("FirstMenu");
    DataViz::Visualization::Views::VisualizationBase* view = promoted->CurrentView();
    stage->AdoptMenu(&promoted->GetSceneObject().GetRoot());
    ASSERT_EQ(stage->BoundHost()->CurrentView(), view);
    EXPECT_EQ(view->GetTransform().GetParent(), &stage->GetTransform());
    EXPECT_LT(view->GetTransform().GetLocalScale().x, 0.9f) << "fitted into the frame";
    Step();
    EXPECT_FALSE(view->GetSceneObject().IsDestroyRequested());
}

TEST_F(StageServicesTest, AStageSceneWithoutAHostKeepsItsPlaceholder) {
    LoadStageScene(&source);
    Step();
    SceneObject& bare = SceneObject::Create("BareMenu");
    SceneObject* services = stage->GetSceneObject().FindChild("VisualizationServices");
    Engine::DestroyImmediate(services);
    stage->AdoptMenu(&bare);
    EXPECT_EQ(stage->BoundHost(), nullptr);
    EXPECT_TRUE(stage->spawnPlaceholder->IsActiveSelf());
}

// Resolve always yields a stage: an active one over an inactive one, the authored one over any
// fallback, else a fallback made where stages stand by default; an authored stage coming up clears
// away the fallbacks made before it.
TEST_F(StageServicesTest, ResolveFindsTheAuthoredStageOrMakesAFallback) {
    DataViz::Scenes::ChartStyleTemplate::Author(SceneObject::Create("Styles"));
    VisualizationStage& fallback = VisualizationStage::Resolve();
    EXPECT_TRUE(fallback.IsRuntimeFallback());
    EXPECT_EQ(fallback.GetName(), "VisualizationStage");
    EXPECT_TRUE(Near(fallback.GetTransform().GetPosition(), {0, 1.25f, 2}));
    EXPECT_EQ(&VisualizationStage::Resolve(), &fallback);
    EXPECT_EQ(&IVisualizationStage::Resolve(), static_cast<IVisualizationStage*>(&fallback)) << "both faces agree";

    SceneObject& authored = SceneObject::Create("AuthoredStage");
    authored.SetActive(false);
    auto& stageComponent = authored.AddComponent<VisualizationStage>();
    EXPECT_EQ(&VisualizationStage::Resolve(), &fallback) << "an active stage before an inactive authored one";
    authored.SetActive(true);
    EXPECT_TRUE(fallback.GetSceneObject().IsDestroyRequested());
    Step();
    EXPECT_EQ(&VisualizationStage::Resolve(), &stageComponent);
    EXPECT_EQ(&IVisualizationStage::Resolve(), static_cast<IVisualizationStage*>(&stageComponent));
}

}  // namespace
