// DrilldownPanel: its pose beside the stage, the header and mode bar stacked from its top edge, and
// the fitting of what it shows into the region below them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Drilldown/DrilldownResizer.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Views/ContentBounds.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Interaction {

namespace {

constexpr float TextWidth = DrilldownPanel::PixelWidth - 2 * DrilldownPanel::Pad;
constexpr float BodyTop = DrilldownPanel::Pad + DrilldownPanel::TitleHeight + DrilldownPanel::TitleGap;
constexpr float DetailsChrome = BodyTop + DrilldownPanel::Pad;
constexpr float MinBodyHeight = 32;
constexpr float MinExtent = 0.0001f;

void GiveMainCameraIfNone(Engine::Canvas* canvas) {
    if (canvas != nullptr && !canvas->worldCamera) canvas->worldCamera.Reset(Engine::Camera::Main());
}

void PlaceTopLeft(Engine::RectTransform& rect, Engine::Vector2 size, Engine::Vector2 position) {
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

}  // namespace

// ---- Pose ---------------------------------------------------------------------------------------

float DrilldownPanel::MaxPanelWidth() const {
    const Visualization::IVisualizationStage* owner = Stage();
    return owner != nullptr ? std::max(owner->ContentSize().x, MinWidth) : DefaultWidth;
}

float DrilldownPanel::AffixedLeftLocalX() const {
    const Visualization::IVisualizationStage* owner = Stage();
    const float stageHalf = (owner != nullptr ? owner->ContentSize().x : DefaultWidth) / 2;
    // The stage's bar keeps its thickness in the world however the stage is scaled, so the half bar
    // and the gap past it are world lengths, turned into the stage's units.
    const float stageScale = owner != nullptr ? std::abs(owner->StageTransform().GetLossyScale().x) : 1.0f;
    return stageHalf + HandleOutset + (HandleThickness / 2 + GapPastHandle) / std::max(stageScale, MinStageScale);
}

Engine::Vector3 DrilldownPanel::LeftEdgeWorld() const { return GetTransform().TransformPoint({-panelWidth / 2, 0, 0}); }

Engine::Transform& DrilldownPanel::ChartAnchor() const { return chartAnchor ? *chartAnchor : GetTransform(); }

void DrilldownPanel::SetPose(float width, float yawDegrees) {
    panelWidth = std::clamp(width, MinWidth, MaxPanelWidth());
    *panelYaw = std::clamp(yawDegrees, -MaxYawDegrees, MaxYawDegrees);
    PlaceOnStage();
    if (DrilldownResizer* handle = Resizer()) handle->SyncHandle();
    RefitContent();
}

void DrilldownPanel::ResetPose() {
    panelWidth = Stage() != nullptr ? std::min(DefaultWidth, MaxPanelWidth()) : DefaultWidth;
    *panelYaw = 0;
    PlaceOnStage();
    if (DrilldownResizer* handle = Resizer()) {
        handle->SyncHandle();
        handle->SetHandleVisible(IsOpen());
    }
    RefitContent();
}

void DrilldownPanel::PlaceOnStage() {
    Visualization::IVisualizationStage* owner = Stage();
    if (owner == nullptr) return;
    const Engine::Vector3 size = owner->ContentSize();
    panelWidth = std::clamp(panelWidth, MinWidth, std::max(size.x, MinWidth));
    *panelHeight = size.y * panelWidth / std::max(size.x, MinContentHeight);
    *panelYaw = std::clamp(*panelYaw, -MaxYawDegrees, MaxYawDegrees);

    Engine::Transform& transform = GetTransform();
    if (transform.GetParent() != &owner->StageTransform()) transform.SetParent(&owner->StageTransform(), Engine::ParentPose::KeepLocal);
    // Turning +x into (cos yaw, 0, -sin yaw): the panel's left edge stays on the hinge.
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0, *panelYaw, 0);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(Engine::Vector3::One);
    transform.SetLocalPosition(HingeLocalPosition() + rotation * Engine::Vector3{panelWidth / 2, 0, 0});
    UpdateContentRegion();
}

// ---- Header and mode bar ------------------------------------------------------------------------

void DrilldownPanel::EnsureHeader() {
    if (*activeHeader) return;
    Visualization::Elements::VizHeaderElement* source = headerTemplate.Get();
    if (Visualization::IVisualizationStage* owner = Stage(); source == nullptr && owner != nullptr)
        source = owner->DrilldownHeaderTemplate() != nullptr ? owner->DrilldownHeaderTemplate() : owner->VizHeaderTemplate();
    if (source == nullptr) return;
    auto& clone = Engine::Instantiate(*source, &GetSceneObject(), Engine::ParentPose::KeepLocal);
    clone.GetSceneObject().SetName("DrilldownHeader");
    clone.GetSceneObject().SetActive(true);
    activeHeader->Reset(&clone);
}

void DrilldownPanel::ApplyHeader(std::string_view title, std::string_view caption, bool showTitle) {
    EnsureHeader();
    EnsureModeBar();
    if (auto* mode = ActiveModeBar()) mode->Show();
    if (auto* header = ActiveHeader()) header->Apply(title, caption, showTitle);
    UpdateContentRegion();
}

float DrilldownPanel::PlaceHeader() {
    Visualization::Elements::VizHeaderElement* header = ActiveHeader();
    if (header == nullptr || !header->GetSceneObject().IsActiveSelf()) return 0;
    const float scale = panelWidth / header->AuthoredWidth();
    Engine::Transform& transform = header->GetTransform();
    if (transform.GetParent() != &GetTransform()) transform.SetParent(&GetTransform(), Engine::ParentPose::KeepLocal);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale({scale, scale, scale});
    transform.SetLocalPosition({0, *panelHeight / 2 - scale * header->AuthoredHeight() / 2, 0});
    return scale * header->AuthoredHeight() + HeaderGap;
}

