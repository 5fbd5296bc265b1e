#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Hand;
class PlayerRig;
class SceneObject;
}  // namespace Engine

namespace Engine::Detail {

// The rigs, the tracked poses waiting for the next input phase and the hands that hold something.
// Process-wide; from its first use on, it works in every frame's input and render phases.
class XRState {
public:
    static XRState& Get();

    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    std::optional<Pose> head;
    std::optional<Pose> leftHand;
    std::optional<Pose> rightHand;

    // In the order they woke.
    std::vector<Ref<PlayerRig>> rigs;
    std::vector<Ref<Hand>> holdingHands;

    // Destroy was asked for the object or one above it, or its teardown is under way.
    static bool IsGoing(const SceneObject& object);

private:
    void ApplyPoses();
    // A hand whose object goes at the end of this frame lets go now, while what it holds can still
    // leave it: once the teardown has begun, everything below the hand goes with it.
    void ReleaseFromGoingHands();
};

}  // namespace Engine::Detail
