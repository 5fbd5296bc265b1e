#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/UI/UiTextLabel.h"


namespace DataViz::Visualization {

// The one frame in the scene, in front of the player, into which every visualization is fitted,
// and the hub that assembles the rest: it gathers the data services (catalog, host, playground) on
// its child "VisualizationServices", binds the menu's panel to them, keeps one queued request and
// runs the routine that loads it, and after every change of the host shows exactly one of the
// loading indicator, the current view under its header, or the empty-stage placeholder. It makes
// sure the event system, the selection components, the two grab bars and a hidden drill-down panel
// exist. Everything it creates at run time is below its own object and is its own.
//
// It runs before every other component (order -200) and is found through Resolve, which makes a
// fallback stage when the scene has none.
class VisualizationStage final : public Engine::Component, public IVisualizationStage {
public:
    static constexpr int ExecutionOrder = -200;
    static constexpr bool AllowMultiple = false;

    static constexpr Engine::Color PlaceholderColor{0.2f, 0.9f, 1.0f, 0.18f};
    // Gap under the header, in stage metres.
    static constexpr float HeaderGap = 0.02f;
    static constexpr float ResetPlaceDistanceMeters = 2;
    // Least height of the frame's bottom edge above the ground.
    static constexpr float ResetMinBottomClearanceMeters = 0.75f;
    // How far below the probe's start the ground is looked for.
    static constexpr float GroundProbeHeightMeters = 50;
    // No fitting region side is smaller.
    static constexpr float MinRegionSide = 0.05f;
    // A measured size at or below this does not constrain the fit.
    static constexpr float MinExtent = 1e-4f;
    static constexpr float MinPlaceholderDepth = 0.01f;
    static constexpr std::string_view LoadingText = "Loading...";
    static constexpr std::string_view LoadingApiText = "Loading API data...";
    static constexpr std::string_view ServicesName = "VisualizationServices";

    // Authored.
    // X and y: the frame every visualization is fitted into (the grab bars stand at its left and
    // right); z only a depth hint, charts keep their own depth.
    Engine::Vector3 contentSize{1.2f, 0.85f, 0.5f};
    // Thickness of the empty-stage box, independent of contentSize.z.
    float placeholderDepth = 0.05f;
    // Where a stage made because the scene has none stands.
    Engine::Vector3 fallbackWorldPosition{0, 1.25f, 2};
    // The spawn-facing alignment leaves this stage where it stands.
    bool skipAutoResetOnPlayerSpawn = false;
    // Placed in front of the player, the frame is lifted clear of the ground.
    bool liftAboveGround = true;
    Engine::Ref<Elements::VizHeaderElement> vizHeaderTemplate;
    // The drill-down panel's header; the stage's header template when unset.
    Engine::Ref<Elements::VizHeaderElement> drilldownHeaderTemplate;
    Engine::Ref<Elements::DrilldownModeElement> drilldownModeTemplate;
    Engine::Ref<Views::TableView> tableTemplate;
    Engine::Ref<Views::SummaryView> summaryTemplate;
    // Found or made below the stage when unset.
    Engine::Ref<Interaction::DrilldownPanel> drilldownPanel;
    // Built when unset (with its label).
    Engine::Ref<Engine::SceneObject> loadingIndicator;
    Engine::Ref<Engine::UiTextLabel> loadingLabel;
    Engine::Ref<Engine::SceneObject> spawnPlaceholder;

    // The scene's stage: the first that is not a fallback, else the first fallback, else a new
    // fallback "VisualizationStage" at fallbackWorldPosition. Inactive stages count.
    static VisualizationStage& Resolve();

    // IVisualizationStage.
    Engine::Transform& StageTransform() const override { return GetTransform(); }
    Engine::Vector3 ContentSize() const override { return contentSize; }
    void AdoptMenu(Engine::SceneObject* menuRoot) override;
    void ClearPresentation() override;
    Interaction::SelectionPresenter* EnsureSelectionPresenter() override;
    Interaction::DrilldownPanel* EnsureDrilldownPanel() override;
    Interaction::DrilldownPanel* Drilldown() const override { return drilldownPanel.Get(); }
    void SubmitRequest(const Data::DataQueryFilters* filters, const std::string& dataId, VisualizationKind kind) override;
    std::optional<std::string> ActiveDrilldownBy() const override;
    void SetDrilldownBy(const std::optional<std::string>& value) override;
    bool HasQueuedFilters() const override { return queuedFilters->has_value(); }
    const Data::DataQueryFilters& QueuedFilters() const override;
    const std::string& QueuedDataId() const override { return *queuedDataId; }
    VisualizationKind QueuedKind() const override { return *queuedKind; }
    VisualizationHost* BoundHost() const override { return boundHost->Get(); }
    VisualizationConfig* FindConfig(VisualizationKind kind) const override;
    const Views::TableView* TableTemplate() const override { return tableTemplate.Get(); }
    const Views::SummaryView* SummaryTemplate() const override { return summaryTemplate.Get(); }
    Elements::VizHeaderElement* VizHeaderTemplate() const override { return vizHeaderTemplate.Get(); }
    Elements::VizHeaderElement* DrilldownHeaderTemplate() const override { return drilldownHeaderTemplate.Get(); }
    Elements::DrilldownModeElement* DrilldownModeTemplate() const override { return drilldownModeTemplate.Get(); }
    bool FollowPlayer() const override { return *followPlayer; }
    void SetFollowPlayer(bool follow) override { *followPlayer = follow; }
    bool SkipAutoResetOnPlayerSpawn() const override { return skipAutoResetOnPlayerSpawn; }
    void ResetInFrontOfPlayer() override;
    // The same as ResetInFrontOfPlayer: the authored pose serves only when no head is found.
    void ResetToOriginalPose() override { ResetInFrontOfPlayer(); }

