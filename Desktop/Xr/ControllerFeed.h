#pragma once

#include <string>
#include <string_view>

#include "Desktop/Xr/ControllerActions.h"
#include "Engine/XR/Handedness.h"

namespace Desktop::Xr {

// What the controllers did in a frame, handed to the engine: each hand's aim pose poses its hand
// (XRDriver: the hand pointer's ray is the controller's aim), the trigger is its select button, and
// the buttons that go down perform their controls for the input actions bound to them:
//   "<XRController>{RightHand}/triggerPressed", ".../gripPressed", ".../primaryButton",
//   ".../thumbstick/up", "/down", "/left", "/right" (the stick pushed past three quarters, again
//   once it came back under a half).
// A hand that is not tracked keeps its last pose. Release lets go of what is held.
class ControllerFeed {
public:
    // "<XRController>{LeftHand}/" or "{RightHand}" and the control.
    static std::string ControlPath(Engine::Handedness hand, std::string_view control);

    void Feed(const ControllerActions::Hands& hands);
    // Every held select button goes up; presses start afresh.
    void Release();

private:
    struct Held {
        bool select = false;
        bool squeeze = false;
        bool primary = false;
        // Up, down, left, right.
        bool stick[4] = {false, false, false, false};
    };
    void FeedHand(Engine::Handedness hand, const ControllerActions::Hand& input, Held& held);

    Held held_[2];
};

}  // namespace Desktop::Xr
