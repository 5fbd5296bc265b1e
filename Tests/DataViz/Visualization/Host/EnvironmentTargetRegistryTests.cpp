#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/EnvironmentTargetRegistry.h"
#include "DataViz/Visualization/Host/IEnvironmentTargetRegistry.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/DataViz/Visualization/Spatial/EnvironmentTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using EnvironmentTesting::ValuesSet;
using Spatial::SpawnVolume;
using Spatial::WaterLevelTarget;
using Strings = std::vector<std::string>;

class EnvironmentTargetRegistryTest : public TestSupport::RuntimeFixture {
protected:
    template <typename Target>
    Target& Add(const std::string& tag) {
        auto& target = Engine::SceneObject::Create(tag).AddComponent<Target>();
        target.dataTag = tag;
        return target;
    }
};

TEST_F(EnvironmentTargetRegistryTest, TargetsAreListedOnceInOrderWhileTheyAreThere) {
    auto& forest = Add<SpawnVolume>("trees");
    auto& water = Add<WaterLevelTarget>("water");
    EXPECT_EQ(EnvironmentTargetRegistry::Present(), (std::vector<IEnvironmentTarget*>{&forest, &water}));

    EnvironmentTargetRegistry::Register(&forest);
    EnvironmentTargetRegistry::Register(nullptr);
    EnvironmentTargetRegistry::Unregister(nullptr);
    EXPECT_EQ(EnvironmentTargetRegistry::All().size(), 2u);

    EnvironmentTargetRegistry::Unregister(&forest);
    EnvironmentTargetRegistry::Unregister(&forest);
    EXPECT_EQ(EnvironmentTargetRegistry::Present(), (std::vector<IEnvironmentTarget*>{&water}));
    EnvironmentTargetRegistry::Register(&forest);
    EXPECT_EQ(EnvironmentTargetRegistry::Present(), (std::vector<IEnvironmentTarget*>{&water, &forest}));
}

TEST_F(EnvironmentTargetRegistryTest, MatchesAndTagsComeFromThePresentTargets) {
    EXPECT_FALSE(EnvironmentTargetRegistry::HasMatch(ValuesSet("a", {"trees"}, {1}).get()));
    Add<SpawnVolume>("trees");
    Add<WaterLevelTarget>("Water");
    Add<SpawnVolume>("TREES");
    Add<SpawnVolume>(" ");
    Add<WaterLevelTarget>("water");
    EXPECT_EQ(EnvironmentTargetRegistry::AvailableDataTags(), (Strings{"trees", "Water"}));
    EXPECT_TRUE(EnvironmentTargetRegistry::HasMatch(ValuesSet("a", {"food-security", "WATER"}, {1}).get()));
    EXPECT_FALSE(EnvironmentTargetRegistry::HasMatch(ValuesSet("a", {"food-security"}, {1}).get()));
    EXPECT_FALSE(EnvironmentTargetRegistry::HasMatch(nullptr));
}

TEST_F(EnvironmentTargetRegistryTest, TheEnvironmentKindIsOfferedAndExplainedByTheRegisteredTargets) {
    EnvironmentConfig config;
    config.SetIdentity("Environment Change");
    const auto food = ValuesSet("food-security-trends", {"food-security"}, {3});
    const auto rain = ValuesSet("rain", {"water"}, {3});
    EXPECT_FALSE(config.OfferInMenu());
    EXPECT_EQ(VisualizationCompatibility::Describe(&config, food.get()),
              "Rainfall cannot be visualized as Environment Change. This scene has no environment features to change.");

    auto& water = Add<WaterLevelTarget>("water");
    EXPECT_TRUE(config.OfferInMenu());
    EXPECT_TRUE(config.IsCompatible(rain.get()));
    EXPECT_FALSE(config.IsCompatible(food.get()));
    EXPECT_EQ(VisualizationCompatibility::Describe(&config, food.get()),
              "Rainfall cannot be visualized as Environment Change. This view updates scene features for data tagged: water.");
    Add<SpawnVolume>("trees");
    EXPECT_EQ(VisualizationCompatibility::Describe(&config, food.get()),
              "Rainfall cannot be visualized as Environment Change. This view updates scene features for data tagged: water, "
              "trees.");

    Engine::Destroy(&water.GetSceneObject());
    Step();
    EXPECT_FALSE(config.IsCompatible(rain.get()));
    // After a reset of the process statics the next target installs the registry again.
    Engine::Runtime::Reset();
    EXPECT_FALSE(config.OfferInMenu());
    Add<WaterLevelTarget>("water");
    EXPECT_TRUE(config.OfferInMenu());
}

}  // namespace
