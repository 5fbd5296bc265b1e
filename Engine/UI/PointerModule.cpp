#include "Engine/UI/PointerModule.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/ExecuteEvents.h"

namespace Engine {

namespace {

// Runs from the object itself up to its topmost parent, so the order is deepest first; null gives
// an empty chain.
std::vector<Ref<SceneObject>> ChainFrom(SceneObject* object) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* at = object; at != nullptr; at = at->GetParent()) chain.emplace_back(at);
    return chain;
}

bool Contains(const std::vector<Ref<SceneObject>>& objects, const Ref<SceneObject>& object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

const RaycastResult* Nearest(const std::vector<RaycastResult>& hits, float maxDistance) {
    const auto nearest =
        std::find_if(hits.begin(), hits.end(), [&](const RaycastResult& hit) { return hit.distance <= maxDistance; });
    return nearest != hits.end() ? &*nearest : nullptr;
}

}  // namespace

bool PointerModule::Process(EventSystem& system, const Frame& frame) {
    data_.eventSystem = &system;
    // Handlers may destroy the event system: it is read before the first of them runs.
    const float threshold = static_cast<float>(system.pixelDragThreshold);
    const Vector2 previous = data_.position;
    data_.position = frame.position;
    system.RaycastAll(data_, hits_);
    const RaycastResult* chosen = frame.choose ? frame.choose(hits_) : Nearest(hits_, frame.maxDistance);
    data_.pointerCurrentRaycast = chosen != nullptr ? *chosen : RaycastResult{};
    if (frame.seenAt) {
        const Vector2 seen = frame.seenAt(data_.pointerCurrentRaycast);
        // Not seen (at the viewer's own position): it stays where it was last seen.
        data_.position = seen.IsFinite() ? seen : hasPosition_ ? previous : frame.position;
    }
    data_.delta = hasPosition_ ? data_.position - previous : Vector2::Zero;
    hasPosition_ = true;
    // Handlers may destroy what is under the pointer: read it afresh for every step.
    const Ref<SceneObject> target = data_.pointerCurrentRaycast.object;

    UpdateHover(target.Get());
    if (frame.pressed) Press(target.Get());
    else if (held_ && !frame.released) Drag(threshold);
    if (frame.released && held_) ReleasePress(target.Get());

    bool scrolled = false;
    if (frame.scroll.SqrMagnitude() > 0 && target) {
        data_.scrollDelta = frame.scroll;
        scrolled = ExecuteEvents::ExecuteHierarchy<IScrollHandler>(target.Get(), data_) != nullptr;
    }
    data_.scrollDelta = Vector2::Zero;
    return scrolled;
}

void PointerModule::UpdateHover(SceneObject* target) {
    // A pointerEnter that has come to read as null matches a null target, yet its parents in
    // hovered may still be owed an exit; the second test lets that case through.
    if (data_.pointerEnter == target && !(target == nullptr && !data_.hovered.empty())) return;
    const std::vector<Ref<SceneObject>> chain = ChainFrom(target);
    const std::vector<Ref<SceneObject>> previous = std::move(data_.hovered);
    data_.hovered.clear();
    data_.pointerEnter = target;
    for (const auto& object : previous)
        if (object && !Contains(chain, object)) ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data_);
    for (const auto& object : chain) {
        if (!object) continue;
        // Objects that stay hovered are recorded again without a second enter. Each is listed
        // before its handler runs, so hovered already includes it there.
        data_.hovered.push_back(object);
        if (!Contains(previous, object)) ExecuteEvents::Execute<IPointerEnterHandler>(object.Get(), data_);
    }
}

void PointerModule::Press(SceneObject* target) {
    held_ = true;
    data_.eligibleForClick = true;
    data_.delta = Vector2::Zero;
    data_.dragging = false;
    // Reset before any handler of this press runs, so a handler that switches it off keeps it off
    // until the next press.
    data_.useDragThreshold = true;
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;

    // Held as a Ref because the down handler may destroy the object before the lookups below use
    // it.
    const Ref<SceneObject> hit = target;
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit.Get(), data_);
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    data_.pointerPress = pressed;
    data_.rawPointerPress = hit;
    data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    if (data_.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(data_.pointerDrag.Get(), data_);
}

void PointerModule::Drag(float threshold) {
    if (!data_.pointerDrag) return;
    if (data_.dragging) {
        ExecuteEvents::Execute<IDragHandler>(data_.pointerDrag.Get(), data_);
        return;
    }
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
    // waits, while (6, 8) gives 100 and begins the drag.
    if (data_.useDragThreshold && (data_.position - data_.pressPosition).SqrMagnitude() < threshold * threshold) return;
    data_.eligibleForClick = false;
    data_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(data_.pointerDrag.Get(), data_);
}

void PointerModule::ReleasePress(SceneObject* target) {
    const Ref<SceneObject> hit = target;
    // These copies keep the end-drag and click decisions intact if a handler calls Release, which
    // clears the fields.
    const Ref<SceneObject> pressed = data_.pointerPress;
    const Ref<SceneObject> dragged = data_.pointerDrag;
    const bool dragging = data_.dragging;
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed.Get(), data_);
    // Eligibility is read after the up handler has run, so that handler can still call the click
    // off.
    if (pressed && data_.eligibleForClick && pressed == ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get()))
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.Get(), data_);
    else if (dragging && dragged && hit)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.Get(), data_);
    if (dragging && dragged) ExecuteEvents::Execute<IEndDragHandler>(dragged.Get(), data_);
    ClearPress();
}

void PointerModule::Release() {
    // Emptied before the exits go out, so their handlers find nothing hovered. Unlike
    // ReleasePress, this path sends neither click nor drop.
    const std::vector<Ref<SceneObject>> previous = std::move(data_.hovered);
    data_.hovered.clear();
    data_.pointerEnter = nullptr;
    for (const auto& object : previous)
        if (object) ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data_);
    if (held_) {
        const Ref<SceneObject> dragged = data_.pointerDrag;
        const bool dragging = data_.dragging;
        if (data_.pointerPress) ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress.Get(), data_);
        if (dragging && dragged) ExecuteEvents::Execute<IEndDragHandler>(dragged.Get(), data_);
    }
    ClearPress();
}

// Leaves pressPosition and pointerPressRaycast as they were; the next press overwrites them.
// Callers run it after their last event, so handlers can still read the press.
void PointerModule::ClearPress() {
    held_ = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

}  // namespace Engine
