#pragma once

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Matrix4x4.h"

namespace Engine::Detail {

// The world box around a local sphere of the radius around center (an ellipsoid in the world): along
// each world axis it reaches radius times the length of that row of the transform.
Bounds SphereBounds(const Matrix4x4& localToWorld, Vector3 center, float radius);

}  // namespace Engine::Detail
