#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataViz/Core/SceneCapabilities.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/EnvironmentTargetRegistry.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Tests/DataViz/Visualization/Spatial/EnvironmentTesting.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Interaction::DataElementView;
using Engine::SceneObject;
using Engine::Vector3;
using EnvironmentTesting::LiveChildren;
using EnvironmentTesting::ValuesSet;
using Spatial::SpawnVolume;
using TestSupport::Near;

class SpawnVolumeTest : public TestSupport::RuntimeFixture {
protected:
    SpawnVolume& Volume(Vector3 at, const std::string& name = "Forest") {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<SpawnVolume>();
    }

    // The instances of the volume's current set, in spawn order.
    static std::vector<SceneObject*> Instances(const SpawnVolume& volume) {
        // The root is null after a reset, which reads here as no instances.
        const SceneObject* root = volume.SpawnedRoot();
        return root != nullptr ? LiveChildren(*root) : std::vector<SceneObject*>{};
    }

    static std::vector<Vector3> Positions(const SpawnVolume& volume) {
        std::vector<Vector3> positions;
        // Positions are in world space, so volumes at different places can be compared only after
        // subtracting their own position.
        for (const SceneObject* instance : Instances(volume)) positions.push_back(instance->GetTransform().GetPosition());
        return positions;
    }

    EnvironmentConfig config;
};

// Follows one spawn through count, order, size, place, colour and data link. The volume stands
// away from the origin, so a height left relative to it would fail the checks.
TEST_F(SpawnVolumeTest, EachPointSpawnsTreesByItsValueInItsPaletteColourStandingOnTheFloor) {
    SpawnVolume& volume = Volume({2, 1, -3});
    // Counts at 0.02 per unit: 2, 5, none (its colour index still counts), 1.
    const auto data = ValuesSet("forest-cover", {"trees"}, {100, 250, 10, 60});
    volume.Apply(data, &config);

    const SceneObject* root = volume.SpawnedRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "EnvironmentSpawn");
    EXPECT_EQ(root->GetParent(), &volume.GetSceneObject());
    const auto instances = Instances(volume);
    ASSERT_EQ(instances.size(), 8u);

    // Maps an instance to the index of its point. Point 2 has the value 10, which gives 10 * 0.02
    // = 0.2 and so no tree, which is why the list jumps from 1 to 3.
    const std::vector<int> pointOf = {0, 0, 1, 1, 1, 1, 1, 3};
    const auto& points = data->series[0].points;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const SceneObject& tree = *instances[i];
        const auto& point = points[static_cast<std::size_t>(pointOf[i])];
        SCOPED_TRACE(tree.GetName() + " #" + std::to_string(i));
        EXPECT_EQ(tree.GetName(), point.label);
        // 10 and 250 are the smallest and largest values of the set, and 10 counts towards the
        // range although it spawns nothing.
        const float scale = config.SpawnScaleFor(point.value, 10, 250);
        const float height = 3.2f * scale;
        // A cylinder scale * wide and 3.2 * scale tall, its foot on the floor of the box (y 0.9).
        EXPECT_TRUE(Near(tree.GetTransform().GetLocalScale(), {scale, height / 2, scale}));
        const Vector3 at = tree.GetTransform().GetPosition();
        // The position is the middle of the cylinder, so it sits half a height above the floor,
        // which lies 0.1 below the volume at y 1.
        EXPECT_FLOAT_EQ(at.y, 0.9f + height / 2);
        // The box reaches 1.5 from the volume in x and z: 2 - 1.5 = 0.5 to 3.5, and -3 - 1.5 =
        // -4.5 to -1.5.
        EXPECT_GE(at.x, 0.5f);
        EXPECT_LE(at.x, 3.5f);
        EXPECT_GE(at.z, -4.5f);
        EXPECT_LE(at.z, -1.5f);
        // The last tree takes colour 3, not 2, as the colour follows the point's index rather than
        // the number of points that spawned.
        EXPECT_EQ(EnvironmentTesting::DrawColorOf(tree), PaletteUtility::ColorAt(pointOf[i]));
        const auto* element = tree.GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        // Addresses are compared, so the view must refer to the point inside the data set and not
        // to a copy.
        EXPECT_EQ(element->Point(), &point);
        EXPECT_EQ(element->DataSet(), data);
    }
    // The smallest and largest values take the ends of the scale range.
    EXPECT_FLOAT_EQ(instances[2]->GetTransform().GetLocalScale().x, 0.45f);
}

