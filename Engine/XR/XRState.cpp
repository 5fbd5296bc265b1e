/*
 * Holds tracking input between frames and applies it in the input phase. The first call to Get
 * installs the hook that does so: poses first, then the select buttons.
 */
#include "Engine/XR/XRState.h"

#include <utility>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"

namespace Engine::Detail {

XRState& XRState::Get() {
    static ProcessStatic<XRState> state;
    // A static initialiser runs once, so the hook is added once however often Get is called.
    static const bool hooked = [] {
        Runtime::AddEngineHook(Phase::Input, 0, [] {
            Get().ApplyPoses();
            Get().TakeSelectSnapshot();
        });
        return true;
    }();
    (void)hooked;
    return *state;
}

void XRState::ApplyPoses() {
    // Emptying the slot makes each pose apply once; without a new report the transform is left
    // alone. A head pose taken while there is no rig is dropped.
    const auto take = [](std::optional<Pose>& pose) { return std::exchange(pose, std::nullopt); };
    if (const auto pose = take(head)) {
        if (PlayerRig* rig = PlayerRig::Instance()) {
            rig->Head().SetLocalPosition(pose->position);
            rig->Head().SetLocalRotation(pose->rotation);
        }
    }
    const auto left = take(leftHand);
    const auto right = take(rightHand);
    if (!left && !right) return;
    for (Hand* hand : Hand::ActiveHands()) {
        const auto& pose = hand->handedness == Handedness::Left ? left : right;
        if (!pose) continue;
        hand->GetTransform().SetLocalPosition(pose->position);
        hand->GetTransform().SetLocalRotation(pose->rotation);
    }
}

void XRState::TakeSelectSnapshot() {
    for (int i = 0; i < 2; ++i) {
        // Copied before the edges are cleared, so this frame sees them and the next does not see
        // them again.
        frameSelect[i] = fedSelect[i];
        fedSelect[i].ClearEdges();
    }
}

}  // namespace Engine::Detail
