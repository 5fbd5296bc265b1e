#include "Engine/XR/Hand.h"

#include <algorithm>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/XRState.h"

namespace Engine {

Hand::Hand(const Hand& other) : Component(other), handedness(other.handedness) {}

std::vector<Hand*> Hand::ActiveHands() {
    std::vector<Hand*> hands = SceneManager::GetActiveScene().FindAll<Hand>();
    std::erase_if(hands, [](const Hand* hand) { return !hand->IsActiveAndEnabled(); });
    return hands;
}

Grabbable* Hand::HeldGrabbable() const { return held_.Get(); }

bool Hand::CanGrab(const Grabbable& grabbable) const {
    const SceneObject& object = grabbable.GetSceneObject();
    return IsActiveAndEnabled() && !Detail::XRState::IsGoing(GetSceneObject()) && grabbable.IsActiveAndEnabled() &&
           !grabbable.IsDestroyPending() && !Detail::XRState::IsGoing(object) && !GetSceneObject().IsChildOf(object);
}

bool Hand::Grab(Grabbable& grabbable) {
    if (!CanGrab(grabbable)) return false;
    if (held_ == &grabbable) return true;
    const Ref<Hand> self(this);
    const Ref<Grabbable> target(grabbable);
    Release();
    if (self && target && target->singleHandOnly) target->ForceRelease();
    // The releases ran handlers, and so does BeforeGrab: each may have made the grab impossible.
    const auto stillPossible = [&] { return self && target && !held_ && CanGrab(*target); };
    if (!stillPossible()) return false;

    auto& hold = grabbable.hold_;
    hold.beingGrabbed = true;
    grabbable.BeforeGrab().Raise(*this, grabbable);
    if (!stillPossible()) {
        if (target) target->hold_.beingGrabbed = false;
        return false;
    }

    held_ = grabbable;
    hold.hands.emplace_back(this);
    Detail::XRState::Get().holdingHands.emplace_back(this);
    if (grabbable.parentToHand && !hold.parented) {
        Transform* parent = grabbable.GetTransform().GetParent();
        hold.parented = true;
        hold.hadParent = parent != nullptr;
        hold.earlierParent = parent;
        grabbable.GetTransform().SetParent(&GetTransform(), true);
    }
    hold.beingGrabbed = false;
    grabbable.Grabbed().Raise(*this, grabbable);
    return true;
}

void Hand::Release() {
    Grabbable* grabbable = held_.Get();
    held_.Reset();
    if (grabbable == nullptr) return;

    auto& hold = grabbable->hold_;
    std::erase_if(hold.hands, [this](const Ref<Hand>& hand) { return !hand || hand == this; });
    Transform& transform = grabbable->GetTransform();
    // Only what the hold put under this hand leaves it; a dying grabbable stays with its tree.
    if (hold.parented && transform.GetParent() == &GetTransform() && !grabbable->GetSceneObject().IsBeingDestroyed()) {
        if (!hold.hands.empty()) {
            transform.SetParent(&hold.hands.front()->GetTransform(), true);
        } else {
            Transform* earlier = hold.earlierParent.Get();
            const bool earlierStays =
                hold.hadParent && earlier != nullptr && !earlier->GetSceneObject().IsBeingDestroyed();
            transform.SetParent(earlierStays ? earlier : nullptr, true);
        }
    }
    if (hold.hands.empty()) {
        hold.parented = false;
        hold.earlierParent.Reset();
    }
    grabbable->Released().Raise(*this, *grabbable);
}

void Hand::OnDisable() { Release(); }

}  // namespace Engine
