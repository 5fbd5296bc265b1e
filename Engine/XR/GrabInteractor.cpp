#include "Engine/XR/GrabInteractor.h"

#include <cmath>
#include <limits>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/XR/Grabbable.h"

namespace Engine {

namespace {

// How far point lies from the nearest of the grabbable's own colliders; infinite without one.
float DistanceTo(const Grabbable& grabbable, Vector3 point) {
    float nearest = std::numeric_limits<float>::infinity();
    const SceneObject& object = grabbable.GetSceneObject();
    for (const Collider* collider : object.GetComponentsInChildren<Collider>()) {
        if (!collider->IsActiveAndEnabled()) continue;
        const SceneObject& holder = collider->GetSceneObject();
        if (&holder != &object && !grabbable.allowChildGrab) continue;
        if (holder.GetComponentInParent<Grabbable>(true) != &grabbable) continue;
        const Bounds bounds = collider->GetBounds();
        const float distance = Vector3::Distance(point, bounds.ClosestPoint(point));
        if (distance < nearest) nearest = distance;
    }
    return nearest;
}

}  // namespace

Grabbable* GrabInteractor::FindNearest() const {
    if (!(radius >= 0)) return nullptr;
    const Vector3 grip = GetTransform().GetPosition();
    const SceneObject& hand = GetSceneObject();
    Grabbable* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Grabbable* grabbable : EnabledComponents<Grabbable>::All()) {
        // A hand cannot take what it lies below.
        if (hand.IsChildOf(grabbable->GetSceneObject())) continue;
        const float distance = DistanceTo(*grabbable, grip);
        if (distance <= radius && distance < nearestDistance) {
            nearest = grabbable;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Grabbable* GrabInteractor::Held() const {
    Grabbable* grabbed = grabbed_->Get();
    return grabbed != nullptr && GetHand().HeldGrabbable() == grabbed ? grabbed : nullptr;
}

void GrabInteractor::Update() {
    const ButtonState& grip = GetHand().GetButton(XRButton::Grip);
    if (grip.WasPressedThisFrame()) TryGrab();
    if (grip.WasReleasedThisFrame()) LetGo();
    if (Grabbable* held = Held()) Carry(*held);
}

void GrabInteractor::OnDisable() { LetGo(); }

void GrabInteractor::TryGrab() {
    Hand& hand = GetHand();
    if (hand.HeldGrabbable() != nullptr) return;
    Grabbable* nearest = FindNearest();
    if (nearest == nullptr) return;
    const Ref<Grabbable> target(nearest);
    if (!hand.Grab(*nearest) || !target) return;
    // Where the grab's handlers left it is where it is held.
    const Transform& grip = GetTransform();
    *grabbed_ = target;
    *heldPosition_ = grip.InverseTransformPoint(target->GetTransform().GetPosition());
    *heldRotation_ = Quaternion::Inverse(grip.GetRotation()) * target->GetTransform().GetRotation();
}

void GrabInteractor::LetGo() {
    Grabbable* held = Held();
    grabbed_->Reset();
    if (held != nullptr) GetHand().Release();
}

void GrabInteractor::Carry(Grabbable& held) {
    // One that parents to a hand rides along already.
    if (held.parentToHand) return;
    const Transform& grip = GetTransform();
    held.GetTransform().SetPositionAndRotation(grip.TransformPoint(*heldPosition_), grip.GetRotation() * *heldRotation_);
}

}  // namespace Engine
