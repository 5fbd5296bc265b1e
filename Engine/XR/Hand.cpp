#include "Engine/XR/Hand.h"

#include <algorithm>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/XRState.h"

namespace Engine {

std::vector<Hand*> Hand::ActiveHands() { return EnabledComponents<Hand>::All(); }

Grabbable* Hand::HeldGrabbable() const { return held_->Get(); }

const ButtonState& Hand::GetButton(XRButton button) const { return Detail::XRState::Get().Frame(handedness, button); }

bool Hand::CanGrab(const Grabbable& grabbable) const {
    const SceneObject& object = grabbable.GetSceneObject();
    // A hand below the grabbable is refused because parenting the object to it would close a loop
    // in the hierarchy.
    return IsActiveAndEnabled() && !GetSceneObject().IsGoing() && grabbable.IsActiveAndEnabled() &&
           !grabbable.IsDestroyRequested() && !object.IsGoing() && !GetSceneObject().IsChildOf(object);
}

bool Hand::Grab(Grabbable& grabbable) {
    if (!CanGrab(grabbable)) return false;
    if (*held_ == &grabbable) return true;
    // Handlers may destroy either object, so these references are tested before either is used
    // again.
    const Ref<Hand> self(this);
    const Ref<Grabbable> target(grabbable);
    Release();
    if (self && target && target->singleHandOnly) target->ForceRelease();
    // The releases ran handlers, and so does BeforeGrab: each may have made the grab impossible.
    const auto stillPossible = [&] { return self && target && !*held_ && CanGrab(*target); };
    if (!stillPossible()) return false;

    auto& hold = *grabbable.hold_;
    hold.beingGrabbed = true;
    grabbable.BeforeGrab().Raise(*this, grabbable);
    if (!stillPossible()) {
        if (target) target->hold_->beingGrabbed = false;
        return false;
    }

    *held_ = grabbable;
    hold.hands.emplace_back(this);
    // Only the first hand parents the object; a second one must not overwrite the remembered
    // parent with the first hand.
    if (grabbable.parentToHand && !hold.parented) {
        Transform* parent = grabbable.GetTransform().GetParent();
        hold.parented = true;
        hold.hadParent = parent != nullptr;
        hold.earlierParent = parent;
        grabbable.GetTransform().SetParent(&GetTransform(), ParentPose::KeepWorld);
    }
    hold.beingGrabbed = false;
    grabbable.Grabbed().Raise(*this, grabbable);
    return true;
}

void Hand::Release() {
    Grabbable* grabbable = held_->Get();
    // Emptied before any handler runs, so a nested Release finds nothing to do.
    held_->Reset();
    if (grabbable == nullptr) return;

    auto& hold = *grabbable->hold_;
    // Dropping dead references here is what lets the search below dereference each remaining hand.
    std::erase_if(hold.hands, [this](const Ref<Hand>& hand) { return !hand || hand == this; });
    Transform& transform = grabbable->GetTransform();
    // Only what the hold put under this hand leaves it; a grabbable torn down stays with its tree.
    if (hold.parented && transform.GetParent() == &GetTransform() && !grabbable->GetSceneObject().IsTearingDown()) {
        const auto takesChildren = [](const Transform* parent) {
            return parent != nullptr && !parent->GetSceneObject().IsTearingDown();
        };
        const auto nextHand = std::find_if(hold.hands.begin(), hold.hands.end(),
                                           [&](const Ref<Hand>& hand) { return takesChildren(&hand->GetTransform()); });
        Transform* earlier = hold.earlierParent.Get();
        if (nextHand != hold.hands.end())
            transform.SetParent(&(*nextHand)->GetTransform(), ParentPose::KeepWorld);
        else
            transform.SetParent(hold.hadParent && takesChildren(earlier) ? earlier : nullptr, ParentPose::KeepWorld);
    }
    // The earlier parent is kept until the last hand lets go. If A and then B hold the object, A's
    // release moves it under B, and B's release returns it to the parent it had before A.
    if (hold.hands.empty()) {
        hold.parented = false;
        hold.earlierParent.Reset();
    }
    grabbable->Released().Raise(*this, *grabbable);
}

void Hand::OnDisable() { Release(); }

void Hand::OnBeforeDestroy() { Release(); }

}  // namespace Engine
