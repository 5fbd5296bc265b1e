#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Geometry/ChartLayout.h"
#include "DataViz/Visualization/Views/ChartViewBase.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/UI/WorldTextLabel.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Data::DataSetPtr;
using DataViz::Interaction::DataElementView;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;
using VisualizationTesting::MakeSet;

// A bar chart in miniature: a selectable box per point of the primary series, with its point label
// angled below the axis.
class TestChartView : public Views::ChartViewBase<BarChartConfig> {
public:
    // Set by a test before Bind to play a view that wants no grid.
    bool cartesian = true;
    // Counts the calls to BuildChart, so a test can see that it was not reached.
    int charts = 0;
    // The label of the last point built, or null when labels are switched off. Like lastElement it
    // follows the most recent build, so it must be read before another Bind.
    Engine::WorldTextLabel* lastLabel = nullptr;
    DataElementView* lastElement = nullptr;

    using ChartViewBase::AddPointLabel;
    using ChartViewBase::PlaceAngledLabelBelowAxis;

protected:
    bool ShowCartesianGrid() const override { return cartesian; }

    // Relies on the base calling it with a primary series present, as the pointer is used without
    // a check.
    void BuildChart() override {
        ++charts;
        const auto* series = PrimarySeries();
        const auto count = static_cast<int>(series->points.size());
        for (int i = 0; i < count; ++i) {
            const auto& point = series->points[static_cast<std::size_t>(i)];
            // One point lands in the middle of the plot; more are spread from 0 to the full width.
            const float x = Views::ChartLayout::XAt(i, count, TypedConfig()->plotWidth);
            // Centred at y 0.2 and 0.4 tall, so the foot of the box is on the axis.
            SceneObject& bar = PrimitiveFactory::CreateBox({x, 0.2f, 0}, {0.1f, 0.4f, 0.1f}, ColorAt(i), &GetTransform(), point.label);
            // The element comes before the label, which is linked to it so that a highlight moves
            // the text too.
            lastElement = PrimitiveFactory::MakeSelectable(&bar, BoundData(), series, &point);
            lastLabel = AddPointLabel(point.label, {x, 0.5f, -0.05f}, lastElement);
            // Runs without a label as well: with labels off AddPointLabel gives null, and this
            // call must accept that.
            PlaceAngledLabelBelowAxis(lastLabel, lastElement, 0);
        }
    }
};

class ChartViewBaseTest : public TestSupport::RuntimeFixture {
protected:
    ChartViewBaseTest() {
        config.plotWidth = 2;
        config.plotHeight = 1.2f;
        config.labelSize = 0.1f;
    }

    // The view's children with names that start with prefix, in order.
    std::vector<SceneObject*> Children(const std::string& prefix) const {
        std::vector<SceneObject*> found;
        const SceneObject& object = view.GetSceneObject();
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            SceneObject& child = object.GetChild(i);
            // Searching backwards from position 0 can match at the start alone, which makes rfind
            // a prefix test. Objects whose destruction is requested are skipped, so a second Bind
            // does not count the old build.
            if (!child.IsDestroyRequested() && child.GetName().rfind(prefix, 0) == 0) found.push_back(&child);
        }
        return found;
    }

    std::vector<std::string> AxisTexts(const char* side) const {
        std::vector<std::string> texts;
        // The side is a name prefix such as AxisLabelL, and an object that matches it must have a
        // text label.
        for (SceneObject* label : Children(side)) texts.push_back(label->GetComponent<Engine::WorldTextLabel>()->text);
        return texts;
    }

    // The preferred width is in the label's own units, so the scale turns it into plot units; half
    // of it leads from the centre to an edge.
    static float HalfWidth(const Engine::WorldTextLabel& label) {
        return label.GetPreferredValues().x * label.GetTransform().GetLocalScale().x * 0.5f;
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    BarChartConfig config;
    TestChartView& view = SceneObject::Create("Stage").CreateChild("Bar Chart").AddComponent<TestChartView>();
};

