#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Data/DataDetails.h"
#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Drilldown/DrilldownResizer.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/HeaderTemplate.h"
#include "DataViz/Scenes/ModeBarTemplate.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "DataViz/Visualization/Views/ContentBounds.h"
#include "DataViz/Visualization/Views/LineChartView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Data::Sources::DrilldownDimension;
using DataViz::Data::Sources::DrilldownStrategy;
using DataViz::Interaction::DataElementView;
using DataViz::Interaction::DrilldownPanel;
using DataViz::Visualization::VisualizationKind;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;
namespace Views = DataViz::Visualization::Views;

// A panel on a stand-in stage (1.2 x 0.85 at (0, 1.4, 2)) with the scenes' header and mode bar, and
// bar, line, table, summary and pictograph configurations.
class DrilldownPanelTest : public TestSupport::RuntimeFixture {
protected:
    DrilldownPanelTest() {
        DataViz::ProjectLayers::Define();
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Engine::Camera>();
        stageObject.GetTransform().SetPosition({0, 1.4f, 2});
        DataViz::Scenes::ChartStyleTemplate::Author(stageObject);
        standIn.headerTemplate = &DataViz::Scenes::HeaderTemplate::Author(&stageObject, "VizHeader");
        standIn.modeTemplate = &DataViz::Scenes::ModeBarTemplate::Author(&stageObject);
        standIn.tableTemplate = &DataViz::Scenes::TableTemplate::Author(&stageObject).view;
        standIn.summaryTemplate = &DataViz::Scenes::SummaryTemplate::Author(&stageObject);
        bars.SetIdentity("Bar Chart");
        lines.SetIdentity("Line Chart");
        table.SetIdentity("Table");
        summary.SetIdentity("Summary");
        pictograph.SetIdentity("Pictograph");
        standIn.configs = {&bars, &lines, &table, &summary, &pictograph};
        panel = DrilldownPanel::Ensure(&standIn);
        standIn.panel = panel;
    }

    DataElementView& Element(std::size_t point = 0) {
        SceneObject& object = SceneObject::Create("Element");
        return *DataElementView::Attach(&object, data, &data->series[0], &data->series[0].points[point]);
    }
    std::string Caption() const { return panel->ActiveHeader()->caption->text; }
    std::string Title() const { return panel->ActiveHeader()->title->text; }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    SceneObject& stageObject = SceneObject::Create("VisualizationStage");
    VisualizationTesting::StageStandIn& standIn = stageObject.AddComponent<VisualizationTesting::StageStandIn>();
    DataViz::Visualization::BarChartConfig bars;
    DataViz::Visualization::LineChartConfig lines;
    DataViz::Visualization::TableConfig table;
    DataViz::Visualization::SummaryConfig summary;
    DataViz::Visualization::PictographConfig pictograph;
    DataViz::Data::DataSetPtr data = VisualizationTesting::MakeSet("food-security-geography", "Requests by location", {}, {5});
    DrilldownPanel* panel = nullptr;
    DrilldownDimension gender{"gender", "Gender", DrilldownStrategy::GroupBy};
};

TEST_F(DrilldownPanelTest, TheStagesPanelIsMadeOnceHiddenWithItsParts) {
    ASSERT_NE(panel, nullptr);
    SceneObject& object = panel->GetSceneObject();
    EXPECT_EQ(object.GetName(), "DrilldownPanel");
    EXPECT_EQ(object.GetParent(), &stageObject);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(DrilldownPanel::Ensure(&standIn), panel);
    EXPECT_EQ(DrilldownPanel::Ensure(nullptr), nullptr);
    EXPECT_EQ(stageObject.GetComponentsInChildren<DrilldownPanel>(true).size(), 1u);

    EXPECT_EQ(panel->ChartAnchor().GetName(), "ChartAnchor");
    ASSERT_NE(object.FindChild("Details"), nullptr);
    Engine::Canvas* details = object.FindChild("Details")->GetComponentInChildren<Engine::Canvas>(true);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->GetName(), "DrilldownDetailsCanvas");
    EXPECT_EQ(details->GetSceneObject().FindChild("Background")->GetComponent<Engine::Image>()->color, DrilldownPanel::PanelColor);
    EXPECT_EQ(panel->BodyText()->color, DrilldownPanel::BodyColor);
    EXPECT_EQ(std::string(panel->StatusText()->text), "Loading...");
    EXPECT_EQ(panel->StatusText()->GetName(), "StatusLabel");

    ASSERT_NE(panel->Resizer(), nullptr);
    const DataViz::Visualization::VisualizationResizeHandle* handle = panel->Resizer()->Handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetName(), "DrilldownResizeHandle");
    EXPECT_EQ(handle->EdgeIndex, 2);
    EXPECT_FALSE(handle->Owner);
    EXPECT_EQ(panel->headerTemplate.Get(), standIn.headerTemplate) << "the stage's header serves";
    EXPECT_TRUE(log.Exceptions().empty());
}

