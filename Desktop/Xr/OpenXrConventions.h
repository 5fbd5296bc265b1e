#pragma once

#include "Desktop/Xr/OpenXr.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Desktop::Xr {

// OpenXR's space is right-handed with -z forward; the engine's is left-handed with +z forward, both
// with y up and x right, in metres. A pose crosses over by mirroring z.
class OpenXrConventions {
public:
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    static Pose ToEngine(const XrPosef& pose);
    // The eye's projection in the engine's view space (see Engine::DrawList).
    static Engine::Matrix4x4 Projection(const XrFovf& fov, float nearClip, float farClip);
    static Engine::Vector2 ToEngine(const XrVector2f& axes) { return {axes.x, axes.y}; }
};

}  // namespace Desktop::Xr