// With steps of 2 up to 8 there are four lines and, counting the 0, five labels a side. The line
// at zero is the x axis itself and gets no Grid object.
TEST_F(ChartViewBaseTest, TheGridHasALineAtEveryStepAboveZeroAndLabelsFromZero) {
    // Axis and grid get different colours, so that a mix-up of the two would show.
    style.worldAxisColor = {1, 1, 1, 0.4f};
    style.gridColor = {1, 1, 1, 0.12f};
    view.Bind(MakeSet("food-security-trends", "Trends", {}, {7}), &config);  // values 1 to 7: axis 0 to 8 by 2
    EXPECT_EQ(view.charts, 1);

    const struct {
        const char* name;
        Vector3 to;
    } axes[] = {{"XAxis", {2, 0, 0}}, {"YAxis", {0, 1.2f, 0}}};
    for (const auto& axis : axes) {
        ASSERT_EQ(Children(axis.name).size(), 1u) << axis.name;
        const auto& line = *Children(axis.name)[0]->GetComponent<Engine::LineRenderer>();
        // Both axes start at the plot's origin and span its size, 2 wide and 1.2 high.
        EXPECT_EQ(line.GetPositions(), (std::vector<Vector3>{Vector3::Zero, axis.to})) << axis.name;
        EXPECT_EQ(line.startWidth, style.worldAxisThickness);
        EXPECT_EQ(line.startColor, style.worldAxisColor);
    }

    const auto grid = Children("Grid");
    ASSERT_EQ(grid.size(), 4u);
    // Counted from 1, as the names Grid1 to Grid4 are.
    for (std::size_t k = 1; k <= grid.size(); ++k) {
        const SceneObject& object = *grid[k - 1];
        EXPECT_EQ(object.GetName(), "Grid" + std::to_string(k));
        const auto& line = *object.GetComponent<Engine::LineRenderer>();
        // Line k is at k of 4 steps of the height: 0.3, 0.6, 0.9 and 1.2.
        const float y = 1.2f * static_cast<float>(k) / 4;
        ASSERT_EQ(line.GetPositionCount(), 2);
        EXPECT_TRUE(Near(line.GetPosition(0), {0, y, 0}));
        EXPECT_TRUE(Near(line.GetPosition(1), {2, y, 0}));
        EXPECT_EQ(line.startWidth, style.worldGridThickness);
        EXPECT_EQ(line.startColor, style.gridColor);
    }

    EXPECT_EQ(AxisTexts("AxisLabelL"), (std::vector<std::string>{"0", "2", "4", "6", "8"}));
    EXPECT_EQ(AxisTexts("AxisLabelR"), AxisTexts("AxisLabelL"));
    // Each label stands 0.01 in front of the plot, its near edge 0.4 label sizes outside the axis.
    const float gap = 0.04f;
    for (std::size_t k = 0; k < 5; ++k) {
        const auto& left = *Children("AxisLabelL")[k]->GetComponent<Engine::WorldTextLabel>();
        const auto& right = *Children("AxisLabelR")[k]->GetComponent<Engine::WorldTextLabel>();
        EXPECT_EQ(left.GetName(), "AxisLabelL" + std::to_string(k));
        const Vector3 l = left.GetTransform().GetLocalPosition();
        const Vector3 r = right.GetTransform().GetLocalPosition();
        EXPECT_NEAR(l.y, 1.2f * static_cast<float>(k) / 4, 1e-5f);
        EXPECT_FLOAT_EQ(l.z, -0.01f);
        // The left label ends 0.04 before x 0 and the right one begins 0.04 after x 2. The edges
        // are compared and not the centres, because texts of different width must line up along
        // the axis.
        EXPECT_NEAR(l.x + HalfWidth(left), -gap, 1e-5f) << k;
        EXPECT_NEAR(r.x - HalfWidth(right), 2 + gap, 1e-5f) << k;
        // A width of zero would let the edge checks pass on the centre alone.
        EXPECT_GT(HalfWidth(left), 0.0f);
        // This is 0.55 times the label size of 0.1.
        EXPECT_TRUE(Near(left.GetTransform().GetLocalScale(), Vector3(0.055f, 0.055f, 0.055f)));
        EXPECT_EQ(left.color, style.labelColor);
        EXPECT_EQ(left.horizontalAlignment, Engine::TextLabel::HorizontalAlignment::Center);
        EXPECT_FALSE(left.enableWordWrapping);
    }
}