// The layout depends on the data set's seed and not on the volume or on earlier calls, so a data
// set looks the same whenever it is shown.
TEST_F(SpawnVolumeTest, ADataSetAlwaysSpawnsTheSameLayoutAndEveryVolumeTheSameRelativeOne) {
    SpawnVolume& first = Volume({0, 0, 0}, "First");
    SpawnVolume& second = Volume({10, 2, 5}, "Second");
    // One instance per point gives six positions whatever the values are, so layouts can be
    // compared one to one.
    config.spawnMode = SpawnMode::OnePerPoint;
    const auto data = ValuesSet("forest-cover", {"trees"}, {1, 2, 3, 4, 5, 6});
    first.Apply(data, &config);
    const auto layout = Positions(first);
    ASSERT_EQ(layout.size(), 6u);
    EXPECT_FALSE(Near(layout[0], layout[1])) << "instances are spread over the box";

    first.Apply(data, &config);
    // The same volume must repeat the positions exactly, while the moved volume below is compared
    // with a tolerance, because adding its offset rounds the floats.
    EXPECT_EQ(Positions(first), layout);
    second.Apply(data, &config);
    const auto moved = Positions(second);
    ASSERT_EQ(moved.size(), layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) EXPECT_TRUE(Near(moved[i] - Vector3{10, 2, 5}, layout[i]));

    // The seed is the id, else the title, else "env".
    struct Case {
        std::string id, title, sameAsId;
    };
    const std::vector<Case> cases = {{"", "Forest cover", "Forest cover"}, {"", "", "env"}, {"forest-cover", "Other", "forest-cover"}};
    for (const auto& c : cases) {
        // The set under test is laid out first, then one whose id is the expected seed. The second
        // has the fixed title Untitled, so a match has to come from its id.
        first.Apply(ValuesSet(c.id, {"trees"}, {1, 2, 3, 4, 5, 6}, c.title), &config);
        const auto seeded = Positions(first);
        first.Apply(ValuesSet(c.sameAsId, {"trees"}, {1, 2, 3, 4, 5, 6}, "Untitled"), &config);
        EXPECT_EQ(seeded, Positions(first)) << "id '" << c.id << "', title '" << c.title << "'";
    }
    // The values are those behind the first layout, so it is the id that changes the positions.
    first.Apply(ValuesSet("forest-loss", {"trees"}, {1, 2, 3, 4, 5, 6}), &config);
    EXPECT_NE(Positions(first), layout) << "another data set, another layout";
}

TEST_F(SpawnVolumeTest, EveryApplyReplacesTheInstancesAndAResetRemovesThem) {
    SpawnVolume& volume = Volume({0, 0, 0});
    volume.Apply(ValuesSet("a", {"trees"}, {100}), &config);
    // The raw pointer stays readable after the next Apply because destruction is merely requested
    // there; no Step runs in between.
    SceneObject* old = volume.SpawnedRoot();
    ASSERT_NE(old, nullptr);

    volume.Apply(ValuesSet("b", {"trees"}, {50}), &config);
    EXPECT_NE(volume.SpawnedRoot(), old);
    EXPECT_TRUE(old->IsDestroyRequested());
    EXPECT_EQ(Instances(volume).size(), 1u);

    // Without a configuration, or a series, the old instances still go.
    for (const bool withConfig : {false, true}) {
        volume.Apply(ValuesSet("c", {"trees"}, {100}), &config);
        SceneObject* shown = volume.SpawnedRoot();
        auto empty = ValuesSet("c", {"trees"}, {});
        // ValuesSet adds one series even for no values, so it is removed to get a set without any.
        empty->series.clear();
        // The first pass gives data without a configuration, the second a configuration without a
        // series.
        volume.Apply(withConfig ? empty : ValuesSet("c", {"trees"}, {100}), withConfig ? &config : nullptr);
        EXPECT_EQ(volume.SpawnedRoot(), nullptr);
        EXPECT_TRUE(shown->IsDestroyRequested());
    }

    volume.Apply(ValuesSet("d", {"trees"}, {100}), &config);
    // A Ref, unlike the raw pointers above, can be tested after the object is gone.
    Engine::Ref<SceneObject> root = volume.SpawnedRoot();
    volume.ResetToDefault();
    EXPECT_EQ(volume.SpawnedRoot(), nullptr);
    EXPECT_TRUE(root->IsDestroyRequested());
    Step();
    EXPECT_FALSE(root);
    volume.ResetToDefault();  // nothing spawned: nothing happens
}

