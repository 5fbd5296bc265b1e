#pragma once

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

// An authored list of scene objects that a DynamicEnvironmentChanger shows or hides by share; the
// order decides which come first. Entries may be empty.
struct SceneObjectGroup {
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
};
