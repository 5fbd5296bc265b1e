#pragma once

#include <string>
#include <vector>

namespace Desktop::Xr {

// The bindings headset mode suggests for each controller it knows, on both hands: the Khronos simple
// controller, Oculus Touch, Valve Index and HTC Vive. The runtime picks the profile of the
// controllers in the user's hands (or maps one of these onto them).
//
//   select     the trigger (the select button on the simple controller)
//   squeeze    the grip button
//   primary    A or X on Touch, A on Index, the menu button on the simple controller and the Vive
//   secondary  B or Y on Touch, B on Index
//   menu       the left Touch controller's menu button
//   thumbstick the stick, or the Vive's trackpad
//   grip pose, aim pose
class ControllerBindings {
public:
    enum class Action { GripPose, AimPose, Select, Squeeze, Primary, Secondary, Menu, Thumbstick };
    static constexpr int ActionCount = 8;

    struct Binding {
        Action action;
        // The full path, "/user/hand/right/input/trigger/value".
        std::string path;
    };
    struct Profile {
        std::string path;
        std::vector<Binding> bindings;
    };

    static const std::vector<Profile>& Profiles();
};

}  // namespace Desktop::Xr
