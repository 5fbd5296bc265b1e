// VisualizationResizer: dragging a bar with the mouse.
#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"
#include "DataViz/Interaction/Selection/GrabBar.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/Input/Mouse.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Rendering/Camera.h"

namespace DataViz::Visualization {

void VisualizationResizer::Update() {
    if (*handHeld) return;
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    if (mouse == nullptr) return;
    if (*dragging) {
        if (mouse->LeftButton().WasReleasedThisFrame() || !mouse->LeftButton().IsPressed())
            EndDrag();
        else
            UpdateDrag();
        return;
    }
    if (!mouse->LeftButton().WasPressedThisFrame()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    // A press on world-space UI in front of a bar is the UI's click alone.
    if (camera == nullptr || Interaction::DesktopSelectFallback::IsPointerOverUi(mouse->Position())) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(mouse->Position()), hit, MouseRayLength)) return;
    const Engine::Collider* collider = hit.collider.Get();
    VisualizationResizeHandle* bar = collider != nullptr ? VisualizationResizeHandle::FindOn(&collider->GetSceneObject()) : nullptr;
    if (bar != nullptr && bar->Owner.Get() == this) BeginDrag(*bar, hit.point);
}

void VisualizationResizer::BeginDrag(VisualizationResizeHandle& bar, Engine::Vector3 pressPoint) {
    if (!*hasBounds) return;
    *dragEdge = bar.EdgeIndex;
    SetDraggingFlags(true, false);
    Engine::Transform& transform = bar.GetTransform();
    dragOriginalParent->Reset(transform.GetParent());
    transform.SetParent(nullptr, Engine::ParentPose::KeepWorld);

    // The plane stays where the press met the bar for the whole drag, so the pointer alone moves it.
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 normal = camera != nullptr ? -camera->GetTransform().Forward() : Engine::Vector3::Forward;
    *dragPlane = Engine::Plane(normal, pressPoint);
    *dragGrabOffset = transform.GetPosition() - pressPoint;
    *dragPointerWorld = transform.GetPosition();
    *pushOffset = Engine::Vector3::Zero;
    *lastDragWorld = transform.GetPosition();
    *dragLockedY = transform.GetPosition().y;
    SetHandleHot(bar.EdgeIndex, true);
    SyncHeldVisuals();
}

bool VisualizationResizer::MovesBothBars() const {
    const Engine::Keyboard* keyboard = Engine::Keyboard::Current();
    if (keyboard == nullptr) return alternateControls;
    if (alternateControls)
        return !keyboard->IsPressed(Engine::Key::LeftCtrl) && !keyboard->IsPressed(Engine::Key::RightCtrl);
    return keyboard->IsPressed(Engine::Key::LeftShift) || keyboard->IsPressed(Engine::Key::RightShift);
}

void VisualizationResizer::UpdateDrag() {
    VisualizationResizeHandle* bar = Handle(*dragEdge);
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (bar == nullptr || mouse == nullptr || camera == nullptr) return;

    const Engine::Ray ray = camera->ScreenPointToRay(mouse->Position());
    if (float enter = 0; dragPlane->Raycast(ray, enter)) *dragPointerWorld = ray.GetPoint(enter) + *dragGrabOffset;
    if (const Engine::Keyboard* keyboard = Engine::Keyboard::Current()) {
        float push = 0;
        if (keyboard->IsPressed(Engine::Key::E)) push += PushSpeed * Engine::Time::DeltaTime();
        if (keyboard->IsPressed(Engine::Key::Q)) push -= PushSpeed * Engine::Time::DeltaTime();
        const Engine::Vector3 forward = camera->GetTransform().Forward();
        *pushOffset = *pushOffset + Engine::Vector3{forward.x * push, 0, forward.z * push};
    }
    const Engine::Vector3 next{dragPointerWorld->x + pushOffset->x, *dragLockedY, dragPointerWorld->z + pushOffset->z};
    bar->GetTransform().SetPosition(next);
    if (MovesBothBars()) {
        if (VisualizationResizeHandle* other = Handle(1 - *dragEdge))
            other->GetTransform().SetPosition(other->GetTransform().GetPosition() + (next - *lastDragWorld));
    }
    *lastDragWorld = next;
    if (*hasBounds) ApplyFromWorldEdges(BarPosition(0), BarPosition(1));
    SyncHeldVisuals();
}

void VisualizationResizer::EndDrag() {
    const Engine::Vector3 world0 = BarPosition(0);
    const Engine::Vector3 world1 = BarPosition(1);
    const int index = *dragEdge;
    if (VisualizationResizeHandle* bar = Handle(index); bar != nullptr && *dragOriginalParent)
        bar->GetTransform().SetParent(dragOriginalParent->Get(), Engine::ParentPose::KeepWorld);
    dragOriginalParent->Reset();
    SetDraggingFlags(false, false);
    SetHandleHot(index, false);
    // A drop the bars refuse (less than a centimetre apart) still puts both back on the edges.
    if (!*hasBounds || !ApplyFromWorldEdges(world0, world1)) SyncHandleVisuals();
}

void VisualizationResizer::AbandonDrag() {
    const int index = *dragEdge;
    VisualizationResizeHandle* bar = Handle(index);
    Engine::Transform* parent = dragOriginalParent->Get();
    dragOriginalParent->Reset();
    SetDraggingFlags(false, false);
    SetHandleHot(index, false);
    if (bar == nullptr) return;
    if (bar->GetTransform().GetParent() != nullptr) return;
    if (GetSceneObject().IsGoing()) {
        // The stage goes: a bar of its own goes with it, an authored one stays the scene's.
        if ((*builtInCode)[static_cast<std::size_t>(index)]) SceneObjectUtil::DestroySafe(&bar->GetSceneObject());
        return;
    }
    // Back under its parent, cold, at its edge; the drag ends without a placement.
    bar->GetTransform().SetParent(parent != nullptr ? parent : &GetTransform(), Engine::ParentPose::KeepWorld);
    SyncHandleVisuals();
}

}  // namespace DataViz::Visualization
