#include <gtest/gtest.h>

#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Views/LineChartView.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Tests/DataViz/Visualization/Views/ChartViewTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Interaction::DataElementView;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;
using VisualizationTesting::MakeValues;

class LineChartViewTest : public VisualizationTesting::ChartViewTest {
protected:
    LineChartViewTest() {
        config.SetIdentity("Lines");
        config.markerSize = 0.03f;
        config.lineWidth = 0.02f;
    }

    LineChartConfig config;
};

TEST_F(LineChartViewTest, ALinePerSeriesAndASelectableMarkerPerPoint) {
    // The series differ in length on purpose. Both have a P0, and together they hold four points,
    // the number of guides and labels expected at the end.
    const auto data = MakeValues({{0, 5, 10}, {10}});  // axis 0 to 10
    data->series[1].name = "Target";
    Views::VisualizationBase& view = Show(config, data);
    EXPECT_NE(dynamic_cast<Views::LineChartView*>(&view), nullptr);
    EXPECT_EQ(Children(view, "XAxis").size(), 1u) << "with the cartesian grid";

    const auto lines = Children(view, "Line_", true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetName(), "Line_Series 1");
    EXPECT_EQ(lines[1]->GetName(), "Line_Target");
    const auto& first = *lines[0]->GetComponent<Engine::LineRenderer>();
    ASSERT_EQ(first.GetPositionCount(), 3);
    // The second of three points lies halfway across a width of 2.4, and 5 on an axis up to 10 is
    // half of the height 1.4.
    EXPECT_TRUE(Near(first.GetPosition(1), {1.2f, 0.7f, 0}));
    EXPECT_EQ(first.startWidth, 0.02f);
    EXPECT_EQ(first.startColor, PaletteUtility::ColorAt(0));
    EXPECT_EQ(lines[1]->GetComponent<Engine::LineRenderer>()->startColor, PaletteUtility::ColorAt(1));

    // Shown markers: as wide as configured, opaque, each with a guide down to the axis and a label.
    const auto markers = Children(view, "P0");
    // An exact name search finds one P0 for each series, in series order, so index 1 belongs to
    // "Target".
    ASSERT_EQ(markers.size(), 2u);
    const SceneObject& target = *markers[1];
    // A series with a single point is centred, at x 1.2. Its value 10 reaches the full height of
    // 1.4, and the second series sits at z 0.1575 while the first stays at 0.
    const Vector3 at{1.2f, 1.4f, 0.45f * 0.35f};
    EXPECT_TRUE(Near(target.GetTransform().GetLocalPosition(), at));
    EXPECT_TRUE(Near(target.GetTransform().GetLocalScale(), {0.03f, 0.03f, 0.03f}));
    EXPECT_EQ(ColourOf(target), PaletteUtility::ColorAt(1));
    const auto* element = target.GetComponent<DataElementView>();
    ASSERT_NE(element, nullptr);
    // Compared by address: the element must refer to the bound data, not to a copy.
    EXPECT_EQ(element->Point(), &data->series[1].points[0]);
    EXPECT_EQ(element->Series(), &data->series[1]);

    const auto guides = Children(view, "Guide_P0");
    ASSERT_EQ(guides.size(), 2u);
    const auto& guide = *guides[1]->GetComponent<Engine::LineRenderer>();
    // The guide starts at the marker and drops to y 0 with x and z unchanged.
    EXPECT_EQ(guide.GetPositions(), (std::vector<Vector3>{at, {at.x, 0, at.z}}));
    EXPECT_EQ(guide.startWidth, style.worldGridThickness);
    EXPECT_EQ(guide.startColor, style.gridColor);
    EXPECT_EQ(Children(view, "Guide_", true).size(), 4u);
    EXPECT_EQ(Labels(view, "Label").size(), 4u);
}

TEST_F(LineChartViewTest, HiddenMarkersStaySelectableButAreFaintAndUnlabelled) {
    config.showMarkers = false;
    // The diameter is the larger of markerSize and 0.07: 0.03 grows to 0.07, while 0.1 is kept.
    // This leaves a hidden marker large enough to select.
    const struct {
        float markerSize, diameter;
    } cases[] = {{0.03f, 0.07f}, {0.1f, 0.1f}};
    for (const auto& c : cases) {
        config.markerSize = c.markerSize;
        Views::VisualizationBase& view = Show(config, MakeValues({{2, 4}}));
        // The prefix "P" picks up only markers, since lines, guides and labels start with other
        // letters.
        const auto markers = Children(view, "P", true);
        ASSERT_EQ(markers.size(), 2u);
        for (const SceneObject* marker : markers) {
            EXPECT_TRUE(Near(marker->GetTransform().GetLocalScale(), {c.diameter, c.diameter, c.diameter})) << c.markerSize;
            Engine::Color faint = PaletteUtility::ColorAt(0);
            // The colour stays that of the series and only the alpha drops, so the object and its
            // DataElementView remain in place.
            faint.a = 0.02f;
            EXPECT_EQ(ColourOf(*marker), faint);
            EXPECT_NE(marker->GetComponent<DataElementView>(), nullptr);
        }
        EXPECT_EQ(Children(view, "Line_", true).size(), 1u);
        EXPECT_EQ(Children(view, "Guide_", true).size(), 0u);
        EXPECT_EQ(Labels(view, "Label").size(), 0u);
    }
}

}  // namespace
