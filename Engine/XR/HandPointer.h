#pragma once

#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Input/ButtonState.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/InteractablePointer.h"

namespace Engine {

class SceneObject;

// A hand's pointer: every frame it casts a ray from its hand along the hand's forward through the
// physics ray casts, up to maxDistance on its layers. The nearest collider hit that is on or below
// an object carrying an active, enabled HandPointerInteractable makes that object the target (the
// nearest such object up from the collider):
// - when the target changes, pointer-exit goes to the old target, then pointer-enter to the new;
// - a press of the hand's select button (XRDriver::SetSelectPressed) on a target, and its release
//   while the pointer is still on that target, send it pointer-click.
// The mouse reaches the same objects the same way (MousePointer).
// The hand UI input module casts the same ray against the canvases (HandUiInputModule). While it
// drives the hands, a press goes to the nearer of the two hits: a canvas in front hides the objects
// behind it from this pointer, and a collider in front hides the canvases behind it from the module
// (the UI wins a tie). A disabled pointer ends its hover with an exit.
//
// The process-wide switch SetPointingSuspended(true) is for a desktop controller whose mouse stands
// in for the hands: an untracked hand rests where it was authored, and its ray would keep whatever
// it happens to cross hovered. While it is on, no hand points at anything: every hover ends at once
// with its exit, a press is forgotten, and nothing is entered until it is off again.
class HandPointer : public Component {
public:
    using RequiredComponents = ComponentList<Hand>;
    using EnabledLists = ComponentList<HandPointer>;

    static void SetPointingSuspended(bool suspended);
    static bool IsPointingSuspended();

    float maxDistance = 10;
    LayerMask layers = Physics::DefaultRaycastLayers;

    Hand& GetHand() const { return *GetComponent<Hand>(); }
    // From the hand's position along its forward.
    Ray GetRay() const;
    // The hand's select button as this frame sees it.
    const ButtonState& SelectButton() const;
    // The object pointed at; null when none.
    SceneObject* Target() const { return pointer_->Target(); }
    // The nearest collider on its layers within reach along its ray; false when there is none.
    bool RaycastPhysics(RaycastHit& hit) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    friend class HandUiInputModule;

    // One frame's hover and click, with the objects at blockedFrom and beyond hidden behind the UI.
    // Once a frame: a pointer the UI module drives is not processed again by its own Update.
    void Process(float blockedFrom);

    Transient<Detail::InteractablePointer> pointer_;
    Transient<std::int64_t> processedFrame_ = -1;
};

}  // namespace Engine
