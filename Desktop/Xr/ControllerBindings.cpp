#include "Desktop/Xr/ControllerBindings.h"

namespace Desktop::Xr {

namespace {

using Action = ControllerBindings::Action;

struct Component {
    Action action;
    // Below /user/hand/<side>/input, on the left hand and on the right; null where that hand has
    // none.
    const char* left;
    const char* right;
};

ControllerBindings::Profile Make(const char* path, std::initializer_list<Component> components) {
    ControllerBindings::Profile profile{path, {}};
    for (const bool left : {true, false}) {
        const std::string hand = std::string("/user/hand/") + (left ? "left" : "right") + "/input/";
        profile.bindings.push_back({Action::GripPose, hand + "grip/pose"});
        profile.bindings.push_back({Action::AimPose, hand + "aim/pose"});
        for (const Component& c : components)
            if (const char* input = left ? c.left : c.right) profile.bindings.push_back({c.action, hand + input});
    }
    return profile;
}

}  // namespace

const std::vector<ControllerBindings::Profile>& ControllerBindings::Profiles() {
    static const std::vector<Profile> profiles{
        Make("/interaction_profiles/khr/simple_controller",
             {{Action::Select, "select/click", "select/click"}, {Action::Primary, "menu/click", "menu/click"}}),
        Make("/interaction_profiles/oculus/touch_controller",
             {{Action::Select, "trigger/value", "trigger/value"},
              {Action::Squeeze, "squeeze/value", "squeeze/value"},
              {Action::Primary, "x/click", "a/click"},
              {Action::Secondary, "y/click", "b/click"},
              {Action::Menu, "menu/click", nullptr},
              {Action::Thumbstick, "thumbstick", "thumbstick"}}),
        Make("/interaction_profiles/valve/index_controller",
             {{Action::Select, "trigger/click", "trigger/click"},
              {Action::Squeeze, "squeeze/value", "squeeze/value"},
              {Action::Primary, "a/click", "a/click"},
              {Action::Secondary, "b/click", "b/click"},
              {Action::Thumbstick, "thumbstick", "thumbstick"}}),
        Make("/interaction_profiles/htc/vive_controller",
             {{Action::Select, "trigger/click", "trigger/click"},
              {Action::Squeeze, "squeeze/click", "squeeze/click"},
              {Action::Primary, "menu/click", "menu/click"},
              {Action::Thumbstick, "trackpad", "trackpad"}}),
    };
    return profiles;
}

}  // namespace Desktop::Xr
