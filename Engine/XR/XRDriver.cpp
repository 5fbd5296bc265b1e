#include "Engine/XR/XRDriver.h"

#include <array>
#include <string_view>

#include "Engine/Input/InputDriver.h"
#include "Engine/XR/XRState.h"

namespace Engine {

namespace {

// In the order of XRButton.
constexpr std::array<std::string_view, XRButtonCount> ButtonNames = {
    "triggerPressed", "gripPressed", "primaryButton", "secondaryButton", "menuButton",
};

}  // namespace

void XRDriver::SetHeadPose(Vector3 position, Quaternion rotation) {
    if (position.IsFinite() && rotation.IsFinite()) Detail::XRState::Get().head = {{position, rotation}};
}

void XRDriver::SetHandPose(Handedness hand, Vector3 position, Quaternion rotation) {
    if (!position.IsFinite() || !rotation.IsFinite()) return;
    auto& state = Detail::XRState::Get();
    (hand == Handedness::Left ? state.leftHand : state.rightHand) = {{position, rotation}};
}

void XRDriver::SetButton(Handedness hand, XRButton button, bool pressed) {
    ButtonState* state = Detail::XRState::Get().Fed(hand, button);
    if (state == nullptr || state->IsPressed() == pressed) return;
    state->Set(pressed);
    InputDriver::SetControl(ControlPathOf(hand, button), pressed);
}

std::string XRDriver::ControlPathOf(Handedness hand, XRButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= ButtonNames.size()) return {};
    return std::string(hand == Handedness::Left ? "<XRController>{LeftHand}/" : "<XRController>{RightHand}/") +
           std::string(ButtonNames[index]);
}

}  // namespace Engine
