#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/GraphicRaycaster.h"

namespace Engine {

// One thing a pointer's ray met: for UI, a graphic found by a canvas's ray caster; for the hand
// pointer's physics ray, the collider's object (no ray caster).
struct RaycastResult {
    Ref<SceneObject> object;
    // The ray caster that found it.
    Ref<GraphicRaycaster> module;
    // Along the ray, in world units.
    float distance = 0;
    // The order it was added in among the results of one cast.
    int index = 0;
    // The graphic's draw index in its canvas.
    int depth = 0;
    // The canvas's sorting layer id and sorting order.
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool IsValid() const { return static_cast<bool>(object); }
};

}  // namespace Engine
