#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Input/ButtonState.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/XR/Handedness.h"
#include "Engine/XR/XRButton.h"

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

    // Each hand's controller buttons, left then right: as the driver reported them since the last
    // input phase, and as the current frame sees them. Null for XRButton::Count.
    ButtonState* Fed(Handedness hand, XRButton button);
    const ButtonState& Frame(Handedness hand, XRButton button) const;

    // In the order they woke.
    std::vector<Ref<PlayerRig>> rigs;

private:
    void ApplyPoses();
    void TakeButtonSnapshot();

    using Buttons = std::array<ButtonState, XRButtonCount>;
    std::array<Buttons, 2> fedButtons_{};
    std::array<Buttons, 2> frameButtons_{};
};

}  // namespace Engine::Detail
