#include "DataViz/Visualization/Stage/VisualizationResizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Interaction/Selection/GrabBar.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Views/ContentBounds.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Mouse.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"

namespace DataViz::Visualization {

namespace {

constexpr float MinFixedSide = 0.05f;
constexpr float MinScaleDivisor = 0.0001f;
constexpr float MinSpanSquared = 0.0001f;
constexpr float MinTextScale = 0.0001f;

// The scene's hands, searched again at most every HandSearchInterval and shared by every resizer.
struct HandCache {
    std::vector<Engine::Ref<Engine::Hand>> hands;
    double searchedAt = -999;
};

HandCache& Hands() {
    static Engine::ProcessStatic<HandCache> cache;
    return *cache;
}

float Magnitude(float value) { return std::abs(value); }

// The yaw (in [0, 360)) that turns the horizontal direction from onto the horizontal direction to.
float YawFromHorizontalDiagonal(Engine::Vector3 from, Engine::Vector3 to) {
    return Engine::Mathf::Repeat(Engine::Vector3::Yaw({to.x, 0, to.z}) - Engine::Vector3::Yaw({from.x, 0, from.z}), 360);
}

}  // namespace

// ---- Attaching and building ---------------------------------------------------------------------

VisualizationResizer* VisualizationResizer::AttachFixed(Engine::Transform* root, Engine::Vector3 localSize,
                                                         PlacementCallback onPlacementChanged) {
    if (!Engine::IsAlive(root)) return nullptr;
    auto& resizer = root->GetSceneObject().GetOrAddComponent<VisualizationResizer>();
    resizer.view->Reset();
    *resizer.placementChanged = std::move(onPlacementChanged);
    *resizer.fixedLocalSize = localSize;
    *resizer.useFixedBounds = true;
    if (*resizer.hasBounds && resizer.Handle(0) != nullptr)
        resizer.SetFixedLocalSize(localSize);
    else
        resizer.Rebuild();
    return &resizer;
}

bool VisualizationResizer::IsDragging() { return VisualizationResizeHandle::IsAnyBarDragging(); }

bool VisualizationResizer::TryMeasureContentWorldBounds(const Engine::Transform* root, Engine::Bounds& worldBounds) {
    return Views::ContentBounds::TryMeasureWorld(root, worldBounds);
}

void VisualizationResizer::SetFixedLocalSize(Engine::Vector3 localSize) {
    *fixedLocalSize = localSize;
    *useFixedBounds = true;
    if (*dragging || *handHeld) return;
    ComputeFixedEdges();
    *hasBounds = true;
    if (Handle(0) != nullptr && Handle(1) != nullptr)
        SyncHandleVisuals();
    else
        Rebuild();
}

void VisualizationResizer::Rebuild() {
    if (*dragging || *handHeld) return;
    if (!*view) view->Reset(GetSceneObject().GetComponent<Views::VisualizationBase>());
    Engine::Canvas::ForceUpdateCanvases();
    if (*useFixedBounds) {
        ComputeFixedEdges();
    } else if (!ComputeMeasuredEdges()) {
        *hasBounds = false;
        return;
    }
    *hasBounds = true;
    EnsureBars();
    if (textOriginalScales->empty()) CaptureTextScales();
    SyncHandleVisuals();
    FitText();
}

void VisualizationResizer::ComputeFixedEdges() {
    const float half = std::max(fixedLocalSize->x, MinFixedSide) / 2;
    *localEdge0 = {-half - HandleOutset, 0, 0};
    *localEdge1 = {half + HandleOutset, 0, 0};
    *localBarHeight = std::max(fixedLocalSize->y, MinFixedSide);
}

bool VisualizationResizer::ComputeMeasuredEdges() {
    Engine::Bounds bounds;
    if (!Views::ContentBounds::TryMeasureActiveLocal(&GetTransform(), GetTransform(), bounds)) return false;
    *localEdge0 = {bounds.Min().x - HandleOutset, bounds.center.y, bounds.center.z};
    *localEdge1 = {bounds.Max().x + HandleOutset, bounds.center.y, bounds.center.z};
    *localBarHeight = std::max(bounds.Size().y, HandleThickness);
    return true;
}

void VisualizationResizer::EnsureBars() {
    for (int index = 0; index < 2; ++index) {
        const auto slotIndex = static_cast<std::size_t>(index);
        Engine::Ref<VisualizationResizeHandle>& slot = index == 0 ? leftHandle : rightHandle;
        VisualizationResizeHandle* bar = slot.Get();
        if (bar == nullptr) bar = Handle(index);
        if (bar == nullptr) {
            bar = &BuildBar(index);
            (*builtInCode)[slotIndex] = true;
        } else if (bar != Handle(index)) {
            // An authored bar taken over stays the scene's; one built for its place goes.
            if (VisualizationResizeHandle* replaced = Handle(index); replaced != nullptr && (*builtInCode)[slotIndex])
                SceneObjectUtil::DestroySafe(&replaced->GetSceneObject());
            (*builtInCode)[slotIndex] = false;
        }
        ConfigureBar(*bar, index);
        if (!slot) slot.Reset(bar);
    }
}

VisualizationResizeHandle& VisualizationResizer::BuildBar(int index) {
    Engine::SceneObject& object = PrimitiveFactory::CreateCylinder(LocalEdge(index), BarScale(), HandleColor, &GetTransform(),
                                                                   "ResizeHandle_" + std::to_string(index));
    auto& bar = object.AddComponent<VisualizationResizeHandle>();
    bar.EdgeIndex = index;
    return bar;
}

void VisualizationResizer::ConfigureBar(VisualizationResizeHandle& bar, int index) {
    const auto slot = static_cast<std::size_t>(index);
    (*handles)[slot].Reset(&bar);
    bar.Owner.Reset(this);
    bar.EdgeIndex = index;
    Engine::Grabbable& grabbable = GrabBar::Configure(bar.GetSceneObject());
    BarWiring& wires = (*wiring)[slot];
    wires = BarWiring{};
    wires.beforeGrab = grabbable.BeforeGrab().Subscribe(
        *this, [this](Engine::Hand& hand, Engine::Grabbable& held) { OnHandleBeforeGrab(hand, held); });
    wires.grabbed = grabbable.Grabbed().Subscribe(
        *this, [this](Engine::Hand& hand, Engine::Grabbable& held) { OnHandleGrabbed(hand, held); });
    wires.released = grabbable.Released().Subscribe(
        *this, [this](Engine::Hand& hand, Engine::Grabbable& held) { OnHandleReleased(hand, held); });
    (*wiredGrabbables)[slot].Reset(&grabbable);
}

void VisualizationResizer::CaptureTextScales() {
    for (const Engine::TextLabel* label : GetSceneObject().GetComponentsInChildren<Engine::TextLabel>(true)) {
        const Engine::Transform& transform = label->GetTransform();
        if (Views::ContentBounds::IsHandle(&transform)) continue;
        textOriginalScales->push_back({const_cast<Engine::Transform*>(&transform), transform.GetLocalScale()});
    }
}

VisualizationResizeHandle* VisualizationResizer::Handle(int index) const {
    if (index < 0 || index > 1) return nullptr;
    return (*handles)[static_cast<std::size_t>(index)].Get();
}

Engine::Vector3 VisualizationResizer::BarScale() const {
    const Engine::Vector3 world = GetTransform().GetLossyScale();
    return {HandleThickness / std::max(Magnitude(world.x), MinScaleDivisor), *localBarHeight / 2,
            HandleThickness / std::max(Magnitude(world.z), MinScaleDivisor)};
}

Engine::Vector3 VisualizationResizer::WorldEdge(int index) const { return GetTransform().TransformPoint(LocalEdge(index)); }

Engine::Vector3 VisualizationResizer::BarPosition(int index) const {
    const VisualizationResizeHandle* bar = Handle(index);
    return bar != nullptr ? bar->GetTransform().GetPosition() : WorldEdge(index);
}

bool VisualizationResizer::IsBarInHand(int index) const {
    const VisualizationResizeHandle* bar = Handle(index);
    return bar != nullptr && GrabBar::IsInHand(bar->GetSceneObject());
}

bool VisualizationResizer::IsBarInUse(int index) const {
    return IsBarInHand(index) || (IsMouseDragging() && *dragEdge == index);
}

int VisualizationResizer::OwnIndexOf(const Engine::Grabbable& grabbable) const {
    const VisualizationResizeHandle* bar = grabbable.GetSceneObject().GetComponent<VisualizationResizeHandle>();
    if (bar == nullptr || bar->Owner.Get() != this) return -1;
    for (int index = 0; index < 2; ++index)
        if (Handle(index) == bar) return index;
    return -1;
}

// ---- Placement ----------------------------------------------------------------------------------

void VisualizationResizer::SyncHandleVisuals() {
    if (!*hasBounds) return;
    const Engine::Vector3 scale = BarScale();
    for (int index = 0; index < 2; ++index) {
        VisualizationResizeHandle* bar = Handle(index);
        if (bar == nullptr || IsBarInUse(index)) continue;
        Engine::Transform& transform = bar->GetTransform();
        if (transform.GetParent() != &GetTransform()) transform.SetParent(&GetTransform(), Engine::ParentPose::KeepLocal);
        transform.SetLocalPosition(LocalEdge(index));
        transform.SetLocalRotation(Engine::Quaternion::Identity);
        transform.SetLocalScale(scale);
    }
    UpdateHandleVisibility();
}

void VisualizationResizer::FitText() {
    for (const TextScale& entry : *textOriginalScales)
        if (Engine::Transform* transform = entry.transform.Get()) transform->SetLocalScale(entry.scale);
    for (const TextScale& entry : *textOriginalScales) {
        Engine::Transform* transform = entry.transform.Get();
        if (transform == nullptr) continue;
        const Engine::Vector3 world = transform->GetLossyScale();
        const Engine::Vector3 w{Magnitude(world.x), Magnitude(world.y), Magnitude(world.z)};
        if (w.x < MinTextScale || w.y < MinTextScale) continue;
        const float m = std::min(w.x, w.y);
        const Engine::Vector3 local = entry.scale;
        transform->SetLocalScale({local.x * m / w.x, local.y * m / w.y, w.z > MinTextScale ? local.z * m / w.z : local.z});
    }
}

void VisualizationResizer::RefreshAfterPlacement() {
    SyncHandleVisuals();
    FitText();
}

bool VisualizationResizer::ApplyFromWorldEdges(Engine::Vector3 world0, Engine::Vector3 world1) {
    const Engine::Vector3 local = *localEdge1 - *localEdge0;
    const Engine::Vector3 span = world1 - world0;
    const float localSquared = local.x * local.x + local.z * local.z;
    if (localSquared < MinSpanSquared || span.x * span.x + span.z * span.z < MinSpanSquared) return false;

    Engine::Transform& stage = GetTransform();
    stage.SetRotation(Engine::Quaternion::Euler(0, YawFromHorizontalDiagonal(local, span), 0));
    const Engine::Transform* parent = stage.GetParent();
    const Engine::Vector3 p0 = parent != nullptr ? parent->InverseTransformPoint(world0) : world0;
    const Engine::Vector3 p1 = parent != nullptr ? parent->InverseTransformPoint(world1) : world1;
    const Engine::Quaternion rotation = stage.GetLocalRotation();
    const Engine::Vector3 d = Engine::Quaternion::Inverse(rotation) * (p1 - p0);

    const float length = std::sqrt(localSquared);
    const float ux = local.x / length;
    const float uz = local.z / length;
    float scale = std::sqrt(d.x * d.x + d.z * d.z) / length;
    if (d.x * ux + d.z * uz < 0) scale = -scale;
    const float sign = scale < 0 ? -1.0f : 1.0f;
    scale = sign * std::clamp(std::abs(scale), MinAxisScale, MaxAxisScale);
    stage.SetLocalScale({scale, scale, scale});

    const bool anchorRight = *dragEdge == 1;
    const Engine::Vector3 anchor = anchorRight ? p1 : p0;
    const Engine::Vector3 edge = anchorRight ? *localEdge1 : *localEdge0;
    stage.SetLocalPosition(anchor - rotation * (edge * scale));
    NotifyPlacementApplied();
    return true;
}

void VisualizationResizer::NotifyPlacementApplied() {
    SyncHandleVisuals();
    FitText();
    if (Views::VisualizationBase* shown = view->Get()) shown->NotifyWorldPlacementChanged();
    if (*placementChanged) (*placementChanged)();
}

void VisualizationResizer::SetDraggingFlags(bool on, bool byHand) {
    *dragging = on;
    *handHeld = on && byHand;
    VisualizationResizeHandle::SetAnyBarDragging(on);
}

// ---- Hands --------------------------------------------------------------------------------------

void VisualizationResizer::OnHandleBeforeGrab(Engine::Hand&, Engine::Grabbable& grabbable) {
    const int index = OwnIndexOf(grabbable);
    if (index < 0) return;
    // A hand takes over from the mouse: the bar goes back under the stage before the hand holds it.
    if (IsMouseDragging()) AbandonDrag();
    GrabBar::PrepareForGrab(grabbable);
}

void VisualizationResizer::OnHandleGrabbed(Engine::Hand&, Engine::Grabbable& grabbable) {
    const int index = OwnIndexOf(grabbable);
    if (index < 0) return;
    SetHandleHot(index, true);
    if (!*handHeld) {
        SetDraggingFlags(true, true);
        *dragEdge = index;
    }
    SyncHeldVisuals();
}

void VisualizationResizer::OnHandleReleased(Engine::Hand&, Engine::Grabbable& grabbable) {
    GrabBar::Freeze(grabbable.GetSceneObject());
    const int index = OwnIndexOf(grabbable);
    if (index < 0) return;
    SetHandleHot(index, false);
    if (IsBarInHand(1 - index)) {
        *dragEdge = 1 - index;
        return;
    }
    if (!*handHeld) {
        SyncHandleVisuals();
        return;
    }
    if (alternateControls) {
        ResetSingleHand();
        SetDraggingFlags(false, false);
        SyncHandleVisuals();
        return;
    }
    const Engine::Vector3 world0 = BarPosition(0);
    const Engine::Vector3 world1 = BarPosition(1);
    SetDraggingFlags(false, false);
    if (!*hasBounds || !ApplyFromWorldEdges(world0, world1)) SyncHandleVisuals();
}

void VisualizationResizer::ForceRelease(VisualizationResizeHandle* bar) {
    if (!Engine::IsAlive(bar)) return;
    if (auto* grabbable = bar->GetComponent<Engine::Grabbable>();
        grabbable != nullptr && (grabbable->IsHeld() || grabbable->IsBeingGrabbed()))
        grabbable->ForceRelease();
    GrabBar::Freeze(bar->GetSceneObject());
}

void VisualizationResizer::LateUpdate() {
    ClearStuckState();
    if (!*handHeld || !*hasBounds) {
        ResetSingleHand();
    } else if (!(alternateControls && TryApplySingleHandHold())) {
        ResetSingleHand();
        ApplyFromWorldEdges(BarPosition(0), BarPosition(1));
    }
    SyncHeldVisuals();
    for (int index = 0; index < 2; ++index)
        if (VisualizationResizeHandle* bar = Handle(index); bar != nullptr && !IsBarInHand(index)) GrabBar::Freeze(bar->GetSceneObject());
    UpdateHandleVisibility();
}

void VisualizationResizer::ClearStuckState() {
    if (!*handHeld && !*dragging) return;
    if (IsBarInHand(0) || IsBarInHand(1)) return;
    if (IsMouseDragging()) {
        const Engine::Mouse* mouse = Engine::Mouse::Current();
        if (mouse != nullptr && mouse->LeftButton().IsPressed()) return;
        // The release never came (the mouse went away): the bar still goes home.
        EndDrag();
        return;
    }
    SetDraggingFlags(false, false);
    SetHandleHot(0, false);
    SetHandleHot(1, false);
}

void VisualizationResizer::ResetSingleHand() {
    singleHand->Reset();
    *singleIndex = -1;
    *singleYawDelta = 0;
}

bool VisualizationResizer::TryApplySingleHandHold() {
    int held = -1;
    int count = 0;
    for (int index = 0; index < 2; ++index) {
        const VisualizationResizeHandle* bar = Handle(index);
        const auto* grabbable = bar != nullptr ? bar->GetComponent<Engine::Grabbable>() : nullptr;
        if (grabbable != nullptr && grabbable->IsHeld()) {
            held = index;
            ++count;
        }
    }
    if (count == 2) return false;
    if (count == 0) {
        ResetSingleHand();
        return true;
    }
    const Engine::Grabbable& grabbable = *Handle(held)->GetComponent<Engine::Grabbable>();
    const std::vector<Engine::Hand*> hands = grabbable.HoldingHands();
    if (hands.empty()) return true;
    Engine::Hand* hand = hands.front();
    const Engine::Quaternion handRotation = hand->GetTransform().GetRotation();
    Engine::Transform& stage = GetTransform();

    if (held != *singleIndex || hand != singleHand->Get()) {
        *singleIndex = held;
        singleHand->Reset(hand);
        *singleHandlePos0 = BarPosition(held);
        *singleStagePos0 = stage.GetPosition();
        *singleStageRot0 = stage.GetRotation();
        *singleYawDelta = 0;
        float best = -1;
        for (const Engine::Vector3 axis : {Engine::Vector3::Right, Engine::Vector3::Up, Engine::Vector3::Forward}) {
            const Engine::Vector3 world = handRotation * axis;
            const float horizontal = world.x * world.x + world.z * world.z;
            if (horizontal > best) {
                best = horizontal;
                *singleHandAxisLocal = axis;
                *singleRefHorizontal = {world.x, 0, world.z};
            }
        }
    }
    const Engine::Vector3 now = handRotation * *singleHandAxisLocal;
    const Engine::Vector3 reference = *singleRefHorizontal;
    if (now.x * now.x + now.z * now.z > 0.0001f && Engine::Vector3::Dot(reference, reference) > 0.000001f)
        *singleYawDelta = Engine::Vector3::SignedAngleAboutUp(reference, {now.x, 0, now.z});

    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(*singleYawDelta, Engine::Vector3::Up);
    stage.SetRotation(turn * *singleStageRot0);
    stage.SetPosition(BarPosition(held) + turn * (*singleStagePos0 - *singleHandlePos0));
    SyncHandleVisuals();
    if (*placementChanged) (*placementChanged)();
    if (Views::VisualizationBase* shown = view->Get()) shown->NotifyWorldPlacementChanged();
    return true;
}

// ---- Visuals ------------------------------------------------------------------------------------

Engine::Quaternion VisualizationResizer::UprightRotation() const {
    return Engine::Quaternion::Euler(0, GetTransform().GetEulerAngles().y, 0);
}

void VisualizationResizer::SyncHeldVisuals() {
    if (Handle(0) == nullptr && Handle(1) == nullptr) return;
    if (!*hasBounds || (!*dragging && !*handHeld)) {
        HideHeldVisual(0);
        HideHeldVisual(1);
        return;
    }
    const float worldHeight = std::max(*localBarHeight * Magnitude(GetTransform().GetLossyScale().y), HandleThickness);
    const Engine::Vector3 worldScale{HandleThickness, worldHeight / 2, HandleThickness};
    const Engine::Quaternion upright = UprightRotation();
    for (int index = 0; index < 2; ++index) {
        VisualizationResizeHandle* bar = Handle(index);
        if (bar == nullptr) {
            HideHeldVisual(index);
        } else if (IsBarInHand(index)) {
            UpdateHeldVisual(index, worldScale, upright);
        } else {
            HideHeldVisual(index);
            if (IsMouseDragging() && *dragEdge == index) {
                bar->GetTransform().SetRotation(upright);
                bar->GetTransform().SetLocalScale(worldScale);
            }
        }
    }
}

void VisualizationResizer::UpdateHeldVisual(int index, Engine::Vector3 worldScale, Engine::Quaternion upright) {
    VisualizationResizeHandle* bar = Handle(index);
    auto* renderer = bar->GetComponent<Engine::MeshRenderer>();
    const auto* filter = bar->GetComponent<Engine::MeshFilter>();
    if (renderer == nullptr || filter == nullptr || !filter->GetSharedMesh()) return;

    Engine::Ref<Engine::SceneObject>& slot = (*heldVisuals)[static_cast<std::size_t>(index)];
    if (!slot) {
        Engine::SceneObject& visual = Engine::SceneObject::Create("ResizeHandleVisual_" + std::to_string(index));
        visual.hideAndDontSave = true;
        visual.AddComponent<Engine::MeshFilter>().SetSharedMesh(filter->GetSharedMesh());
        auto& drawn = visual.AddComponent<Engine::MeshRenderer>();
        drawn.SetSharedMaterial(renderer->GetSharedMaterial());
        drawn.shadowCastingMode = Engine::ShadowCastingMode::Off;
        drawn.receiveShadows = false;
        slot.Reset(&visual);
    }
    Engine::SceneObject& visual = *slot;
    visual.SetActive(true);
    visual.GetTransform().SetPositionAndRotation(bar->GetTransform().GetPosition(), upright);
    visual.GetTransform().SetLocalScale(worldScale);
    auto* drawn = visual.GetComponent<Engine::MeshRenderer>();
    renderer->GetPropertyBlock(*heldBlock);
    drawn->SetPropertyBlock(*heldBlock);
    drawn->SetEnabled(*handlesVisuallyShown);
    renderer->SetEnabled(false);
}

void VisualizationResizer::HideHeldVisual(int index) {
    if (Engine::SceneObject* visual = HeldVisual(index); visual != nullptr && visual->IsActiveSelf()) visual->SetActive(false);
}

Engine::SceneObject* VisualizationResizer::HeldVisual(int index) const {
    if (index < 0 || index > 1) return nullptr;
    return (*heldVisuals)[static_cast<std::size_t>(index)].Get();
}

bool VisualizationResizer::IsHeldVisualActive(int index) const {
    const Engine::SceneObject* visual = HeldVisual(index);
    return visual != nullptr && visual->IsActiveSelf();
}

void VisualizationResizer::SetHandleHot(int index, bool hot) {
    VisualizationResizeHandle* bar = Handle(index);
    auto* renderer = bar != nullptr ? bar->GetComponent<Engine::Renderer>() : nullptr;
    if (renderer == nullptr) return;
    Engine::MaterialPropertyBlock block;
    if (hot) {
        renderer->GetPropertyBlock(block);
        block.SetColor("_BaseColor", HandleHotColor);
        block.SetColor("_Color", HandleHotColor);
    }
    renderer->SetPropertyBlock(block);
}

void VisualizationResizer::UpdateHandleVisibility() {
    if (Handle(0) == nullptr && Handle(1) == nullptr) return;
    bool shown = DebugMovement::IsDrivingDesktopUi() || *dragging || *handHeld || IsBarInHand(0) || IsBarInHand(1);
    if (!shown) {
        const float distance = NearestViewerDistance();
        shown = std::isfinite(distance) && distance <= (*handlesVisuallyShown ? VrHideDistance : VrShowDistance);
    }
    bool settled = shown == *handlesVisuallyShown && Handle(0) != nullptr;
    for (int index = 0; index < 2 && settled; ++index) {
        const VisualizationResizeHandle* bar = Handle(index);
        const auto* renderer = bar != nullptr ? bar->GetComponent<Engine::Renderer>() : nullptr;
        if (renderer != nullptr && renderer->IsEnabled() != (shown && !IsHeldVisualActive(index))) settled = false;
    }
    if (settled) return;
    *handlesVisuallyShown = shown;
    for (int index = 0; index < 2; ++index) {
        const VisualizationResizeHandle* bar = Handle(index);
        if (auto* renderer = bar != nullptr ? bar->GetComponent<Engine::Renderer>() : nullptr)
            renderer->SetEnabled(shown && !IsHeldVisualActive(index));
    }
}

float VisualizationResizer::NearestViewerDistance() const {
    const auto distanceTo = [this](Engine::Vector3 point) {
        return std::min(Engine::Vector3::Distance(point, BarPosition(0)), Engine::Vector3::Distance(point, BarPosition(1)));
    };
    float nearest = std::numeric_limits<float>::infinity();
    const Engine::Transform* head = nullptr;
    if (Engine::PlayerRig* rig = Engine::PlayerRig::Instance(); rig != nullptr && rig->HeadCamera() != nullptr)
        head = &rig->HeadCamera()->GetTransform();
    else if (const Engine::Camera* camera = Engine::Camera::Main())
        head = &camera->GetTransform();
    if (head != nullptr) nearest = distanceTo(head->GetPosition());

    HandCache& cache = Hands();
    if (Engine::Time::UnscaledTime() - cache.searchedAt > HandSearchInterval) {
        cache.hands.clear();
        for (Engine::Hand* hand : Engine::Hand::ActiveHands()) cache.hands.emplace_back(hand);
        cache.searchedAt = Engine::Time::UnscaledTime();
    }
    for (const Engine::Ref<Engine::Hand>& hand : cache.hands)
        if (const Engine::Hand* alive = hand.Get()) nearest = std::min(nearest, distanceTo(alive->GetTransform().GetPosition()));
    return nearest;
}

// ---- Disabling ----------------------------------------------------------------------------------

void VisualizationResizer::OnDisable() {
    HideHeldVisual(0);
    HideHeldVisual(1);
    const bool mouseDrag = IsMouseDragging();
    if (*handHeld) {
        *handHeld = false;
        ForceRelease(Handle(0));
        ForceRelease(Handle(1));
    }
    if (mouseDrag) AbandonDrag();
    if (*dragging) SetDraggingFlags(false, false);
}

void VisualizationResizer::OnDestroy() {
    for (int index = 0; index < 2; ++index) Engine::Destroy(HeldVisual(index));
}

}  // namespace DataViz::Visualization
