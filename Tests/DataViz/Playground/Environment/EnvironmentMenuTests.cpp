#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Rect.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Playground::EnvironmentMenu;
using Engine::SceneManager;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* Header = "<size=125%>Currently Selected:</size><br>";

// Three environments registered as scenes, each with the same environment menu: first an option
// (without a button) that names the forest in another letter case, then buttons for the forest, the
// lakeside, one without a scene and one whose scene the application does not have.
class EnvironmentMenuTest : public TestSupport::RuntimeFixture {
protected:
    EnvironmentMenuTest() {
        for (const char* name : {"Main", "Forest", "Lakeside"})
            SceneManager::RegisterScene(name, [this, name](Engine::Scene&) {
                ++builds[name];
                BuildMenu();
            });
    }

    void BuildMenu() {
        SceneObject& root = SceneObject::Create("EnvironmentMenu");
        auto& menu = root.AddComponent<EnvironmentMenu>();
        menu.currentlySelectedLabel = &root.CreateChild("Selected").AddComponent<Engine::UiTextLabel>();
        const auto option = [&](const std::string& name, const std::string& scene, bool withButton) {
            EnvironmentMenu::EnvironmentOption made{name, picture, scene, nullptr};
            if (withButton) {
                SceneObject& object = root.CreateChild(name + " Button");
                object.AddComponent<Engine::Image>();
                object.CreateChild("Label").AddComponent<Engine::UiTextLabel>().text = "Button";
                made.button = &object.AddComponent<Engine::Button>();
            }
            menu.environments.push_back(made);
        };
        option("Small Forest", "forest", false);
        option("Forest", "Forest", true);
        option("Lakeside", "Lakeside", true);
        option("Nowhere", " ", true);
        option("Desert", "Desert", true);
    }
    void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        SceneManager::ApplyPendingLoad();
    }
    static EnvironmentMenu& Menu() { return *SceneManager::GetActiveScene().FindFirst<EnvironmentMenu>(); }
    static std::string Shown() { return Menu().currentlySelectedLabel->text; }
    static Engine::Button& ButtonOf(int index) { return *Menu().environments[index].button; }

    std::shared_ptr<const Engine::Sprite> picture =
        Engine::Sprite::Create(Engine::Texture2D::White(), Engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
    std::map<std::string, int> builds;
};

}  // namespace

TEST_F(EnvironmentMenuTest, TheButtonsShowTheirOptionsAndTheLabelTheLoadedEnvironment) {
    Load("Forest");
    EXPECT_EQ(ButtonOf(2).GetComponentInChildren<Engine::UiTextLabel>()->text.Get(), "Lakeside");
    EXPECT_EQ(ButtonOf(2).GetComponent<Engine::Image>()->sprite, picture);
    EXPECT_EQ(Shown(), std::string(Header) + "Forest") << "not the option named in another letter case";

    Load("Main");
    EXPECT_EQ(Shown(), std::string(Header) + "None") << "no option names the main scene";
}

TEST_F(EnvironmentMenuTest, AButtonLoadsItsSceneOnceHoweverOftenItIsPressedInAFrame) {
    Load("Forest");
    ButtonOf(2).onClick.Raise();
    EXPECT_EQ(Shown(), std::string(Header) + "Lakeside") << "the choice shows as its load starts";
    ButtonOf(2).onClick.Raise();
    ButtonOf(1).onClick.Raise();
    Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lakeside");
    EXPECT_EQ(builds["Lakeside"], 1);
    EXPECT_EQ(builds["Forest"], 1);
    EXPECT_EQ(Shown(), std::string(Header) + "Lakeside") << "the new scene's own menu";

    // The new menu takes choices again.
    ButtonOf(1).onClick.Raise();
    Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Forest");
}

TEST_F(EnvironmentMenuTest, TheLoadedSceneNoSceneOrAnUnknownSceneChangesNothing) {
    Load("Forest");
    struct Case {
        int index;
        Strings warnings;
    };
    const Case cases[] = {
        {1, {}},
        {3, {"[EnvironmentMenu] No scene assigned for 'Nowhere'."}},
        {4, {"[EnvironmentMenu] Scene 'Desert' is not among the scenes this application can load; add it to the "
             "registered scenes."}},
        {-1, {}},
        {5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        log.Clear();
        Menu().Select(c.index);
        EXPECT_FALSE(SceneManager::IsLoadPending());
        EXPECT_EQ(log.Warnings(), c.warnings);
        EXPECT_EQ(Shown(), std::string(Header) + "Forest");
        for (const Engine::LogEntry& entry : log.Entries())
            EXPECT_EQ(entry.contextId, Menu().GetInstanceId()) << "warned with the menu as context";
    }
}
