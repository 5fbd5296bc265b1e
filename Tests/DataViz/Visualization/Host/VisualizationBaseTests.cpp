#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Data/DataDetails.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Layers.h"
#include "Tests/DataViz/Visualization/Views/StandInView.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Data::DataSetPtr;
using Views::UnavailableVisualizationView;
using VisualizationTesting::MakeSet;
using VisualizationTesting::StandInView;

class VisualizationBaseTest : public TestSupport::RuntimeFixture {
public:
    VisualizationBaseTest() {
        bar.worldScale = 0.5f;
        data->SetExtra("country", "kenya");
        auto& transform = view.GetTransform();
        transform.SetLocalPosition({1, 2, 3});
        transform.SetLocalEulerAngles({0, 90, 0});
        transform.SetLocalScale({2, 2, 2});
    }

    static int ChildCount(const Engine::Component& component) { return static_cast<int>(component.GetSceneObject().GetChildCount()); }

    BarChartConfig bar;
    DataSetPtr data = MakeSet("food-security-geography", "Food by country", {}, {3, 2});
    Engine::SceneObject& stage = Engine::SceneObject::Create("Stage");
    StandInView& view = stage.CreateChild("View").AddComponent<StandInView>();
};

TEST_F(VisualizationBaseTest, BindBuildsAtTheParentsOriginAtTheConfigurationsScale) {
    view.Bind(data, &bar);
    EXPECT_EQ(view.BoundData(), data);
    EXPECT_EQ(view.Config(), &bar);
    EXPECT_EQ(view.builds, 1);
    const auto& transform = view.GetTransform();
    EXPECT_EQ(transform.GetLocalPosition(), Engine::Vector3::Zero);
    EXPECT_EQ(transform.GetLocalRotation(), Engine::Quaternion::Identity);
    EXPECT_EQ(transform.GetLocalScale(), Engine::Vector3(0.5f, 0.5f, 0.5f));
    ASSERT_EQ(ChildCount(view), 1);

    // Binding again clears first; the old children go at the end of the frame.
    Engine::SceneObject& first = view.GetSceneObject().GetChild(0);
    view.Bind(data, &bar);
    EXPECT_EQ(view.builds, 2);
    EXPECT_EQ(view.clears, 2);
    EXPECT_TRUE(first.IsDestroyRequested());
    Step();
    EXPECT_EQ(ChildCount(view), 1);
}

TEST_F(VisualizationBaseTest, BindWithoutDataOrConfigurationLeavesTheViewCleared) {
    view.Bind(data, &bar);
    view.GetTransform().SetLocalPosition({4, 5, 6});
    const struct {
        const char* name;
        DataSetPtr data;
        const VisualizationConfig* config;
    } cases[] = {{"no data set", nullptr, &bar}, {"no configuration", data, nullptr}, {"neither", nullptr, nullptr}};
    for (const auto& c : cases) {
        view.Bind(c.data, c.config);
        EXPECT_EQ(view.BoundData(), c.data) << c.name;
        EXPECT_EQ(view.Config(), c.config) << c.name;
        EXPECT_EQ(view.builds, 1) << c.name;
        EXPECT_EQ(view.GetTransform().GetLocalPosition(), Engine::Vector3(4, 5, 6)) << c.name << ": the pose stays";
        Step();
        EXPECT_EQ(ChildCount(view), 0) << c.name;
    }
}

TEST_F(VisualizationBaseTest, HelpersReadTheBoundData) {
    EXPECT_EQ(view.HeaderText(), "Data");
    EXPECT_EQ(view.ContextCaption(), "");
    EXPECT_EQ(view.PrimarySeries(), nullptr);
    EXPECT_EQ(view.TypedConfig(), nullptr);

    view.Bind(data, &bar);
    EXPECT_EQ(view.HeaderText(), "Food by country");
    EXPECT_EQ(view.ContextCaption(), DataViz::Data::DataDetails::ContextCaption(data.get()));
    EXPECT_NE(view.ContextCaption(), "");
    EXPECT_EQ(view.PrimarySeries(), &data->series[0]);
    EXPECT_EQ(view.TypedConfig(), &bar);
    EXPECT_EQ(StandInView::ColorAt(12), PaletteUtility::Default[2]);

    LineChartConfig line;
    view.Bind(MakeSet("food-security-trends", "", {}, {}), &line);
    EXPECT_EQ(view.HeaderText(), "") << "the title as it is, once a data set is bound";
    EXPECT_EQ(view.PrimarySeries(), nullptr) << "no series";
    EXPECT_EQ(view.TypedConfig(), nullptr) << "a configuration of another kind";
}

