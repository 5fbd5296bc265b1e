#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Tests/DataViz/Playground/ControlPanel/ControlPanelTesting.h"
#include "Tests/Support/LocalHttpServer.h"

namespace {

using ControlPanelTesting::ControlPanelTest;
using ControlPanelTesting::Pointer;
using DataViz::Data::Sources::ApiAuthSession;
using Engine::SceneObject;
using TestSupport::ScriptedReply;

constexpr const char* SignInPath = "/api/v1/auth/signin";
const std::string TokenReply = R"({"access_token":"tok-123","token_type":"bearer","expires_in":3600})";

class DataControlPanelSignIn : public ControlPanelTest {
protected:
    bool LoginShown() const { return menu->loginCanvas.GetSceneObject().IsActiveSelf(); }
    bool DataShown() const { return menu->dataCanvas.GetSceneObject().IsActiveSelf(); }
    std::string LoginStatus() const { return Panel().loginStatusLabel->text; }

    void ExpectSignedOut(const std::string& status, const std::string& why) const {
        EXPECT_FALSE(ApiAuthSession::IsAuthenticated()) << why;
        EXPECT_TRUE(LoginShown()) << why;
        EXPECT_FALSE(DataShown()) << why;
        EXPECT_TRUE(menu->keyboard.GetSceneObject().IsActiveSelf()) << why;
        EXPECT_TRUE(Panel().signInButton->interactable) << why << ": the panel stays usable";
        EXPECT_FALSE(Panel().signOutButton->interactable) << why;
        EXPECT_EQ(LoginStatus(), status) << why;
    }
};

TEST_F(DataControlPanelSignIn, StartsOnTheLoginCanvasHandedToTheStageAndBoundOnce) {
    Open();
    ASSERT_EQ(stage.adoptedMenus.size(), 1u);
    EXPECT_EQ(stage.adoptedMenus[0].Get(), &menu->root);
    EXPECT_GE(stage.presenterEnsures, 1);
    EXPECT_EQ(Panel().host.Get(), menu->host);
    EXPECT_EQ(Panel().playground.Get(), menu->playground);
    ExpectSignedOut("", "at start-up");
    EXPECT_TRUE(menu->keyboard.IsBuilt());
    EXPECT_EQ(menu->loginCanvas.GetSceneObject().GetComponent<Engine::Canvas>()->worldCamera.Get(), Engine::Camera::Main())
        << "the main camera is the event camera of a canvas that had none";
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(DataControlPanelSignIn, SignsInByTypingOnTheKeyboardWithTheMouseAndWithAHand) {
    const std::string password = "Pa55 w0rd!";
    StartDemoApi(password);
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Hand}) {
        SCOPED_TRACE(ControlPanelTesting::NameOf(pointer));
        if (!menu) Open();
        Press(Panel().usernameField->GetSceneObject(), pointer);
        EXPECT_EQ(menu->keyboard.ActiveField(), Panel().usernameField.Get()) << "selecting a field makes it the keyboard's";
        TypeOnKeyboard("demo", pointer);
        Press(Panel().passwordField->GetSceneObject(), pointer);
        TypeOnKeyboard(password, pointer);
        EXPECT_EQ(Panel().usernameField->GetText(), "demo");
        EXPECT_EQ(Panel().passwordField->GetText(), password);
        EXPECT_EQ(Panel().passwordField->textComponent->text, "**********") << "one * per character";

        Press(Panel().signInButton->GetSceneObject(), pointer);
        EXPECT_TRUE(Panel().IsSigningIn());
        EXPECT_EQ(LoginStatus(), "Signing in...");
        EXPECT_FALSE(Panel().signInButton->interactable);
        ASSERT_TRUE(StepUntil([this] { return !Panel().IsSigningIn(); }));

        EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
        EXPECT_FALSE(LoginShown());
        EXPECT_TRUE(DataShown());
        EXPECT_FALSE(menu->keyboard.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(menu->keyboard.ActiveField(), nullptr);
        EXPECT_EQ(LoginStatus(), "");
        EXPECT_EQ(Panel().usernameField->GetText(), "") << "the fields are emptied";
        EXPECT_EQ(Panel().passwordField->GetText(), "");
        EXPECT_TRUE(Panel().signOutButton->interactable);
        EXPECT_TRUE(menu->catalog->IsLoadingFilters()) << "the domain's filter options are asked for";
        WaitForFilterOptions();
        EXPECT_GT(Panel().countryDropdown->Values().size(), 1u);

        // Signing out is on the login canvas, which a signed-in menu hides: its press comes from the
        // scene's own controls.
        Panel().signOutButton->onClick.Raise();
        ExpectSignedOut("Signed out.", "signed out");
        EXPECT_EQ(stage.clears, pointer == Pointer::Mouse ? 1 : 2) << "the stage is cleared";
    }
    EXPECT_EQ(log.AllText().find(password), std::string::npos) << "the password is never logged";
    EXPECT_TRUE(log.Exceptions().empty());
}

TEST_F(DataControlPanelSignIn, AFailedSignInShowsWhyAndLeavesThePanelUsable) {
    TestSupport::LocalHttpServer server;
    server.Reply("POST", SignInPath, ScriptedReply::Of(200, "<html>Sign in</html>", {}));
    StartDemoApi();
    const std::string demoUrl = api->baseUrl;
    const struct {
        const char* name;
        std::string baseUrl;
        std::string user;
        std::string password;
        std::string status;
    } cases[] = {
        {"a wrong password", demoUrl, "demo", "not-the-password", "Incorrect username or password."},
        {"a blank password", demoUrl, "demo", "   ", "Username and password are required."},
        {"a blank user name", demoUrl, "", "demo", "Username and password are required."},
        {"a refused base URL", "http://example.com", "demo", "demo",
         "The API base URL must use https; plain http is allowed only for this computer (localhost)."},
        {"a reply that is not JSON", server.BaseUrl(), "demo", "demo", ""},
        {"the server down", "http://127.0.0.1:1", "demo", "demo", ""},
    };
    Open();
    for (const auto& c : cases) {
        api->baseUrl = c.baseUrl;
        SignIn(c.user, c.password);
        const std::string status = LoginStatus();
        if (c.status.empty()) {
            EXPECT_FALSE(status.empty() || status == "Signing in...") << c.name << ": " << status;
        } else {
            EXPECT_EQ(status, c.status) << c.name;
        }
        ExpectSignedOut(status, c.name);
        EXPECT_EQ(Panel().passwordField->GetText(), c.password) << c.name << ": kept to try again";
        EXPECT_EQ(log.AllText().find("not-the-password"), std::string::npos) << c.name;
    }
    EXPECT_EQ(server.ReceivedCount(), 1u);
    EXPECT_TRUE(stage.requests.empty());
}

TEST_F(DataControlPanelSignIn, TextOfAnyScriptIsSentAsTypedAndThePasswordIsMaskedPerCodePoint) {
    TestSupport::LocalHttpServer server;
    server.Reply("POST", SignInPath, ScriptedReply::Of(200, TokenReply));
    api->baseUrl = server.BaseUrl();
    Open();
    // A user name with blanks around it, and a password with a leading blank, an accent, a CJK
    // character and two characters outside the BMP, typed and with one deleted again.
    const std::string user = "  Jos\xC3\xA9\xF0\x9F\x98\x80 ";
    Press(Panel().usernameField->GetSceneObject(), Pointer::Mouse);
    TypeOnKeyboard(user, Pointer::Mouse);
    Press(Panel().passwordField->GetSceneObject(), Pointer::Mouse);
    TypeOnKeyboard(" p\xC3\xA9\xE6\xBC\xA2\xF0\x9D\x84\x9E\xF0\x9F\x98\x80", Pointer::Mouse);
    Press(Key("Delete"), Pointer::Mouse);
    EXPECT_EQ(Panel().passwordField->textComponent->text, "*****");
    Press(Panel().signInButton->GetSceneObject(), Pointer::Mouse);
    ASSERT_TRUE(StepUntil([this] { return !Panel().IsSigningIn(); }));

    ASSERT_EQ(server.ReceivedCount(), 1u);
    const auto body = nlohmann::json::parse(server.Received()[0].body);
    EXPECT_EQ(body["username"], "Jos\xC3\xA9\xF0\x9F\x98\x80") << "trimmed by the source, whole otherwise";
    EXPECT_EQ(body["password"], " p\xC3\xA9\xE6\xBC\xA2\xF0\x9D\x84\x9E") << "as typed, the emoji deleted whole";
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(DataControlPanelSignIn, TheSessionEndsOnARejectedTokenOnExpiryAndOnSignOut) {
    StartDemoApi();
    Open();
    SignIn("demo", "demo");
    ASSERT_TRUE(ApiAuthSession::IsAuthenticated());
    WaitForFilterOptions();

    // A token the server no longer knows: the next request's 401 ends the session with its reason.
    ApiAuthSession::SetSession("tok-forgotten", "bearer", 3600);
    Panel().countryDropdown->SetValue(Panel().countryDropdown->Values().back(), true);
    ASSERT_TRUE(StepUntil([] { return !ApiAuthSession::HasStoredToken(); }));
    ExpectSignedOut("Invalid access token.", "a 401");
    EXPECT_EQ(stage.clears, 1);

    // A session that runs out while the panel is idle is cleared in the next frame.
    SignIn("demo", "demo");
    ASSERT_TRUE(ApiAuthSession::IsAuthenticated());
    Panel().usernameField->SetText("someone");
    Panel().passwordField->SetText("half-typed");
    clock.AdvanceSeconds(3600 - 5);
    Step();
    ExpectSignedOut("Session expired.", "expiry");
    EXPECT_EQ(Panel().usernameField->GetText(), "") << "nothing of the credentials is kept";
    EXPECT_EQ(Panel().passwordField->GetText(), "");

    // Signing out a second time, with nothing held, changes nothing.
    Panel().signOutButton->onClick.Raise();
    EXPECT_EQ(LoginStatus(), "Session expired.");
    EXPECT_EQ(stage.clears, 2);
}

TEST_F(DataControlPanelSignIn, StoppingASignInByDisablingThePanelGivesTheButtonBack) {
    TestSupport::LocalHttpServer server;
    server.Reply("POST", SignInPath, ScriptedReply::Of(200, TokenReply, std::chrono::milliseconds(300)));
    api->baseUrl = server.BaseUrl();
    Open();
    Panel().usernameField->SetText("demo");
    Panel().passwordField->SetText("demo");
    Panel().signInButton->onClick.Raise();
    ASSERT_TRUE(StepUntil([&server] { return server.ReceivedCount() == 1; }));
    Panel().signInButton->onClick.Raise();
    ASSERT_TRUE(Panel().IsSigningIn());
    EXPECT_EQ(LoginStatus(), "Signing in...");

    Panel().SetEnabled(false);
    EXPECT_FALSE(Panel().IsSigningIn());
    EXPECT_TRUE(Panel().signInButton->interactable) << "not left disabled under \"Signing in...\"";
    EXPECT_EQ(LoginStatus(), "");
    Panel().SetEnabled(true);
    TestSupport::StepFramesFor(std::chrono::milliseconds(600));
    EXPECT_EQ(server.ReceivedCount(), 1u) << "the second press while the first was pending did nothing";
    EXPECT_FALSE(ApiAuthSession::IsAuthenticated()) << "a stopped sign-in never completes";
    ExpectSignedOut("", "after the stopped sign-in");

    // Listeners were neither lost nor doubled by the disable and enable.
    EXPECT_EQ(Panel().signInButton->onClick.HandlerCount(), 1u);
    SignIn("demo", "demo");
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
    EXPECT_EQ(server.ReceivedCount(), 2u);
}

TEST_F(DataControlPanelSignIn, TheExpiryCheckWaitsWhileASignInRuns) {
    TestSupport::LocalHttpServer server;
    server.Reply("POST", SignInPath, ScriptedReply::Of(200, TokenReply, std::chrono::milliseconds(300)));
    api->baseUrl = server.BaseUrl();
    Open();
    ApiAuthSession::SetSession("tok-old", "bearer", 60);
    Panel().usernameField->SetText("demo");
    Panel().passwordField->SetText("demo");
    Panel().signInButton->onClick.Raise();
    clock.AdvanceSeconds(55);
    Step();
    EXPECT_TRUE(ApiAuthSession::HasStoredToken()) << "not cleared under a running sign-in";
    EXPECT_EQ(LoginStatus(), "Signing in...");
    ASSERT_TRUE(StepUntil([this] { return !Panel().IsSigningIn(); }));
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
}

TEST_F(DataControlPanelSignIn, AValidSessionOpensOnTheDataCanvasAndAsksForFilterOptionsOnce) {
    TestSupport::LocalHttpServer server;
    server.Reply("GET", "/api/v1/filters", ScriptedReply::Of(200, R"({"countries":["Kenya"]})"));
    api->baseUrl = server.BaseUrl();
    // The services the stage already holds, awake before the menu comes.
    SceneObject& services = SceneObject::Create("VisualizationServices");
    auto& catalog = services.AddComponent<DataViz::Data::Sources::DataCatalog>();
    catalog.source = api;
    auto& host = services.AddComponent<DataViz::Visualization::VisualizationHost>();
    host.catalog = catalog;
    services.AddComponent<DataViz::Playground::VisualizationPlayground>().SetHost(&host);
    stage.boundHost = host;
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);

    Open({}, false);
    EXPECT_EQ(Panel().host.Get(), &host);
    EXPECT_TRUE(DataShown());
    EXPECT_FALSE(LoginShown());
    ASSERT_TRUE(StepUntil([&catalog] { return !catalog.IsLoadingFilters(); }));
    TestSupport::StepFramesFor(std::chrono::milliseconds(100));
    int filterRequests = 0;
    for (const auto& request : server.Received()) filterRequests += request.path == "/api/v1/filters" ? 1 : 0;
    EXPECT_EQ(filterRequests, 1) << "bound by the stage, not again before the first frame";
    EXPECT_EQ(Panel().countryDropdown->Values(), (ControlPanelTesting::Strings{"", "Kenya"}));
}

TEST_F(DataControlPanelSignIn, FilterOptionsTheMenusOwnCatalogCouldNotTakeYetAreAskedForBeforeTheFirstFrame) {
    TestSupport::LocalHttpServer server;
    server.Reply("GET", "/api/v1/filters", ScriptedReply::Of(200, R"({"countries":["Kenya"]})"));
    api->baseUrl = server.BaseUrl();
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Open();
    WaitForFilterOptions();
    EXPECT_EQ(Panel().countryDropdown->Values(), (ControlPanelTesting::Strings{"", "Kenya"}));
}

TEST_F(DataControlPanelSignIn, WithoutAnyAuthoredControlsItWarnsOnce) {
    SceneObject& root = SceneObject::Create("BareMenu");
    root.SetActive(false);
    auto& host = root.AddComponent<DataViz::Visualization::VisualizationHost>();
    auto& playground = root.AddComponent<DataViz::Playground::VisualizationPlayground>();
    playground.host = host;
    auto& panel = root.AddComponent<ControlPanelTesting::DataControlPanel>();
    panel.host = host;
    panel.playground = playground;
    root.SetActive(true);
    Step(2);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], ControlPanelTesting::DataControlPanel::MissingControlsWarning);
}

