#include "DataViz/Interaction/Drilldown/DrilldownResizer.h"

#include <algorithm>
#include <cmath>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"
#include "DataViz/Interaction/Selection/GrabBar.h"
#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Mouse.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/XR/Grabbable.h"

namespace DataViz::Interaction {

using Visualization::GrabBar;
using Visualization::VisualizationResizeHandle;

namespace {

constexpr float MinScaleDivisor = 0.0001f;

}  // namespace

DrilldownResizer* DrilldownResizer::Attach(DrilldownPanel* owner, VisualizationResizeHandle* preferredHandle) {
    if (!Engine::IsAlive(owner)) return nullptr;
    auto& resizer = owner->GetSceneObject().GetOrAddComponent<DrilldownResizer>();
    resizer.panel->Reset(owner);
    if (preferredHandle != nullptr)
        resizer.authoredHandle.Reset(preferredHandle);
    else if (owner->resizeHandle)
        resizer.authoredHandle = owner->resizeHandle;
    resizer.EnsureHandle();
    resizer.SyncHandle();
    return &resizer;
}

void DrilldownResizer::EnsureHandle() {
    if (*handle) return;
    VisualizationResizeHandle* found = authoredHandle.Get();
    if (found == nullptr) {
        for (VisualizationResizeHandle* marker : GetSceneObject().GetComponentsInChildren<VisualizationResizeHandle>(true)) {
            if (!marker->Owner) {
                found = marker;
                break;
            }
        }
    }
    if (found == nullptr) {
        Engine::SceneObject& object = Visualization::PrimitiveFactory::CreateCylinder(
            {0.5f, 0, 0}, {HandleThickness, 0.4f, HandleThickness}, HandleColor, &GetTransform(), "DrilldownResizeHandle");
        found = &object.AddComponent<VisualizationResizeHandle>();
        found->EdgeIndex = VisualizationResizeHandle::DrilldownEdge;
        *builtInCode = true;
    }
    authoredHandle.Reset(found);
    BindHandle(*found);
}

void DrilldownResizer::BindHandle(VisualizationResizeHandle& bound) {
    handle->Reset(&bound);
    bound.Owner.Reset();
    Engine::Grabbable& grabbable = GrabBar::Configure(bound.GetSceneObject());
    beforeGrab = grabbable.BeforeGrab().Subscribe(*this, [this](Engine::Hand& hand, Engine::Grabbable& held) { OnBeforeGrab(hand, held); });
    grabbed = grabbable.Grabbed().Subscribe(*this, [this](Engine::Hand& hand, Engine::Grabbable& held) { OnGrabbed(hand, held); });
    released = grabbable.Released().Subscribe(*this, [this](Engine::Hand& hand, Engine::Grabbable& held) { OnReleased(hand, held); });
}

bool DrilldownResizer::IsActivelyDragged() const {
    const VisualizationResizeHandle* bar = Handle();
    return *dragging || *handHeld || (bar != nullptr && GrabBar::IsInHand(bar->GetSceneObject()));
}

void DrilldownResizer::SyncHandle() {
    EnsureHandle();
    VisualizationResizeHandle* bar = Handle();
    const DrilldownPanel* owner = Panel();
    if (bar == nullptr || owner == nullptr || IsActivelyDragged()) return;
    Engine::Transform& transform = bar->GetTransform();
    if (transform.GetParent() != &owner->GetTransform()) transform.SetParent(&owner->GetTransform(), Engine::ParentPose::KeepLocal);
    const Engine::Vector3 world = owner->GetTransform().GetLossyScale();
    transform.SetLocalPosition({owner->PanelWidth() / 2 + HandleOffset(), 0, 0});
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale({HandleThickness / std::max(std::abs(world.x), MinScaleDivisor),
                             std::max(owner->PanelHeight(), HandleThickness) / 2,
                             HandleThickness / std::max(std::abs(world.z), MinScaleDivisor)});
}

void DrilldownResizer::SetHandleVisible(bool visible) {
    EnsureHandle();
    VisualizationResizeHandle* bar = Handle();
    if (bar == nullptr || (!visible && IsActivelyDragged())) return;
    bar->GetSceneObject().SetActive(visible);
    if (auto* renderer = bar->GetComponent<Engine::Renderer>()) renderer->SetEnabled(visible);
}

void DrilldownResizer::ApplyHandleWorldPosition(Engine::Vector3 p) {
    DrilldownPanel* owner = Panel();
    if (owner == nullptr) return;
    const Engine::Transform* parent = owner->GetTransform().GetParent();
    const Engine::Vector3 q = (parent != nullptr ? *parent : owner->GetTransform()).InverseTransformPoint(p);
    const float x = q.x - owner->AffixedLeftLocalX();
    const float z = q.z;
    const float width = std::clamp(std::sqrt(x * x + z * z) - HandleOffset(), owner->MinPanelWidth(), owner->MaxPanelWidth());
    const float yaw = std::clamp(-std::atan2(z, x) * Engine::Mathf::Rad2Deg, owner->MinPanelYaw(), owner->MaxPanelYaw());
    owner->SetPose(width, yaw);
}

float DrilldownResizer::HandleOffset() const {
    const DrilldownPanel* owner = Panel();
    const float scale = owner != nullptr ? std::abs(owner->GetTransform().GetLossyScale().x) : 1.0f;
    return (HandleThickness / 2 + HandleGap) / std::max(scale, MinScaleDivisor);
}

// ---- The mouse ----------------------------------------------------------------------------------

void DrilldownResizer::Update() {
    const DrilldownPanel* owner = Panel();
    if (owner == nullptr) return;
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    // The release is looked for first: a drag never outlives the button, the mouse or the panel.
    if (*dragging) {
        if (mouse == nullptr || mouse->LeftButton().WasReleasedThisFrame() || !mouse->LeftButton().IsPressed() || !owner->IsOpen())
            EndDrag();
        else
            UpdateDrag();
        return;
    }
    if (mouse == nullptr || !owner->IsOpen() || !mouse->LeftButton().WasPressedThisFrame()) return;
    // A hand has it: the mouse does not take it away.
    if (IsActivelyDragged()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || DesktopSelectFallback::IsPointerOverUi(mouse->Position())) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(mouse->Position()), hit, MouseRayLength)) return;
    const Engine::Collider* collider = hit.collider.Get();
    const VisualizationResizeHandle* marker = collider != nullptr ? VisualizationResizeHandle::FindOn(&collider->GetSceneObject()) : nullptr;
    if (marker != nullptr && marker == Handle()) BeginDrag(hit.point);
}

