#include "Desktop/Xr/OpenXrConventions.h"

#include <cmath>

#include "Engine/Rendering/DrawList.h"

namespace Desktop::Xr {

OpenXrConventions::Pose OpenXrConventions::ToEngine(const XrPosef& pose) {
    const XrQuaternionf& q = pose.orientation;
    // Mirroring z keeps a rotation's z component and turns its x and y around.
    return {{pose.position.x, pose.position.y, -pose.position.z}, {-q.x, -q.y, q.z, q.w}};
}

Engine::Matrix4x4 OpenXrConventions::Projection(const XrFovf& fov, float nearClip, float farClip) {
    return Engine::DrawList::OffAxisPerspective(std::tan(fov.angleLeft), std::tan(fov.angleRight), std::tan(fov.angleDown),
                                                std::tan(fov.angleUp), nearClip, farClip);
}

}  // namespace Desktop::Xr
