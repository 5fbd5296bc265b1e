#pragma once

#include <limits>

#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/XR/InteractablePointer.h"

namespace Engine {

class Camera;
class SceneObject;

// The mouse as a pointer at the objects the hand pointer points at (those carrying an active,
// enabled HandPointerInteractable, see HandPointer), so a desktop controller clicks them as a hand
// does. Once per frame the controller calls Process with its camera: the ray from the camera through
// the mouse position finds the nearest collider within maxDistance on the layers; the marked object
// at or above it is the target. The target gets pointer-enter and pointer-exit as it changes, and
// pointer-click when the left button goes down on it and comes up while still on it. The events
// carry the mouse position. Without a mouse, Process ends the hover as End does.
//
//   // in the controller's Update, after its own UI ray cast:
//   mousePointer->Process(camera, uiHit.IsValid() ? uiHit.distance : std::numeric_limits<float>::infinity());
//
// Keep it in a Transient member, so a cloned controller starts with no target.
class MousePointer {
public:
    float maxDistance = 100;
    LayerMask layers = Physics::DefaultRaycastLayers;

    // Objects at blockedFrom along the ray and beyond are hidden, as behind world-space UI the mouse
    // is over.
    void Process(const Camera& camera, float blockedFrom = std::numeric_limits<float>::infinity());
    // Ends the hover with a pointer-exit and forgets a press; for a controller that stops driving.
    void End() { pointer_.End(); }
    // The object under the mouse as the last Process found it; null when none.
    SceneObject* Target() const { return pointer_.Target(); }

private:
    Detail::InteractablePointer pointer_;
};

}  // namespace Engine
