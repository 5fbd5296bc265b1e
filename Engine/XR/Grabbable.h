#pragma once

#include <limits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"

namespace Engine {

class Hand;
class Rigidbody;

// An object that hands can take (see Hand for the grabbing rules). While held it is a child of the
// hand that took it first, keeping its world pose; when the last hand lets go it goes back under the
// parent it had before (at the root when that parent is gone), keeping its world pose. A grabbable
// moved elsewhere by other code while held stays where that code put it. Disabling, deactivating or
// destroying it releases every hand.
//
// Handlers run synchronously: BeforeGrab before the hold, Grabbed and Released after the parenting,
// so a handler may move the object again. A handler's exception is logged and the next one runs.
class Grabbable : public Component {
public:
    using EnabledLists = ComponentList<Grabbable>;

    // Grab settings. singleHandOnly and parentToHand act here, allowChildGrab in the grab interactor
    // (whether colliders below its object reach it, see GrabInteractor); the others are kept for
    // the hand interaction model (every grab is instant and keeps the grab offset).
    bool singleHandOnly = false;
    bool instantGrab = false;
    bool maintainGrabOffset = true;
    bool parentToHand = true;
    float throwPower = 1;
    float breakForce = std::numeric_limits<float>::infinity();
    bool allowChildGrab = true;

    GuardedEvent<Hand&, Grabbable&>& BeforeGrab() { return beforeGrab_; }
    GuardedEvent<Hand&, Grabbable&>& Grabbed() { return grabbed_; }
    GuardedEvent<Hand&, Grabbable&>& Released() { return released_; }

    bool IsHeld() const { return !HoldingHands().empty(); }
    // From BeforeGrab until the hold is taken.
    bool IsBeingGrabbed() const { return hold_->beingGrabbed; }
    // In the order they took it.
    std::vector<Hand*> HoldingHands() const;
    // Every holding hand lets go, in that order. Nothing when none holds it.
    void ForceRelease();
    // The rigid body on its object; null without one.
    Rigidbody* Body() const;

protected:
    void OnDisable() override;

private:
    friend class Hand;

    struct Hold {
        std::vector<Ref<Hand>> hands;
        bool parented = false;
        bool hadParent = false;
        Ref<Transform> earlierParent;
        bool beingGrabbed = false;
    };

    // A copy is not held.
    Transient<Hold> hold_;
    GuardedEvent<Hand&, Grabbable&> beforeGrab_;
    GuardedEvent<Hand&, Grabbable&> grabbed_;
    GuardedEvent<Hand&, Grabbable&> released_;
};

}  // namespace Engine
