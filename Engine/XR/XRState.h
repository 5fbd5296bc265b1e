#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Input/ButtonState.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/XR/Handedness.h"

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

    // Each hand's select button (a trigger or a pinch), left then right: as the driver reported it
    // since the last input phase, and as the current frame sees it.
    ButtonState fedSelect[2];
    ButtonState frameSelect[2];
    static int IndexOf(Handedness hand) { return hand == Handedness::Left ? 0 : 1; }

    // In the order they woke.
    std::vector<Ref<PlayerRig>> rigs;
    std::vector<Ref<Hand>> holdingHands;

    // Destroy was asked for the object or one above it, or its teardown is under way.
    static bool IsGoing(const SceneObject& object);

private:
    void ApplyPoses();
    void TakeSelectSnapshot();
    // A hand whose object goes at the end of this frame lets go now, while what it holds can still
    // leave it: once the teardown has begun, everything below the hand goes with it.
    void ReleaseFromGoingHands();
};

}  // namespace Engine::Detail
