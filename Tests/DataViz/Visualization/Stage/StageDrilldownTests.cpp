#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/DataDetails.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Drilldown/SelectionPresenter.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "DataViz/Visualization/Views/PictographView.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Rendering/Renderer.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/StepFrames.h"
#include "Tools/DemoApi/DemoApiServer.h"

namespace {

using DataViz::Data::DataQueryFilters;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Interaction::DataElementView;
using DataViz::Interaction::DrilldownPanel;
using DataViz::Interaction::SelectionPresenter;
using DataViz::Interaction::WorldSpaceDropdown;
using DataViz::Visualization::VisualizationKind;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

class SignInHost : public Engine::Component {};

// The stage against the demo web API on this machine, signed in, with a bar chart of requests by
// location on show.
class StageDrilldownTest : public StageTesting::StageFixture {
protected:
    StageDrilldownTest() {
        EXPECT_TRUE(demo.Start()) << demo.Error();
        api = &Engine::AssetRegistry::Create<DataViz::Data::Sources::ApiDataSource>("ApiDataSource");
        api->baseUrl = "http://127.0.0.1:" + std::to_string(demo.Port());
        LoadStageScene(api);
        Step();
        bool done = false;
        Engine::RoutineHandle signIn = stage->GetSceneObject().AddComponent<SignInHost>().StartRoutine(
            api->SignInAsync(options.user, options.password, [&done] { done = true; }, [](const std::string&) {}));
        EXPECT_TRUE(StepUntil([&signIn] { return !signIn.IsRunning(); }));
        EXPECT_TRUE(done);
    }

    static bool StepUntil(const std::function<bool()>& condition) {
        return TestSupport::StepFramesUntil(condition, std::chrono::seconds(20));
    }

    void Show(const std::string& dataId, VisualizationKind kind, DataQueryFilters filters = Food()) {
        stage->SubmitRequest(&filters, dataId, kind);
        ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
        ASSERT_NE(Host().CurrentView(), nullptr) << stage->ResolveLoadingMessage();
    }
    static DataQueryFilters Food() {
        DataQueryFilters filters;
        filters.dataType = "food-security";
        return filters;
    }

    std::vector<DataElementView*> Elements() const {
        std::vector<DataElementView*> elements;
        for (DataElementView* element : Host().CurrentView()->GetComponentsInChildren<DataElementView>())
            if (element->Point() != nullptr) elements.push_back(element);
        return elements;
    }
    DrilldownPanel& Panel() const { return *stage->Drilldown(); }
    WorldSpaceDropdown& Mode() const { return *Panel().ActiveModeBar()->Dropdown(); }
    Strings ModeValues() const { return Mode().Values(); }
    std::string Caption() const { return Panel().ActiveHeader()->caption->text; }
    std::string Title() const { return Panel().ActiveHeader()->title->text; }
    bool WaitForChart() {
        return StepUntil([this] { return Panel().ChartView() != nullptr || !Panel().IsLoadRunning(); }) && Panel().ChartView() != nullptr;
    }

    static Tools::DemoApi::DemoApiOptions AnyPort() {
        Tools::DemoApi::DemoApiOptions any;
        any.port = 0;
        return any;
    }

    Tools::DemoApi::DemoApiOptions options = AnyPort();
    Tools::DemoApi::DemoApiServer demo{options};
    DataViz::Data::Sources::ApiDataSource* api = nullptr;
};

// A selected element opens the panel beside the stage with its details; choosing a dimension in the
// mode bar loads the element split by it into a chart; selecting the element again closes it.
TEST_F(StageDrilldownTest, DetailsThenADrilldownChartThenClosedBySelectingAgain) {
    Show("food-security-geography", VisualizationKind::Bar);
    const std::vector<DataElementView*> elements = Elements();
    ASSERT_GE(elements.size(), 2u);
    DataElementView& element = *elements[0];
    element.NotifySelected();

    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(DataElementView::Current(), &element);
    EXPECT_TRUE(Panel().DetailsRoot()->IsActiveSelf());
    EXPECT_EQ(Title(), DataViz::Data::DataFormat::PointTitle(element.Point()));
    EXPECT_EQ(Caption(), "Additional data");
    EXPECT_EQ(std::string(Panel().BodyText()->text),
              DataViz::Data::DataDetails::PopupBody(element.DataSet().get(), element.Series(), element.Point()));
    const Strings values = ModeValues();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), "") << "Additional data first";
    EXPECT_NE(std::find(values.begin(), values.end(), "gender"), values.end());
    EXPECT_EQ(std::find(values.begin(), values.end(), "city"), values.end()) << "the current grouping is no drill-down";

    Mode().SetValue("gender");
    EXPECT_EQ(stage->ActiveDrilldownBy(), "gender");
    EXPECT_EQ(Caption(), "By Gender  \u00B7  Loading...");
    EXPECT_TRUE(Panel().StatusRoot()->IsActiveSelf());
    ASSERT_TRUE(WaitForChart());
    EXPECT_NE(dynamic_cast<DataViz::Visualization::Views::BarChartView*>(Panel().ChartView()), nullptr);
    EXPECT_TRUE(Panel().ContainsTransform(&Panel().ChartView()->GetTransform()));
    EXPECT_EQ(Caption().rfind("By Gender  \u00B7  ", 0), 0u) << Caption();
    EXPECT_EQ(Title(), DataViz::Data::DataFormat::PointTitle(element.Point()));

    // Selecting an element of the drill-down chart does nothing to the panel.
    auto* inner = Panel().ChartView()->GetComponentInChildren<DataElementView>();
    ASSERT_NE(inner, nullptr);
    inner->NotifySelected();
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(DataElementView::Current(), &element);

    // The dimension outlives the selection: the next element opens straight into a drill-down.
    element.NotifySelected();
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(DataElementView::Current(), nullptr);
    EXPECT_FALSE(element.IsHighlighted());
    elements[1]->NotifySelected();
    EXPECT_EQ(Caption(), "By Gender  \u00B7  Loading...");
    ASSERT_TRUE(WaitForChart());
    EXPECT_TRUE(log.Exceptions().empty());
}

