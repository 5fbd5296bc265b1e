#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Views/PieChartView.h"
#include "Engine/Math/Mathf.h"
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

class PieChartViewTest : public VisualizationTesting::ChartViewTest {
protected:
    PieChartViewTest() { config.SetIdentity("Pie"); }

    // The object must carry a MeshFilter with a mesh, as neither is checked.
    static std::size_t VerticesOf(const SceneObject& object) {
        return object.GetComponent<Engine::MeshFilter>()->GetSharedMesh()->GetVertices().size();
    }

    PieChartConfig config;  // 2.4 x 1.4: radius 0.7 about (1.2, 0.7); explode 0.04
};

TEST_F(PieChartViewTest, SlicesAreSelectableMeshesPushedOutAlongTheirMiddle) {
    const auto data = MakeValues({{1, 1, 2}});
    Views::VisualizationBase& view = Show(config, data);
    EXPECT_NE(dynamic_cast<Views::PieChartView*>(&view), nullptr);

    // The values 1, 1, 2 sweep 90, 90 and 180 degrees from a start at 90. Adding half of each
    // sweep to its start gives 135, 225 and 270 + 90 = 360.
    const float middles[] = {135, 225, 360};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto found = Children(view, "P" + std::to_string(i));
        ASSERT_EQ(found.size(), 1u);
        const SceneObject& slice = *found[0];
        const float m = middles[i] * Engine::Mathf::Deg2Rad;
        // The offset is carried by the slice's transform. For the first slice, 0.04 along 135
        // degrees moves the centre to about (1.172, 0.728).
        EXPECT_TRUE(Near(slice.GetTransform().GetLocalPosition(), Vector3(1.2f, 0.7f, 0) + Vector3(std::cos(m), std::sin(m), 0) * 0.04f)) << i;
        EXPECT_EQ(ColourOf(slice), PaletteUtility::ColorAt(static_cast<int>(i)));
        EXPECT_NE(slice.GetComponent<Engine::MeshCollider>(), nullptr);
        const auto* element = slice.GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Point(), &data->series[0].points[i]);
    }
    EXPECT_EQ(Children(view, "XAxis").size(), 0u) << "no cartesian grid, whatever showGrid says";
    EXPECT_EQ(Children(view, "AxisLabel", true).size(), 0u);
}

TEST_F(PieChartViewTest, AboutOneMeshSegmentPerEightDegreesAndNeverFewerThanFour) {
    // Sweeps 90, 90 and 180 give 11, 11 and 22 segments (a half to the even neighbour); 20, 36, 44
    // and 260 give 4, 4, 6 and 32. A full slice has 12 vertices a segment and 8 for its end caps,
    // and 4 more a segment for the inner wall of a ring.
    const struct {
        std::vector<float> values;
        float innerRadiusPercent;
        std::vector<std::size_t> segments;
    } cases[] = {
        {{1, 1, 2}, 0, {11, 11, 22}},
        {{20, 36, 44, 260}, 0, {4, 4, 6, 32}},
        {{1, 1, 2}, 0.5f, {11, 11, 22}},
    };
    // The second set of values adds up to 360, so each value is its own sweep in degrees. For
    // instance, 20 / 8 = 2.5 rounds to 2 and is lifted to the minimum of 4, while 44 / 8 = 5.5
    // rounds to 6.
    for (const auto& c : cases) {
        config.innerRadiusPercent = c.innerRadiusPercent;
        Views::VisualizationBase& view = Show(config, MakeValues({c.values}));
        const std::size_t perSegment = c.innerRadiusPercent > 0 ? 16 : 12;
        for (std::size_t i = 0; i < c.segments.size(); ++i) {
            const auto found = Children(view, "P" + std::to_string(i));
            ASSERT_EQ(found.size(), 1u);
            // With 11 segments a full slice has 12 * 11 + 8 = 140 vertices, and a ring slice has
            // 16 * 11 + 8 = 184.
            EXPECT_EQ(VerticesOf(*found[0]), perSegment * c.segments[i] + 8) << i;
        }
    }
}

TEST_F(PieChartViewTest, ALabelRestsNearTheRimAndMovesToTheMiddleOfTheRingWhenHighlighted) {
    config.innerRadiusPercent = 0.5f;  // ring from 0.35 to 0.7
    config.plotDepth = 0.2f;
    Views::VisualizationBase& view = Show(config, MakeValues({{5}}));
    const auto labels = Labels(view, "Label");
    ASSERT_EQ(labels.size(), 1u);
    // The one slice runs from 90 to 450 degrees: its middle points along -y.
    const Vector3 d{0, -1, 0};
    // Even a lone slice is pushed out, so the centre drops from y 0.7 to 0.66.
    const Vector3 position = Vector3(1.2f, 0.7f, 0) + d * 0.04f;
    // Half the plot depth, 0.1, plus a gap of 0.01 in front of the face.
    const Vector3 front{0, 0, 0.11f};
    Engine::Transform& label = labels[0]->GetTransform();
    EXPECT_EQ(labels[0]->text, "P0");
    // At rest the label sits four fifths of the way from the inner to the outer radius: 0.35 +
    // 0.28 = 0.63 from the slice's centre, at y 0.03.
    EXPECT_TRUE(Near(label.GetLocalPosition(), position + d * (0.35f + 0.35f * 0.8f) - front));
    EXPECT_LT(Engine::Quaternion::Angle(label.GetLocalRotation(), Engine::Quaternion::Identity), 0.01f);

    auto* element = Children(view, "P0")[0]->GetComponent<DataElementView>();
    element->SetHighlighted(true);
    // Halfway between 0.35 and 0.7 is 0.525, which puts the label at y 0.135. Highlighting also
    // brings it further forward, towards -z, by the element's own push.
    EXPECT_TRUE(Near(label.GetLocalPosition(),
                     position + d * 0.525f - front - Vector3(0, 0, DataElementView::LabelHighlightPush)));
}

TEST_F(PieChartViewTest, WithoutLabelsOrAPositiveValue) {
    config.showLabels = false;
    Views::VisualizationBase& unlabelled = Show(config, MakeValues({{1, 2}}));
    EXPECT_EQ(Children(unlabelled, "P", true).size(), 2u);
    EXPECT_EQ(Labels(unlabelled, "Label").size(), 0u);

    // With no positive value there is no total to divide, so the view stays without children. The
    // earlier view is still under the stage, but only this one is counted.
    Views::VisualizationBase& empty = Show(config, MakeValues({{0, -1}}));
    EXPECT_EQ(empty.GetSceneObject().GetChildCount(), 0u);
}

}  // namespace
