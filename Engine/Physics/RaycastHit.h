#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Collider;

// Where a ray met a collider: the world point, the surface's unit normal there (facing the ray's
// origin) and the world distance from the ray's origin.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace Engine
