/*
 * Turns a hand's ray and select button into enter, exit and click events on marked objects.
 * Process does one frame's work: it finds the target, reports a change of hover, then handles
 * press and release. The hover and the press are kept between frames in target_ and pressed_,
 * while processedFrame_ makes a second call in the same frame do nothing.
 */
#include "Engine/XR/HandPointer.h"

#include <limits>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/XRState.h"

namespace Engine {

Ray HandPointer::GetRay() const { return {GetTransform().GetPosition(), GetTransform().Forward()}; }

const ButtonState& HandPointer::SelectButton() const {
    const auto& state = Detail::XRState::Get();
    return state.frameSelect[Detail::XRState::IndexOf(GetHand().handedness)];
}

bool HandPointer::RaycastPhysics(RaycastHit& hit) const {
    return Physics::Raycast(GetRay(), hit, maxDistance, layers) && hit.collider;
}

// Needs a hit with a collider, which RaycastPhysics guarantees when it returns true. The raycast
// result in data is filled only when a marker is found.
SceneObject* HandPointer::FindTarget(const RaycastHit& hit, PointerEventData& data) const {
    const auto* marker = hit.collider->GetComponentInParent<HandPointerInteractable>();
    if (marker == nullptr || !marker->IsActiveAndEnabled()) return nullptr;
    RaycastResult& result = data.pointerCurrentRaycast;
    result.object = &marker->GetSceneObject();
    result.distance = hit.distance;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    return result.object.Get();
}

void HandPointer::Update() {
    if (!HandUiInputModule::DrivesHands()) Process(std::numeric_limits<float>::infinity());
}

void HandPointer::Process(float blockedFrom) {
    if (*processedFrame_ == Time::FrameCount()) return;
    *processedFrame_ = Time::FrameCount();
    PointerEventData data(EventSystem::Current());
    RaycastHit hit;
    const Ref<SceneObject> target = RaycastPhysics(hit) && hit.distance < blockedFrom ? FindTarget(hit, data) : nullptr;
    data.pointerEnter = target;
    if (*target_ != target) {
        // The new target is stored before the events go out, so handlers that ask for Target()
        // already see it.
        const Ref<SceneObject> previous = *target_;
        *target_ = target;
        if (previous) ExecuteEvents::Execute<IPointerExitHandler>(previous.Get(), data);
        if (target) ExecuteEvents::Execute<IPointerEnterHandler>(target.Get(), data);
    }
    const ButtonState& select = SelectButton();
    // A press on empty space stores null, so a release over an object later does not click it.
    if (select.WasPressedThisFrame()) *pressed_ = target;
    if (!select.WasReleasedThisFrame()) return;
    const Ref<SceneObject> pressed = *pressed_;
    pressed_->Reset();
    // target_ is compared again because an exit or enter handler may have disabled this pointer,
    // which clears it.
    if (pressed && pressed == target && *target_ == target) {
        data.pointerPress = pressed;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.Get(), data);
    }
}

void HandPointer::OnDisable() {
    // Forgetting the press keeps it from becoming a click after the pointer is enabled again.
    pressed_->Reset();
    const Ref<SceneObject> previous = *target_;
    target_->Reset();
    PointerEventData data(EventSystem::Current());
    if (previous) ExecuteEvents::Execute<IPointerExitHandler>(previous.Get(), data);
}

}  // namespace Engine
