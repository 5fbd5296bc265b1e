#include <gtest/gtest.h>

#include <string>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "DataViz/Visualization/Views/ViewFactories.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Playground/ControlPanel/ControlPanelTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/LocalHttpServer.h"

namespace {

using ControlPanelTesting::Pointer;
using DataViz::Data::Sources::ApiAuthSession;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationStage;

// The control panel's menu and the real stage, with its templates, 3 m ahead and to the right.
class ControlPanelEndToEnd : public ControlPanelTesting::ControlPanelScene {
protected:
    ControlPanelEndToEnd() {
        DataViz::ProjectLayers::Define();
        DataViz::Visualization::Views::ViewFactories::RegisterAll();
        Engine::SceneObject& object = Engine::SceneObject::Create("VisualizationStage");
        object.SetActive(false);
        object.GetTransform().SetPosition({1.6f, 0, 3});
        stage = &object.AddComponent<VisualizationStage>();
        StageTesting::AuthorStageTemplates(*stage);
        object.SetActive(true);
    }

    void ChooseAndGo(const std::string& type, const std::string& aspect, const std::string& kind) {
        if (Panel().dataTypeDropdown->Value() != type) Panel().dataTypeDropdown->SetValue(type, true);
        Panel().aspectDropdown->SetValue(aspect, true);
        Panel().representationDropdown->SetValue(kind, true);
        ASSERT_TRUE(StepUntil([this] { return Panel().goButton->interactable; }));
        Press(Panel().goButton->GetSceneObject(), Pointer::Mouse);
        ASSERT_TRUE(StepUntil([this] { return !stage->IsRequestRunning() && !menu->catalog->IsLoading(); }));
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    VisualizationStage* stage = nullptr;
};

TEST_F(ControlPanelEndToEnd, SignInOnTheKeyboardThenGoPutsTheChosenChartOnTheStage) {
    StartDemoApi();
    Open();
    // The stage took the menu's services over and bound the panel to them.
    ASSERT_NE(stage->BoundHost(), nullptr);
    EXPECT_TRUE(stage->BoundHost()->GetSceneObject().IsChildOf(stage->GetSceneObject()));
    EXPECT_EQ(Panel().host.Get(), stage->BoundHost());
    menu->catalog = stage->BoundHost()->Catalog();

    Press(Panel().usernameField->GetSceneObject(), Pointer::Mouse);
    TypeOnKeyboard("demo", Pointer::Mouse);
    Press(Panel().passwordField->GetSceneObject(), Pointer::Mouse);
    TypeOnKeyboard("demo", Pointer::Mouse);
    Press(Panel().signInButton->GetSceneObject(), Pointer::Mouse);
    ASSERT_TRUE(StepUntil([this] { return !Panel().IsSigningIn(); }));
    ASSERT_TRUE(ApiAuthSession::IsAuthenticated()) << Panel().loginStatusLabel->text.Get();
    WaitForFilterOptions();

    const struct {
        const char* type;
        const char* aspect;
        const char* kind;
    } choices[] = {
        {"food-security", "food-security-trends", "Line"},
        {"citizen-reporter", "citizen-reporter-geography", "Bar"},
        {"climate", "climate-events", "Pie"},
        {"deforestation", "deforestation-landscape", "Table"},
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.aspect);
        ChooseAndGo(choice.type, choice.aspect, choice.kind);
        DataViz::Visualization::VisualizationHost& host = *stage->BoundHost();
        ASSERT_NE(host.CurrentView(), nullptr) << host.LoadingMessage();
        EXPECT_EQ(host.CurrentView()->GetTransform().GetParent(), &stage->GetTransform());
        EXPECT_EQ(host.CurrentConfig()->Kind(), DataViz::Visualization::ParseVisualizationKind(choice.kind));
        EXPECT_EQ(host.CurrentDataSet()->id, choice.aspect);
        EXPECT_EQ(host.CurrentDataSet()->GetExtra("data_type"), choice.type);
        EXPECT_EQ(Panel().statusLabel->text, "Loaded from API.");
        EXPECT_TRUE(Panel().goButton->interactable);
    }

    // Signing out clears the stage too.
    Panel().signOutButton->onClick.Raise();
    EXPECT_EQ(stage->BoundHost()->CurrentView(), nullptr);
    EXPECT_TRUE(menu->loginCanvas.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(ControlPanelEndToEnd, ALoadThatEndsInsideTheRequestKeepsItsOutcomeOnTheStatusLine) {
    auto& sets = CatalogTesting::CatalogFixture::NewListSource(
        "Sets", {VisualizationTesting::MakeSet("food-security-geography", "Food by place", {}, {3})});
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Open([&sets](ControlPanelTesting::ControlPanelTemplate::Menu& built) { built.catalog->source = &sets; });
    menu->catalog = stage->BoundHost()->Catalog();
    Step();
    Press(Panel().goButton->GetSceneObject(), Pointer::Mouse);
    EXPECT_FALSE(stage->IsRequestRunning()) << "the static source answered inside the request";
    EXPECT_NE(stage->BoundHost()->CurrentView(), nullptr);
    EXPECT_NE(Panel().statusLabel->text, "Loading API data...");
    EXPECT_EQ(Panel().statusLabel->text, menu->catalog->StatusMessage().value_or(""));
}

// A scene whose authored stage is switched off, beside the fallback made while it had none.
class ControlPanelWithAnInactiveStage : public ControlPanelTesting::ControlPanelScene {
protected:
    ControlPanelWithAnInactiveStage() {
        DataViz::ProjectLayers::Define();
        DataViz::Visualization::Views::ViewFactories::RegisterAll();
        fallback = &VisualizationStage::Resolve();
        Engine::SceneObject& object = Engine::SceneObject::Create("VisualizationStage");
        object.SetActive(false);
        authored = &object.AddComponent<VisualizationStage>();
        StageTesting::AuthorStageTemplates(*authored);
    }

    VisualizationStage* fallback = nullptr;
    VisualizationStage* authored = nullptr;
};

TEST_F(ControlPanelWithAnInactiveStage, TheActiveStageTakesTheMenuSoItsServicesLoad) {
    ASSERT_TRUE(fallback->IsRuntimeFallback());
    EXPECT_EQ(&VisualizationStage::Resolve(), fallback) << "an active stage before an inactive authored one";

    TestSupport::LocalHttpServer server;
    server.Reply("GET", "/api/v1/filters", TestSupport::ScriptedReply::Of(200, R"({"countries":["Kenya"]})"));
    api->baseUrl = server.BaseUrl();
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Open();
    ASSERT_NE(fallback->BoundHost(), nullptr);
    EXPECT_EQ(Panel().host.Get(), fallback->BoundHost());
    EXPECT_EQ(authored->BoundHost(), nullptr);
    menu->catalog = fallback->BoundHost()->Catalog();
    WaitForFilterOptions();
    EXPECT_EQ(Panel().countryDropdown->Values(), (ControlPanelTesting::Strings{"", "Kenya"})) << "the services load";

    // Once the authored stage is switched on, it is the stage again.
    authored->GetSceneObject().SetActive(true);
    EXPECT_EQ(&VisualizationStage::Resolve(), authored);
}

}  // namespace
