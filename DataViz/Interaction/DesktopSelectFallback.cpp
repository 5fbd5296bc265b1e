#include "DataViz/Interaction/DesktopSelectFallback.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"

namespace DataViz::Interaction {

void DesktopSelectFallback::Update() {
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    if (mouse == nullptr) return;
    Hover(*mouse);
    if (!mouse->LeftButton().WasPressedThisFrame()) return;
    const Engine::Camera* camera = RayCamera();
    if (camera == nullptr) return;
    if (DataElementView* element = ElementUnderMouse(*mouse, *camera)) element->NotifySelected();
}

// Update no longer runs to end the hover once this is disabled.
void DesktopSelectFallback::OnDisable() { SetHovered(nullptr); }

Engine::Camera* DesktopSelectFallback::RayCamera() const {
    if (Engine::Camera* camera = rayCamera.Get()) return camera;
    return Engine::Camera::Main();
}

DataElementView* DesktopSelectFallback::ElementUnderMouse(const Engine::Mouse& mouse, const Engine::Camera& camera) const {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera.ScreenPointToRay(mouse.Position()), hit, maxDistance)) return nullptr;
    const Engine::Collider* collider = hit.collider.Get();
    if (collider == nullptr) return nullptr;
    return collider->GetSceneObject().GetComponentInParent<DataElementView>(true);
}

void DesktopSelectFallback::Hover(const Engine::Mouse& mouse) {
    const Engine::Camera* camera = RayCamera();
    SetHovered(camera != nullptr ? ElementUnderMouse(mouse, *camera) : nullptr);
}

void DesktopSelectFallback::SetHovered(DataElementView* candidate) {
    DataElementView* previous = hovered->Get();
    if (previous == candidate) return;
    if (previous != nullptr && previous != DataElementView::Current()) previous->SetHighlighted(false);
    *hovered = candidate;
    if (candidate != nullptr) candidate->SetHighlighted(true);
}

}  // namespace DataViz::Interaction
