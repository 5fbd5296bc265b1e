#include "DataViz/Visualization/Stage/VisualizationStage.h"

#include <utility>
#include <vector>

#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Drilldown/SelectionPresenter.h"
#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"
#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "DataViz/Playground/State/IMenuPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/XR/HandUiInputModule.h"

namespace DataViz::Visualization {

using Data::Sources::ApiAuthSession;
using Data::Sources::DataCatalog;
using Playground::VisualizationPlayground;

namespace {

IVisualizationStage& ResolveFace() { return VisualizationStage::Resolve(); }

// The rooms below reach the stage through its face; this room answers for it from the start.
const bool faceInstalled = (IVisualizationStage::InstallResolver(&ResolveFace), true);

// A status that says the catalog is loading counts only while it loads.
std::string_view LoadingStatusOf(const DataCatalog* catalog) {
    if (catalog != nullptr && catalog->IsLoading() && catalog->StatusMessage() && !catalog->StatusMessage()->empty())
        return *catalog->StatusMessage();
    return VisualizationStage::LoadingApiText;
}

template <typename T>
void DestroyComponentsOutside(Engine::SceneObject& root, const Engine::SceneObject& keep) {
    for (T* component : root.GetComponentsInChildren<T>(true))
        if (&component->GetSceneObject() != &keep) Engine::Destroy(component);
}

}  // namespace

VisualizationStage& VisualizationStage::Resolve() {
    (void)faceInstalled;
    const std::vector<VisualizationStage*> stages = Engine::SceneManager::GetActiveScene().FindAll<VisualizationStage>(true);
    // An active stage first: services promoted onto one switched off would never load.
    for (const bool active : {true, false}) {
        for (VisualizationStage* stage : stages)
            if (!stage->IsRuntimeFallback() && stage->GetSceneObject().IsActiveInHierarchy() == active) return *stage;
        for (VisualizationStage* stage : stages)
            if (stage->GetSceneObject().IsActiveInHierarchy() == active) return *stage;
    }

    Engine::SceneObject& object = Engine::SceneObject::Create("VisualizationStage");
    auto& stage = object.AddComponent<VisualizationStage>();
    *stage.runtimeFallback = true;
    object.GetTransform().SetPositionAndRotation(stage.fallbackWorldPosition, Engine::Quaternion::Identity);
    return stage;
}

void VisualizationStage::Awake() {
    CaptureOriginalPose();
    Playground::PlayerSpawnAnchor::TryCapture();
    if (!*runtimeFallback) DestroyOtherFallbacks();
}

void VisualizationStage::DestroyOtherFallbacks() {
    for (VisualizationStage* other : GetScene().FindAll<VisualizationStage>(true))
        if (other != this && other->IsRuntimeFallback()) Engine::Destroy(&other->GetSceneObject());
}

void VisualizationStage::OnEnable() {
    EnsureInteractionServices();
    EnsureResizeBars();
    EnsureLoadingIndicator();
    sessionEnded.Unsubscribe();
    sessionEnded = ApiAuthSession::SessionEnded().Subscribe(*this, [this](const std::string&) { OnAuthSessionEnded(); });
    if (BoundHost() != nullptr) {
        SubscribeHost();
        EnsureCatalogSubscription();
        WireSelectionPresenter(BoundHost());
    }
    RefreshPresentation();
}

void VisualizationStage::OnDisable() {
    sessionEnded.Unsubscribe();
    hostChanged.Unsubscribe();
    catalogChanged.Unsubscribe();
    // A routine left running would build an unfitted view under the hidden stage and race the next
    // request's routine.
    StopRequestRoutine();
    *requestQueued = false;
    HideHeader();
    HidePlaceholder();
    HideLoading();
}

void VisualizationStage::Update() {
    if (ApiAuthSession::HasStoredToken() && !ApiAuthSession::IsAuthenticated()) ApiAuthSession::Clear("Session expired.");
    if (*followPlayer && !VisualizationResizer::IsDragging()) ResetInFrontOfPlayer();
}

// ---- Menus and services -------------------------------------------------------------------------

void VisualizationStage::AdoptMenu(Engine::SceneObject* menuRoot) {
    if (!Engine::IsAlive(menuRoot)) return;
    VisualizationHost* source = menuRoot->GetComponentInChildren<VisualizationHost>(true);
    if (source == nullptr) source = GetSceneObject().GetComponentInChildren<VisualizationHost>(true);
    if (source == nullptr) return;

    VisualizationHost* host = EnsureServicesOnStage(source);
    BindHost(host);
    boundPlayground->Reset(host != nullptr ? host->GetComponent<VisualizationPlayground>() : nullptr);
    if (auto* panel = menuRoot->GetComponentInChildren<Playground::IMenuPanel>(true); panel != nullptr && host != nullptr &&
                                                                                     BoundPlayground() != nullptr)
        panel->Bind(host, BoundPlayground());
    EnsureDrilldownPanel();
    DestroyComponentsOutside<Interaction::SelectionPresenter>(*menuRoot, GetSceneObject());
    DestroyComponentsOutside<Interaction::DesktopSelectFallback>(*menuRoot, GetSceneObject());
    WireSelectionPresenter(host);
    EnsureResizeBars();
    EnsureLoadingIndicator();
    RefreshPresentation();
}

VisualizationHost* VisualizationStage::EnsureServicesOnStage(VisualizationHost* source) {
    if (!Engine::IsAlive(source)) return nullptr;
    if (source->GetSceneObject().IsChildOf(GetSceneObject())) return source;
    for (VisualizationHost* own : GetSceneObject().GetComponentsInChildren<VisualizationHost>(true)) {
        if (own == source || own->IsDestroyRequested()) continue;
        // The stage keeps its catalog, data and view; the menu's copies go, a view of its own with them.
        Engine::SceneObject& menuServices = source->GetSceneObject();
        Engine::Destroy(menuServices.GetComponent<DataCatalog>());
        Engine::Destroy(menuServices.GetComponent<VisualizationPlayground>());
        Engine::Destroy(source);
        return own;
    }
    return PromoteServices(*source);
}

VisualizationHost* VisualizationStage::PromoteServices(VisualizationHost& source) {
    Engine::SceneObject& menuServices = source.GetSceneObject();
    DataCatalog* oldCatalog = menuServices.GetComponent<DataCatalog>();
    VisualizationPlayground* oldPlayground = menuServices.GetComponent<VisualizationPlayground>();

    Engine::SceneObject& services = Engine::SceneObject::Create(std::string(ServicesName), &GetSceneObject());
    auto& catalog = services.AddComponent<DataCatalog>();
    if (oldCatalog != nullptr) catalog.AdoptFrom(oldCatalog);
    auto& host = services.AddComponent<VisualizationHost>();
    host.AdoptFrom(&source, &catalog);
    auto& playground = services.AddComponent<VisualizationPlayground>();
    playground.SetHost(&host);

    source.DetachForPromotion();
    Engine::Destroy(oldCatalog);
    Engine::Destroy(oldPlayground);
    Engine::Destroy(&source);
    return &host;
}

void VisualizationStage::BindHost(VisualizationHost* host) {
    if (host != BoundHost()) {
        UnbindHost();
        boundHost->Reset(host);
        if (host == nullptr) return;
        host->SetViewParent(&GetTransform());
        // Every view stands directly under the stage, also one the host brought along.
        if (Views::VisualizationBase* view = host->CurrentView(); view != nullptr && view->GetTransform().GetParent() != &GetTransform())
            view->GetTransform().SetParent(&GetTransform(), Engine::ParentPose::KeepWorld);
        if (IsActiveAndEnabled()) SubscribeHost();
    } else if (host != nullptr) {
        host->SetViewParent(&GetTransform());
    }
    EnsureCatalogSubscription();
}

void VisualizationStage::UnbindHost() {
    hostChanged.Unsubscribe();
    catalogChanged.Unsubscribe();
    boundHost->Reset();
}

void VisualizationStage::SubscribeHost() {
    hostChanged.Unsubscribe();
    if (VisualizationHost* host = BoundHost()) hostChanged = host->Changed().Subscribe(*this, [this] { OnHostChanged(); });
}

void VisualizationStage::EnsureCatalogSubscription() {
    VisualizationHost* host = BoundHost();
    if (host == nullptr || !IsActiveAndEnabled() || host->Catalog() == nullptr) return;
    catalogChanged.Unsubscribe();
    catalogChanged = host->Catalog()->Changed().Subscribe(*this, [this] { OnCatalogChanged(); });
}

void VisualizationStage::OnHostChanged() { RefreshPresentation(); }

void VisualizationStage::OnCatalogChanged() {
    if (const VisualizationHost* host = BoundHost(); host != nullptr && host->IsLoading()) RefreshPresentation();
}

void VisualizationStage::OnAuthSessionEnded() { ClearPresentation(); }

VisualizationConfig* VisualizationStage::FindConfig(VisualizationKind kind) const {
    const VisualizationHost* host = BoundHost();
    if (host == nullptr) return nullptr;
    for (const auto& entry : host->Configs())
        if (VisualizationConfig* config = entry.Get(); config != nullptr && config->Kind() == kind) return config;
    return nullptr;
}

// ---- Interaction pieces -------------------------------------------------------------------------

void VisualizationStage::EnsureInteractionServices() {
    Engine::HandUiInputModule::EnsureEventSystem();
    Engine::SceneObject& object = GetSceneObject();
    if (object.GetComponent<Interaction::DesktopSelectFallback>() == nullptr) object.AddComponent<Interaction::DesktopSelectFallback>();
    if (object.GetComponent<Interaction::SelectionPresenter>() == nullptr) object.AddComponent<Interaction::SelectionPresenter>();
}

Interaction::SelectionPresenter* VisualizationStage::EnsureSelectionPresenter() {
    EnsureInteractionServices();
    return GetSceneObject().GetComponent<Interaction::SelectionPresenter>();
}

void VisualizationStage::WireSelectionPresenter(VisualizationHost* host) {
    EnsureInteractionServices();
    EnsureDrilldownPanel();
    auto* presenter = GetSceneObject().GetComponent<Interaction::SelectionPresenter>();
    if (presenter == nullptr) return;
    if (host != nullptr) presenter->SetHost(host);
    presenter->SetPanel(Drilldown());
}

void VisualizationStage::EnsureResizeBars() {
    // A scaled stage moves the open panel's hinge: the bar it clears keeps its size in the world.
    VisualizationResizer::AttachFixed(&GetTransform(), contentSize, [this] { PlaceOpenDrilldownPanel(); });
    EnsureDrilldownPanel();
    PlaceOpenDrilldownPanel();
}

void VisualizationStage::PlaceOpenDrilldownPanel() {
    if (Interaction::DrilldownPanel* panel = drilldownPanel.Get(); panel != nullptr && panel->IsOpen()) panel->PlaceOnStage();
}

Interaction::DrilldownPanel* VisualizationStage::EnsureDrilldownPanel() {
    if (!drilldownPanel) drilldownPanel.Reset(GetSceneObject().GetComponentInChildren<Interaction::DrilldownPanel>(true));
    drilldownPanel.Reset(Interaction::DrilldownPanel::Ensure(this));
    if (Interaction::DrilldownPanel* panel = drilldownPanel.Get()) panel->BindStage(this);
    return drilldownPanel.Get();
}

// ---- Requests -----------------------------------------------------------------------------------

void VisualizationStage::SubmitRequest(const Data::DataQueryFilters* filters, const std::string& dataId, VisualizationKind kind) {
    Data::DataQueryFilters copy = filters != nullptr ? filters->Clone() : Data::DataQueryFilters{};
    // The dimension chosen in the panel wins; a first request brings its own (or the details).
    if (!liveDrilldownBy->has_value()) *liveDrilldownBy = copy.drilldownBy.value_or("");
    copy.drilldownBy = **liveDrilldownBy;
    *queuedFilters = std::move(copy);
    *queuedDataId = dataId;
    *queuedKind = kind;

    if (Interaction::DrilldownPanel* panel = EnsureDrilldownPanel()) panel->Hide();
    if (requestRoutine.IsRunning())
        *requestQueued = true;
    else
        requestRoutine = StartRoutine(RunRequests());
}

std::optional<std::string> VisualizationStage::ActiveDrilldownBy() const {
    if (liveDrilldownBy->has_value()) return *liveDrilldownBy;
    if (queuedFilters->has_value()) return (*queuedFilters)->drilldownBy;
    return std::nullopt;
}

void VisualizationStage::SetDrilldownBy(const std::optional<std::string>& value) {
    *liveDrilldownBy = value.value_or("");
    if (queuedFilters->has_value()) (*queuedFilters)->drilldownBy = **liveDrilldownBy;
}

const Data::DataQueryFilters& VisualizationStage::QueuedFilters() const {
    static const Data::DataQueryFilters none;
    return queuedFilters->has_value() ? **queuedFilters : none;
}

Engine::Routine VisualizationStage::RunRequests() {
    do {
        Data::DataQueryFilters filters = QueuedFilters().Clone();
        *requestQueued = false;
        const std::string dataId = *queuedDataId;
        const VisualizationKind kind = *queuedKind;

        Engine::Ref<VisualizationHost> host = BoundHost();
        if (!host) break;
        Engine::Ref<DataCatalog> catalog = host->Catalog();
        Engine::Ref<VisualizationPlayground> playground = BoundPlayground();
        if (!playground) playground = host->GetComponent<VisualizationPlayground>();

        host->ShowLoading(LoadingStatusOf(catalog.Get()));
        if (playground) playground->QueueSelection(dataId, kind);
        if (catalog) catalog->SetFilters(std::move(filters));
        while (catalog && catalog->IsLoading()) {
            if (host) host->SetLoadingMessage(LoadingStatusOf(catalog.Get()));
            co_await Engine::NextFrame();
        }
        if (!host) break;
        if (catalog && catalog->LastError() && !catalog->LastError()->empty()) host->SetLoadingMessage(*catalog->LastError());
        if (playground) {
            playground->ApplyPending();
        } else if (host->IsLoading()) {
            host->ShowMessage(catalog ? catalog->LastError().value_or("") : std::string(VisualizationHost::DefaultErrorMessage));
        }
    } while (*requestQueued);
    requestRoutine.Reset();
}

void VisualizationStage::StopRequestRoutine() {
    requestRoutine.Stop();
    requestRoutine.Reset();
}

// ---- Presentation -------------------------------------------------------------------------------

void VisualizationStage::RefreshPresentation() {
    if (!IsActiveAndEnabled()) return;
    EnsureResizeBars();
    EnsureLoadingIndicator();
    const VisualizationHost* host = BoundHost();
    if (host != nullptr && host->IsLoading()) {
        HideHeader();
        HidePlaceholder();
        ShowLoading(ResolveLoadingMessage());
        FitLoading();
    } else if (host != nullptr && host->CurrentView() != nullptr) {
        HideLoading();
        HidePlaceholder();
        FitActiveView();
    } else {
        HideLoading();
        HideHeader();
        ShowPlaceholder();
    }
}

std::string VisualizationStage::ResolveLoadingMessage() const {
    const VisualizationHost* host = BoundHost();
    if (host == nullptr) return std::string(LoadingText);
    // Only a loading catalog's status is news: an idle catalog's "Loaded from API." would read as
    // success over the host's failure text.
    if (const DataCatalog* catalog = host->Catalog()) {
        if (catalog->IsLoading() && catalog->StatusMessage() && !catalog->StatusMessage()->empty()) return *catalog->StatusMessage();
        if (catalog->LastError() && !catalog->LastError()->empty()) return *catalog->LastError();
    }
    if (!host->LoadingMessage().empty()) return host->LoadingMessage();
    return std::string(LoadingText);
}

void VisualizationStage::ClearPresentation() {
    StopRequestRoutine();
    *requestQueued = false;
    queuedFilters->reset();
    queuedDataId->clear();
    *queuedKind = VisualizationKind::Line;
    liveDrilldownBy->reset();
    if (Interaction::DrilldownPanel* panel = EnsureDrilldownPanel()) panel->Hide();
    if (VisualizationHost* host = BoundHost()) {
        if (DataCatalog* catalog = host->Catalog()) catalog->ClearSessionData();
        host->ClearPresentation();
    }
    HideHeader();
    HideLoading();
    RefreshPresentation();
}

}  // namespace DataViz::Visualization
