#pragma once

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Input/Mouse.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RaycastResult.h"

namespace DataViz::Interaction {

// Selection with the mouse on the desktop: the element under the mouse is highlighted while hovered,
// and a left click selects it; not while the mouse is over world-space UI, over a grab bar or handle,
// or while a stage bar is in use. Works from its per-frame callback.
class DesktopSelectFallback : public Engine::Component {
public:
    // The camera the mouse rays start from; unset: the main camera.
    Engine::Ref<Engine::Camera> rayCamera;
    // The length of the mouse ray in world units.
    float maxDistance = 100;

    // Whether any of the current event system's ray casters meets the screen point: a mouse press
    // there belongs to world-space UI.
    static bool IsPointerOverUi(Engine::Vector2 screenPoint);

protected:
    void Update() override;
    // Un-highlights the hovered element unless it is the current selection.
    void OnDisable() override;

private:
    Engine::Camera* RayCamera() const;
    // The element on the collider the mouse ray hits first, or on its nearest ancestor that has one.
    DataElementView* ElementUnderMouse(const Engine::Mouse& mouse, const Engine::Camera& camera) const;
    // Un-highlights the hovered element unless it is the current one, and hovers the candidate.
    void SetHovered(DataElementView* candidate);

    Engine::Transient<Engine::Ref<DataElementView>> hovered;
};

}  // namespace DataViz::Interaction
