#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transient.h"
#include "Engine/Input/ButtonState.h"
#include "Engine/XR/Handedness.h"
#include "Engine/XR/XRButton.h"

namespace Engine {

class Grabbable;

// A tracked hand: its pose is its transform (XRDriver poses it), and it holds at most one grabbable.
//
// Grabbing (see also Grabbable):
// - refused (false, nothing happens) when the hand or the grabbable is not active and enabled, when
//   either is destroyed or about to be (Destroy was asked for it or for one above it), or when the
//   hand lies below the grabbable;
// - grabbing what the hand holds already changes nothing; grabbing something else lets go of the
//   held one first;
// - a single-hand grabbable held by another hand is taken from it: that hand lets go first (its
//   Released comes before this hand's BeforeGrab); any other grabbable is shared, held by both;
// - then BeforeGrab, the hold (parented to the hand, keeping its world pose, when parentToHand and
//   no other hand has it yet), then Grabbed. A BeforeGrab handler that makes the grab impossible
//   (destroys, deactivates, grabs elsewhere) cancels it: no Grabbed, false.
// A hand that is disabled, deactivated or about to be destroyed (alone, with its object or one above
// it, at once, at the frame's end or in a scene unload) lets go first: what it held goes back under
// the next hand that holds it or its earlier parent, and not down with the hand.
class Hand : public Component {
public:
    Handedness handedness = Handedness::Right;

    using EnabledLists = ComponentList<Hand>;

    // The active and enabled hands, in the order they were enabled.
    static std::vector<Hand*> ActiveHands();

    // See above; true when the hand holds the grabbable afterwards.
    bool Grab(Grabbable& grabbable);
    // Lets go of what the hand holds: it goes back under its earlier parent, keeping its world pose
    // (under the next hand that still holds it, when one does), then Released. Nothing when the
    // hand holds nothing.
    void Release();
    // Null when the hand holds nothing.
    Grabbable* HeldGrabbable() const;

    // A button of this hand's controller as this frame sees it (XRDriver::SetButton).
    const ButtonState& GetButton(XRButton button) const;

protected:
    void OnDisable() override;
    void OnBeforeDestroy() override;

private:
    bool CanGrab(const Grabbable& grabbable) const;

    // A copy holds nothing.
    Transient<Ref<Grabbable>> held_;
};

}  // namespace Engine
