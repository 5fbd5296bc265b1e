#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Scenes/ControlPanelTemplate.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "DataViz/Visualization/Views/ViewFactories.h"
#include "Tests/DataViz/Visualization/RecordingStage.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/Support/Fixture.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"

namespace {

using namespace DesktopTests;
using namespace Engine;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Scenes::ControlPanelTemplate;

constexpr int Width = 960;
constexpr int Height = 720;

// The control panel's menu built from its template, 0.85 m in front of the camera, drawn as the
// desktop host draws a frame.
class ControlPanelScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    ControlPanelScreenshotTest() {
        ApiAuthSession::ResetForTests();
        Screen::SetSize(Width, Height);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        RenderSettings::SetBackground(Color(0.05f, 0.06f, 0.08f));
        server.Reply("GET", "/api/v1/filters",
                     TestSupport::ScriptedReply::Of(200, R"({"countries":["Kenya","Uganda"],"genders":["female","male"]})"));
        server.Reply("GET", "/api/v1/food-security/summary",
                     TestSupport::ScriptedReply::Of(200, TestSupport::Fixture("food-security/summary.json")));
        auto& api = AssetRegistry::Create<DataViz::Data::Sources::ApiDataSource>("ApiDataSource");
        api.baseUrl = server.BaseUrl();
        settings.source = &api;
        for (auto* config : {static_cast<DataViz::Visualization::VisualizationConfig*>(
                                 &AssetRegistry::Create<DataViz::Visualization::BarChartConfig>("Bar")),
                             static_cast<DataViz::Visualization::VisualizationConfig*>(
                                 &AssetRegistry::Create<DataViz::Visualization::PieChartConfig>("Pie")),
                             static_cast<DataViz::Visualization::VisualizationConfig*>(
                                 &AssetRegistry::Create<DataViz::Visualization::TableConfig>("Table"))}) {
            config->SetIdentity(config->GetName() == "Bar" ? "Bar chart" : config->GetName() == "Pie" ? "Pie chart" : "Table");
            settings.configs.push_back(config);
        }
    }
    ~ControlPanelScreenshotTest() override { ApiAuthSession::ResetForTests(); }

    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "ControlPanelScreenshotTest");
    }

    ControlPanelTemplate::Menu& Open(Vector3 position = {0, 0, 0.85f}) {
        menu.emplace(ControlPanelTemplate::Build(nullptr, settings));
        menu->root.GetTransform().SetPosition(position);
        menu->root.SetActive(true);
        Step();
        return *menu;
    }

    Desktop::Image Draw(const std::string& keepAs) {
        Step();
        return DrawAndKeep(*gl, *camera, Width, Height, keepAs);
    }
    static int Count(const Desktop::Image& image, Color color, int tolerance) { return CountNear(image, color, tolerance); }
    static Color ColorOf(const Engine::Ref<Engine::Button>& button) { return button->targetGraphic->color; }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    std::optional<GlTarget> gl;
    Camera* camera = nullptr;
    TestSupport::LocalHttpServer server;
    // The rooms' stand-in for the stage, unless a test puts the real one up.
    std::optional<VisualizationTesting::RecordingStage> standIn{std::in_place};
    ControlPanelTemplate::Settings settings;
    std::optional<ControlPanelTemplate::Menu> menu;
};

TEST_F(ControlPanelScreenshotTest, TheLoginCanvasWithTheKeyboard) {
    Open();
    DataViz::Playground::DataControlPanel& panel = menu->panel;
    menu->keyboard.SetActiveField(panel.usernameField.Get());
    menu->keyboard.TypeString("demo");
    menu->keyboard.SetActiveField(panel.passwordField.Get());
    menu->keyboard.TypeString("s3cret");
    menu->keyboard.ToggleShift();

    const Desktop::Image image = Draw("control-panel-login");
    const Color key = menu->keyboard.keyTemplate->GetSceneObject().GetComponent<Image>()->color;
    // 42 letter, digit and symbol keys of 48 x 46 pixels, each some 1,100 screen pixels here less
    // its label.
    EXPECT_GT(Count(image, key, 6), 42 * 800) << "the keys";
    EXPECT_GT(Count(image, ColorOf(panel.signInButton), 6), 5000) << "the sign-in button";
    EXPECT_GT(Count(image, Color(0.94f, 0.95f, 0.97f, 1), 60), 1500) << "the labels";
    EXPECT_EQ(panel.passwordField->textComponent->text, "******");
}

