#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Geometry/FunnelChartBuilder.h"
#include "DataViz/Visualization/Views/FunnelChartView.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Rendering/MeshFilter.h"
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

class FunnelChartViewTest : public VisualizationTesting::ChartViewTest {
protected:
    FunnelChartViewTest() { config.SetIdentity("Funnel"); }

    FunnelChartConfig config;
};

TEST_F(FunnelChartViewTest, SegmentsAreSelectablePrismsLabelledOnTheirFrontFace) {
    // The values are deliberately unsorted: 40, 20, 10 belong to P1, P2, P0, so a view that kept
    // the input order would fail.
    const auto data = MakeValues({{10, 40, 20}});
    Views::VisualizationBase& view = Show(config, data);
    EXPECT_NE(dynamic_cast<Views::FunnelChartView*>(&view), nullptr);
    EXPECT_EQ(Children(view, "XAxis").size(), 0u) << "no cartesian grid, whatever showGrid says";

    // Built from the very series that the view was given. Segment points are addresses inside it,
    // which is why they can be compared with element->Point() below.
    const auto segments = Geometry::FunnelChartBuilder::Build(&data->series[0], &config, config.segmentGap);
    const auto labels = Labels(view, "Label");
    ASSERT_EQ(labels.size(), 3u);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < view.GetSceneObject().GetChildCount(); ++i) {
        const SceneObject& child = view.GetSceneObject().GetChild(i);
        // Labels are children too, and the mesh filter tells the segments apart from them.
        if (child.GetComponent<Engine::MeshFilter>() != nullptr) order.push_back(child.GetName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"P1", "P2", "P0"})) << "largest value first";
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const auto& segment = segments[k];
        const auto found = Children(view, segment.point->label);
        ASSERT_EQ(found.size(), 1u);
        const SceneObject& object = *found[0];
        EXPECT_TRUE(Near(object.GetTransform().GetLocalPosition(), segment.center));
        EXPECT_EQ(ColourOf(object), segment.color);
        // The mesh is the segment's prism: as wide as its wider edge, as tall and deep as the segment.
        const auto& mesh = *object.GetComponent<Engine::MeshFilter>()->GetSharedMesh();
        // Six faces with four corners each make 24, so no vertex is shared between faces.
        EXPECT_EQ(mesh.GetVertices().size(), 24u);
        EXPECT_TRUE(Near(mesh.GetBounds().Size(), {std::max(segment.topWidth, segment.bottomWidth), segment.height, segment.depth}));
        EXPECT_NE(object.GetComponent<Engine::MeshCollider>(), nullptr);
        const auto* element = object.GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Point(), segment.point);
        EXPECT_EQ(labels[k]->text, segment.point->label);
        // The front faces -z. Half the depth reaches the face and a further 0.01 keeps the text
        // from lying in its plane.
        EXPECT_TRUE(Near(labels[k]->GetTransform().GetLocalPosition(), segment.center - Vector3(0, 0, segment.depth / 2 + 0.01f)));
    }
}

TEST_F(FunnelChartViewTest, NothingWithoutAPositiveLargestValue) {
    // The largest of 0 and -4 is 0, which is not positive, so not even a label may appear.
    Views::VisualizationBase& view = Show(config, MakeValues({{0, -4}}));
    EXPECT_EQ(view.GetSceneObject().GetChildCount(), 0u);
}

}  // namespace
