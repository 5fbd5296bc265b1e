#pragma once

#include <string>

#include "Desktop/Xr/ControllerActions.h"
#include "Engine/XR/Handedness.h"

namespace Desktop::Xr {

// What the controllers did in a frame, handed to the engine's XR driver: each hand is posed where
// the controller's grip is, turned the way it aims (the hand pointer's ray goes along the aim, the
// grab interactor reaches from the grip); the trigger, grip, primary, secondary and menu buttons
// are the hand's XR buttons, which also drive the input actions bound to their control paths
// ("<XRController>{RightHand}/primaryButton", see Engine::XRDriver). The stick pushed past three
// quarters of the way holds its direction's control down until it comes back under a half:
// "<XRController>{RightHand}/thumbstick/up", "/down", "/left", "/right".
//
// A hand whose poses are not tracked keeps its last pose. Release lets go of everything held.
class ControllerFeed {
public:
    enum class Direction { Up, Down, Left, Right };
    static std::string StickPath(Engine::Handedness hand, Direction direction);

    void Feed(const ControllerActions::Hands& hands);
    // Every held button and stick direction comes up.
    void Release();

private:
    struct Held {
        bool stick[4] = {false, false, false, false};
    };
    void FeedHand(Engine::Handedness hand, const ControllerActions::Hand& input, Held& held);
    void SetStick(Engine::Handedness hand, Direction direction, bool down, Held& held);

    Held held_[2];
};

}  // namespace Desktop::Xr
