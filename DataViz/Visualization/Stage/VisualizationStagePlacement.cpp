// VisualizationStage: where it stands, the loading indicator, the placeholder, the header and the
// fitting of what it presents.
#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Data/DataDetails.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/WorldSpaceUiFactory.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "DataViz/Visualization/Views/ContentBounds.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/XR/PlayerRig.h"

namespace DataViz::Visualization {

namespace {

constexpr Engine::Vector2 LoadingCanvasPixels{640, 180};
constexpr float LoadingCanvasMaxWidth = 1.2f;
constexpr Engine::Vector2 LoadingLabelPixels{600, 120};
constexpr float LoadingFontSize = 36;

bool IsUnder(const Engine::SceneObject& object, const Engine::Component* owner) {
    return owner != nullptr && object.IsChildOf(owner->GetSceneObject());
}

}  // namespace

// ---- Placement ----------------------------------------------------------------------------------

void VisualizationStage::CaptureOriginalPose() {
    const Engine::Transform& transform = GetTransform();
    *originalLocalPosition = transform.GetLocalPosition();
    *originalLocalRotation = transform.GetLocalRotation();
    *originalLocalScale = transform.GetLocalScale();
    *hasOriginalPose = true;
}

void VisualizationStage::ResetInFrontOfPlayer() {
    if (!*hasOriginalPose) CaptureOriginalPose();
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(*originalLocalScale);
    if (const Engine::Transform* head = TryGetPlayerHead()) {
        PlaceInFrontOfHead(*head);
    } else {
        transform.SetLocalPosition(*originalLocalPosition);
        transform.SetLocalRotation(*originalLocalRotation);
    }
    if (auto* resizer = GetSceneObject().GetComponent<VisualizationResizer>()) {
        resizer->SyncHandleVisuals();
        resizer->FitText();
    }
    if (Interaction::DrilldownPanel* panel = EnsureDrilldownPanel()) panel->ResetPose();
}

Engine::Transform* VisualizationStage::TryGetPlayerHead() {
    if (Engine::PlayerRig* rig = Engine::PlayerRig::Instance()) {
        if (Engine::Camera* camera = rig->HeadCamera()) return &camera->GetTransform();
    }
    if (Engine::Camera* camera = Engine::Camera::Main()) return &camera->GetTransform();
    return nullptr;
}

void VisualizationStage::PlaceInFrontOfHead(const Engine::Transform& head) {
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0, head.GetEulerAngles().y, 0);
    const Engine::Vector3 eyes = head.GetPosition();
    Engine::Vector3 target = eyes + rotation * Engine::Vector3::Forward * ResetPlaceDistanceMeters;
    if (liftAboveGround) {
        // Without ground below, the stage stays at the head's height rather than climbing off it.
        if (const std::optional<float> ground = SampleGroundY(target, eyes.y)) {
            const float halfHeight = contentSize.y * 0.5f * std::abs(GetTransform().GetLossyScale().y);
            target.y = std::max(target.y, *ground + ResetMinBottomClearanceMeters + halfHeight);
        }
    }
    GetTransform().SetPositionAndRotation(target, rotation);
}

std::optional<float> VisualizationStage::SampleGroundY(Engine::Vector3 point, float originY) const {
    Engine::LayerMask mask = Engine::LayerMask::Everything();
    const Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
    if (rig != nullptr && !rig->groundLayerMask.IsEmpty()) mask = rig->groundLayerMask;

    // Down from the head, not from high above: a roof or ceiling over the player is not ground.
    const float top = std::max(point.y, originY);
    const float reach = top - point.y + GroundProbeHeightMeters;
    const Engine::Ray ray({point.x, top, point.z}, Engine::Vector3::Down);
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(ray, reach, mask, Engine::QueryTriggers::Ignore)) {
        const Engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        const Engine::SceneObject& object = collider->GetSceneObject();
        if (IsUnder(object, this) || IsUnder(object, rig)) continue;
        return hit.point.y;
    }
    return std::nullopt;
}

// ---- Loading indicator --------------------------------------------------------------------------

