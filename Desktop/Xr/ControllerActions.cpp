#include "Desktop/Xr/ControllerActions.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Desktop/Xr/XrFailure.h"

namespace Desktop::Xr {

namespace {

struct ActionInfo {
    const char* name;
    const char* label;
    XrActionType type;
};

// In ControllerBindings::Action's order.
constexpr ActionInfo Infos[ControllerBindings::ActionCount] = {
    {"grip_pose", "Hand grip", XR_ACTION_TYPE_POSE_INPUT},   {"aim_pose", "Hand aim", XR_ACTION_TYPE_POSE_INPUT},
    {"select", "Select", XR_ACTION_TYPE_BOOLEAN_INPUT},      {"squeeze", "Grab", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"primary", "Teleport", XR_ACTION_TYPE_BOOLEAN_INPUT},   {"secondary", "Secondary", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"menu", "Menu", XR_ACTION_TYPE_BOOLEAN_INPUT},          {"thumbstick", "Thumbstick", XR_ACTION_TYPE_VECTOR2F_INPUT},
};

template <std::size_t N>
void CopyName(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

constexpr XrSpaceLocationFlags PoseValid = XR_SPACE_LOCATION_ORIENTATION_VALID_BIT | XR_SPACE_LOCATION_POSITION_VALID_BIT;

}  // namespace

ControllerActions::ControllerActions(const OpenXrInstance& instance, XrSession session)
    : instance_(instance), session_(session) {
    try {
        hands_ = {instance_.Path("/user/hand/left"), instance_.Path("/user/hand/right")};
        MakeActions();
        Suggest();
        auto attach = Typed<XrSessionActionSetsAttachInfo>(XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO);
        attach.countActionSets = 1;
        attach.actionSets = &set_;
        XrFailure::Check(instance_.Api().xrAttachSessionActionSets(session_, &attach), "xrAttachSessionActionSets");
        MakeSpaces();
    } catch (...) {
        Destroy();
        throw;
    }
}

ControllerActions::~ControllerActions() { Destroy(); }

void ControllerActions::Destroy() {
    const OpenXrApi& api = instance_.Api();
    for (auto& perHand : spaces_)
        for (XrSpace& space : perHand)
            if (space != XR_NULL_HANDLE) api.xrDestroySpace(std::exchange(space, XR_NULL_HANDLE));
    // The actions go with their set.
    if (set_ != XR_NULL_HANDLE) api.xrDestroyActionSet(std::exchange(set_, XR_NULL_HANDLE));
}

void ControllerActions::MakeActions() {
    auto setInfo = Typed<XrActionSetCreateInfo>(XR_TYPE_ACTION_SET_CREATE_INFO);
    CopyName(setInfo.actionSetName, "dataviz");
    CopyName(setInfo.localizedActionSetName, "DataViz");
    XrFailure::Check(instance_.Api().xrCreateActionSet(instance_.Handle(), &setInfo, &set_), "xrCreateActionSet");
    for (int i = 0; i < ControllerBindings::ActionCount; ++i) {
        auto info = Typed<XrActionCreateInfo>(XR_TYPE_ACTION_CREATE_INFO);
        CopyName(info.actionName, Infos[i].name);
        CopyName(info.localizedActionName, Infos[i].label);
        info.actionType = Infos[i].type;
        info.countSubactionPaths = static_cast<std::uint32_t>(hands_.size());
        info.subactionPaths = hands_.data();
        XrFailure::Check(instance_.Api().xrCreateAction(set_, &info, &actions_[i]), "xrCreateAction");
    }
}

void ControllerActions::Suggest() {
    for (const ControllerBindings::Profile& profile : ControllerBindings::Profiles()) {
        std::vector<XrActionSuggestedBinding> bindings;
        for (const ControllerBindings::Binding& binding : profile.bindings)
            bindings.push_back({ActionOf(binding.action), instance_.Path(binding.path.c_str())});
        auto suggested = Typed<XrInteractionProfileSuggestedBinding>(XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING);
        suggested.interactionProfile = instance_.Path(profile.path.c_str());
        suggested.countSuggestedBindings = static_cast<std::uint32_t>(bindings.size());
        suggested.suggestedBindings = bindings.data();
        XrFailure::Check(instance_.Api().xrSuggestInteractionProfileBindings(instance_.Handle(), &suggested),
                         "xrSuggestInteractionProfileBindings");
    }
}

void ControllerActions::MakeSpaces() {
    for (int hand = 0; hand < 2; ++hand) {
        for (const Action pose : {Action::GripPose, Action::AimPose}) {
            auto info = Typed<XrActionSpaceCreateInfo>(XR_TYPE_ACTION_SPACE_CREATE_INFO);
            info.action = ActionOf(pose);
            info.subactionPath = hands_[hand];
            info.poseInActionSpace.orientation.w = 1;
            XrFailure::Check(instance_.Api().xrCreateActionSpace(session_, &info, &spaces_[hand][pose == Action::AimPose]),
                             "xrCreateActionSpace");
        }
    }
}

bool ControllerActions::Pressed(Action action, int hand) const {
    auto info = Typed<XrActionStateGetInfo>(XR_TYPE_ACTION_STATE_GET_INFO);
    info.action = ActionOf(action);
    info.subactionPath = hands_[hand];
    auto state = Typed<XrActionStateBoolean>(XR_TYPE_ACTION_STATE_BOOLEAN);
    XrFailure::Check(instance_.Api().xrGetActionStateBoolean(session_, &info, &state), "xrGetActionStateBoolean");
    return state.isActive == XR_TRUE && state.currentState == XR_TRUE;
}

std::optional<OpenXrConventions::Pose> ControllerActions::Locate(Action pose, int hand, XrSpace base, XrTime time) const {
    auto location = Typed<XrSpaceLocation>(XR_TYPE_SPACE_LOCATION);
    XrFailure::Check(instance_.Api().xrLocateSpace(spaces_[hand][pose == Action::AimPose], base, time, &location),
                     "xrLocateSpace");
    if ((location.locationFlags & PoseValid) != PoseValid) return std::nullopt;
    return OpenXrConventions::ToEngine(location.pose);
}

ControllerActions::Hands ControllerActions::Read(XrSpace trackingSpace, XrTime time) const {
    const XrActiveActionSet active{set_, XR_NULL_PATH};
    auto sync = Typed<XrActionsSyncInfo>(XR_TYPE_ACTIONS_SYNC_INFO);
    sync.countActiveActionSets = 1;
    sync.activeActionSets = &active;
    Hands hands;
    if (XrFailure::Check(instance_.Api().xrSyncActions(session_, &sync), "xrSyncActions") == XR_SESSION_NOT_FOCUSED)
        return hands;
    for (int i = 0; i < 2; ++i) {
        Hand& hand = hands[i];
        hand.select = Pressed(Action::Select, i);
        hand.squeeze = Pressed(Action::Squeeze, i);
        hand.primary = Pressed(Action::Primary, i);
        hand.secondary = Pressed(Action::Secondary, i);
        hand.menu = Pressed(Action::Menu, i);
        auto info = Typed<XrActionStateGetInfo>(XR_TYPE_ACTION_STATE_GET_INFO);
        info.action = ActionOf(Action::Thumbstick);
        info.subactionPath = hands_[i];
        auto stick = Typed<XrActionStateVector2f>(XR_TYPE_ACTION_STATE_VECTOR2F);
        XrFailure::Check(instance_.Api().xrGetActionStateVector2f(session_, &info, &stick), "xrGetActionStateVector2f");
        if (stick.isActive == XR_TRUE) hand.thumbstick = OpenXrConventions::ToEngine(stick.currentState);
        hand.grip = Locate(Action::GripPose, i, trackingSpace, time);
        hand.aim = Locate(Action::AimPose, i, trackingSpace, time);
    }
    return hands;
}

}  // namespace Desktop::Xr
