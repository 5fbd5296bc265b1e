/*
 * Checks how the scene-wide main dataset id follows whichever settings component is active. The
 * tests make components on real scene objects and read the result through the static Active and
 * MainDatasetId calls, so they all work on one shared slot. Enabling a component claims the slot;
 * disabling, destroying or unloading its holder empties it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DataViz/Core/SceneSettings.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::SceneSettings;

class SceneSettingsTest : public TestSupport::RuntimeFixture {
public:
    // The object stays inactive while the component is added and filled, so the dataset is already
    // in place when SetActive(true) enables it.
    SceneSettings& NewSettings(const std::string& name, const std::string& mainDataset) {
        auto& object = Engine::SceneObject::Create(name);
        object.SetActive(false);
        auto& settings = object.AddComponent<SceneSettings>();
        settings.mainDataset = mainDataset;
        object.SetActive(true);
        return settings;
    }
};

TEST_F(SceneSettingsTest, MainDatasetIdIsTheActiveValueTrimmed) {
    EXPECT_EQ(SceneSettings::MainDatasetId(), std::nullopt);
    auto& object = Engine::SceneObject::Create("Settings");
    EXPECT_EQ(object.AddComponent<SceneSettings>().MainDataset(), "food-security");

    struct Case {
        std::string authored;
        std::optional<std::string> expected;
    } cases[] = {
        {"climate", "climate"},
        {"  climate \t", "climate"},
        {"Citizen-Reporter", "Citizen-Reporter"},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    // The field is changed on the live component, so the id has to follow without a new enable. A
    // blank field gives nullopt, not the default id.
    for (const auto& c : cases) {
        object.GetComponent<SceneSettings>()->mainDataset = c.authored;
        EXPECT_EQ(SceneSettings::MainDatasetId(), c.expected) << '"' << c.authored << '"';
    }
}

TEST_F(SceneSettingsTest, TheLastEnabledIsActiveUntilItIsDisabled) {
    auto& first = NewSettings("First", "climate");
    auto& second = NewSettings("Second", "deforestation");
    EXPECT_EQ(SceneSettings::Active(), &second);
    // Every instance answers with the active one's value.
    EXPECT_EQ(first.MainDataset(), "deforestation");

    // Disabling an instance that does not hold the slot must leave the holder alone.
    first.SetEnabled(false);
    EXPECT_EQ(SceneSettings::Active(), &second);
    first.SetEnabled(true);
    second.SetEnabled(false);
    EXPECT_EQ(SceneSettings::Active(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(SceneSettings::Active(), nullptr);

    // Disabling the active one clears it although another still exists.
    second.SetEnabled(true);
    // First takes the slot from second here, and disabling it does not hand the slot back.
    first.SetEnabled(true);
    first.SetEnabled(false);
    EXPECT_EQ(SceneSettings::Active(), nullptr);
    EXPECT_EQ(SceneSettings::MainDatasetId(), std::nullopt);
}

TEST_F(SceneSettingsTest, ADestroyedOrUnloadedInstanceIsNoLongerActive) {
    auto& settings = NewSettings("Settings", "climate");
    Engine::Destroy(&settings.GetSceneObject());
    // The check waits for a step, so the destroy need not take effect at once.
    Step();
    EXPECT_EQ(SceneSettings::Active(), nullptr);

    LoadScene([](Engine::Scene& scene) { scene.CreateObject("Settings").AddComponent<SceneSettings>().mainDataset = "water"; }, "Lake");
    EXPECT_EQ(SceneSettings::MainDatasetId(), "water");
    LoadScene([](Engine::Scene&) {}, "Empty");
    EXPECT_EQ(SceneSettings::MainDatasetId(), std::nullopt);
}

}  // namespace