// Hinged just past the stage's right bar, as wide as asked within [0.35, the stage's width], turned
// within 30 degrees either way, as tall as the stage's aspect makes it; the left edge stays on the
// hinge whatever the yaw.
TEST_F(DrilldownPanelTest, ThePosesLimitsAndItsHinge) {
    EXPECT_NEAR(panel->AffixedLeftLocalX(), 0.74f, 1e-6f);
    EXPECT_NEAR(panel->MaxPanelWidth(), 1.2f, 1e-6f);
    panel->ResetPose();
    EXPECT_NEAR(panel->PanelWidth(), 0.75f, 1e-6f);
    EXPECT_NEAR(panel->PanelHeight(), 0.53125f, 1e-6f);

    const struct {
        float width, yaw;
        float expectedWidth, expectedYaw;
    } cases[] = {{1.0f, 45, 1.0f, 30}, {0.1f, -50, 0.35f, -30}, {2.0f, 10, 1.2f, 10}, {0.6f, 0, 0.6f, 0}};
    stageObject.GetTransform().SetRotation(Quaternion::Euler(0, 40, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << ", " << c.yaw);
        panel->SetPose(c.width, c.yaw);
        EXPECT_NEAR(panel->PanelWidth(), c.expectedWidth, 1e-5f);
        EXPECT_NEAR(panel->PanelYaw(), c.expectedYaw, 1e-5f);
        EXPECT_TRUE(Near(panel->LeftEdgeWorld(), stageObject.GetTransform().TransformPoint(panel->HingeLocalPosition()), 1e-4f));
        EXPECT_NEAR(panel->PanelHeight(), 0.85f * c.expectedWidth / 1.2f, 1e-5f);
    }

    standIn.contentSize = {0.2f, 0.85f, 0.5f};
    panel->SetPose(0.5f, 0);
    EXPECT_NEAR(panel->PanelWidth(), 0.35f, 1e-6f) << "the least and the most meet";

    // Without a stage it keeps its defaults and stays where it is.
    SceneObject& lone = SceneObject::Create("Lone");
    auto& alone = lone.AddComponent<DrilldownPanel>();
    EXPECT_NEAR(alone.MaxPanelWidth(), 0.75f, 1e-6f);
    EXPECT_NEAR(alone.AffixedLeftLocalX(), 0.515f, 1e-6f);
    lone.GetTransform().SetPosition({5, 5, 5});
    alone.PlaceOnStage();
    EXPECT_TRUE(Near(lone.GetTransform().GetPosition(), {5, 5, 5}));
}

// The header and the mode bar are stacked from the top edge; the content takes the rest, never less
// than 5 cm.
TEST_F(DrilldownPanelTest, HeaderAndModeBarStackFromTheTop) {
    DataElementView& element = Element();
    panel->ShowDetails(&element);
    const float s = 0.75f / 720;
    const float headerBlock = s * 110 + 0.02f;
    const float m = 0.75f / 560;
    const float modeBlock = m * 56 + 0.03f;
    EXPECT_NEAR(panel->ActiveHeader()->GetTransform().GetLocalScale().x, s, 1e-7f);
    EXPECT_NEAR(panel->ActiveHeader()->GetTransform().GetLocalPosition().y, 0.53125f / 2 - s * 55, 1e-5f);
    EXPECT_NEAR(panel->ActiveModeBar()->GetTransform().GetLocalPosition().y, 0.53125f / 2 - headerBlock - m * 28, 1e-5f);
    EXPECT_NEAR(panel->ContentHeight(), 0.53125f - headerBlock - modeBlock, 1e-5f);
    EXPECT_NEAR(panel->ContentCenterY(), panel->ContentHeight() / 2 - 0.53125f / 2, 1e-5f);
    EXPECT_EQ(panel->ActiveHeader()->GetName(), "DrilldownHeader");
    EXPECT_EQ(panel->ActiveModeBar()->GetName(), "DrilldownMode");

    standIn.contentSize = {1.2f, 0.3f, 0.5f};
    panel->SetPose(0.75f, 0);
    EXPECT_NEAR(panel->ContentHeight(), 0.05f, 1e-6f);
}

