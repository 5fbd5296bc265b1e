#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/XR/Hand.h"

namespace Engine {

class Grabbable;

// Grabs with its hand's grip (XRDriver::SetButton with XRButton::Grip). When the grip goes down
// while the hand holds nothing, the nearest grabbable within reach is grabbed (Hand::Grab, with its
// before-grab and grab events and its refusals); when the grip comes up, the hand lets go of what
// this interactor took (its release event).
//
// Within reach: the grip point, the hand's position, lies no farther than radius from the world
// bounds of one of the grabbable's colliders. Its colliders are the enabled ones on active objects,
// on its own object, and below it when allowChildGrab is on, leaving out those below a grabbable
// nested in it (they lead to that one). The nearest is the one with the smallest such distance;
// among equals the one enabled first. A radius that is negative or not a number reaches nothing.
//
// While held, a grabbable that parents to the hand rides with it as its child; one that does not is
// carried by this interactor every Update, keeping the pose it had relative to the hand when taken.
// A hold ended elsewhere (ForceRelease, another hand taking a single-hand grabbable) stays ended;
// only a new press of the grip grabs again. A disabled interactor lets go of what it took.
class GrabInteractor : public Component {
public:
    using RequiredComponents = ComponentList<Hand>;

    // Metres.
    float radius = 0.1f;

    Hand& GetHand() const { return *GetComponent<Hand>(); }
    // The nearest grabbable within reach of the hand now; null when none.
    Grabbable* FindNearest() const;
    // What this interactor grabbed and its hand still holds; null otherwise.
    Grabbable* Held() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void TryGrab();
    void LetGo();
    void Carry(Grabbable& held);

    Transient<Ref<Grabbable>> grabbed_;
    // The grabbable's pose in the hand's space at the grab.
    Transient<Vector3> heldPosition_;
    Transient<Quaternion> heldRotation_;
};

}  // namespace Engine
