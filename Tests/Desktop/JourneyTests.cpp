#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "DataViz/Playground/Player/OtherSelectionsMenu.h"
#include "DataViz/Playground/Player/PlayerHandedness.h"
#include "DataViz/Playground/Player/PlayerHandednessController.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Desktop/DesktopUser.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Input/Key.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/Toggle.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/TeleporterLink.h"
#include "Tests/Desktop/DemoApiProcess.h"
#include "Tests/DataViz/Playground/Player/TestPreferences.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Interaction::DataElementView;
using DataViz::Interaction::WorldSpaceDropdown;
using DataViz::Playground::DataControlPanel;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationStage;
using Desktop::DesktopUser;
using Engine::SceneObject;

constexpr int Width = 1280;
constexpr int Height = 720;
// Frames a wait for the web API may take: a millisecond or more each.
constexpr int NetworkFrames = 15000;

// A person's journey through the real main scene against the real demo web API program, with the
// desktop mouse on the world-space UI and nothing else: each step's picture is kept.
class JourneyTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        ASSERT_FALSE(api.BaseUrl().empty()) << "the demo web API did not start";
        ApiAuthSession::ResetForTests();
        Engine::Screen::SetSize(Width, Height);
        gl.emplace(Width, Height, "JourneyTest");
        DataViz::Scenes::ApplicationScenes::Register(
            {.apiBaseUrl = api.BaseUrl(), .controls = DataViz::Scenes::ApplicationSettings::Controls::Desktop});
        Engine::SceneManager::LoadScene(DataViz::Scenes::ApplicationScenes::Main);
        Engine::SceneManager::ApplyPendingLoad();
        Step();
        panel = ActiveScene().FindFirst<DataControlPanel>();
        ASSERT_NE(panel, nullptr);
        stage = &VisualizationStage::Resolve();
    }
    void TearDown() override { ApiAuthSession::ResetForTests(); }

    void Picture(const std::string& name) {
        user.Wait(3);
        ASSERT_NE(Engine::Camera::Main(), nullptr);
        DesktopTests::DrawAndKeep(*gl, *Engine::Camera::Main(), Width, Height, "journey-" + name);
    }

    void TypeOnKeys(const std::string& text) {
        const SceneObject& keys = panel->loginKeyboard->host->GetSceneObject();
        for (const char c : text) {
            const SceneObject* key = nullptr;
            for (std::size_t i = 0; i < keys.GetChildCount() && key == nullptr; ++i)
                key = keys.GetChild(i).FindChild(std::string("Key_") + c);
            ASSERT_NE(key, nullptr) << c;
            user.ClickOn(*key);
        }
    }

    // The user name (typed once), a fresh password on the keys, then Sign in.
    void SignIn(const std::string& password) {
        user.ClickOn(panel->usernameField->GetSceneObject());
        if (panel->usernameField->GetText().empty()) TypeOnKeys("demo");
        user.ClickOn(panel->passwordField->GetSceneObject());
        ClickKeyLabelled("Clear");
        TypeOnKeys(password);
        user.ClickOn(panel->signInButton->GetSceneObject());
        ASSERT_TRUE(user.WaitUntil([this] { return !panel->IsSigningIn(); }, NetworkFrames));
    }

    void ClickKeyLabelled(const std::string& label) {
        for (Engine::TextLabel* text : panel->loginKeyboard->host->GetSceneObject().GetComponentsInChildren<Engine::TextLabel>())
            if (text->text.Get() == label) {
                user.ClickOn(text->GetSceneObject());
                return;
            }
        ADD_FAILURE() << "no key " << label;
    }

    // Opens the dropdown with a click and clicks the item showing label.
    void Choose(WorldSpaceDropdown& dropdown, const std::string& label) {
        user.ClickOn(dropdown.GetSceneObject());
        Engine::Canvas::ForceUpdateCanvases();
        ASSERT_TRUE(dropdown.IsExpanded()) << label;
        SceneObject* list = dropdown.dropdown->List();
        ASSERT_NE(list, nullptr);
        for (Engine::Toggle* item : list->GetComponentsInChildren<Engine::Toggle>()) {
            const auto* text = item->GetSceneObject().GetComponentInChildren<Engine::TextLabel>();
            if (text != nullptr && text->text.Get() == label) {
                user.ClickOn(item->GetSceneObject());
                ASSERT_FALSE(dropdown.IsExpanded()) << label;
                return;
            }
        }
        std::string offered;
        for (const std::string& option : dropdown.dropdown->Options()) offered += " '" + option + "'";
        FAIL() << "no item " << label << "; offered:" << offered;
    }

    void Go() {
        ASSERT_TRUE(user.WaitUntil([this] { return panel->goButton->interactable; }, NetworkFrames)) << panel->statusLabel->text.Get();
        user.ClickOn(panel->goButton->GetSceneObject());
        ASSERT_TRUE(user.WaitUntil([this] { return !stage->IsRequestRunning() && !stage->BoundHost()->IsLoading(); }, NetworkFrames));
        ASSERT_NE(stage->BoundHost()->CurrentView(), nullptr) << stage->BoundHost()->LoadingMessage();
    }

    // Turned left with A to the menu of other selections: left-handed, then two steps higher, and
    // turned back with D.
    void ChangeHandednessAndHeight() {
        constexpr int TurnFrames = 84;
        SceneObject* menuObject = ActiveScene().FindObject("OtherSelectionsMenu");
        ASSERT_NE(menuObject, nullptr);
        auto* menu = menuObject->GetComponent<DataViz::Playground::OtherSelectionsMenu>();
        ASSERT_NE(menu, nullptr);
        Engine::PlayerRig& rig = *Engine::PlayerRig::Instance();
        const auto* hands = rig.GetComponent<DataViz::Playground::PlayerHandednessController>();
        ASSERT_NE(hands, nullptr);
        ASSERT_FALSE(DataViz::Playground::PlayerHandedness::IsLeftHanded());
        const float offset = rig.CameraOffset().GetLocalPosition().y;
        user.Hold(Engine::Key::A, TurnFrames);
        user.ClickOn(menu->leftHandedButton->GetSceneObject());
        EXPECT_TRUE(DataViz::Playground::PlayerHandedness::IsLeftHanded());
        EXPECT_EQ(hands->teleporterLink->GetTransform().GetParent(), hands->teleporterParentLeft.Get())
            << "the teleport pointer in the left hand";
        EXPECT_EQ(hands->teleporterLink->startTeleportAction->Action().EffectivePath(0),
                  DataViz::Playground::PlayerHandednessController::LeftHandTeleportPath);
        EXPECT_FALSE(menu->leftHandedButton->interactable);
        user.ClickOn(menu->heightUpButton->GetSceneObject());
        user.ClickOn(menu->heightUpButton->GetSceneObject());
        EXPECT_NEAR(rig.CameraOffset().GetLocalPosition().y, offset + 0.02f, 1e-4f) << "two steps higher";
        // A control's tint fades from the first frame drawn after its change: the picture shows it settled.
        Engine::RenderRecord::Collect(ActiveScene(), *Engine::Camera::Main());
        user.Wait(10);
        Picture("11b-handedness-and-height");
        user.Hold(Engine::Key::D, TurnFrames);
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    // The hand and height chosen are kept in a folder of the test's own.
    PlayerTesting::TestPreferences preferences;
    DesktopTests::DemoApiProcess api;
    std::optional<DesktopTests::GlTarget> gl;
    DesktopUser user{[this] {
        Step();
        // Time for the web API's replies to come in while frames pass.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }};
    DataControlPanel* panel = nullptr;
    VisualizationStage* stage = nullptr;
};

TEST_F(JourneyTest, SignInChooseEachDomainAndKindGoSelectDrillDownDragAGrabBarAndSwitchEnvironment) {
    Picture("01-signed-out");
    EXPECT_TRUE(panel->loginCanvas->GetSceneObject().IsActiveInHierarchy());

    // A wrong password first: refused, still signed out, the reason on the login canvas.
    SignIn("wrong");
    EXPECT_FALSE(ApiAuthSession::IsAuthenticated());
    EXPECT_FALSE(panel->loginStatusLabel->text.Get().empty());
    EXPECT_EQ(panel->loginStatusLabel->text.Get().find("wrong"), std::string::npos) << "the password is never shown";
    Picture("02-wrong-password");

    SignIn("demo");
    ASSERT_TRUE(ApiAuthSession::IsAuthenticated()) << panel->loginStatusLabel->text.Get();
    EXPECT_TRUE(panel->canvasRect->GetSceneObject().IsActiveInHierarchy());
    Picture("03-signed-in");

    // Each domain with a kind of chart, chosen in the dropdowns with the mouse.
    const struct {
        const char* domain;
        const char* kind;
        VisualizationKind expected;
        const char* slug;
    } choices[] = {
        {"Climate Health", "Pie Chart", VisualizationKind::Pie, "pie"},
        {"Citizen Reporter", "Funnel Chart", VisualizationKind::Funnel, "funnel"},
        {"Deforestation", "Table", VisualizationKind::Table, "table"},
        {"Food Security", "Bar Chart", VisualizationKind::Bar, "bar"},
    };
    int step = 4;
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.domain);
        Choose(*panel->dataTypeDropdown, choice.domain);
        ASSERT_TRUE(user.WaitUntil([this] { return panel->goButton->interactable; }, NetworkFrames));
        Choose(*panel->representationDropdown, choice.kind);
        ASSERT_NO_FATAL_FAILURE(Go());
        EXPECT_EQ(stage->BoundHost()->CurrentConfig()->Kind(), choice.expected);
        EXPECT_NE(stage->ActiveHeader(), nullptr) << "the chart stands under its header";
        Picture("0" + std::to_string(step++) + "-" + choice.slug);
    }

    // Nothing is lit before the mouse comes: the resting hands point at nothing in desktop mode.
    const auto lit = [this] {
        int count = 0;
        for (const DataElementView* element : stage->BoundHost()->CurrentView()->GetComponentsInChildren<DataElementView>())
            count += element->IsHighlighted() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(lit(), 0);

    // Point at a bar (highlighted), click it (details beside the stage).
    DataElementView* bar = nullptr;
    for (DataElementView* element : stage->BoundHost()->CurrentView()->GetComponentsInChildren<DataElementView>())
        if (bar == nullptr && element->Point() != nullptr) bar = element;
    ASSERT_NE(bar, nullptr);
    user.MoveTo(DesktopUser::ScreenPointOf(bar->GetSceneObject()));
    user.Wait(2);
    EXPECT_TRUE(bar->IsHighlighted());
    Picture("08-highlighted");
    user.ClickOn(bar->GetSceneObject());
    ASSERT_NE(stage->Drilldown(), nullptr);
    EXPECT_TRUE(stage->Drilldown()->IsOpen());
    Picture("09-details");

    // A drill-down dimension from the panel's mode bar: a drill-down chart.
    if (auto* modeBar = stage->Drilldown()->ActiveModeBar(); modeBar != nullptr && modeBar->Dropdown() != nullptr) {
        WorldSpaceDropdown& modes = *modeBar->Dropdown();
        const auto& options = modes.dropdown->Options();
        ASSERT_GT(options.size(), 1u);
        Choose(modes, options[1]);
        ASSERT_TRUE(user.WaitUntil([this] { return !stage->Drilldown()->IsLoadRunning(); }, NetworkFrames));
        EXPECT_NE(stage->Drilldown()->ChartView(), nullptr) << "a drill-down chart";
        Picture("10-drilldown-chart");
    }

    // The same element again closes the panel.
    user.ClickOn(bar->GetSceneObject());
    EXPECT_FALSE(stage->Drilldown()->IsOpen());

    // A grab bar dragged with the mouse resizes the stage.
    auto* resizer = stage->GetSceneObject().GetComponentInChildren<DataViz::Visualization::VisualizationResizer>();
    ASSERT_NE(resizer, nullptr);
    const Engine::Vector3 scaleBefore = stage->GetTransform().GetLocalScale();
    const Engine::Vector2 from = DesktopUser::ScreenPointOf(resizer->Handle(1)->GetSceneObject());
    user.Drag(from, from + Engine::Vector2{90, 0});
    EXPECT_GT(stage->GetTransform().GetLocalScale().x, scaleBefore.x + 0.01f) << "wider";
    EXPECT_EQ(lit(), 0) << "the mouse left the chart: no label stays";
    Picture("11-dragged");

    ASSERT_NO_FATAL_FAILURE(ChangeHandednessAndHeight());

    // Turned right with D, the environment menu: Forest replaces the whole scene, the session lives on
    // and the new scene's catalog loads its options again.
    user.Hold(Engine::Key::D, 64);
    auto* environments = ActiveScene().FindFirst<DataViz::Playground::EnvironmentMenu>();
    ASSERT_NE(environments, nullptr);
    Picture("12-environment-menu");
    user.ClickOn(environments->environments[1].button->GetSceneObject());
    ASSERT_TRUE(user.WaitUntil([] { return Engine::SceneManager::GetActiveSceneName() == DataViz::Scenes::ApplicationScenes::Forest; }));
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated()) << "the session survives the load";
    panel = ActiveScene().FindFirst<DataControlPanel>();
    stage = &VisualizationStage::Resolve();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->canvasRect->GetSceneObject().IsActiveInHierarchy()) << "still signed in: the data canvas";
    ASSERT_TRUE(user.WaitUntil([this] { return panel->goButton->interactable; }, NetworkFrames)) << panel->statusLabel->text.Get();
    EXPECT_EQ(panel->statusLabel->text.Get(), "Loaded from API.") << "Go waits for the forest's catalog to load";
    Picture("13-forest-signed-in");

    // The forest's own panel: a domain and a kind chosen with the mouse, Go, and the chart stands on
    // the forest's stage under its header.
    Choose(*panel->dataTypeDropdown, "Climate Health");
    ASSERT_TRUE(user.WaitUntil([this] { return panel->goButton->interactable; }, NetworkFrames));
    Choose(*panel->representationDropdown, "Bar Chart");
    ASSERT_NO_FATAL_FAILURE(Go());
    EXPECT_EQ(&stage->GetScene(), &ActiveScene()) << "the forest's own stage";
    EXPECT_EQ(stage->BoundHost()->CurrentConfig()->Kind(), VisualizationKind::Bar);
    EXPECT_EQ(stage->BoundHost()->CurrentDataSet()->GetExtra("data_type"), "climate");
    EXPECT_NE(stage->ActiveHeader(), nullptr) << "the chart stands under its header";
    EXPECT_EQ(panel->statusLabel->text.Get(), "Loaded from API.");
    Picture("13b-forest-chart");

    // Sign out beside Go: back on the login canvas, nothing of the session's data left on the stage.
    ASSERT_TRUE(panel->signOutButton->interactable);
    user.ClickOn(panel->signOutButton->GetSceneObject());
    EXPECT_FALSE(ApiAuthSession::IsAuthenticated());
    EXPECT_TRUE(panel->loginCanvas->GetSceneObject().IsActiveInHierarchy());
    EXPECT_FALSE(panel->canvasRect->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(stage->BoundHost()->CurrentView(), nullptr);
    EXPECT_TRUE(panel->passwordField->GetText().empty()) << "nothing typed is kept";
    Picture("14-signed-out");
}

}  // namespace
