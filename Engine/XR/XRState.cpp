#include "Engine/XR/XRState.h"

#include <cstddef>
#include <utility>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"

namespace Engine::Detail {

XRState& XRState::Get() {
    static ProcessStatic<XRState> state;
    static const bool hooked = [] {
        Runtime::AddEngineHook(Phase::Input, 0, [] {
            Get().ApplyPoses();
            Get().TakeButtonSnapshot();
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

namespace {
std::size_t IndexOf(Handedness hand) { return hand == Handedness::Left ? 0 : 1; }
}  // namespace

ButtonState* XRState::Fed(Handedness hand, XRButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < XRButtonCount ? &fedButtons_[IndexOf(hand)][index] : nullptr;
}

const ButtonState& XRState::Frame(Handedness hand, XRButton button) const {
    static const ButtonState never;
    const auto index = static_cast<std::size_t>(button);
    return index < XRButtonCount ? frameButtons_[IndexOf(hand)][index] : never;
}

void XRState::TakeButtonSnapshot() {
    frameButtons_ = fedButtons_;
    for (Buttons& buttons : fedButtons_)
        for (ButtonState& button : buttons) button.ClearEdges();
}

}  // namespace Engine::Detail