// The panel's titles (its header's and its details') stand clear of the stage's right bar and of the
// panel's own handle whatever the stage's size: both bars keep their thickness in the world while
// the stage scales.
TEST_F(StageDrilldownTest, TheTitlesStandClearOfTheStagesRightBarAndThePanelsHandleAtAnySize) {
    Show("food-security-geography", VisualizationKind::Bar);
    auto* resizer = stage->GetSceneObject().GetComponent<DataViz::Visualization::VisualizationResizer>();
    ASSERT_NE(resizer, nullptr);
    Elements()[0]->NotifySelected();
    ASSERT_TRUE(Panel().IsOpen());
    const auto* stageBar = resizer->Handle(1)->GetSceneObject().GetComponent<Engine::Renderer>();
    const auto* panelBar = Panel().Resizer()->Handle()->GetSceneObject().GetComponent<Engine::Renderer>();
    ASSERT_NE(stageBar, nullptr);
    ASSERT_NE(panelBar, nullptr);

    // Spans along the stage's right, from its centre (the panel is not swung).
    const auto along = [this](Engine::Vector3 world) {
        return Engine::Vector3::Dot(world - stage->GetTransform().GetPosition(), stage->GetTransform().Right());
    };
    const auto spanOf = [&along](const Engine::RectTransform& rect) {
        std::pair<float, float> span{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
        for (const Engine::Vector3& corner : rect.GetWorldCorners())
            span = {std::min(span.first, along(corner)), std::max(span.second, along(corner))};
        return span;
    };
    const auto barSpan = [&along](const Engine::Renderer& bar) {
        const Engine::Bounds box = bar.GetBounds();
        std::pair<float, float> span{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
        for (const float x : {box.Min().x, box.Max().x})
            for (const float z : {box.Min().z, box.Max().z})
                span = {std::min(span.first, along({x, box.center.y, z})), std::max(span.second, along({x, box.center.y, z}))};
        return span;
    };
    // Widened and narrowed by the stage's own bars, as a person's drag does.
    for (const float scale : {1.0f, 1.6f, 0.3f}) {
        SCOPED_TRACE(testing::Message() << "stage scale " << scale);
        const float factor = scale / stage->GetTransform().GetLocalScale().x;
        const Engine::Vector3 left = stage->GetTransform().TransformPoint(resizer->LocalEdge(0));
        const Engine::Vector3 right = stage->GetTransform().TransformPoint(resizer->LocalEdge(1));
        if (factor != 1) {
            ASSERT_TRUE(resizer->ApplyFromWorldEdges(left, left + (right - left) * factor));
        }
        Step(2);
        ASSERT_NEAR(stage->GetTransform().GetLocalScale().x, scale, 1e-3f);
        ASSERT_TRUE(Panel().IsOpen());
        for (const Engine::UiTextLabel* title : {Panel().ActiveHeader()->title.Get(), Panel().TitleText()}) {
            ASSERT_NE(title, nullptr);
            const auto [from, to] = spanOf(title->GetRectTransform());
            EXPECT_GT(from, barSpan(*stageBar).second + 0.01f) << title->GetName() << ": past the stage's bar";
            EXPECT_LT(to, barSpan(*panelBar).first - 0.01f) << title->GetName() << ": short of the panel's handle";
        }
    }
}

// Switching element or host while a drill-down loads drops the old load's result.
TEST_F(StageDrilldownTest, AStaleLoadShowsNothing) {
    Show("food-security-geography", VisualizationKind::Bar);
    stage->SetDrilldownBy("gender");
    const std::vector<DataElementView*> elements = Elements();
    elements[0]->NotifySelected();
    ASSERT_TRUE(Panel().IsLoadRunning());
    elements[1]->NotifySelected();
    EXPECT_FALSE(elements[0]->IsHighlighted());
    EXPECT_TRUE(elements[1]->IsHighlighted());
    ASSERT_TRUE(WaitForChart());
    EXPECT_EQ(Title(), DataViz::Data::DataFormat::PointTitle(elements[1]->Point()));

    // The host changes while a load runs: the panel hides and stays hidden.
    elements[0]->NotifySelected();
    elements[0]->NotifySelected();
    elements[0]->NotifySelected();
    ASSERT_TRUE(Panel().IsLoadRunning());
    Host().ShowLoading("Something else");
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(DataElementView::Current(), nullptr);
    TestSupport::StepFramesFor(std::chrono::milliseconds(400));
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(Panel().ChartView(), nullptr);
}

// A new request hides the panel; the selection goes with it.
TEST_F(StageDrilldownTest, ANewRequestClosesThePanelAndClearsTheSelection) {
    Show("food-security-geography", VisualizationKind::Bar);
    DataElementView& element = *Elements()[0];
    element.NotifySelected();
    ASSERT_TRUE(Panel().IsOpen());
    stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Pie);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(stage->GetComponent<SelectionPresenter>()->CurrentSelection(), nullptr);
    EXPECT_EQ(DataElementView::Current(), nullptr);
}

// The environment kind offers the details alone, and a dimension chosen before is dropped.
TEST_F(StageDrilldownTest, TheEnvironmentKindShowsDetailsOnly) {
    Show("food-security-geography", VisualizationKind::Bar);
    stage->SetDrilldownBy("gender");
    environment.SetRequirements({}, {});
    stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Environment);
    ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning(); }));
    SceneObject& pointObject = SceneObject::Create("Point");
    const DataViz::Data::DataSetPtr& shown = Host().CurrentDataSet();
    ASSERT_TRUE(shown);
    DataElementView* view = DataElementView::Attach(&pointObject, shown, &shown->series[0], &shown->series[0].points[0]);
    view->NotifySelected();
    EXPECT_EQ(ModeValues(), Strings{""});
    EXPECT_EQ(stage->ActiveDrilldownBy(), "");
    EXPECT_TRUE(Panel().DetailsRoot()->IsActiveSelf());
}