void VisualizationStage::EnsureLoadingIndicator() {
    if (loadingIndicator) return;
    Engine::SceneObject& indicator = GetSceneObject().CreateChild("LoadingIndicator");
    Engine::Canvas& canvas = WorldSpaceUiFactory::CreateCanvas(&indicator.GetTransform(), LoadingCanvasPixels,
                                                               std::min(contentSize.x, LoadingCanvasMaxWidth), "LoadingCanvas");
    Engine::UiTextLabel& label = WorldSpaceUiFactory::CreateText(&canvas.GetTransform(), "LoadingLabel", std::string(LoadingText),
                                                                 LoadingFontSize, Engine::Color::White, LoadingLabelPixels, {0, 0});
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    loadingLabel.Reset(&label);
    indicator.SetActive(false);
    loadingIndicator.Reset(&indicator);
}

void VisualizationStage::ShowLoading(std::string_view message) {
    EnsureLoadingIndicator();
    if (Engine::UiTextLabel* label = loadingLabel.Get()) label->text = std::string(message.empty() ? LoadingText : message);
    if (Engine::SceneObject* indicator = loadingIndicator.Get()) indicator->SetActive(true);
}

void VisualizationStage::HideLoading() {
    if (Engine::SceneObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
}

void VisualizationStage::FitLoading() {
    Engine::SceneObject* indicator = loadingIndicator.Get();
    if (indicator == nullptr) return;
    FitIntoRegion(&indicator->GetTransform(), contentSize.x, contentSize.y, 0);
    RestartDelayedFit(FitLoadingNextFrame());
}

Engine::Routine VisualizationStage::FitLoadingNextFrame() {
    co_await Engine::NextFrame();
    if (Engine::SceneObject* indicator = loadingIndicator.Get(); indicator != nullptr && indicator->IsActiveInHierarchy())
        FitIntoRegion(&indicator->GetTransform(), contentSize.x, contentSize.y, 0);
    delayedFit.Reset();
}

// ---- Placeholder --------------------------------------------------------------------------------

Engine::Vector3 VisualizationStage::PlaceholderScale() const {
    return {contentSize.x, contentSize.y, std::max(placeholderDepth, MinPlaceholderDepth)};
}

void VisualizationStage::EnsurePlaceholder() {
    if (!spawnPlaceholder)
        spawnPlaceholder.Reset(&PrimitiveFactory::CreateBox(Engine::Vector3::Zero, PlaceholderScale(), PlaceholderColor,
                                                            &GetTransform(), "SpawnPlaceholder"));
    ConfigurePlaceholder();
}

void VisualizationStage::ConfigurePlaceholder() {
    Engine::SceneObject* placeholder = spawnPlaceholder.Get();
    if (placeholder == nullptr) return;
    if (auto* collider = placeholder->GetComponent<Engine::Collider>()) collider->SetEnabled(false);
    if (auto* renderer = placeholder->GetComponent<Engine::Renderer>()) {
        renderer->shadowCastingMode = Engine::ShadowCastingMode::Off;
        renderer->receiveShadows = false;
    }
}

void VisualizationStage::ShowPlaceholder() {
    EnsurePlaceholder();
    Engine::Transform& transform = spawnPlaceholder->GetTransform();
    transform.SetLocalPosition(Engine::Vector3::Zero);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale(PlaceholderScale());
    spawnPlaceholder->SetActive(true);
}

void VisualizationStage::HidePlaceholder() {
    if (Engine::SceneObject* placeholder = spawnPlaceholder.Get()) placeholder->SetActive(false);
}

// ---- Header -------------------------------------------------------------------------------------

void VisualizationStage::RefreshHeader() {
    const VisualizationHost* host = BoundHost();
    if (!vizHeaderTemplate || host == nullptr || host->CurrentView() == nullptr) {
        HideHeader();
        return;
    }
    const Data::DataSet* data = host->CurrentDataSet().get();
    const std::string title = data != nullptr ? data->title : std::string();
    const std::string caption = Data::DataDetails::ContextCaption(data);
    bool showTitle = true;
    if (const VisualizationConfig* config = host->CurrentConfig(); config != nullptr && !config->ShowTitle()) {
        if (Engine::Text::IsBlank(caption)) {
            HideHeader();
            return;
        }
        showTitle = false;
    }
    EnsureActiveHeader();
    if (Elements::VizHeaderElement* header = ActiveHeader()) header->Apply(title, caption, showTitle);
}

void VisualizationStage::EnsureActiveHeader() {
    if (ActiveHeader() != nullptr || !vizHeaderTemplate) return;
    auto& header = Engine::Instantiate(*vizHeaderTemplate, &GetSceneObject(), Engine::ParentPose::KeepLocal);
    header.GetSceneObject().SetName("VizHeader");
    header.GetSceneObject().SetActive(true);
    activeHeader->Reset(&header);
}

float VisualizationStage::PlaceHeader() {
    Elements::VizHeaderElement* header = ActiveHeader();
    if (header == nullptr || !header->GetSceneObject().IsActiveSelf()) return 0;
    const float scale = contentSize.x / std::max(header->AuthoredWidth(), 1.0f);
    Engine::Transform& transform = header->GetTransform();
    transform.SetParent(&GetTransform(), Engine::ParentPose::KeepLocal);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale({scale, scale, scale});
    transform.SetLocalPosition({0, contentSize.y / 2 - scale * header->AuthoredHeight() / 2, 0});
    return scale * header->AuthoredHeight() + HeaderGap;
}

void VisualizationStage::HideHeader() {
    if (Elements::VizHeaderElement* header = ActiveHeader()) header->Hide();
}

// ---- Fitting ------------------------------------------------------------------------------------

void VisualizationStage::FitActiveView() {
    const VisualizationHost* host = BoundHost();
    if (host == nullptr || host->CurrentView() == nullptr) return;
    RefreshHeader();
    FitActiveViewNow();
    RestartDelayedFit(FitActiveViewNextFrame());
}

void VisualizationStage::FitActiveViewNow() {
    const VisualizationHost* host = BoundHost();
    Views::VisualizationBase* view = host != nullptr ? host->CurrentView() : nullptr;
    if (view == nullptr) return;
    const float used = PlaceHeader();
    const float regionHeight = std::max(contentSize.y - used, MinRegionSide);
    FitIntoRegion(&view->GetTransform(), contentSize.x, regionHeight, regionHeight / 2 - contentSize.y / 2);
}

Engine::Routine VisualizationStage::FitActiveViewNextFrame() {
    co_await Engine::NextFrame();
    FitActiveViewNow();
    delayedFit.Reset();
}

void VisualizationStage::RestartDelayedFit(Engine::Routine fit) {
    delayedFit.Stop();
    delayedFit = StartRoutine(std::move(fit));
}

void VisualizationStage::FitIntoRegion(Engine::Transform* content, float regionWidth, float regionHeight, float regionCenterY) {
    if (!Engine::IsAlive(content)) return;
    content->SetLocalRotation(Engine::Quaternion::Identity);
    content->SetLocalScale(Engine::Vector3::One);
    content->SetLocalPosition(Engine::Vector3::Zero);
    Engine::Bounds bounds;
    if (!TryGetFitLocalBounds(*content, bounds)) return;

    constexpr float Unbounded = std::numeric_limits<float>::infinity();
    const Engine::Vector3 size = bounds.Size();
    const float sx = size.x > MinExtent ? std::max(regionWidth, MinRegionSide) / size.x : Unbounded;
    const float sy = size.y > MinExtent ? std::max(regionHeight, MinRegionSide) / size.y : Unbounded;
    const float scale = std::min(sx, sy);
    if (!(scale > 0) || scale == Unbounded) return;
    const Engine::Vector3 centre = bounds.center;
    content->SetLocalScale({scale, scale, scale});
    content->SetLocalPosition({-centre.x * scale, regionCenterY - centre.y * scale, -centre.z * scale});
}

bool VisualizationStage::TryGetFitLocalBounds(const Engine::Transform& content, Engine::Bounds& bounds) {
    return Views::ContentBounds::TryGetFitLocalBounds(content, bounds);
}

bool VisualizationStage::TryMeasureContentLocalBounds(const Engine::Transform& content, Engine::Bounds& bounds) {
    // Measured straight in the content's space: a turned stage would inflate a world box.
    return Views::ContentBounds::TryMeasureLocal(&content, content, bounds);
}

}  // namespace DataViz::Visualization