// Details: the point's title and its popup body, the canvas as wide as the panel, shrunk to a short
// body and cut with an ellipsis where a long one does not fit.
TEST_F(DrilldownPanelTest, DetailsFitTheirTextIntoTheContentRegion) {
    DataElementView& element = Element(2);
    panel->ShowDetails(&element);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->DetailsRoot()->IsActiveSelf());
    EXPECT_FALSE(panel->StatusRoot()->IsActiveSelf());
    EXPECT_EQ(Title(), "P2");
    EXPECT_EQ(Caption(), "Additional data");
    EXPECT_EQ(std::string(panel->TitleText()->text), "P2");
    const std::string body = DataViz::Data::DataDetails::PopupBody(data.get(), &data->series[0], &data->series[0].points[2]);
    EXPECT_EQ(std::string(panel->BodyText()->text), body);
    Engine::RectTransform& canvas = panel->DetailsRoot()->GetComponentInChildren<Engine::Canvas>()->GetRectTransform();
    EXPECT_NEAR(canvas.GetLocalScale().x, 0.75f / 560, 1e-7f);
    const float bodyHeight = panel->BodyText()->GetRectTransform().GetSizeDelta().y;
    EXPECT_NEAR(canvas.GetSizeDelta().y, bodyHeight + 116, 1e-3f) << "a short body shrinks the canvas";
    EXPECT_TRUE(panel->ResizeHandle() == nullptr || panel->Resizer()->Handle()->GetSceneObject().IsActiveSelf());

    std::string longBody;
    for (int line = 0; line < 60; ++line) longBody += "Line " + std::to_string(line) + " of a long story\n";
    data->series[0].points[2].SetExtra("note", longBody);
    panel->ShowDetails(&element);
    const float available = panel->ContentHeight() / (0.75f / 560);
    EXPECT_LE(canvas.GetSizeDelta().y, available + 1e-3f);
    EXPECT_EQ(panel->BodyText()->overflowMode, Engine::TextLabel::OverflowMode::Ellipsis);
    EXPECT_TRUE(Near(panel->DetailsRoot()->GetTransform().GetLocalPosition(), {0, panel->ContentCenterY(), 0}));
}

TEST_F(DrilldownPanelTest, LoadingAndStatusTexts) {
    DataElementView& element = Element(1);
    panel->ShowLoading("", &element, "City");
    EXPECT_EQ(Caption(), "By City  \u00B7  Loading...");
    EXPECT_EQ(std::string(panel->StatusText()->text), "Loading...");
    EXPECT_EQ(Title(), "P1");
    panel->ShowLoading("Fetching", nullptr, "");
    EXPECT_EQ(Caption(), "Fetching");
    EXPECT_EQ(Title(), "Drilldown");
    EXPECT_EQ(std::string(panel->StatusText()->text), "Fetching");

    panel->ShowStatus("", &element, &gender);
    EXPECT_EQ(Caption(), "By Gender");
    EXPECT_EQ(std::string(panel->StatusText()->text), "Unable to load drilldown.");
    panel->ShowStatus("Server said no.", nullptr, nullptr);
    EXPECT_EQ(Caption(), "Drilldown");
    EXPECT_EQ(std::string(panel->StatusText()->text), "Server said no.");
    EXPECT_TRUE(Near(panel->StatusRoot()->GetTransform().GetLocalPosition(), {0, panel->ContentCenterY(), 0}));
}

