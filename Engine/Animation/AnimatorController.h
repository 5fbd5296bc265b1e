#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Object.h"

namespace Engine {

// An authored set of animation states, by layer: what an Animator can play. Kept as an asset
// (AssetRegistry) so that many animators share one.
class AnimatorController : public Object {
public:
    struct State {
        State() = default;
        State(std::string stateName, float seconds = 1) : name(std::move(stateName)), length(seconds) {}
        State(std::string stateName, AnimationClip& motion) : name(std::move(stateName)), clip(motion) {}

        std::string name;
        // Seconds, for a state without a clip; a state of no length ends in the first animation
        // step after it is played.
        float length = 1;
        // What the state plays, if anything; its length is then the clip's.
        Ref<AnimationClip> clip;

        float Length() const { return clip ? clip->length : length; }
    };
    struct Layer {
        std::string name;
        // The first is where the layer starts.
        std::vector<State> states;
    };

    std::vector<Layer> layers;
};

}  // namespace Engine
