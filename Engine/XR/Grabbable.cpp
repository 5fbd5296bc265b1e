/*
 * Lists the hands that hold a grabbable and makes them let go.
 */
#include "Engine/XR/Grabbable.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/XR/Hand.h"

namespace Engine {

std::vector<Hand*> Grabbable::HoldingHands() const {
    std::vector<Hand*> hands;
    for (const auto& hand : hold_->hands)
        if (hand) hands.push_back(hand.Get());
    return hands;
}

void Grabbable::ForceRelease() {
    // Works on a copied list, since each Release edits the original; the check skips hands that a
    // Released handler has already emptied.
    for (Hand* hand : HoldingHands())
        if (hand->HeldGrabbable() == this) hand->Release();
}

Rigidbody* Grabbable::Body() const { return GetComponent<Rigidbody>(); }

void Grabbable::OnDisable() { ForceRelease(); }

}  // namespace Engine
