#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"

#include <vector>

#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/PointerEventData.h"

namespace DataViz::Interaction {

void DesktopSelectFallback::Update() {
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    if (mouse == nullptr) return;
    // One ray serves the hover and the click; a stage bar in use takes the mouse from both.
    const Engine::Camera* camera = RayCamera();
    const bool barInUse = Visualization::VisualizationResizeHandle::IsAnyBarDragging();
    DataElementView* pointed =
        camera != nullptr && !barInUse && !IsPointerOverUi(mouse->Position()) ? ElementUnderMouse(*mouse, *camera) : nullptr;
    SetHovered(pointed);
    if (pointed != nullptr && mouse->LeftButton().WasPressedThisFrame()) pointed->NotifySelected();
}

void DesktopSelectFallback::OnDisable() { SetHovered(nullptr); }

Engine::Camera* DesktopSelectFallback::RayCamera() const {
    if (Engine::Camera* camera = rayCamera.Get()) return camera;
    return Engine::Camera::Main();
}

DataElementView* DesktopSelectFallback::ElementUnderMouse(const Engine::Mouse& mouse, const Engine::Camera& camera) const {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera.ScreenPointToRay(mouse.Position()), hit, maxDistance)) return nullptr;
    const Engine::Collider* collider = hit.collider.Get();
    // A grab bar or handle stands in front of whatever it covers.
    if (collider == nullptr || Visualization::VisualizationResizeHandle::FindOn(&collider->GetSceneObject()) != nullptr)
        return nullptr;
    return collider->GetSceneObject().GetComponentInParent<DataElementView>(true);
}

bool DesktopSelectFallback::IsPointerOverUi(Engine::Vector2 screenPoint) {
    Engine::EventSystem* system = Engine::EventSystem::Current();
    if (system == nullptr) return false;
    // Reused by every test (frame thread only).
    static std::vector<Engine::RaycastResult> hits;
    hits.clear();
    Engine::PointerEventData pointer(system);
    pointer.position = screenPoint;
    system->RaycastAll(pointer, hits);
    const bool over = !hits.empty();
    hits.clear();
    return over;
}

void DesktopSelectFallback::SetHovered(DataElementView* candidate) {
    DataElementView* previous = hovered->Get();
    if (previous == candidate) {
        // Lit again should another pointer's exit have put it out under the mouse.
        if (candidate != nullptr && !candidate->IsHighlighted()) candidate->SetHighlighted(true);
        return;
    }
    if (previous != nullptr && previous != DataElementView::Current()) previous->SetHighlighted(false);
    *hovered = candidate;
    if (candidate != nullptr) candidate->SetHighlighted(true);
}

}  // namespace DataViz::Interaction
