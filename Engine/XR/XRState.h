#pragma once

#include <optional>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Input/ButtonState.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/XR/Handedness.h"

namespace Engine {
class PlayerRig;
}  // namespace Engine

namespace Engine::Detail {

// The rigs and the tracked poses waiting for the next input phase. Process-wide; from its first use
// on, it works in every frame's input phase.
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

private:
    void ApplyPoses();
    void TakeSelectSnapshot();
};

}  // namespace Engine::Detail
