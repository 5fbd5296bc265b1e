#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DataViz/Core/SceneCapabilities.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/EnvironmentTargetRegistry.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Tests/DataViz/Visualization/Spatial/EnvironmentTesting.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Interaction::DataElementView;
using Engine::SceneObject;
using Engine::Vector3;
using EnvironmentTesting::DrawColorOf;
using EnvironmentTesting::ValuesSet;
using Spatial::WaterLevelTarget;
using TestSupport::Near;

// The rest layer, which the target must restore after it has put the water on the UI layer.
constexpr int WaterLayer = 4;

class WaterLevelTargetTest : public TestSupport::RuntimeFixture {
protected:
    // Turns the automatic range off and fixes it at 0 to 10, so an expected height follows from
    // the latest value alone.
    WaterLevelTargetTest() {
        config.autoRange = false;
        config.minValue = 0;
        config.maxValue = 10;
    }

    // Whether a ray straight down through the water's middle meets anything.
    bool RayMeetsWater() const {
        Engine::RaycastHit hit;
        const Vector3 at = object.GetTransform().GetPosition();
        // Starts at y 5, above the highest water level of 1.15, and uses the current position, so
        // it follows the water when it moves.
        return Engine::Physics::Raycast(Engine::Ray({at.x, 5, at.z}, {0, -1, 0}), hit);
    }

    // A flat surface on the "Water" layer at (1, 0.4, 2), drawn but not hit by rays of its own.
    static SceneObject& MakeWater(Engine::Color color) {
        SceneObject& water = SceneObject::Create("Water");
        // Mesh and renderer are added without a collider, which is why a ray misses the water
        // until a target makes it selectable.
        water.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Primitives::GetMesh(Engine::PrimitiveType::Cube));
        auto& renderer = water.AddComponent<Engine::MeshRenderer>();
        // A copy of the default material, so that colouring the water leaves the shared default as
        // it is.
        renderer.SetSharedMaterial(std::make_shared<Engine::Material>(*Engine::Primitives::DefaultMaterial()));
        renderer.GetMaterial()->SetColor(color);
        water.SetLayer(WaterLayer);
        water.GetTransform().SetPosition({1, 0.4f, 2});
        water.GetTransform().SetLocalScale({4, 0.02f, 4});
        return water;
    }

    // Members are initialised in the order they are declared: the colour, then the object that
    // uses it, then the target on that object. Reordering these would use one before it exists.
    const Engine::Color blue{0.1f, 0.3f, 0.8f, 1};
    SceneObject& object = MakeWater(blue);
    WaterLevelTarget& water = object.AddComponent<WaterLevelTarget>();
    EnvironmentConfig config;
};

TEST_F(WaterLevelTargetTest, TheWaterStandsAtTheAbsoluteHeightOfTheLatestValue) {
    EXPECT_TRUE(Near(water.RestPosition(), {1, 0.4f, 2}));
    struct Case {
        float latest;
        float height;
    };
    // minY 0.05 to maxY 1.15 over the range 0 to 10, clamped.
    for (const Case c : {Case{5, 0.6f}, Case{0, 0.05f}, Case{10, 1.15f}, Case{12, 1.15f}, Case{-3, 0.05f}}) {
        // The 7 comes first so that a target reading the first value would fail. A latest value of
        // 5 is half of the range: 0.05 + 0.5 * 1.1 = 0.6.
        water.Apply(ValuesSet("rain", {"water"}, {7, c.latest}), &config);
        // x and z stay at 1 and 2, as the data moves the height alone.
        EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, c.height, 2})) << "latest value " << c.latest;
    }
    const auto data = ValuesSet("rain", {"water"}, {7, 5});
    water.Apply(data, &config);
    const auto* element = object.GetComponent<DataElementView>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Point(), &data->series[0].points.back());

    // Without a configuration the water goes to its low mark; without points it is not selectable.
    water.ResetToDefault();
    water.Apply(data, nullptr);
    EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, 0.05f, 2}));
    // Back to 0.4 first, so that the 0.05 below comes from the next Apply and not from the one
    // before.
    water.ResetToDefault();
    water.Apply(ValuesSet("rain", {"water"}, {}), &config);
    EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, 0.05f, 2}));
    EXPECT_EQ(object.GetComponent<DataElementView>(), nullptr);
    water.Apply(nullptr, &config);
    EXPECT_EQ(object.GetComponent<DataElementView>(), nullptr);
}

