#include "DataViz/Playground/ControlPanel/DataControlPanel.h"

#include <algorithm>
#include <utility>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Interaction/Drilldown/SelectionPresenter.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/XR/HandUiInputModule.h"

namespace DataViz::Playground {

using Data::Sources::ApiAuthSession;
using Data::Sources::ApiDataSource;
using Visualization::IVisualizationStage;

namespace {

constexpr std::string_view SigningInText = "Signing in...";
constexpr std::string_view CredentialsRequiredText = "Username and password are required.";
constexpr std::string_view NoApiSourceText = "No API data source is available.";
constexpr std::string_view SignInFailedText = "Sign-in failed.";
constexpr std::string_view SessionExpiredText = "Session expired.";
constexpr std::string_view SignedOutText = "Signed out.";

void PrepareField(Engine::InputField& field) {
    field.shouldHideSoftKeyboard = true;
    field.shouldHideMobileInput = true;
}

void SetObjectActive(const Engine::Ref<Engine::RectTransform>& rect, bool active) {
    if (rect) rect->GetSceneObject().SetActive(active);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

std::string TextOf(const Engine::Ref<Engine::InputField>& field) { return field ? field->GetText() : std::string(); }

void Empty(const Engine::Ref<Engine::InputField>& field) {
    if (field) field->SetText({});
}

}  // namespace

bool DataControlPanel::HasDataControls() const {
    return dataTypeDropdown && aspectDropdown && countryDropdown && provinceDropdown && cityDropdown && genderDropdown &&
           groupByDropdown && periodDropdown && dateDropdown && eventDropdown && ageDropdown && proximityDropdown &&
           representationDropdown && goButton && statusLabel && canvasRect;
}

bool DataControlPanel::HasLoginControls() const { return loginCanvas && usernameField && passwordField && signInButton; }

Data::Sources::DataCatalog* DataControlPanel::Catalog() const { return host ? host->Catalog() : nullptr; }

void DataControlPanel::Awake() {
    RemoveLegacyDrilldownRow();
    EnsureRuntimeServices();
    WireLoginControls();
    SubscribeSession();
    ApplySignInState(ApiAuthSession::IsAuthenticated());
    // The stage binds this panel before the call returns when it finds a host and a playground.
    IVisualizationStage::Resolve().AdoptMenu(&GetTransform().GetRoot().GetSceneObject());
}

void DataControlPanel::OnEnable() {
    RemoveLegacyDrilldownRow();
    WireLoginControls();
    SubscribeSession();
    if (HasDataControls()) WireDataControls();
    if (host) {
        SubscribeCatalog();
        UpdateEnabledStates();
        UpdateStatusLine();
    }
    ApplySignInState(ApiAuthSession::IsAuthenticated());
}

void DataControlPanel::Start() {
    AssignEventCamera();
    // Binding again would restart the filter-options request the first binding made; only a
    // request the catalog could not take yet (it was not awake) is made now.
    if (host && playground && !*bound) {
        Bind(host.Get(), playground.Get());
        return;
    }
    ApplySignInState(ApiAuthSession::IsAuthenticated());
    if (*bound && !*filterOptionsRequested && HasDataControls() && ApiAuthSession::IsAuthenticated() && SelectedHook() != nullptr)
        RequestFilterOptions();
}

void DataControlPanel::Update() {
    if (!*signingIn && ApiAuthSession::HasStoredToken() && !ApiAuthSession::IsAuthenticated())
        ApiAuthSession::Clear(SessionExpiredText);
}

void DataControlPanel::OnDisable() {
    UnwireDataControls();
    UnwireLoginControls();
    UnsubscribeCatalog();
    UnsubscribeSession();
    // A sign-in cut short must not leave the button disabled under "Signing in...".
    if (StopSignIn()) {
        SetInteractable(signInButton, true);
        SetLoginStatus({});
    }
}

void DataControlPanel::Bind(Visualization::VisualizationHost* visualizationHost, VisualizationPlayground* visualizationPlayground) {
    UnsubscribeCatalog();
    host = visualizationHost;
    playground = visualizationPlayground;
    *bound = true;
    *filterOptionsRequested = false;
    if (!HasDataControls() && !HasLoginControls()) {
        Engine::Log::Warning(std::string(MissingControlsWarning), this);
        return;
    }
    RemoveLegacyDrilldownRow();
    WireLoginControls();
    SubscribeSession();
    ApplySignInState(ApiAuthSession::IsAuthenticated());
    if (!HasDataControls()) return;
    WireDataControls();
    SubscribeCatalog();
    RefreshAllOptions();
    UpdateEnabledStates();
    UpdateStatusLine();
    if (ApiAuthSession::IsAuthenticated() && SelectedHook() != nullptr) RequestFilterOptions();
}

void DataControlPanel::SetPanelVisible(bool visible) {
    GetSceneObject().SetActive(visible);
    if (visible) ApplySignInState(ApiAuthSession::IsAuthenticated());
}

void DataControlPanel::RemoveLegacyDrilldownRow() {
    if (drilldownRow) {
        Engine::RectTransform* legacy = drilldownRow.Get();
        std::erase_if(rows, [legacy](const PanelRow& row) { return row.root == legacy; });
        SceneObjectUtil::DestroySafe(&legacy->GetSceneObject());
        drilldownRow = nullptr;
    }
    Engine::SceneObject* found = GetSceneObject().FindChild(LegacyDrilldownRowName);
    if (found == nullptr && canvasRect) {
        Engine::SceneObject& canvas = canvasRect->GetSceneObject();
        found = canvas.GetName() == LegacyDrilldownRowName ? &canvas : canvas.FindDescendant(LegacyDrilldownRowName);
    }
    if (found != nullptr) SceneObjectUtil::DestroySafe(found);
}

void DataControlPanel::EnsureRuntimeServices() {
    if (Engine::EventSystem::Current() == nullptr) Engine::HandUiInputModule::EnsureEventSystem();
    IVisualizationStage& stage = IVisualizationStage::Resolve();
    Interaction::SelectionPresenter* presenter = stage.EnsureSelectionPresenter();
    if (host) {
        stage.EnsureDrilldownPanel();
        if (presenter != nullptr) {
            presenter->SetHost(host.Get());
            presenter->SetPanel(stage.Drilldown());
        }
    }
    AssignEventCamera();
}

void DataControlPanel::AssignEventCamera() {
    Engine::Camera* main = Engine::Camera::Main();
    if (main == nullptr) return;
    for (const auto* rect : {&canvasRect, &loginCanvas}) {
        if (!*rect) continue;
        if (auto* canvas = (*rect)->GetSceneObject().GetComponent<Engine::Canvas>(); canvas != nullptr && !canvas->worldCamera)
            canvas->worldCamera = main;
    }
}

void DataControlPanel::WireLoginControls() {
    if (*loginWired || !HasLoginControls()) return;
    PrepareField(*usernameField);
    PrepareField(*passwordField);
    if (loginKeyboard) loginKeyboard->EnsureBuilt();
    usernameSelected = usernameField->onSelect.Subscribe(*this, [this](const std::string&) { OnLoginFieldSelected(usernameField.Get()); });
    passwordSelected = passwordField->onSelect.Subscribe(*this, [this](const std::string&) { OnLoginFieldSelected(passwordField.Get()); });
    signInClicked = signInButton->onClick.Subscribe(*this, [this] { OnSignInPressed(); });
    if (signOutButton) signOutClicked = signOutButton->onClick.Subscribe(*this, [this] { OnSignOutPressed(); });
    *loginWired = true;
}

void DataControlPanel::UnwireLoginControls() {
    if (!*loginWired) return;
    usernameSelected.Unsubscribe();
    passwordSelected.Unsubscribe();
    signInClicked.Unsubscribe();
    signOutClicked.Unsubscribe();
    *loginWired = false;
}

void DataControlPanel::SubscribeSession() {
    if (*authSubscribed) return;
    sessionEnded = ApiAuthSession::SessionEnded().Subscribe(*this, [this](const std::string& reason) { OnSessionEnded(reason); });
    sessionChanged = ApiAuthSession::SessionChanged().Subscribe(*this, [this] { ApplySignInState(ApiAuthSession::IsAuthenticated()); });
    *authSubscribed = true;
}

void DataControlPanel::UnsubscribeSession() {
    if (!*authSubscribed) return;
    sessionEnded.Unsubscribe();
    sessionChanged.Unsubscribe();
    *authSubscribed = false;
}

void DataControlPanel::ApplySignInState(bool authenticated) {
    SetObjectActive(loginCanvas, !authenticated);
    SetObjectActive(canvasRect, authenticated);
    if (loginKeyboard) {
        if (authenticated) {
            loginKeyboard->ClearActiveField();
        } else {
            loginKeyboard->EnsureBuilt();
        }
        loginKeyboard->GetSceneObject().SetActive(!authenticated);
    }
    SetInteractable(signOutButton, authenticated);
    if (authenticated && HasDataControls()) {
        UpdateEnabledStates();
        UpdateStatusLine();
    }
}

void DataControlPanel::OnLoginFieldSelected(Engine::InputField* field) {
    if (field == nullptr) return;
    PrepareField(*field);
    if (loginKeyboard) loginKeyboard->SetActiveField(field);
}

void DataControlPanel::OnSignInPressed() {
    if (*signingIn) return;
    Interaction::WorldSpaceDropdown::CloseAny();
    // As typed: a user name's own spaces are the user's to send.
    std::string username = TextOf(usernameField);
    std::string password = TextOf(passwordField);
    if (Engine::Text::IsBlank(username) || Engine::Text::IsBlank(password)) {
        SetLoginStatus(CredentialsRequiredText);
        return;
    }
    Data::Sources::DataCatalog* catalog = Catalog();
    ApiDataSource* source = catalog != nullptr ? catalog->FindApiSource() : nullptr;
    if (source == nullptr) {
        SetLoginStatus(NoApiSourceText);
        return;
    }
    StopSignIn();
    signInRoutine = StartRoutine(SignInRoutine(source, std::move(username), std::move(password)));
}

Engine::Routine DataControlPanel::SignInRoutine(Engine::Ref<ApiDataSource> source, std::string username, std::string password) {
    std::optional<std::string> error;
    *signingIn = true;
    SetInteractable(signInButton, false);
    SetLoginStatus(SigningInText);
    co_await source->SignInAsync(std::move(username), std::move(password), nullptr,
                                 [&error](const std::string& message) { error = message; });
    // A session that ended inside the request's last step stopped this sign-in: nothing more of it.
    if (!*signingIn) co_return;
    *signingIn = false;
    signInRoutine.Reset();
    SetInteractable(signInButton, true);
    if ((!error || error->empty()) && ApiAuthSession::IsAuthenticated()) {
        CompleteSignIn();
        co_return;
    }
    SetLoginStatus(error && !error->empty() ? std::string_view(*error) : SignInFailedText);
    ApplySignInState(false);
}

void DataControlPanel::CompleteSignIn() {
    Empty(usernameField);
    Empty(passwordField);
    SetLoginStatus({});
    ApplySignInState(true);
    if (!HasDataControls()) return;
    RefreshAllOptions();
    UpdateEnabledStates();
    UpdateStatusLine();
    if (SelectedHook() != nullptr) RequestFilterOptions();
}

bool DataControlPanel::StopSignIn() {
    const bool running = signInRoutine.IsRunning() || *signingIn;
    signInRoutine.Stop();
    signInRoutine.Reset();
    *signingIn = false;
    return running;
}

void DataControlPanel::OnSignOutPressed() {
    Interaction::WorldSpaceDropdown::CloseAny();
    ApiAuthSession::Clear(SignedOutText);
}

void DataControlPanel::OnSessionEnded(const std::string& reason) {
    StopSignIn();
    Empty(usernameField);
    Empty(passwordField);
    SetLoginStatus(Engine::Text::IsBlank(reason) ? SessionExpiredText : std::string_view(reason));
    IVisualizationStage::Resolve().ClearPresentation();
    ApplySignInState(false);
    SetInteractable(signInButton, true);
}

void DataControlPanel::SetLoginStatus(std::string_view text) {
    if (loginStatusLabel) loginStatusLabel->text = std::string(text);
}

}  // namespace DataViz::Playground
