#include "Desktop/Xr/ControllerFeed.h"

#include "Engine/Input/InputDriver.h"
#include "Engine/XR/XRDriver.h"

namespace Desktop::Xr {

namespace {

constexpr float StickPressed = 0.75f;
constexpr float StickReleased = 0.5f;

// A press of the control when down goes from up to down.
void Press(bool down, bool& held, Engine::Handedness hand, std::string_view control) {
    if (down && !held) Engine::InputDriver::PerformControl(ControllerFeed::ControlPath(hand, control));
    held = down;
}

}  // namespace

std::string ControllerFeed::ControlPath(Engine::Handedness hand, std::string_view control) {
    std::string path = hand == Engine::Handedness::Left ? "<XRController>{LeftHand}/" : "<XRController>{RightHand}/";
    path += control;
    return path;
}

void ControllerFeed::Feed(const ControllerActions::Hands& hands) {
    FeedHand(Engine::Handedness::Left, hands[0], held_[0]);
    FeedHand(Engine::Handedness::Right, hands[1], held_[1]);
}

void ControllerFeed::FeedHand(Engine::Handedness hand, const ControllerActions::Hand& input, Held& held) {
    if (input.aim) Engine::XRDriver::SetHandPose(hand, input.aim->position, input.aim->rotation);
    if (input.select != held.select) Engine::XRDriver::SetSelectPressed(hand, input.select);
    Press(input.select, held.select, hand, "triggerPressed");
    Press(input.squeeze, held.squeeze, hand, "gripPressed");
    Press(input.primary, held.primary, hand, "primaryButton");
    const float along[4] = {input.thumbstick.y, -input.thumbstick.y, -input.thumbstick.x, input.thumbstick.x};
    const char* const directions[4] = {"thumbstick/up", "thumbstick/down", "thumbstick/left", "thumbstick/right"};
    for (int i = 0; i < 4; ++i) {
        const bool down = held.stick[i] ? along[i] >= StickReleased : along[i] > StickPressed;
        Press(down, held.stick[i], hand, directions[i]);
    }
}

void ControllerFeed::Release() {
    for (const Engine::Handedness hand : {Engine::Handedness::Left, Engine::Handedness::Right}) {
        Held& held = held_[hand == Engine::Handedness::Left ? 0 : 1];
        if (held.select) Engine::XRDriver::SetSelectPressed(hand, false);
        held = Held{};
    }
}

}  // namespace Desktop::Xr
