#pragma once

#include <array>
#include <optional>

#include "Desktop/Xr/ControllerBindings.h"
#include "Desktop/Xr/OpenXr.h"
#include "Desktop/Xr/OpenXrConventions.h"
#include "Desktop/Xr/OpenXrInstance.h"
#include "Engine/Math/Vector2.h"

namespace Desktop::Xr {

// The session's controller input: one action set with each of ControllerBindings' actions on both
// hands, the bindings of every profile suggested, attached to the session, and a space for each
// hand's grip and aim poses. Read syncs the actions and gives both hands as they are at a time.
// Throws XrFailure when a call fails.
class ControllerActions {
public:
    struct Hand {
        // In the tracking space, the engine's way round; none while the hand is not tracked.
        std::optional<OpenXrConventions::Pose> aim;
        std::optional<OpenXrConventions::Pose> grip;
        bool select = false;
        bool squeeze = false;
        bool primary = false;
        bool secondary = false;
        bool menu = false;
        Engine::Vector2 thumbstick;
    };
    // Left then right.
    using Hands = std::array<Hand, 2>;

    ControllerActions(const OpenXrInstance& instance, XrSession session);
    ControllerActions(const ControllerActions&) = delete;
    ControllerActions& operator=(const ControllerActions&) = delete;
    ~ControllerActions();

    // Nothing held and no poses while the session is not focused.
    Hands Read(XrSpace trackingSpace, XrTime time) const;

private:
    using Action = ControllerBindings::Action;
    void MakeActions();
    void Suggest();
    void MakeSpaces();
    void Destroy();
    XrAction ActionOf(Action action) const { return actions_[static_cast<int>(action)]; }
    bool Pressed(Action action, int hand) const;
    std::optional<OpenXrConventions::Pose> Locate(Action pose, int hand, XrSpace base, XrTime time) const;

    const OpenXrInstance& instance_;
    XrSession session_;
    XrActionSet set_ = XR_NULL_HANDLE;
    std::array<XrAction, ControllerBindings::ActionCount> actions_{};
    std::array<XrPath, 2> hands_{};
    // Grip then aim, by hand.
    std::array<std::array<XrSpace, 2>, 2> spaces_{};
};

}  // namespace Desktop::Xr
