#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// An authored set of animation states, by layer: what an Animator can play. Kept as an asset
// (AssetRegistry) so that many animators share one.
class AnimatorController : public Object {
public:
    struct State {
        std::string name;
        // Seconds; a state of no length ends in the first animation step after it is played.
        float length = 1;
    };
    struct Layer {
        std::string name;
        // The first is where the layer starts.
        std::vector<State> states;
    };

    std::vector<Layer> layers;
};

}  // namespace Engine
