#include "Engine/XR/InteractablePointer.h"

#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/XR/HandPointerInteractable.h"

namespace Engine::Detail {

bool InteractablePointer::Raycast(const Ray& ray, float maxDistance, LayerMask layers, RaycastHit& hit) {
    return Physics::Raycast(ray, hit, maxDistance, layers) && hit.collider;
}

SceneObject* InteractablePointer::FindTarget(const RaycastHit& hit, PointerEventData& data) {
    const auto* marker = hit.collider->GetComponentInParent<HandPointerInteractable>();
    if (marker == nullptr || !marker->IsActiveAndEnabled()) return nullptr;
    RaycastResult& result = data.pointerCurrentRaycast;
    result.object = &marker->GetSceneObject();
    result.distance = hit.distance;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.screenPosition = data.position;
    return result.object.Get();
}

void InteractablePointer::Process(const Frame& frame) {
    PointerEventData data(EventSystem::Current());
    data.position = frame.screenPosition;
    RaycastHit hit;
    const bool hitSomething = Raycast(frame.ray, frame.maxDistance, frame.layers, hit) && hit.distance < frame.blockedFrom;
    const Ref<SceneObject> target = hitSomething ? FindTarget(hit, data) : nullptr;
    data.pointerEnter = target;
    if (target_ != target) {
        const Ref<SceneObject> previous = target_;
        target_ = target;
        if (previous) ExecuteEvents::Execute<IPointerExitHandler>(previous.Get(), data);
        if (target) ExecuteEvents::Execute<IPointerEnterHandler>(target.Get(), data);
    }
    if (frame.pressed) pressed_ = target;
    if (!frame.released) return;
    const Ref<SceneObject> pressed = std::exchange(pressed_, nullptr);
    if (pressed && pressed == target && target_ == target) {
        data.pointerPress = pressed;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.Get(), data);
    }
}

void InteractablePointer::End() {
    pressed_.Reset();
    const Ref<SceneObject> previous = std::exchange(target_, nullptr);
    PointerEventData data(EventSystem::Current());
    if (previous) ExecuteEvents::Execute<IPointerExitHandler>(previous.Get(), data);
}

}  // namespace Engine::Detail
