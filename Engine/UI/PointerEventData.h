#pragma once

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/BaseEventData.h"
#include "Engine/UI/RaycastResult.h"

namespace Engine {

class SceneObject;

enum class InputButton { Left, Right, Middle };

// One pointer (a mouse, a hand) as the UI events see it. A pointer module keeps it from frame to
// frame (see PointerModule); code that emits events itself fills in what its handlers read.
struct PointerEventData : BaseEventData {
    using BaseEventData::BaseEventData;

    InputButton button = InputButton::Left;
    // Screen points of the event camera, in pixels from the bottom-left.
    Vector2 position;
    // The movement since the frame before.
    Vector2 delta;
    Vector2 pressPosition;
    // The wheel this frame, one per notch.
    Vector2 scrollDelta;

    RaycastResult pointerCurrentRaycast;
    // The hit when the button went down.
    RaycastResult pointerPressRaycast;

    // The object under the pointer, and it with the parents that took the enter event.
    Ref<SceneObject> pointerEnter;
    std::vector<Ref<SceneObject>> hovered;
    // The object that took the press (the down handler, else the click handler found from the hit),
    // and the hit object itself.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    // The drag handler found from the pressed hit.
    Ref<SceneObject> pointerDrag;

    bool dragging = false;
    // Still a click: cleared once a drag begins.
    bool eligibleForClick = false;
    // A drag begins only past the event system's drag threshold; an initialize-potential-drag
    // handler may switch it off to start at once.
    bool useDragThreshold = true;
};

}  // namespace Engine
