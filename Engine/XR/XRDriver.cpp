/*
 * Stores tracking reports in XRState, where a newer pose replaces one still waiting for the input
 * phase.
 */
#include "Engine/XR/XRDriver.h"

#include "Engine/XR/XRState.h"

namespace Engine {

void XRDriver::SetHeadPose(Vector3 position, Quaternion rotation) {
    if (position.IsFinite() && rotation.IsFinite()) Detail::XRState::Get().head = {{position, rotation}};
}

void XRDriver::SetHandPose(Handedness hand, Vector3 position, Quaternion rotation) {
    if (!position.IsFinite() || !rotation.IsFinite()) return;
    auto& state = Detail::XRState::Get();
    (hand == Handedness::Left ? state.leftHand : state.rightHand) = {{position, rotation}};
}

void XRDriver::SetSelectPressed(Handedness hand, bool pressed) {
    auto& state = Detail::XRState::Get();
    // Goes into the fed state, not the frame's, so the button does not change in the middle of a
    // frame.
    state.fedSelect[Detail::XRState::IndexOf(hand)].Set(pressed);
}

}  // namespace Engine