float DrilldownPanel::PlaceModeBar(float headerBlock) {
    Visualization::Elements::DrilldownModeElement* mode = ActiveModeBar();
    if (mode == nullptr || !mode->GetSceneObject().IsActiveSelf()) return 0;
    const float scale = panelWidth / mode->AuthoredWidth();
    Engine::Transform& transform = mode->GetTransform();
    if (transform.GetParent() != &GetTransform()) transform.SetParent(&GetTransform(), Engine::ParentPose::KeepLocal);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale({scale, scale, scale});
    // Just in front of the panel, so its list opens over what lies below.
    transform.SetLocalPosition({0, *panelHeight / 2 - headerBlock - scale * mode->AuthoredHeight() / 2, -0.001f});
    if (Engine::Canvas* canvas = mode->CanvasComponent()) {
        canvas->overrideSorting = false;
        canvas->sortingOrder = 0;
        GiveMainCameraIfNone(canvas);
    }
    return scale * mode->AuthoredHeight() + ModeBarGap;
}

void DrilldownPanel::UpdateContentRegion() {
    const float headerBlock = PlaceHeader();
    const float modeBlock = PlaceModeBar(headerBlock);
    *contentHeight = std::max(*panelHeight - headerBlock - modeBlock, MinContentHeight);
    *contentCenterY = *contentHeight / 2 - *panelHeight / 2;
    if (chartAnchor) chartAnchor->SetLocalPosition({0, *contentCenterY, 0});
}

// ---- Content ------------------------------------------------------------------------------------

void DrilldownPanel::ShowHandle() {
    if (DrilldownResizer* handle = Resizer()) {
        handle->SetHandleVisible(true);
        handle->SyncHandle();
    }
    EnsureModeBar();
    if (auto* mode = ActiveModeBar()) mode->Show();
    RefitContent();
}

void DrilldownPanel::RefitContent() {
    UpdateContentRegion();
    if (Engine::SceneObject* details = DetailsRoot(); details != nullptr && details->IsActiveSelf())
        LayoutDetails(BodyText() != nullptr ? std::string(BodyText()->text) : std::string());
    if (Visualization::Views::VisualizationBase* view = ChartView(); view != nullptr && chartAnchor &&
                                                                      chartAnchor->GetSceneObject().IsActiveSelf())
        FitChart(&view->GetTransform());
    if (Engine::SceneObject* status = StatusRoot(); status != nullptr && status->IsActiveSelf())
        status->GetTransform().SetLocalPosition({0, *contentCenterY, 0});
}

void DrilldownPanel::LayoutDetails(std::string_view body) {
    UpdateContentRegion();
    Engine::UiTextLabel* title = TitleText();
    Engine::UiTextLabel* text = BodyText();
    Engine::RectTransform* canvasRect = detailsCanvasRect->Get();
    if (title == nullptr || text == nullptr || canvasRect == nullptr) return;
    PlaceTopLeft(title->GetRectTransform(), {TextWidth, TitleHeight}, {Pad, -Pad});
    PlaceTopLeft(text->GetRectTransform(), {TextWidth, MinBodyHeight}, {Pad, -BodyTop});
    text->text = std::string(body);
    text->overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
    text->ForceMeshUpdate();

    const float metresPerPixel = panelWidth / PixelWidth;
    const float available = *contentHeight > MinExtent ? *contentHeight / std::max(metresPerPixel, 0.000001f) : PixelWidth;
    const float bodyHeight = std::min(std::max(text->PreferredHeight(), MinBodyHeight), std::max(available - DetailsChrome, MinBodyHeight));
    text->GetRectTransform().SetSizeDelta({TextWidth, bodyHeight});
    canvasRect->SetSizeDelta({PixelWidth, std::min(bodyHeight + DetailsChrome, available)});
    canvasRect->SetLocalScale({metresPerPixel, metresPerPixel, metresPerPixel});

    detailsRoot->Get()->GetTransform().SetLocalPosition({0, *contentCenterY, 0});
    if (Engine::SceneObject* background = canvasRect->GetSceneObject().FindChild("Background")) {
        auto& rect = background->GetOrAddComponent<Engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
    }
    GiveMainCameraIfNone(detailsCanvas->Get());
}

void DrilldownPanel::FitChart(Engine::Transform* content) {
    if (!Engine::IsAlive(content)) return;
    UpdateContentRegion();
    if (content->GetParent() != &ChartAnchor()) content->SetParent(&ChartAnchor(), Engine::ParentPose::KeepLocal);
    content->SetLocalRotation(Engine::Quaternion::Identity);
    content->SetLocalScale(Engine::Vector3::One);
    content->SetLocalPosition(Engine::Vector3::Zero);
    Engine::Bounds bounds;
    // Table and summary drill-downs count by their UI rectangles, taken straight into the view's
    // own space, so the panel's and the stage's yaw never collapse the box.
    if (!Visualization::Views::ContentBounds::TryGetFitLocalBounds(*content, bounds)) return;

    constexpr float Unbounded = std::numeric_limits<float>::infinity();
    const Engine::Vector3 size = bounds.Size();
    const float sx = size.x > MinExtent ? panelWidth / size.x : Unbounded;
    const float sy = size.y > MinExtent ? *contentHeight / size.y : Unbounded;
    const float scale = std::min(sx, sy);
    if (!(scale > 0) || scale == Unbounded) return;
    content->SetLocalScale({scale, scale, scale});
    content->SetLocalPosition(-(bounds.center * scale));
}

}  // namespace DataViz::Interaction
