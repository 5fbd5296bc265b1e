#include "DataViz/Scenes/SceneLayout.h"

#include <cmath>
#include <numbers>

namespace DataViz::Scenes {

Engine::Quaternion SceneLayout::Facing(Engine::Vector3 position, Engine::Vector3 viewer) {
    const float dx = position.x - viewer.x;
    const float dz = position.z - viewer.z;
    if (dx * dx + dz * dz < 1e-8f) return Engine::Quaternion::Identity;
    const float yaw = std::atan2(dx, dz) * 180.0f / std::numbers::pi_v<float>;
    return Engine::Quaternion::Euler(0, yaw, 0);
}

}  // namespace DataViz::Scenes
