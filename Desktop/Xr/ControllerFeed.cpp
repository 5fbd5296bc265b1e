#include "Desktop/Xr/ControllerFeed.h"

#include "Engine/Input/InputDriver.h"
#include "Engine/XR/XRDriver.h"

namespace Desktop::Xr {

namespace {

using Engine::XRButton;

constexpr float StickPressed = 0.75f;
constexpr float StickReleased = 0.5f;
constexpr ControllerFeed::Direction Directions[] = {ControllerFeed::Direction::Up, ControllerFeed::Direction::Down,
                                                    ControllerFeed::Direction::Left, ControllerFeed::Direction::Right};

int IndexOf(Engine::Handedness hand) { return hand == Engine::Handedness::Left ? 0 : 1; }

}  // namespace

std::string ControllerFeed::StickPath(Engine::Handedness hand, Direction direction) {
    constexpr const char* names[] = {"thumbstick/up", "thumbstick/down", "thumbstick/left", "thumbstick/right"};
    return std::string(hand == Engine::Handedness::Left ? "<XRController>{LeftHand}/" : "<XRController>{RightHand}/") +
           names[static_cast<int>(direction)];
}

void ControllerFeed::Feed(const ControllerActions::Hands& hands) {
    FeedHand(Engine::Handedness::Left, hands[0], held_[0]);
    FeedHand(Engine::Handedness::Right, hands[1], held_[1]);
}

void ControllerFeed::FeedHand(Engine::Handedness hand, const ControllerActions::Hand& input, Held& held) {
    const auto& place = input.grip ? input.grip : input.aim;
    const auto& point = input.aim ? input.aim : input.grip;
    if (place && point) Engine::XRDriver::SetHandPose(hand, place->position, point->rotation);
    Engine::XRDriver::SetButton(hand, XRButton::Select, input.select);
    Engine::XRDriver::SetButton(hand, XRButton::Grip, input.squeeze);
    Engine::XRDriver::SetButton(hand, XRButton::Primary, input.primary);
    Engine::XRDriver::SetButton(hand, XRButton::Secondary, input.secondary);
    Engine::XRDriver::SetButton(hand, XRButton::Menu, input.menu);
    const float along[4] = {input.thumbstick.y, -input.thumbstick.y, -input.thumbstick.x, input.thumbstick.x};
    for (const Direction direction : Directions) {
        const int i = static_cast<int>(direction);
        SetStick(hand, direction, held.stick[i] ? along[i] >= StickReleased : along[i] > StickPressed, held);
    }
}

void ControllerFeed::SetStick(Engine::Handedness hand, Direction direction, bool down, Held& held) {
    bool& was = held.stick[static_cast<int>(direction)];
    if (was == down) return;
    was = down;
    Engine::InputDriver::SetControl(StickPath(hand, direction), down);
}

void ControllerFeed::Release() {
    for (const Engine::Handedness hand : {Engine::Handedness::Left, Engine::Handedness::Right}) {
        for (std::size_t button = 0; button < Engine::XRButtonCount; ++button)
            Engine::XRDriver::SetButton(hand, static_cast<XRButton>(button), false);
        for (const Direction direction : Directions) SetStick(hand, direction, false, held_[IndexOf(hand)]);
    }
}

}  // namespace Desktop::Xr
