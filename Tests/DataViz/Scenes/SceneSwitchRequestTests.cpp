#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/SceneManager.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"
#include "Tools/DemoApi/DemoApiServer.h"

namespace {

using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Playground::DataControlPanel;
using DataViz::Scenes::ApplicationScenes;
using DataViz::Visualization::VisualizationStage;
using Engine::SceneManager;

// The application's real scenes in desktop mode against the demo web API in this process: a scene
// switched to by its environment menu takes the next Go on its own panel to its own stage.
class SceneSwitchRequest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        Tools::DemoApi::DemoApiOptions options;
        options.port = 0;
        demo = std::make_unique<Tools::DemoApi::DemoApiServer>(options);
        ASSERT_TRUE(demo->Start()) << demo->Error();
        ApiAuthSession::ResetForTests();
        ApplicationScenes::Register({.apiBaseUrl = "http://127.0.0.1:" + std::to_string(demo->Port()),
                                     .controls = DataViz::Scenes::ApplicationSettings::Controls::Desktop});
        SceneManager::LoadScene(ApplicationScenes::Main);
        SceneManager::ApplyPendingLoad();
        Step();
    }
    void TearDown() override { ApiAuthSession::ResetForTests(); }

    DataControlPanel& Panel() { return *ActiveScene().FindFirst<DataControlPanel>(); }

    void SignIn() {
        Panel().usernameField->SetText("demo");
        Panel().passwordField->SetText(Tools::DemoApi::DemoApiOptions{}.password);
        Panel().signInButton->onClick.Raise();
        ASSERT_TRUE(TestSupport::StepFramesUntil([this] { return !Panel().IsSigningIn(); }));
        ASSERT_TRUE(ApiAuthSession::IsAuthenticated()) << Panel().loginStatusLabel->text.Get();
    }

    // A click on the environment menu's button; the load is applied, no frame has run on it yet.
    void ClickEnvironment(std::string_view scene) {
        for (const auto& option : ActiveScene().FindFirst<DataViz::Playground::EnvironmentMenu>()->environments)
            if (option.sceneName == scene) option.button->onClick.Raise();
        SceneManager::ApplyPendingLoad();
        ASSERT_EQ(SceneManager::GetActiveSceneName(), scene);
    }

    void PressGo() {
        DataControlPanel& panel = Panel();
        ASSERT_TRUE(TestSupport::StepFramesUntil([&panel] { return panel.goButton->interactable; })) << panel.statusLabel->text.Get();
        panel.goButton->onClick.Raise();
    }

    // The chart on this scene's stage under its header, bound to this scene's panel.
    void ExpectAChartOnThisScenesStage() {
        DataControlPanel& panel = Panel();
        VisualizationStage& stage = VisualizationStage::Resolve();
        ASSERT_TRUE(TestSupport::StepFramesUntil([&stage] { return !stage.IsRequestRunning(); })) << panel.statusLabel->text.Get();
        EXPECT_EQ(&stage.GetScene(), &ActiveScene());
        EXPECT_FALSE(stage.IsRuntimeFallback()) << "the scene's own stage";
        ASSERT_NE(stage.BoundHost(), nullptr);
        EXPECT_EQ(panel.host.Get(), stage.BoundHost());
        ASSERT_NE(stage.BoundHost()->CurrentView(), nullptr) << panel.statusLabel->text.Get();
        EXPECT_EQ(stage.BoundHost()->CurrentView()->GetTransform().GetParent(), &stage.GetTransform());
        EXPECT_EQ(stage.BoundHost()->CurrentConfig()->Kind(),
                  DataViz::Visualization::ParseVisualizationKind(panel.representationDropdown->Value()));
        EXPECT_NE(stage.ActiveHeader(), nullptr);
        EXPECT_EQ(panel.statusLabel->text.Get(), "Loaded from API.");
        EXPECT_TRUE(log.Exceptions().empty());
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    std::unique_ptr<Tools::DemoApi::DemoApiServer> demo;
};

TEST_F(SceneSwitchRequest, GoOnEachEnvironmentsOwnPanelBringsAChartOnItsOwnStage) {
    SignIn();
    PressGo();
    ExpectAChartOnThisScenesStage();
    for (std::string_view scene : {ApplicationScenes::Forest, ApplicationScenes::Lakeside, ApplicationScenes::Main}) {
        SCOPED_TRACE(scene);
        ClickEnvironment(scene);
        PressGo();
        ExpectAChartOnThisScenesStage();
    }
}

// Loaded while signed in, the new scene's catalog is loading from the start: its panel offers no Go
// that a click could meet before the load begins, and says what it is doing.
TEST_F(SceneSwitchRequest, TheNewScenesCatalogLoadsBeforeItsFirstFrameAndGoWaitsForIt) {
    SignIn();
    for (std::string_view scene : {ApplicationScenes::Lakeside, ApplicationScenes::Forest}) {
        SCOPED_TRACE(scene);
        ClickEnvironment(scene);
        DataControlPanel& panel = Panel();
        const auto* catalog = VisualizationStage::Resolve().BoundHost()->Catalog();
        ASSERT_NE(catalog, nullptr);
        EXPECT_TRUE(catalog->IsLoading());
        EXPECT_FALSE(panel.goButton->interactable);
        EXPECT_EQ(panel.statusLabel->text.Get(), "Loading API data...");
        ASSERT_TRUE(TestSupport::StepFramesUntil([&panel] { return panel.goButton->interactable; }));
        EXPECT_FALSE(catalog->IsLoading());
        EXPECT_EQ(panel.statusLabel->text.Get(), "Loaded from API.");
        PressGo();
        ExpectAChartOnThisScenesStage();
    }
}

TEST_F(SceneSwitchRequest, ASwitchWhileALoadRunsLeavesTheNewPanelToLoad) {
    SignIn();
    PressGo();
    ASSERT_TRUE(VisualizationStage::Resolve().IsRequestRunning());
    ClickEnvironment(ApplicationScenes::Forest);
    PressGo();
    ExpectAChartOnThisScenesStage();
}

TEST_F(SceneSwitchRequest, SignedInOnTheNewScenesPanelAfterASwitchWhileSignedOut) {
    ClickEnvironment(ApplicationScenes::Forest);
    Step();
    SignIn();
    PressGo();
    ExpectAChartOnThisScenesStage();
}

}  // namespace
