#include "Desktop/Xr/ControllerBindings.h"

namespace Desktop::Xr {

namespace {

using Action = ControllerBindings::Action;

struct Component {
    Action action;
    // Below /user/hand/<side>/input; the left hand's where it differs.
    const char* right;
    const char* left = nullptr;
};

ControllerBindings::Profile Make(const char* path, std::initializer_list<Component> components) {
    ControllerBindings::Profile profile{path, {}};
    for (const char* side : {"left", "right"}) {
        const std::string hand = std::string("/user/hand/") + side + "/input/";
        const bool left = side[0] == 'l';
        profile.bindings.push_back({Action::GripPose, hand + "grip/pose"});
        profile.bindings.push_back({Action::AimPose, hand + "aim/pose"});
        for (const Component& c : components)
            profile.bindings.push_back({c.action, hand + (left && c.left != nullptr ? c.left : c.right)});
    }
    return profile;
}

}  // namespace

const std::vector<ControllerBindings::Profile>& ControllerBindings::Profiles() {
    static const std::vector<Profile> profiles{
        Make("/interaction_profiles/khr/simple_controller",
             {{Action::Select, "select/click"}, {Action::Primary, "menu/click"}}),
        Make("/interaction_profiles/oculus/touch_controller",
             {{Action::Select, "trigger/value"},
              {Action::Squeeze, "squeeze/value"},
              {Action::Primary, "a/click", "x/click"},
              {Action::Thumbstick, "thumbstick"}}),
        Make("/interaction_profiles/valve/index_controller",
             {{Action::Select, "trigger/click"},
              {Action::Squeeze, "squeeze/value"},
              {Action::Primary, "a/click"},
              {Action::Thumbstick, "thumbstick"}}),
        Make("/interaction_profiles/htc/vive_controller",
             {{Action::Select, "trigger/click"},
              {Action::Squeeze, "squeeze/click"},
              {Action::Primary, "menu/click"},
              {Action::Thumbstick, "trackpad"}}),
    };
    return profiles;
}

}  // namespace Desktop::Xr
