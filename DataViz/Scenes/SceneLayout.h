#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Scenes {

// Where things stand around the player's spawn, and how they turn to it.
class SceneLayout {
public:
    // The yaw that turns an object at position so its readable side (a canvas's, looking along its
    // -z) faces a viewer at viewer; upright.
    static Engine::Quaternion Facing(Engine::Vector3 position, Engine::Vector3 viewer);
};

}  // namespace DataViz::Scenes
