#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Scenes/ControlPanelTemplate.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Tests/DataViz/Visualization/RecordingStage.h"
#include "Tests/Support/FakeClock.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/StepFrames.h"
#include "Tests/Support/UiScene.h"
#include "Tools/DemoApi/DemoApiServer.h"

namespace ControlPanelTesting {

using DataViz::Playground::DataControlPanel;
using DataViz::Scenes::ControlPanelTemplate;
using Strings = std::vector<std::string>;

// How a test presses the panel's controls.
enum class Pointer { Mouse, Hand };

inline const char* NameOf(Pointer pointer) { return pointer == Pointer::Mouse ? "mouse" : "hand"; }

// The option values of a dropdown, and its (label, value) pairs.
inline Strings Values(const DataViz::Interaction::WorldSpaceDropdown& dropdown) { return dropdown.Values(); }

// A running scene with a main camera at the origin, an event system and the control panel's menu
// 1.2 m ahead, its catalog reading an HTTP source; the session starts signed out and the clock is a
// fake one. The stage is whichever the scene resolves.
class ControlPanelScene : public TestSupport::RuntimeFixture {
protected:
    ControlPanelScene() {
        DataViz::Data::Sources::ApiAuthSession::ResetForTests();
        api = &Engine::AssetRegistry::Create<DataViz::Data::Sources::ApiDataSource>("ApiDataSource");
        AddConfig<DataViz::Visualization::BarChartConfig>("Bar chart");
        AddConfig<DataViz::Visualization::LineChartConfig>("Line chart");
        AddConfig<DataViz::Visualization::PieChartConfig>("Pie chart");
        AddConfig<DataViz::Visualization::FunnelChartConfig>("Funnel");
        AddConfig<DataViz::Visualization::TableConfig>("Table");
        AddConfig<DataViz::Visualization::SummaryConfig>("Summary");
        AddConfig<DataViz::Visualization::EnvironmentConfig>("Environment");
        AddConfig<DataViz::Visualization::PictographConfig>("Pictograph");
    }
    ~ControlPanelScene() override { DataViz::Data::Sources::ApiAuthSession::ResetForTests(); }

    template <typename Config>
    Config& AddConfig(const std::string& name) {
        auto& config = Engine::AssetRegistry::Create<Config>(name);
        config.SetIdentity(name);
        configs.push_back(&config);
        return config;
    }

    // Builds the menu (authored may change it before it wakes), activates it and runs its first frame.
    ControlPanelTemplate::Menu& Open(const std::function<void(ControlPanelTemplate::Menu&)>& authored = {},
                                     bool withServices = true) {
        ControlPanelTemplate::Settings settings;
        settings.source = api;
        settings.configs = configs;
        settings.withServices = withServices;
        menu.emplace(ControlPanelTemplate::Build(nullptr, settings));
        menu->root.GetTransform().SetPosition({0, 0, 1.2f});
        if (authored) authored(*menu);
        menu->root.SetActive(true);
        Step();
        Engine::Canvas::ForceUpdateCanvases();
        return *menu;
    }
    DataControlPanel& Panel() const { return menu->panel; }

    // The demo API with this password for the user "demo", served on a free port while the test runs.
    void StartDemoApi(const std::string& password = "demo") {
        Tools::DemoApi::DemoApiOptions options;
        options.port = 0;
        options.password = password;
        demo = std::make_unique<Tools::DemoApi::DemoApiServer>(options);
        ASSERT_TRUE(demo->Start()) << demo->Error();
        api->baseUrl = "http://127.0.0.1:" + std::to_string(demo->Port());
    }

    static bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        return TestSupport::StepFramesUntil(condition, limit);
    }

    // Presses a control in the middle, as a user does with the pointer.
    void Press(const Engine::SceneObject& control, Pointer pointer) {
        Engine::Canvas::ForceUpdateCanvases();
        if (pointer == Pointer::Mouse) {
            ui.ClickOn(mouse, control);
            return;
        }
        if (hand == nullptr) {
            ui.eventSystem.GetSceneObject().AddComponent<Engine::HandUiInputModule>();
            hand = &Engine::SceneObject::Create("RightHand").AddComponent<Engine::HandPointer>();
        }
        TestSupport::UiScene::PressWithRightHand(control);
    }

    Engine::SceneObject& Key(const std::string& label) const {
        Engine::SceneObject& keys = menu->keyboard.host->GetSceneObject();
        for (std::size_t i = 0; i < keys.GetChildCount(); ++i)
            if (Engine::SceneObject* key = keys.GetChild(i).FindChild("Key_" + label)) return *key;
        ADD_FAILURE() << "no key " << label;
        return keys;
    }

    // Types on the in-world keyboard: Shift before an upper-case letter, the space key for a blank;
    // a character without a key is pasted, as the keyboard's TypeString does.
    void TypeOnKeyboard(const std::string& text, Pointer pointer) {
        for (const char32_t c : Engine::Text::ToUtf32(text)) {
            std::string typed;
            Engine::Text::AppendUtf8(typed, Engine::Text::ToLower(c));
            if (c == U' ') {
                Press(Key("Space"), pointer);
            } else if (c < 0x80 && Engine::Text::IsUpper(c)) {
                Press(Key("Shift"), pointer);
                Press(Key(typed), pointer);
            } else if (c < 0x80) {
                Press(Key(typed), pointer);
            } else {
                std::string pasted;
                Engine::Text::AppendUtf8(pasted, c);
                menu->keyboard.TypeString(pasted);
            }
        }
    }

    // Sets the fields' texts and presses sign in; steps until the sign-in has ended.
    void SignIn(const std::string& user, const std::string& password) {
        Panel().usernameField->SetText(user);
        Panel().passwordField->SetText(password);
        Panel().signInButton->onClick.Raise();
        ASSERT_TRUE(StepUntil([this] { return !Panel().IsSigningIn(); }));
    }

    // The catalog's filter-options request has answered.
    void WaitForFilterOptions() {
        ASSERT_TRUE(StepUntil([this] { return !menu->catalog->IsLoadingFilters(); }));
    }
    // The catalog's load (which it starts by itself when a session is held) and its filter-options
    // request have ended: Go is on again.
    void WaitForCatalog() {
        ASSERT_TRUE(StepUntil([this] { return !menu->catalog->IsLoading() && !menu->catalog->IsLoadingFilters(); }));
    }

    TestSupport::FakeClock clock;
    TestSupport::UiScene ui;
    DataViz::Data::Sources::ApiDataSource* api = nullptr;
    std::vector<DataViz::Visualization::VisualizationConfig*> configs;
    std::optional<ControlPanelTemplate::Menu> menu;
    std::unique_ptr<Tools::DemoApi::DemoApiServer> demo;
    Engine::PointerModule mouse;
    Engine::HandPointer* hand = nullptr;
};

// The same scene with the recording stand-in as the stage.
class ControlPanelTest : public ControlPanelScene {
protected:
    VisualizationTesting::RecordingStage stage;
};

}  // namespace ControlPanelTesting
