#include <gtest/gtest.h>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Geometry/BarChartBuilder.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "Engine/Physics/BoxCollider.h"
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

class BarChartViewTest : public VisualizationTesting::ChartViewTest {
protected:
    BarChartViewTest() { config.SetIdentity("Bars"); }

    BarChartConfig config;
};

TEST_F(BarChartViewTest, EveryBarIsASelectableBoxOfTheBuildersShape) {
    const auto data = MakeValues({{1, 2, 3, 4}, {2, 2}});
    Views::VisualizationBase& view = Show(config, data);
    EXPECT_NE(dynamic_cast<Views::BarChartView*>(&view), nullptr);
    EXPECT_EQ(Children(view, "XAxis").size(), 1u) << "with the cartesian grid";

    // Built from the same data object, because the bars point into it and are compared by address
    // below.
    const auto bars = Geometry::BarChartBuilder::Build(data.get(), &config);
    ASSERT_EQ(bars.size(), 6u);
    std::size_t seen = 0;
    for (const auto& bar : bars) {
        // The first points of both series share the label P0, so that name finds two boxes. The
        // order of creation tells them apart: index 0 belongs to the first series, 1 to the
        // second.
        SceneObject* box = Children(view, bar.point->label)[bar.series == &data->series[0] ? 0 : 1];
        ++seen;
        EXPECT_TRUE(Near(box->GetTransform().GetLocalPosition(), bar.center));
        EXPECT_TRUE(Near(box->GetTransform().GetLocalScale(), bar.size));
        EXPECT_EQ(ColourOf(*box), bar.color);
        EXPECT_NE(box->GetComponent<Engine::BoxCollider>(), nullptr);
        const auto* element = box->GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->DataSet(), data);
        EXPECT_EQ(element->Series(), bar.series);
        EXPECT_EQ(element->Point(), bar.point);
    }
    EXPECT_EQ(seen, 6u);
    EXPECT_EQ(Labels(view, "Label").size(), 6u);
}

TEST_F(BarChartViewTest, ABarsLabelRestsBelowTheAxisAndComesToItsFrontFaceWhenHighlighted) {
    config.plotDepth = 0.3f;
    Views::VisualizationBase& view = Show(config, MakeValues({{4, 8}}));  // bars 0.7 and 1.4 tall
    const auto labels = Labels(view, "Label");
    ASSERT_EQ(labels.size(), 2u);
    // P1 is the second bar, with the value 8 and so the full height of 1.4.
    auto* element = Children(view, "P1")[0]->GetComponent<DataElementView>();
    Engine::Transform& label = labels[1]->GetTransform();
    EXPECT_EQ(labels[1]->text, "P1");

    // At rest: turned 45 degrees, its end under the bar's centre, below the axis.
    const Vector3 along = label.GetLocalRotation() * Vector3::Right;
    EXPECT_NEAR(along.x, along.y, 1e-5f);
    // The text is centred on its position, so half its scaled width along the text direction leads
    // to its end.
    const float half = labels[1]->GetPreferredValues().x * label.GetLocalScale().x * 0.5f;
    const Vector3 end = label.GetLocalPosition() + along * half;
    EXPECT_NEAR(end.x, 1.8f, 1e-4f);
    EXPECT_LT(end.y, 0.0f);

    // Highlighted: in front of the bar's face at mid-height, pushed towards the viewer.
    element->SetHighlighted(true);
    // Half of the 1.4 bar is 0.7. The front face is at half the plot depth, 0.3 / 2 = 0.15, on the
    // negative z side; the label stands 0.01 before it, plus the push.
    EXPECT_TRUE(Near(label.GetLocalPosition(), {1.8f, 0.7f, -(0.15f + 0.01f) - DataElementView::LabelHighlightPush}));
}

TEST_F(BarChartViewTest, APointWithoutALabelIsStillABar) {
    const auto data = MakeValues({{3, 5}});
    // The first bar keeps its box and data link but loses its text, so one label remains for two
    // bars.
    data->series[0].points[0].label = "";
    config.showGrid = false;
    Views::VisualizationBase& view = Show(config, data);
    EXPECT_EQ(Children(view, "XAxis").size(), 0u);
    EXPECT_EQ(Labels(view, "Label").size(), 1u);
    ASSERT_EQ(Children(view, "").size(), 1u);
    EXPECT_NE(Children(view, "")[0]->GetComponent<DataElementView>(), nullptr);
}

// An empty chart must build without failing and leave neither bars nor labels.
TEST_F(BarChartViewTest, NothingIsBuiltWithoutPoints) {
    Views::VisualizationBase& view = Show(config, MakeValues({{}}));
    EXPECT_EQ(Children(view, "P", true).size(), 0u);
    EXPECT_EQ(Labels(view, "Label").size(), 0u);
}

}  // namespace
