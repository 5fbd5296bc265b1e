#include <gtest/gtest.h>

#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Interaction/Menus/AlternateControlsToggle.h"
#include "DataViz/Interaction/Menus/MenuSpawner.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Toggle.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"

using DataViz::Interaction::AlternateControlsToggle;
using DataViz::Interaction::MenuSpawner;
using DataViz::Visualization::VisualizationResizer;
using Engine::SceneObject;

namespace {

// The stage's scene as the application authors it, without a data source.
class MenusOnTheStageTest : public StageTesting::StageFixture {
protected:
    MenusOnTheStageTest() {
        LoadStageScene(nullptr);
        Step();
    }
    VisualizationResizer& Bars() const { return *stage->GetComponent<VisualizationResizer>(); }
};

}  // namespace

TEST_F(MenusOnTheStageTest, AMenuSpawnedFromAnInactiveTemplateWorksOnTheStagesServices) {
    // The main menu as a template: inactive, with services, a panel and an event system of its own.
    SceneObject& menuTemplate = SceneObject::Create("Main Menu");
    menuTemplate.SetActive(false);
    SceneObject& own = menuTemplate.CreateChild("Services");
    auto& ownCatalog = own.AddComponent<DataViz::Data::Sources::DataCatalog>();
    auto& ownHost = own.AddComponent<DataViz::Visualization::VisualizationHost>();
    ownHost.catalog = &ownCatalog;
    own.AddComponent<DataViz::Playground::VisualizationPlayground>().host = &ownHost;
    menuTemplate.AddComponent<StageTesting::TestMenuPanel>();
    menuTemplate.AddComponent<Engine::EventSystem>();
    auto& spawner = SceneObject::Create("Menu Spawner").AddComponent<MenuSpawner>();
    spawner.menuTemplate = menuTemplate;

    spawner.Toggle();
    SceneObject* shown = spawner.SpawnedMenu();
    ASSERT_NE(shown, nullptr);
    auto* panel = shown->GetComponent<StageTesting::TestMenuPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->boundHost.Get(), stage->BoundHost()) << "bound to the stage's host before it woke, and since";
    EXPECT_EQ(panel->boundPlayground.Get(), stage->BoundPlayground());
    Step();
    ASSERT_NE(spawner.SpawnedMenu(), nullptr) << "the menu survives its event system";
    EXPECT_EQ(shown->GetComponent<Engine::EventSystem>(), nullptr);
    EXPECT_EQ(shown->FindChild("Services")->GetComponent<DataViz::Visualization::VisualizationHost>(), nullptr)
        << "its own services gave way to the stage's";
    EXPECT_EQ(panel->boundHost.Get(), stage->BoundHost());
}

TEST_F(MenusOnTheStageTest, TheAlternateControlsToggleSetsTheBarsSwitchAndShowsIt) {
    ASSERT_NE(stage->GetComponent<VisualizationResizer>(), nullptr);
    Bars().alternateControls = true;
    SceneObject& object = SceneObject::Create("Alternate Controls");
    object.SetActive(false);
    auto& toggle = object.AddComponent<Engine::Toggle>();
    auto& binding = object.AddComponent<AlternateControlsToggle>();
    int changes = 0;
    const auto counted = toggle.onValueChanged.Subscribe([&](bool) { ++changes; });
    object.SetActive(true);
    EXPECT_EQ(binding.toggle.Get(), &toggle) << "found on its own object";
    EXPECT_TRUE(toggle.IsOn()) << "shows the switch";
    EXPECT_EQ(changes, 0) << "without acting on it";
    EXPECT_EQ(binding.Resizer(), &Bars());

    toggle.SetIsOn(false);
    EXPECT_FALSE(Bars().alternateControls) << "at once";
    toggle.SetIsOn(true);
    EXPECT_TRUE(Bars().alternateControls);

    binding.SetEnabled(false);
    toggle.SetIsOn(false);
    EXPECT_TRUE(Bars().alternateControls) << "disabled, it listens no more";
}