// A chart is the configuration's view when it can show the set; a line chart of a set that is no
// trend, or a pictograph without an icon template, shows a bar chart instead, and the reason when
// the stage has no bar chart.
TEST_F(DrilldownPanelTest, AChartTheDataCannotTakeBecomesABarChartOrTheReason) {
    DataElementView& element = Element();
    data->title = "Requests by gender";
    panel->ShowChart(&bars, data, &element, &gender);
    EXPECT_NE(dynamic_cast<Views::BarChartView*>(panel->ChartView()), nullptr);
    EXPECT_EQ(Title(), "P0");
    EXPECT_EQ(Caption(), "By Gender  \u00B7  Requests by gender");
    EXPECT_TRUE(panel->ChartAnchor().GetSceneObject().IsActiveSelf());

    for (DataViz::Visualization::VisualizationConfig* config : std::initializer_list<DataViz::Visualization::VisualizationConfig*>{&lines, &pictograph}) {
        SCOPED_TRACE(std::string(config->DisplayName()));
        panel->ShowChart(config, data, &element, &gender);
        EXPECT_NE(dynamic_cast<Views::BarChartView*>(panel->ChartView()), nullptr);
    }
    auto trend = VisualizationTesting::MakeSet("food-security-trends", "Trend", {}, {4});
    panel->ShowChart(&lines, trend, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<Views::LineChartView*>(panel->ChartView()), nullptr);
    EXPECT_EQ(Title(), "Trend") << "no selection: the set's title";

    standIn.configs = {&lines};
    panel->ShowChart(&lines, data, &element, &gender);
    EXPECT_EQ(panel->ChartView(), nullptr);
    EXPECT_TRUE(panel->StatusRoot()->IsActiveSelf());
    EXPECT_NE(std::string(panel->StatusText()->text).find("cannot be visualized as Line Chart"), std::string::npos)
        << std::string(panel->StatusText()->text);

    DataViz::Visualization::EnvironmentConfig environment;
    panel->ShowChart(&environment, data, &element, &gender);
    EXPECT_EQ(std::string(panel->StatusText()->text), "Environment drilldown is not available.");
    panel->ShowChart(nullptr, data, &element, &gender);
    EXPECT_EQ(std::string(panel->StatusText()->text), "Unable to build drilldown chart.");
    panel->ShowChart(&bars, nullptr, &element, &gender);
    EXPECT_EQ(std::string(panel->StatusText()->text), "Unable to build drilldown chart.");
}

// Table and summary drill-downs are measured by their UI rectangles and scaled into the content
// region, the same under any yaw of the stage and the panel.
TEST_F(DrilldownPanelTest, TableAndSummaryDrilldownsFitThePanel) {
    DataElementView& element = Element();
    for (DataViz::Visualization::VisualizationConfig* config : std::initializer_list<DataViz::Visualization::VisualizationConfig*>{&table, &summary}) {
        SCOPED_TRACE(std::string(config->DisplayName()));
        stageObject.GetTransform().SetRotation(Quaternion::Identity);
        panel->SetPose(0.75f, 0);
        panel->ShowChart(config, data, &element, &gender);
        ASSERT_NE(panel->ChartView(), nullptr);
        const Engine::Transform& view = panel->ChartView()->GetTransform();
        const float straight = view.GetLocalScale().x;
        EXPECT_LT(straight, 1.0f) << "scaled down into the panel";
        Engine::Bounds box;
        ASSERT_TRUE(Views::ContentBounds::TryMeasureLocal(&view, panel->GetTransform(), box));
        EXPECT_LE(box.Size().x, 0.75f + 1e-3f);
        EXPECT_LE(box.Size().y, panel->ContentHeight() + 1e-3f);
        EXPECT_TRUE(box.Size().x > 0.74f || box.Size().y > panel->ContentHeight() - 1e-3f) << "it fills the region one way";

        stageObject.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
        panel->SetPose(0.75f, 30);
        panel->ShowChart(config, data, &element, &gender);
        EXPECT_NEAR(panel->ChartView()->GetTransform().GetLocalScale().x, straight, 1e-4f) << "turned, the same fit";
    }
}

// Loads run under a generation: a newer load, details or hiding stops an older one, and only the
// newest can clear the handle.
Engine::Routine WaitFrames(int frames, int* finished) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
    ++*finished;
}

TEST_F(DrilldownPanelTest, ANewerLoadStopsTheOlderOne) {
    int finished = 0;
    panel->ShowLoading("", nullptr, "");
    panel->BeginLoad(WaitFrames(3, &finished));
    panel->BeginLoad(WaitFrames(5, &finished));
    EXPECT_TRUE(panel->IsLoadRunning());
    Step(4);
    EXPECT_EQ(finished, 0) << "the first was stopped";
    Step(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(panel->IsLoadRunning());

    panel->BeginLoad(WaitFrames(2, &finished));
    panel->ShowDetails(&Element());
    Step(3);
    EXPECT_EQ(finished, 1) << "details stop a load";

    int closed = 0;
    auto closing = panel->Closed().Subscribe([&closed] { ++closed; });
    panel->BeginLoad(WaitFrames(2, &finished));
    panel->Hide();
    panel->Hide();
    Step(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(closed, 1) << "a hidden panel raises no Closed";
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->ActiveHeader()->GetSceneObject().IsActiveSelf());
}

}  // namespace