TEST_F(WaterLevelTargetTest, AResetGivesTheWaterItsRestPlaceLookLayerAndCollidersBack) {
    // The baseline: without a collider the ray passes through, so the hit further down is due to
    // Apply.
    EXPECT_FALSE(RayMeetsWater());
    water.Apply(ValuesSet("rain", {"water"}, {7, 5}), &config);
    EXPECT_TRUE(RayMeetsWater()) << "a selectable water catches rays";
    auto* element = object.GetComponent<DataElementView>();
    ASSERT_NE(element, nullptr);
    // Selecting recolours the water, so the reset has a changed colour to undo as well as a
    // height.
    element->NotifySelected();
    EXPECT_NE(DrawColorOf(object), blue);

    water.ResetToDefault();
    EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, 0.4f, 2}));
    // Looked up with no Step after the reset, so the added parts must be gone by the time it
    // returns.
    EXPECT_EQ(object.GetComponent<DataElementView>(), nullptr);
    EXPECT_EQ(object.GetComponent<Engine::HandPointerInteractable>(), nullptr);
    EXPECT_EQ(object.GetComponent<Engine::Collider>(), nullptr);
    EXPECT_EQ(object.GetLayer(), WaterLayer);
    EXPECT_EQ(DrawColorOf(object), blue);
    EXPECT_TRUE(Near(object.GetTransform().GetLocalScale(), {4, 0.02f, 4}));
    // The selection made above must not outlive its element.
    EXPECT_EQ(DataElementView::Current(), nullptr);
    EXPECT_FALSE(RayMeetsWater());

    // Shown and reset again, it comes back to the same.
    water.Apply(ValuesSet("rain", {"water"}, {7, 5}), &config);
    // While shown, the water is on the UI layer; the second reset must still go back to the
    // original layer and not take this one for the rest.
    EXPECT_EQ(object.GetLayer(), Engine::Layers::NameToLayer("UI"));
    water.ResetToDefault();
    EXPECT_EQ(object.GetLayer(), WaterLayer);
    EXPECT_EQ(DrawColorOf(object), blue);
    EXPECT_FALSE(RayMeetsWater());
}

// The water starts with a collider and a pointer component, so a reset must tell parts that were
// already there from those the target added.
TEST_F(WaterLevelTargetTest, AResetKeepsWhatTheWaterHadOfItsOwn) {
    auto& own = object.AddComponent<Engine::BoxCollider>();
    object.AddComponent<Engine::HandPointerInteractable>();
    water.Apply(ValuesSet("rain", {"water"}, {5}), &config);
    water.ResetToDefault();
    // Exactly the original collider is left: a second one would be a leftover, and an empty list
    // would mean the reset took too much.
    EXPECT_EQ(object.GetComponents<Engine::Collider>(), (std::vector<Engine::Collider*>{&own}));
    EXPECT_NE(object.GetComponent<Engine::HandPointerInteractable>(), nullptr);
    EXPECT_TRUE(RayMeetsWater());
}

TEST_F(WaterLevelTargetTest, TheRestIsWhereTheWaterFirstStood) {
    water.Apply(ValuesSet("rain", {"water"}, {5}), &config);
    water.ResetToDefault();
    // Moved by hand while the target is idle. The rest place was taken earlier, so the next Apply
    // uses x 1 and z 2 with the height 0.6 and drops this position.
    object.GetTransform().SetPosition({3, 3, 3});
    water.Apply(ValuesSet("rain", {"water"}, {5}), &config);
    EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, 0.6f, 2}));
    water.ResetToDefault();
    EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, 0.4f, 2}));
}

TEST_F(WaterLevelTargetTest, DisablingTheShownWaterReturnsItToRestAndUnregistersIt) {
    EXPECT_TRUE(DataViz::SceneCapabilities::Has("water"));
    EXPECT_EQ(EnvironmentTargetRegistry::Present(), (std::vector<IEnvironmentTarget*>{&water}));
    water.Apply(ValuesSet("rain", {"water"}, {5}), &config);
    // Highlighted first, so that disabling has a colour to restore.
    object.GetComponent<DataElementView>()->SetHighlighted(true);
    // From here to Step the checks read what must be undone at once: place, colour, layer and
    // registration. The components are looked up after it.
    water.SetEnabled(false);
    EXPECT_TRUE(Near(object.GetTransform().GetPosition(), {1, 0.4f, 2}));
    EXPECT_EQ(DrawColorOf(object), blue) << "the water is un-highlighted at once";
    EXPECT_EQ(object.GetLayer(), WaterLayer);
    EXPECT_FALSE(DataViz::SceneCapabilities::Has("water"));
    EXPECT_TRUE(EnvironmentTargetRegistry::Present().empty());
    // Removed from inside the water's own callback, the pieces go at the end of the frame.
    Step();
    EXPECT_EQ(object.GetComponent<DataElementView>(), nullptr);
    EXPECT_EQ(object.GetComponent<Engine::Collider>(), nullptr);
    // Checked again, since removing the element must not bring the highlight colour back.
    EXPECT_EQ(DrawColorOf(object), blue);
    EXPECT_FALSE(RayMeetsWater());
}

}  // namespace