TEST_F(VisualizationBaseTest, WorldPlacement) {
    const Engine::Quaternion turn = Engine::Quaternion::Euler({0, 30, 0});
    view.ApplyWorldPlacement({1, 0, -2}, turn, {3, 3, 3});
    const auto& transform = view.GetTransform();
    EXPECT_EQ(transform.GetLocalPosition(), Engine::Vector3(1, 0, -2));
    EXPECT_LT(Engine::Quaternion::Angle(transform.GetLocalRotation(), turn), 0.01f);
    EXPECT_EQ(transform.GetLocalScale(), Engine::Vector3(3, 3, 3));

    view.NotifyWorldPlacementChanged();  // nobody listens: nothing happens
    int raised = 0;
    auto subscription = view.WorldPlacementChanged().Subscribe([&raised] { ++raised; });
    view.NotifyWorldPlacementChanged();
    EXPECT_EQ(raised, 1);
}

// Builds colliders on several layers, one inactive and one nested, and an object without one.
class ColliderView : public Views::VisualizationBase {
protected:
    void Build() override {
        auto& self = GetSceneObject();
        Collide(self.CreateChild("Default"), 0);
        Collide(self.CreateChild("Ui"), Engine::Layers::NameToLayer("UI"));
        Collide(self.CreateChild("Grab"), 8);
        self.CreateChild("Plain");
        auto& hidden = self.CreateChild("Hidden");
        hidden.SetActive(false);
        Collide(hidden.CreateChild("Nested"), 0);
        Collide(self.CreateChild("Water"), Engine::Layers::NameToLayer("Water"));
    }

private:
    static void Collide(Engine::SceneObject& object, int layer) {
        object.SetLayer(layer);
        object.AddComponent<Engine::BoxCollider>();
    }
};

TEST_F(VisualizationBaseTest, BoundCollidersLeaveThePlayersLayers) {
    Engine::Layers::Define(8, "Grabbable");
    auto& colliders = stage.CreateChild("Colliders").AddComponent<ColliderView>();
    const auto layerOf = [&colliders](const char* path) { return colliders.GetSceneObject().FindChild(path)->GetLayer(); };

    colliders.Bind(data, &bar);
    EXPECT_EQ(layerOf("Default"), 0) << "without the layer in the project, layers stay";
    EXPECT_EQ(layerOf("Ui"), 5);

    Engine::Layers::Define(11, "NoCollideWithPlayer");
    colliders.Bind(data, &bar);
    Step();
    const struct {
        const char* path;
        int layer;
    } cases[] = {{"Default", 11}, {"Ui", 11}, {"Hidden/Nested", 11}, {"Grab", 8}, {"Water", 4}, {"Plain", 0}};
    for (const auto& c : cases) EXPECT_EQ(layerOf(c.path), c.layer) << c.path;
}

TEST(UnavailableVisualizationView, ReasonFallsBackToTheDefaultSentence) {
    UnavailableVisualizationView view;
    EXPECT_EQ(view.Reason(), "This data cannot be visualized this way.");
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {{"", "This data cannot be visualized this way."},
                 {" \t ", "This data cannot be visualized this way."},
                 {"Lines only for trends.", "Lines only for trends."},
                 {" padded ", " padded "}};
    for (const auto& c : cases) {
        view.SetReason("something else");
        view.SetReason(c.text);
        EXPECT_EQ(view.Reason(), c.reason) << '"' << c.text << '"';
    }
}

}  // namespace
