#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Button.h"

namespace DataViz::Playground {

// One environment the environment menu offers: its name and picture, the scene that holds it (by
// its name among the application's loadable scenes) and the button that loads it, if any.
struct EnvironmentOption {
    std::string displayName;
    std::shared_ptr<const Engine::Sprite> image;
    std::string sceneName;
    Engine::Ref<Engine::Button> button;
};

}  // namespace DataViz::Playground
