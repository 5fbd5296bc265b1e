#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Core/SceneCapabilities.h"
#include "DataViz/Core/SceneCapabilityIds.h"
#include "DataViz/Core/SceneCapabilityRegistry.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::SceneCapabilities;
using DataViz::SceneCapabilityIds;
using DataViz::SceneCapabilityRegistry;
using Strings = std::vector<std::string>;

class SceneCapabilitiesTest : public TestSupport::RuntimeFixture {
public:
    SceneCapabilityRegistry& NewRegistry(const std::string& name, Strings ids, Engine::SceneObject* parent = nullptr) {
        auto& object = Engine::SceneObject::Create(name, parent);
        // Inactive while it is set up, so the registry is first enabled with its ids already
        // filled in.
        object.SetActive(false);
        auto& registry = object.AddComponent<SceneCapabilityRegistry>();
        registry.additionalCapabilities = std::move(ids);
        object.SetActive(true);
        return registry;
    }
};

TEST_F(SceneCapabilitiesTest, HoldsEachNonBlankIdOnceIgnoringCase) {
    // The last entry is a no-break space, which must count as blank although it lies outside
    // ASCII.
    for (const char* blank : {"", "   ", "\t\n", "\u00a0"}) SceneCapabilities::Register(blank);
    EXPECT_TRUE(SceneCapabilities::All().empty());

    SceneCapabilities::Register(SceneCapabilityIds::ForestSpawn);
    // Differs only in case from the id before it, so nothing is added and the first spelling stays
    // in the list.
    SceneCapabilities::Register("FORESTSPAWN");
    SceneCapabilities::Register(SceneCapabilityIds::Water);
    EXPECT_EQ(SceneCapabilities::All(), (Strings{"forestSpawn", "water"}));

    for (const char* id : {"forestSpawn", "FORESTSPAWN", "forestspawn", "Water"}) EXPECT_TRUE(SceneCapabilities::Has(id)) << id;
    // Lookup ignores case but neither trims nor matches prefixes: a trailing space or a shorter
    // word is another id.
    for (const char* id : {"", " ", "forest", "forestSpawn "}) EXPECT_FALSE(SceneCapabilities::Has(id)) << '"' << id << '"';

    // Removing a blank or unknown id does nothing, while "WATER" removes "water".
    SceneCapabilities::Unregister("  ");
    SceneCapabilities::Unregister("WATER");
    SceneCapabilities::Unregister("lava");
    EXPECT_EQ(SceneCapabilities::All(), (Strings{"forestSpawn"}));
}

TEST_F(SceneCapabilitiesTest, RegistryOffersItsIdsWhileEnabled) {
    // Taken once and read throughout, so the checks also show that this reference follows later
    // changes.
    const Strings& all = SceneCapabilities::All();
    // The empty id in the middle is skipped, leaving two.
    auto& registry = NewRegistry("Scene Features", {"lava", "", "snow"});
    EXPECT_EQ(all, (Strings{"lava", "snow"}));
    EXPECT_TRUE(registry.Has("LAVA"));

    registry.SetEnabled(false);
    EXPECT_TRUE(all.empty());
    EXPECT_FALSE(registry.Has("lava"));
    registry.SetEnabled(true);
    EXPECT_EQ(all, (Strings{"lava", "snow"}));

    // Deactivation, destruction and unload all disable it.
    registry.GetSceneObject().SetActive(false);
    EXPECT_TRUE(all.empty());
    registry.GetSceneObject().SetActive(true);
    Engine::Destroy(&registry.GetSceneObject());
    // Destruction takes effect during the step, so the list is checked after it.
    Step();
    EXPECT_TRUE(all.empty());
}

// An id is held once with no count of its registrants, so disabling the registry removes "water"
// although it was also registered directly.
TEST_F(SceneCapabilitiesTest, OneRegistrantsRemovalTakesTheIdFromAll) {
    // A water target registers "water" for itself beside a registry that lists it too.
    auto& registry = NewRegistry("Scene Features", {"water"});
    SceneCapabilities::Register(SceneCapabilityIds::Water);
    registry.SetEnabled(false);
    EXPECT_FALSE(SceneCapabilities::Has("water"));
}

TEST_F(SceneCapabilitiesTest, OutlivesSceneLoadsButNotItsRegistrants) {
    LoadScene([](Engine::Scene& scene) {
        auto& features = scene.CreateObject("Features");
        features.AddComponent<SceneCapabilityRegistry>().additionalCapabilities = {"snow"};
    }, "First");
    SceneCapabilities::Register("rain");
    EXPECT_TRUE(SceneCapabilities::Has("snow"));

    LoadScene([](Engine::Scene&) {}, "Second");
    EXPECT_EQ(SceneCapabilities::All(), (Strings{"rain"}));
}

}  // namespace