// The template replaces the cylinder, but the name, the data link and the standing on the floor
// still come from the volume.
TEST_F(SpawnVolumeTest, AnAuthoredTemplateIsClonedShownAndScaledKeepingItsOwnLook) {
    SceneObject& pine = Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Pine");
    // The child serves as a mark: finding it in a clone proves that children are copied too.
    pine.CreateChild("Needles");
    const Engine::Color green(0.1f, 0.5f, 0.2f, 1);
    pine.GetComponent<Engine::MeshRenderer>()->GetMaterial()->SetColor(green);
    // Templates are kept inactive.
    pine.SetActive(false);
    config.spawnTemplate = pine;
    // With scaling off the values 50 and 100 both get 0.3, while the counts still follow them: 50
    // * 0.02 = 1 and 100 * 0.02 = 2, three trees in all.
    config.scaleByValue = false;

    SpawnVolume& volume = Volume({1, 0.1f, 1});
    volume.Apply(ValuesSet("forest-cover", {"trees"}, {50, 100}), &config);
    const auto instances = Instances(volume);
    ASSERT_EQ(instances.size(), 3u);
    for (const SceneObject* tree : instances) {
        EXPECT_TRUE(tree->IsActiveInHierarchy()) << "a clone of an inactive template is shown";
        EXPECT_TRUE(Near(tree->GetTransform().GetLocalScale(), {0.3f, 0.3f, 0.3f}));
        // The volume at y 0.1 has its floor at 0, and a tree 3.2 * 0.3 = 0.96 tall has its middle
        // at 0.48.
        EXPECT_FLOAT_EQ(tree->GetTransform().GetPosition().y, 0.0f + 3.2f * 0.3f / 2);
        EXPECT_EQ(EnvironmentTesting::DrawColorOf(*tree), green);
        EXPECT_NE(tree->FindChild("Needles"), nullptr);
        EXPECT_NE(tree->GetComponent<DataElementView>(), nullptr);
    }
    EXPECT_EQ(instances[0]->GetName(), "Point 0");
    EXPECT_EQ(instances[2]->GetName(), "Point 1");
    // Showing the clones must not switch on the template itself.
    EXPECT_FALSE(pine.IsActiveSelf());
}

TEST_F(SpawnVolumeTest, AnEnabledVolumeOffersItsCapabilityAndADisabledOneIsGoneAndEmpty) {
    SpawnVolume& volume = Volume({0, 0, 0});
    EXPECT_TRUE(DataViz::SceneCapabilities::Has("forestSpawn"));
    ASSERT_EQ(EnvironmentTargetRegistry::Present().size(), 1u);
    EXPECT_EQ(EnvironmentTargetRegistry::Present()[0], &volume);
    // The temporary set lives until the end of the statement, long enough for the raw pointer
    // passed here.
    EXPECT_TRUE(volume.Matches(ValuesSet("a", {"Trees"}, {1}).get()));
    EXPECT_FALSE(volume.Matches(ValuesSet("a", {"water"}, {1}).get()));
    EXPECT_FALSE(volume.Matches(nullptr));

    volume.Apply(ValuesSet("a", {"trees"}, {100}), &config);
    Engine::Ref<SceneObject> root = volume.SpawnedRoot();
    // Disabling takes the volume out of the registry and requests the end of its trees, with no
    // Step needed for either.
    volume.SetEnabled(false);
    EXPECT_FALSE(DataViz::SceneCapabilities::Has("forestSpawn"));
    EXPECT_TRUE(EnvironmentTargetRegistry::Present().empty());
    EXPECT_TRUE(root->IsDestroyRequested());

    volume.SetEnabled(true);
    EXPECT_EQ(EnvironmentTargetRegistry::Present().size(), 1u);
    // The volume is enabled again first, so destruction has a present target to remove. The
    // registry is read after Step, as Destroy takes effect later.
    Engine::Destroy(&volume.GetSceneObject());
    Step();
    EXPECT_TRUE(EnvironmentTargetRegistry::Present().empty());
    EXPECT_TRUE(EnvironmentTargetRegistry::All().empty());
}

}  // namespace
