#pragma once

#include <limits>

#include "Engine/Core/Object.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"

namespace Engine {

class SceneObject;
struct PointerEventData;
struct RaycastHit;

namespace Detail {

// One pointer's hover and click over the objects carrying an active, enabled HandPointerInteractable,
// shared by the hand pointer and the mouse pointer. Each frame's ray finds the nearest collider; the
// nearest marked object at or above it, when the hit lies before blockedFrom, is the target:
// - when the target changes, pointer-exit goes to the old target, then pointer-enter to the new;
// - a press on a target and the release while the pointer is still on it send it pointer-click.
// Components keep it in a Transient, so a clone starts with no target.
class InteractablePointer {
public:
    struct Frame {
        Ray ray;
        float maxDistance = std::numeric_limits<float>::infinity();
        LayerMask layers = Physics::DefaultRaycastLayers;
        // The button went down or up this frame.
        bool pressed = false;
        bool released = false;
        // Hits at this distance and beyond are hidden (by UI in front of them).
        float blockedFrom = std::numeric_limits<float>::infinity();
        // What the events report as the pointer's screen position (the mouse's), if any.
        Vector2 screenPosition;
    };

    void Process(const Frame& frame);
    // Ends the hover with an exit and forgets a press.
    void End();
    SceneObject* Target() const { return target_.Get(); }

    // The nearest collider the ray meets within maxDistance on the layers.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layers, RaycastHit& hit);

private:
    static SceneObject* FindTarget(const RaycastHit& hit, PointerEventData& data);

    Ref<SceneObject> target_;
    Ref<SceneObject> pressed_;
};

}  // namespace Detail
}  // namespace Engine