TEST_F(DataControlPanelSignIn, ALoginOnlyPanelSignsInAndOutAndOnlyShowsItsDataCanvas) {
    StartDemoApi();
    Open([](ControlPanelTesting::ControlPanelTemplate::Menu& built) {
        built.panel.representationDropdown = nullptr;
        built.panel.signOutButton = nullptr;
        built.panel.loginStatusLabel = nullptr;
    });
    SignIn("demo", "demo");
    EXPECT_TRUE(ApiAuthSession::IsAuthenticated());
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(Panel().dataTypeDropdown->Values(), ControlPanelTesting::Strings{}) << "without all data controls nothing is filled";
    ApiAuthSession::Clear("Signed out.");
    EXPECT_TRUE(LoginShown());
    EXPECT_FALSE(DataShown());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(DataControlPanelSignIn, ALegacyDrilldownRowIsRemovedAtStartUp) {
    Open([](ControlPanelTesting::ControlPanelTemplate::Menu& built) {
        SceneObject& legacy = built.dataCanvas.GetSceneObject().FindChild("CountryRow")->CreateChild("Drilldown Row");
        (void)legacy;
        SceneObject& authored = built.dataCanvas.GetSceneObject().CreateChild("OldDrilldown");
        built.panel.drilldownRow = authored.AddComponent<Engine::RectTransform>();
        built.panel.rows.push_back({built.panel.drilldownRow, true, true});
    });
    Step();
    EXPECT_EQ(menu->dataCanvas.GetSceneObject().FindDescendant("Drilldown Row"), nullptr);
    EXPECT_EQ(menu->dataCanvas.GetSceneObject().FindChild("OldDrilldown"), nullptr);
    EXPECT_EQ(Panel().drilldownRow.Get(), nullptr);
    EXPECT_EQ(Panel().rows.size(), 13u);
}

TEST_F(DataControlPanelSignIn, SetPanelVisibleShowsTheCanvasTheSessionCallsFor) {
    Open();
    Panel().SetPanelVisible(false);
    EXPECT_FALSE(menu->root.IsActiveSelf());
    ApiAuthSession::SetSession("tok-123", "bearer", 3600);
    Panel().SetPanelVisible(true);
    EXPECT_TRUE(DataShown());
    EXPECT_FALSE(LoginShown());
}

}  // namespace