TEST_F(ControlPanelScreenshotTest, TheDataCanvasWithADomainChosen) {
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Open();
    DataViz::Playground::DataControlPanel& panel = menu->panel;
    ASSERT_TRUE(TestSupport::StepFramesUntil([this] { return !menu->catalog->IsLoadingFilters(); }));
    panel.countryDropdown->SetValue("Kenya", true);
    panel.genderDropdown->SetValue("female", true);
    ASSERT_TRUE(TestSupport::StepFramesUntil([this] { return !menu->catalog->IsLoadingFilters(); }));
    panel.statusLabel->text = "Choose and press Go.";

    const Desktop::Image image = Draw("control-panel-data");
    EXPECT_GT(Count(image, ColorOf(panel.goButton), 6), 10000) << "Go";
    const Color field = panel.countryDropdown->GetSceneObject().GetComponent<Image>()->color;
    // Ten rows shown (no event, age or proximity for food security), each dropdown 400 x 40 pixels,
    // some 12,000 screen pixels less its caption.
    EXPECT_GT(Count(image, field, 6), 10 * 8000) << "the dropdowns";
    EXPECT_FALSE(panel.eventRow->GetSceneObject().IsActiveSelf());

    // An open list draws over the rows below it.
    panel.countryDropdown->dropdown->Show();
    const Desktop::Image open = Draw("control-panel-data-list-open");
    const Color list = menu->dropdownListTemplate.GetSceneObject().GetComponent<Image>()->color;
    EXPECT_GT(Count(open, list, 6), 2000) << "the open list";
}

TEST_F(ControlPanelScreenshotTest, TheChartOnTheStageAfterGo) {
    standIn.reset();
    DataViz::ProjectLayers::Define();
    DataViz::Visualization::Views::ViewFactories::RegisterAll();
    SceneObject& stageObject = SceneObject::Create("VisualizationStage");
    stageObject.SetActive(false);
    stageObject.GetTransform().SetPosition({0.72f, 0, 1.9f});
    auto& stage = stageObject.AddComponent<DataViz::Visualization::VisualizationStage>();
    StageTesting::AuthorStageTemplates(stage);
    stageObject.SetActive(true);
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Open({-0.5f, 0, 1.25f});
    DataViz::Data::Sources::DataCatalog& catalog = *stage.BoundHost()->Catalog();
    ASSERT_TRUE(TestSupport::StepFramesUntil([&catalog] { return !catalog.IsLoading() && !catalog.IsLoadingFilters(); }));

    menu->panel.aspectDropdown->SetValue("food-security-status", true);
    menu->panel.goButton->onClick.Raise();
    ASSERT_TRUE(TestSupport::StepFramesUntil([&] { return !stage.IsRequestRunning() && !catalog.IsLoading(); }));
    ASSERT_NE(stage.BoundHost()->CurrentView(), nullptr) << stage.BoundHost()->LoadingMessage();
    EXPECT_EQ(stage.BoundHost()->CurrentDataSet()->id, "food-security-status");
    Step(2);

    const Desktop::Image image = Draw("control-panel-chart-after-go");
    int palette = 0;
    for (int i = 0; i < 4; ++i) palette += Count(image, DataViz::Visualization::PaletteUtility::ColorAt(i), 30) > 300 ? 1 : 0;
    EXPECT_GE(palette, 2) << "bars in the palette's colours on the stage";
    EXPECT_GT(Count(image, ColorOf(menu->panel.goButton), 6), 3000) << "the menu beside it";
    EXPECT_EQ(menu->panel.statusLabel->text, "Loaded from API.");
}

}  // namespace
