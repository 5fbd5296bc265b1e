#pragma once

#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// What every scene of the application stands in: the ground on the "Ground" layer (the player
// stands and the stage is lifted above it), the sky colour behind everything and the sun's light,
// and the few props (blocks, poles) the environments are furnished with.
class Surroundings {
public:
    struct Look {
        Engine::Color sky;
        Engine::Color ground;
        Engine::Color sun{0.85f, 0.82f, 0.76f};
        Engine::Color ambient{0.42f, 0.45f, 0.50f};
    };

    static constexpr float GroundSize = 60;

    // Sky, light and the ground; returns the ground.
    static Engine::SceneObject& Author(const Look& look);
    // A lit box standing on the ground, its base at position; with a collider on the default layer.
    static Engine::SceneObject& Block(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                                      Engine::Color color, Engine::SceneObject* parent = nullptr);
};

}  // namespace DataViz::Scenes