// The number of labels follows the step and not a fixed count: 1234 gives steps of 250 up to 1250
// and so six labels, while 3 gives steps of 1 and four labels.
TEST_F(ChartViewBaseTest, TheAxisCoversEverySeries) {
    const auto set = [](std::vector<std::vector<float>> seriesValues) {
        // Starts without a series; the values are then added one series at a time.
        DataSetPtr data = MakeSet("food-security-trends", "Trends", {}, {});
        for (const auto& values : seriesValues) {
            auto& series = data->series.emplace_back();
            for (const float value : values) series.points.emplace_back("p", "P", value);
        }
        return data;
    };
    const struct {
        const char* name;
        DataSetPtr data;
        std::vector<std::string> labels;
    } cases[] = {
        {"no positive value", set({{-4, 0, -1}}), {"0", "0.25", "0.5", "0.75", "1"}},
        {"tiny values", set({{0.07f, 0.03f}}), {"0", "0.02", "0.04", "0.06", "0.08"}},
        {"a larger second series", set({{1}, {73, 5}}), {"0", "20", "40", "60", "80"}},
        {"grouped thousands", set({{1234}}), {"0", "250", "500", "750", "1,000", "1,250"}},
        {"one value", set({{3}}), {"0", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        view.Bind(c.data, &config);
        EXPECT_EQ(AxisTexts("AxisLabelL"), c.labels) << c.name;
        // One line fewer than labels, as 0 has a label and no line.
        EXPECT_EQ(Children("Grid").size(), c.labels.size() - 1) << c.name;
        // Lets the objects of this case go before the next Bind.
        Step();
    }
}

TEST_F(ChartViewBaseTest, GridAndLabelSwitches) {
    // The values 1 to 3 give an axis up to 3 with a step of 1: three lines, four labels a side and
    // three points.
    const auto data = MakeSet("food-security-trends", "Trends", {}, {3});
    const struct {
        const char* name;
        bool showGrid, showLabels, cartesian;
        std::size_t axes, grid, axisLabels, pointLabels;
    } cases[] = {
        {"everything", true, true, true, 1, 3, 4, 3},
        {"no grid", false, true, true, 0, 0, 0, 3},
        {"no labels", true, false, true, 1, 3, 0, 0},
        {"a view without a grid", true, true, false, 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        // The config and the view are shared by the cases, so each one sets all three switches and
        // depends on nothing left by the case before.
        config.showGrid = c.showGrid;
        config.showLabels = c.showLabels;
        view.cartesian = c.cartesian;
        view.Bind(data, &config);
        EXPECT_EQ(Children("XAxis").size(), c.axes) << c.name;
        EXPECT_EQ(Children("YAxis").size(), c.axes) << c.name;
        EXPECT_EQ(Children("Grid").size(), c.grid) << c.name;
        // The prefix covers the left and the right labels, hence twice the number of one side.
        EXPECT_EQ(Children("AxisLabel").size(), c.axisLabels * 2) << c.name;
        // Axis labels do not count here, as their names start with Axis.
        EXPECT_EQ(Children("Label").size(), c.pointLabels) << c.name;
        EXPECT_EQ(Children("P").size(), 3u) << c.name << ": the chart itself is always built";
        if (!c.showLabels) {
            EXPECT_EQ(view.lastLabel, nullptr) << c.name;
        }
        Step();
    }
    // The last case left labels switched on, so it is the empty text that prevents the label.
    EXPECT_EQ(view.AddPointLabel("", {}, nullptr), nullptr) << "an empty text gets no label";
}

// The missing series stops the build before the grid too, so not even an axis is left.
TEST_F(ChartViewBaseTest, NothingIsBuiltWithoutAPrimarySeries) {
    view.Bind(MakeSet("food-security-trends", "Trends", {}, {}), &config);
    EXPECT_EQ(view.charts, 0);
    EXPECT_EQ(view.GetSceneObject().GetChildCount(), 0u);
}

TEST_F(ChartViewBaseTest, AMissingStyleStopsTheBuild) {
    const auto data = MakeSet("food-security-trends", "Trends", {}, {3});
    Engine::DestroyImmediate(&style.GetSceneObject());
    EXPECT_THROW(view.Bind(data, &config), Engine::InvalidOperationException);
    EXPECT_EQ(view.charts, 0);

    // Without the 3D text template the lines are built and the first label fails.
    ChartStyle& bare = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    bare.WorldText = nullptr;
    try {
        view.Bind(data, &config);
        ADD_FAILURE() << "no error";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "ChartStyle.WorldText is required (VisualizationStage/VisualizationTemplate/CreateWorldText).");
    }
    EXPECT_EQ(Children("XAxis").size(), 1u);
    EXPECT_EQ(Children("AxisLabel").size(), 0u);
    EXPECT_EQ(view.charts, 0);
}

TEST_F(ChartViewBaseTest, PointLabelsAreLinkedAndCategoryLabelsRestAngledBelowTheAxis) {
    // One value gives one bar in the middle of the plot, at x 2 / 2 = 1, which the positions below
    // build on.
    view.Bind(MakeSet("food-security-trends", "Trends", {}, {1}), &config);
    Engine::WorldTextLabel* label = view.lastLabel;
    DataElementView* element = view.lastElement;
    ASSERT_NE(label, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(label->GetName(), "Label");
    EXPECT_EQ(label->text, "P0");
    EXPECT_EQ(label->color, style.labelColor);
    // This is 0.65 times the label size of 0.1.
    const Vector3 scale{0.065f, 0.065f, 0.065f};
    EXPECT_TRUE(Near(label->GetTransform().GetLocalScale(), scale));

    // At rest the text runs up and to the right at 45 degrees and ends at the element's x, 0.6 text
    // heights below the axis.
    const auto& transform = label->GetTransform();
    const Engine::Quaternion turn = transform.GetLocalRotation();
    // The direction in which the text runs, turned with the label. At 45 degrees its parts to the
    // right and up are equal.
    const Vector3 along = turn * Vector3::Right;
    EXPECT_NEAR(along.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(along.y, 0.7071f, 1e-4f);
    const Engine::Vector2 size = label->GetPreferredValues();
    // The label is centred on its position, so half its scaled width along the text leads to the
    // end that belongs under the bar.
    const Vector3 end = transform.GetLocalPosition() + along * (size.x * scale.x * 0.5f);
    EXPECT_TRUE(Near(end, {1, -0.6f * size.y * scale.x, -0.05f})) << "a single bar stands in the middle";
    EXPECT_GT(size.y, 0.0f);

    // Highlighted, it pops back to where it was made, pushed forward, and grows.
    element->SetHighlighted(true);
    // x and y are those given to AddPointLabel; z goes from -0.05 by another -0.12 to -0.17.
    EXPECT_TRUE(Near(transform.GetLocalPosition(), {1, 0.5f, -0.17f}));
    EXPECT_LT(Engine::Quaternion::Angle(transform.GetLocalRotation(), Engine::Quaternion::Identity), 0.01f);
    // The scale grows from 0.065 to about 0.114.
    EXPECT_TRUE(Near(transform.GetLocalScale(), scale * 1.75f));
    // Taking the highlight away must restore the angled rest pose and not the upright one in which
    // the label was made. Going back from the end by half the width gives that resting position.
    element->SetHighlighted(false);
    EXPECT_TRUE(Near(transform.GetLocalPosition(), end - along * (size.x * scale.x * 0.5f)));
    EXPECT_LT(Engine::Quaternion::Angle(transform.GetLocalRotation(), turn), 0.01f);
}

}  // namespace