    // Made in code because the scene had no stage.
    bool IsRuntimeFallback() const { return *runtimeFallback; }
    Playground::VisualizationPlayground* BoundPlayground() const { return boundPlayground->Get(); }
    Elements::VizHeaderElement* ActiveHeader() const { return activeHeader->Get(); }
    // A request routine is running.
    bool IsRequestRunning() const { return requestRoutine.IsRunning(); }

    // Services.
    // The host to bind for a menu's host: the source itself when it is below the stage already; the
    // stage's own when it has one (the menu's services are thrown away); else the source's services
    // promoted onto the stage.
    VisualizationHost* EnsureServicesOnStage(VisualizationHost* source);
    // Binds the host: views are made directly under the stage, and its changes (and its catalog's,
    // while it shows a status) refresh the presentation.
    void BindHost(VisualizationHost* host);
    void UnbindHost();
    // An event system (with the hand UI input module) in the scene, and the desktop selection and
    // the selection presenter on the stage's object.
    void EnsureInteractionServices();
    void WireSelectionPresenter(VisualizationHost* host);
    // The grab bars around the frame; the open drill-down panel follows a changed frame.
    void EnsureResizeBars();

    // Presentation.
    void RefreshPresentation();
    // The loading indicator's text: the catalog's status while it loads, else its error, else the
    // host's own message, else "Loading...".
    std::string ResolveLoadingMessage() const;

    // Placement.
    void CaptureOriginalPose();
    // The player rig's head camera, else the main camera; none without either.
    static Engine::Transform* TryGetPlayerHead();
    // Two metres ahead of the head, turned by its yaw alone, lifted so the frame's bottom stands
    // ResetMinBottomClearanceMeters above the ground; without ground below, at the head's height.
    void PlaceInFrontOfHead(const Engine::Transform& head);
    // The first surface straight below point, probing down from originY (never above it, so a roof
    // over the player is not ground) to GroundProbeHeightMeters below point; the stage's and the
    // rig's own colliders do not count. None when nothing is hit.
    std::optional<float> SampleGroundY(Engine::Vector3 point, float originY) const;

    // The loading indicator, header and placeholder.
    void EnsureLoadingIndicator();
    void ShowLoading(std::string_view message);
    void HideLoading();
    void FitLoading();
    void EnsurePlaceholder();
    void ShowPlaceholder();
    void HidePlaceholder();
    void RefreshHeader();
    // The height of the band the header takes at the top of the frame, gap included; 0 without a
    // shown header.
    float PlaceHeader();
    void HideHeader();

    // Fitting.
    // The current view under its header, now and once more next frame.
    void FitActiveView();
    // Scales content uniformly and centres it on the region (region width x height, centred on x 0
    // and y regionCenterY, on the frame's mid-plane); at scale 1 at the origin when nothing can be
    // measured.
    void FitIntoRegion(Engine::Transform* content, float regionWidth, float regionHeight, float regionCenterY);
    // A chart's plot box, or else the measured content, in the content's local space.
    static bool TryGetFitLocalBounds(const Engine::Transform& content, Engine::Bounds& bounds);
    static bool TryMeasureContentLocalBounds(const Engine::Transform& content, Engine::Bounds& bounds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VisualizationHost* PromoteServices(VisualizationHost& source);
    void EnsureCatalogSubscription();
    void PlaceOpenDrilldownPanel();
    void SubscribeHost();
    void OnHostChanged();
    void OnCatalogChanged();
    void OnAuthSessionEnded();
    void DestroyOtherFallbacks();
    void EnsureActiveHeader();
    void ConfigurePlaceholder();
    Engine::Vector3 PlaceholderScale() const;
    void FitActiveViewNow();
    void RestartDelayedFit(Engine::Routine fit);
    void StopRequestRoutine();

    Engine::Routine RunRequests();
    Engine::Routine FitActiveViewNextFrame();
    Engine::Routine FitLoadingNextFrame();

    Engine::Transient<Engine::Ref<VisualizationHost>> boundHost;
    Engine::Transient<Engine::Ref<Playground::VisualizationPlayground>> boundPlayground;
    Engine::Transient<Engine::Ref<Elements::VizHeaderElement>> activeHeader;
    Engine::Transient<bool> runtimeFallback;
    Engine::RoutineHandle delayedFit;
    Engine::RoutineHandle requestRoutine;
    Engine::Transient<bool> requestQueued;
    Engine::Transient<std::optional<Data::DataQueryFilters>> queuedFilters;
    Engine::Transient<std::string> queuedDataId;
    Engine::Transient<VisualizationKind> queuedKind;
    Engine::Transient<std::optional<std::string>> liveDrilldownBy;
    Engine::Transient<Engine::Vector3> originalLocalPosition;
    Engine::Transient<Engine::Quaternion> originalLocalRotation;
    Engine::Transient<Engine::Vector3> originalLocalScale;
    Engine::Transient<bool> hasOriginalPose;
    Engine::Transient<bool> followPlayer;

    Engine::Subscription hostChanged;
    Engine::Subscription catalogChanged;
    Engine::Subscription sessionEnded;
};

}  // namespace DataViz::Visualization
