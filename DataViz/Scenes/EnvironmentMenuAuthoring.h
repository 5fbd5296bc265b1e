#pragma once

#include "Engine/Math/Vector3.h"

namespace DataViz::Playground {
class EnvironmentMenu;
}

namespace DataViz::Scenes {

// The environment menu as every scene authors it: "EnvironmentMenu", turned to face the player's
// spawn, a canvas with the label naming the environment loaded now and one button a scene ("Plaza",
// "Forest", "Lakeside"), each loading its scene in place of this one.
class EnvironmentMenuAuthoring {
public:
    static Playground::EnvironmentMenu& Author(Engine::Vector3 position, Engine::Vector3 spawn);
};

}  // namespace DataViz::Scenes
