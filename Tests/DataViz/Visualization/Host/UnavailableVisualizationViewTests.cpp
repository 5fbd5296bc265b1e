#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "Engine/UI/WorldTextLabel.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using Engine::SceneObject;
using Engine::Vector3;
using Views::UnavailableVisualizationView;

class UnavailableVisualizationViewTest : public TestSupport::RuntimeFixture {
protected:
    UnavailableVisualizationViewTest() { DataViz::Scenes::ChartStyleTemplate::Author(stage); }

    Engine::WorldTextLabel* Label() const {
        SceneObject* label = view.GetSceneObject().FindChild("UnavailableReason");
        return label != nullptr ? label->GetComponent<Engine::WorldTextLabel>() : nullptr;
    }

    SceneObject& stage = SceneObject::Create("VisualizationStage");
    UnavailableVisualizationView& view = stage.CreateChild("Unavailable Visualization").AddComponent<UnavailableVisualizationView>();
    DataViz::Data::DataSetPtr data = VisualizationTesting::MakeSet("food-security-geography", "Food by country");
};

TEST_F(UnavailableVisualizationViewTest, ShowsTheReasonWordForWordInOneAmberLabel) {
    LineChartConfig line;
    line.SetIdentity("Lines");
    const std::string reason = VisualizationCompatibility::Describe(&line, data.get());
    view.SetReason(reason);
    view.Bind(data, &line);

    ASSERT_EQ(view.GetSceneObject().GetChildCount(), 1u);
    const Engine::WorldTextLabel* label = Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Food by country cannot be visualized as Lines. Line charts are only available for Trends data.");
    EXPECT_EQ(label->color, Engine::Color(1, 0.78f, 0.42f, 1));
    EXPECT_EQ(label->GetTransform().GetLocalScale(), Vector3(0.05f, 0.05f, 0.05f));
    EXPECT_EQ(label->GetTransform().GetLocalRotation(), Engine::Quaternion::Identity);

    view.Clear();
    Step();
    EXPECT_EQ(view.GetSceneObject().GetChildCount(), 0u) << "clearing destroys the label";

    view.SetReason("");
    view.Bind(data, &line);
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, "This data cannot be visualized this way.");
}

TEST_F(UnavailableVisualizationViewTest, TheLabelStandsInsideTheChartsPlotBox) {
    BarChartConfig bar;
    BarChartConfig small;
    small.plotWidth = 1.0f;
    small.plotHeight = 0.6f;
    BarChartConfig flat;
    flat.plotWidth = 0;
    flat.plotHeight = std::nanf("");
    TableConfig table;
    const struct {
        const char* name;
        const VisualizationConfig* config;
        Vector3 position;
    } cases[] = {
        {"the default plot box: middle, three quarters up", &bar, {1.2f, 1.05f, 0}},
        {"a smaller plot box", &small, {0.5f, 0.45f, 0}},
        {"a plot box of no size counts as the least", &flat, {0.025f, 0.0375f, 0}},
        {"no plot box: fitted by the label itself", &table, {1.2f, 1.05f, 0}},
    };
    for (const auto& c : cases) {
        view.Clear();
        Step();
        view.Bind(data, c.config);
        ASSERT_NE(Label(), nullptr) << c.name;
        const Vector3 at = Label()->GetTransform().GetLocalPosition();
        EXPECT_NEAR(at.x, c.position.x, 1e-6f) << c.name;
        EXPECT_NEAR(at.y, c.position.y, 1e-6f) << c.name;
        EXPECT_EQ(at.z, 0) << c.name;
    }
}

TEST_F(UnavailableVisualizationViewTest, WithoutAChartStyleTheStylesErrorIsRaised) {
    Engine::Destroy(stage.FindChild("VisualizationTemplate"));
    Step();
    BarChartConfig bar;
    EXPECT_THROW(view.Bind(data, &bar), Engine::InvalidOperationException);
    EXPECT_EQ(view.GetSceneObject().GetChildCount(), 0u);
}

}  // namespace
