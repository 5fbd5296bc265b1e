#include <gtest/gtest.h>

#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Geometry/PictographBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Views/PictographView.h"
#include "Engine/Rendering/Primitives.h"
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

// Clones are expected to keep this colour, which is how the test sees that no palette colour was
// applied.
constexpr Engine::Color Bark{0.45f, 0.3f, 0.15f, 1};

class PictographViewTest : public VisualizationTesting::ChartViewTest {
protected:
    PictographViewTest() {
        config.SetIdentity("Pictograph");
        // Authored as templates are: inactive, here under the catalog's object.
        SceneObject& catalog = SceneObject::Create("DataCatalog");
        PrimitiveFactory::ApplyColor(tree, Bark);
        tree.GetTransform().SetParent(&catalog.GetTransform(), Engine::ParentPose::KeepLocal);
        // The tilt makes the rotation check meaningful: clones must stand upright, so a view that
        // copied the template's rotation would be 30 degrees off.
        tree.GetTransform().SetLocalEulerAngles({0, 30, 0});
        tree.SetActive(false);
    }

    // Changes the data set it is given and returns the same one, so the result can be used inline
    // or ignored.
    DataViz::Data::DataSetPtr WithTree(DataViz::Data::DataSetPtr data) {
        data->pictographTemplate.Reset(&tree);
        return data;
    }

    PictographConfig config;
    // Initialised before the constructor body, which goes on to colour, parent and deactivate it.
    SceneObject& tree = Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Tree");
};

TEST_F(PictographViewTest, IconsAreActiveSelectableClonesOfTheTemplate) {
    const auto data = WithTree(MakeValues({{12, 6, 3}}));
    Views::VisualizationBase& view = Show(config, data);
    EXPECT_NE(dynamic_cast<Views::PictographView*>(&view), nullptr);

    std::vector<Geometry::PictographIcon> icons;
    std::vector<Geometry::PictographColumn> columns;
    float valuePerIcon = 0;
    Geometry::PictographBuilder::Build(&data->series[0], &config, icons, columns, valuePerIcon);
    // One icon stands for one unit here, so 12 + 6 + 3 gives 21.
    ASSERT_EQ(icons.size(), 21u);
    std::vector<std::size_t> seen(3, 0);
    for (const auto& icon : icons) {
        // Each icon points into the series' contiguous points, so the pointer difference is the
        // point's index.
        const auto index = static_cast<std::size_t>(icon.point - data->series[0].points.data());
        const auto found = Children(view, icon.point->label);
        ASSERT_GT(found.size(), seen[index]);
        // All icons of a point share its label as their name. The counter pairs the nth icon of a
        // point with the nth child of that name, and the assertion above keeps the index in range.
        const SceneObject& clone = *found[seen[index]++];
        EXPECT_TRUE(clone.IsActiveInHierarchy()) << "a clone of the inactive template is shown";
        const auto& transform = clone.GetTransform();
        EXPECT_TRUE(Near(transform.GetLocalPosition(), icon.position));
        EXPECT_TRUE(Near(transform.GetLocalScale(), icon.size));
        EXPECT_LT(Engine::Quaternion::Angle(transform.GetLocalRotation(), Engine::Quaternion::Identity), 0.01f);
        EXPECT_EQ(ColourOf(clone), Bark) << "the template's own look, not the palette's";
        const auto* element = clone.GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Point(), icon.point);
        EXPECT_EQ(element->DataSet(), data);
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{12, 6, 3}));
    // Activating the clones must not be done by activating the template.
    EXPECT_FALSE(tree.IsActiveSelf()) << "the template stays as authored";
}

TEST_F(PictographViewTest, ColumnLabelsAndTheLegend) {
    const auto data = WithTree(MakeValues({{30, 10}}));
    // Lower case on purpose: the label is expected as "North Region", while the unit appears
    // unchanged in the legend.
    data->series[0].points[1].label = "north region";
    data->series[0].unit = "households";
    Views::VisualizationBase& view = Show(config, data);

    const auto labels = Labels(view, "Label");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, "P0");
    EXPECT_EQ(labels[1]->text, "North Region");
    // Two columns share a width of 2.4, so each takes 1.2 and the second is centred at 1.8.
    EXPECT_TRUE(Near(labels[1]->GetTransform().GetLocalPosition(), {1.8f, -0.12f, 0}));
    EXPECT_TRUE(Near(labels[1]->GetTransform().GetLocalScale(), {0.06f, 0.06f, 0.06f}));
    EXPECT_EQ(labels[1]->color, style.labelColor);

    const auto legend = Labels(view, "Legend");
    ASSERT_EQ(legend.size(), 1u);
    // The largest value, 30, is spread over 12 icons, which gives 2.5 for each.
    EXPECT_EQ(legend[0]->text, "Each icon = 2.5 households");
    EXPECT_TRUE(Near(legend[0]->GetTransform().GetLocalPosition(), {1.2f, -0.32f, 0}));
    EXPECT_TRUE(Near(legend[0]->GetTransform().GetLocalScale(), {0.054f, 0.054f, 0.054f}));
    EXPECT_EQ(legend[0]->color, style.captionColor);
}

TEST_F(PictographViewTest, WithoutATemplateOrLabels) {
    // At 2.5 for each icon, 30 and 10 need 12 and 4 icons, hence 16. A missing template costs only
    // the icons, and switching labels off costs only the column labels.
    const struct {
        const char* name;
        bool tree, destroyTree, showLabels;
        std::size_t icons, labels;
    } cases[] = {
        {"no template", false, false, true, 0, 2},
        {"labels off", true, false, false, 16, 0},
        // Last: the template is gone for good.
        {"a destroyed template", true, true, true, 0, 2},
    };
    for (const auto& c : cases) {
        auto data = MakeValues({{30, 10}});
        if (c.tree) WithTree(data);
        // Destroyed after WithTree and before Show, so the view meets a data set whose template
        // has already gone. The tree member must not be used after this.
        if (c.destroyTree) Engine::DestroyImmediate(&tree);
        config.showLabels = c.showLabels;
        Views::VisualizationBase& view = Show(config, data);
        EXPECT_EQ(Children(view, "P", true).size(), c.icons) << c.name;
        EXPECT_EQ(Labels(view, "Label").size(), c.labels) << c.name;
        EXPECT_EQ(Labels(view, "Legend").size(), 1u) << c.name << ": the legend is always there";
    }
}

}  // namespace