// A pictograph drill-down takes the icon template of the set it was drilled from, so it has icons.
TEST_F(StageDrilldownTest, APictographDrilldownHasIcons) {
    SceneObject& icon = SceneObject::Create("PersonIcon");
    icon.SetActive(false);
    DataViz::Visualization::PrimitiveFactory::CreateBox({}, {1, 1, 1}, Engine::Color::Green, &icon.GetTransform(), "Body");
    Catalog().pictographs.push_back({"food-security-geography", &icon});
    Show("food-security-geography", VisualizationKind::Pictograph);
    stage->SetDrilldownBy("gender");
    ASSERT_FALSE(Elements().empty());
    Elements()[0]->NotifySelected();
    ASSERT_TRUE(WaitForChart());
    auto* pictures = dynamic_cast<DataViz::Visualization::Views::PictographView*>(Panel().ChartView());
    ASSERT_NE(pictures, nullptr);
    EXPECT_FALSE(pictures->GetComponentsInChildren<DataElementView>().empty()) << "icons were built";
}

// Data at hand: a set whose data type and id name different hooks.
class StageModeBarTest : public StageTesting::StageFixture {
protected:
    StageModeBarTest() {
        auto set = VisualizationTesting::MakeSet("citizen-reporter-geography", "Reports by place", {}, {3});
        set->SetExtra("data_type", "food-security");
        source = &CatalogTesting::CatalogFixture::NewListSource("Sets", {set});
        LoadStageScene(source);
        Step();
    }
    CatalogTesting::ListSource* source = nullptr;
};

// A dimension the mode bar offers is never refused when it is presented: both read the hook in the
// same place (here the shown set's data type, which names another hook than its id does).
TEST_F(StageModeBarTest, WhatTheModeBarOffersThePresenterAccepts) {
    stage->SubmitRequest(nullptr, "citizen-reporter-geography", VisualizationKind::Bar);
    ASSERT_NE(Host().CurrentView(), nullptr);
    auto* element = Host().CurrentView()->GetComponentInChildren<DataElementView>();
    ASSERT_NE(element, nullptr);
    element->NotifySelected();
    DrilldownPanel& panel = *stage->Drilldown();
    WorldSpaceDropdown& mode = *panel.ActiveModeBar()->Dropdown();
    const Strings values = mode.Values();
    ASSERT_NE(std::find(values.begin(), values.end(), "gender"), values.end());
    mode.SetValue("gender");
    EXPECT_EQ(stage->ActiveDrilldownBy(), "gender") << "not reset to the details";
    EXPECT_FALSE(panel.DetailsRoot()->IsActiveSelf());

    // Without an HTTP source the query says at once why it cannot run.
    EXPECT_TRUE(panel.StatusRoot()->IsActiveSelf());
    EXPECT_EQ(std::string(panel.StatusText()->text), "No API data source is available.");
    EXPECT_EQ(panel.ActiveHeader()->caption->text, "By Gender");
}

}  // namespace
