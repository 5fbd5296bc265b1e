#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/WorldTextLabel.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/DataViz/Visualization/Spatial/EnvironmentTesting.h"
#include "Tests/DataViz/Visualization/Views/StandInView.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using Engine::SceneObject;
using Engine::Vector3;
using EnvironmentTesting::ValuesSet;
using Spatial::SpawnVolume;
using Spatial::WaterLevelTarget;
using TestSupport::Near;
using Views::EnvironmentView;

class EnvironmentViewTest : public TestSupport::RuntimeFixture {
protected:
    EnvironmentViewTest() {
        DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
        config.SetIdentity("Environment Change");
    }

    static SceneObject& At(const std::string& name, Vector3 position) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    SceneObject* ReasonLabel(const EnvironmentView& view) const { return view.GetSceneObject().FindChild("UnavailableReason"); }
    // Compares exactly with the height the lake is created at, so the two 0.2f literals must stay
    // equal. It also means that a reset has to restore the very same value, not one close to it.
    bool WaterRaised() const { return waterObject.GetTransform().GetPosition().y != 0.2f; }

    EnvironmentConfig config;
    // Declaration order matters here: each object must be initialised before the component that is
    // added to it.
    SceneObject& forestObject = At("Forest", {0, 0, 4});
    SpawnVolume& forest = forestObject.AddComponent<SpawnVolume>();
    SceneObject& waterObject = At("Lake", {0, 0.2f, 6});
    WaterLevelTarget& water = waterObject.AddComponent<WaterLevelTarget>();
    SceneObject& stage = SceneObject::Create("Stage");
};

TEST_F(EnvironmentViewTest, EachTargetShowsTheDataSetsCarryingItsTag) {
    struct Case {
        std::vector<std::string> tags;
        bool trees, raised;
    };
    // The second case spells the tag "Trees" and still expects the forest to respond, so letter
    // case must not affect matching. The cases share one forest and one lake, and each starts from
    // what the previous one left behind.
    for (const auto& c : {Case{{"trees", "water"}, true, true}, Case{{"Trees"}, true, false}, Case{{"water"}, false, true}}) {
        auto* view = dynamic_cast<EnvironmentView*>(config.CreateView(&stage.GetTransform()));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetName(), "Environment Change");
        view->Bind(ValuesSet("forest-and-rain", c.tags, {100, 5}), &config);
        EXPECT_EQ(forest.SpawnedRoot() != nullptr, c.trees) << c.tags[0];
        EXPECT_EQ(WaterRaised(), c.raised) << c.tags[0];
        EXPECT_EQ(ReasonLabel(*view), nullptr);
        // Clear has to undo the effects on the shared targets. The first case raises the lake and
        // the second expects it at rest, so leftovers would fail the next round. Step then lets
        // the requested destruction finish.
        view->Clear();
        Engine::Destroy(&view->GetSceneObject());
        Step();
    }
}

TEST_F(EnvironmentViewTest, WithoutAMatchingTargetTheViewTellsWhy) {
    auto* view = dynamic_cast<EnvironmentView*>(config.CreateView(&stage.GetTransform()));
    ASSERT_NE(view, nullptr);
    // The tag matches neither target. "Requests" and the configured identity both reappear in the
    // sentence expected below, so changing either one changes that text.
    view->Bind(ValuesSet("food-security-trends", {"food-security"}, {3}, "Requests"), &config);
    const SceneObject* reason = ReasonLabel(*view);
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->GetComponent<Engine::WorldTextLabel>()->text,
              "Requests cannot be visualized as Environment Change. This view updates scene features for data tagged: trees, "
              "water.");
    EXPECT_EQ(reason->GetComponent<Engine::WorldTextLabel>()->color, Engine::Color(1, 0.78f, 0.42f, 1));
    EXPECT_TRUE(Near(reason->GetTransform().GetLocalPosition(), {1.2f, 1.05f, 0}));
    EXPECT_TRUE(Near(reason->GetTransform().GetLocalScale(), {0.05f, 0.05f, 0.05f}));
    // A bind without a match must leave both targets as they were.
    EXPECT_EQ(forest.SpawnedRoot(), nullptr);
    EXPECT_FALSE(WaterRaised());

    // Nothing is built without a data set.
    view->Bind(nullptr, &config);
    // The label from the previous bind leaves at the end of a frame, and GetChildCount would still
    // count it before then.
    Step();
    EXPECT_EQ(view->GetSceneObject().GetChildCount(), 0u);
}

TEST_F(EnvironmentViewTest, LeavingTheKindRestoresEveryTarget) {
    const VisualizationTesting::StandInViews standIns{VisualizationKind::Bar};
    BarChartConfig bars;
    auto& host = SceneObject::Create("Host").AddComponent<VisualizationHost>();
    host.SetViewParent(&stage.GetTransform());
    const auto rain = ValuesSet("rain", {"water"}, {5});
    host.SetDataSet(rain);
    host.SetVisualization(&config);

    // The forest was not shown by this data set, but it is reset all the same.
    forest.Apply(ValuesSet("forest", {"trees"}, {100}), &config);
    ASSERT_NE(forest.SpawnedRoot(), nullptr);
    ASSERT_TRUE(WaterRaised());
    ASSERT_NE(waterObject.GetComponent<DataViz::Interaction::DataElementView>(), nullptr);

    host.SetVisualization(&bars);
    EXPECT_EQ(forest.SpawnedRoot(), nullptr);
    EXPECT_FALSE(WaterRaised());
    EXPECT_EQ(waterObject.GetComponent<DataViz::Interaction::DataElementView>(), nullptr);

    host.SetVisualization(&config);
    EXPECT_TRUE(WaterRaised());
    host.ClearPresentation();
    EXPECT_FALSE(WaterRaised());
}

}  // namespace