void DrilldownResizer::BeginDrag(Engine::Vector3 pressPoint) {
    Engine::Transform& transform = Handle()->GetTransform();
    const Engine::Camera* camera = Engine::Camera::Main();
    *dragging = true;
    *dragLockedY = transform.GetPosition().y;
    // Fixed for the whole drag where the press met the handle, so a pointer held still holds it still.
    *dragPlane = Engine::Plane(camera != nullptr ? camera->GetTransform().Forward() : Engine::Vector3::Forward, pressPoint);
    *dragGrabOffset = transform.GetPosition() - pressPoint;
    *lastDragWorld = pressPoint;
    dragOriginalParent->Reset(transform.GetParent());
    transform.SetParent(nullptr, Engine::ParentPose::KeepWorld);
}

void DrilldownResizer::UpdateDrag() {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    VisualizationResizeHandle* bar = Handle();
    if (camera == nullptr || mouse == nullptr || bar == nullptr) return;
    const Engine::Ray ray = camera->ScreenPointToRay(mouse->Position());
    float enter = 0;
    if (!dragPlane->Raycast(ray, enter) || !(enter > 0)) return;
    // The handle keeps its offset from the pressed point, so it does not jump to the pointer.
    const Engine::Vector3 hit = ray.GetPoint(enter) + *dragGrabOffset;
    const Engine::Vector3 next{hit.x, *dragLockedY, hit.z};
    bar->GetTransform().SetPosition(next);
    *lastDragWorld = next;
    ApplyHandleWorldPosition(next);
}

void DrilldownResizer::EndDrag() {
    *dragging = false;
    Engine::Transform* parent = dragOriginalParent->Get();
    dragOriginalParent->Reset();
    VisualizationResizeHandle* bar = Handle();
    if (bar == nullptr) return;
    if (GetSceneObject().IsGoing()) {
        // The panel goes: a handle of its own goes with it, an authored one stays the scene's.
        if (*builtInCode && bar->GetTransform().GetParent() == nullptr) SceneObjectUtil::DestroySafe(&bar->GetSceneObject());
        return;
    }
    if (parent == nullptr) parent = &GetTransform();
    bar->GetTransform().SetParent(parent, Engine::ParentPose::KeepWorld);
    SyncHandle();
}

void DrilldownResizer::OnDisable() {
    if (*dragging) EndDrag();
}

// ---- Hands --------------------------------------------------------------------------------------

void DrilldownResizer::LateUpdate() {
    DrilldownPanel* owner = Panel();
    VisualizationResizeHandle* bar = Handle();
    if (owner == nullptr || bar == nullptr) return;
    if (*handHeld) ApplyHandleWorldPosition(bar->GetTransform().GetPosition());
    if (IsActivelyDragged()) {
        const float worldHeight = std::max(owner->PanelHeight() * std::abs(owner->GetTransform().GetLossyScale().y), HandleThickness);
        bar->GetTransform().SetLocalScale({HandleThickness, worldHeight / 2, HandleThickness});
        bar->GetTransform().SetRotation(Engine::Quaternion::Euler(0, owner->GetTransform().GetEulerAngles().y, 0));
    }
    if (!*dragging && !*handHeld) SyncHandle();
}

void DrilldownResizer::OnBeforeGrab(Engine::Hand&, Engine::Grabbable& grabbable) {
    // A hand takes over from the mouse.
    if (*dragging) EndDrag();
    GrabBar::PrepareForGrab(grabbable);
}

void DrilldownResizer::OnGrabbed(Engine::Hand&, Engine::Grabbable&) { *handHeld = true; }

void DrilldownResizer::OnReleased(Engine::Hand&, Engine::Grabbable& grabbable) {
    *handHeld = false;
    GrabBar::Freeze(grabbable.GetSceneObject());
    VisualizationResizeHandle* bar = Handle();
    if (DrilldownPanel* owner = Panel(); bar != nullptr && owner != nullptr && !GetSceneObject().IsGoing())
        bar->GetTransform().SetParent(&owner->GetTransform(), Engine::ParentPose::KeepWorld);
    SyncHandle();
}

}  // namespace DataViz::Interaction
