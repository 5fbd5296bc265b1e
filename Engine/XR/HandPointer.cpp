#include "Engine/XR/HandPointer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/XRState.h"

namespace Engine {

Ray HandPointer::GetRay() const { return {GetTransform().GetPosition(), GetTransform().Forward()}; }

const ButtonState& HandPointer::SelectButton() const {
    const auto& state = Detail::XRState::Get();
    return state.frameSelect[Detail::XRState::IndexOf(GetHand().handedness)];
}

SceneObject* HandPointer::FindTarget(PointerEventData& data) const {
    RaycastHit hit;
    if (!Physics::Raycast(GetRay(), hit, maxDistance, layers) || !hit.collider) return nullptr;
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
    PointerEventData data(EventSystem::Current());
    const Ref<SceneObject> target = FindTarget(data);
    data.pointerEnter = target;
    if (*target_ != target) {
        const Ref<SceneObject> previous = *target_;
        *target_ = target;
        if (previous) ExecuteEvents::Execute<IPointerExitHandler>(previous.Get(), data);
        if (target) ExecuteEvents::Execute<IPointerEnterHandler>(target.Get(), data);
    }
    const ButtonState& select = SelectButton();
    if (select.WasPressedThisFrame()) *pressed_ = target;
    if (!select.WasReleasedThisFrame()) return;
    const Ref<SceneObject> pressed = *pressed_;
    pressed_->Reset();
    if (pressed && pressed == target && *target_ == target) {
        data.pointerPress = pressed;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.Get(), data);
    }
}

void HandPointer::OnDisable() {
    pressed_->Reset();
    const Ref<SceneObject> previous = *target_;
    target_->Reset();
    PointerEventData data(EventSystem::Current());
    if (previous) ExecuteEvents::Execute<IPointerExitHandler>(previous.Get(), data);
}

}  // namespace Engine
