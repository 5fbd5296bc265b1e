// The fake runtime's actions: sets, bindings suggested per profile, and the scripted hands read
// through them.
#include <openxr/openxr.h>

#include <algorithm>
#include <string>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport::FakeXr {

namespace {

using Kind = FakeXrProfiles::Kind;
using Source = FakeXrProfiles::Source;

bool WellFormedName(const char* name) {
    const std::string_view text(name);
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    });
}

bool Accepts(XrActionType action, Kind input) {
    switch (action) {
        case XR_ACTION_TYPE_BOOLEAN_INPUT:
        case XR_ACTION_TYPE_FLOAT_INPUT: return input == Kind::Boolean || input == Kind::Float;
        case XR_ACTION_TYPE_VECTOR2F_INPUT: return input == Kind::Vector2;
        case XR_ACTION_TYPE_POSE_INPUT: return input == Kind::Pose;
        case XR_ACTION_TYPE_VIBRATION_OUTPUT: return input == Kind::Haptic;
        default: return false;
    }
}

bool AnyAttached(const FakeXrWorld& world) { return world.session && world.session->attached; }

float ValueOf(const FakeXrScript::Hand& hand, Source source) {
    switch (source) {
        case Source::Trigger: return hand.trigger;
        case Source::Squeeze: return hand.squeeze;
        case Source::Primary: return hand.primary ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

struct Reading {
    bool active = false;
    float value = 0;
    float previous = 0;
    XrVector2f stick{0, 0};
    XrVector2f previousStick{0, 0};
};

// What the action reads for the subaction path (both hands for none: the larger value), or why it
// cannot be read.
XrResult Read(FakeXrWorld& world, XrSession session, const XrActionStateGetInfo* info, XrActionType type, Reading& out) {
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (world.session->lost) return XR_ERROR_SESSION_LOST;
    if (!world.session->attached) return world.Misuse("an action read before attaching", XR_ERROR_ACTIONSET_NOT_ATTACHED);
    if (info == nullptr || info->type != XR_TYPE_ACTION_STATE_GET_INFO) return XR_ERROR_VALIDATION_FAILURE;
    const auto action = world.actions.find(FakeXrWorld::IdOf(info->action));
    if (action == world.actions.end()) return XR_ERROR_HANDLE_INVALID;
    if (action->second.type != type) return world.Misuse("an action read as another type", XR_ERROR_ACTION_TYPE_MISMATCH);
    const auto& subactions = action->second.subactions;
    if (info->subactionPath != XR_NULL_PATH &&
        std::find(subactions.begin(), subactions.end(), info->subactionPath) == subactions.end())
        return world.Misuse("an action read for a subaction path it lacks", XR_ERROR_PATH_UNSUPPORTED);
    const int only = HandOf(world, info->subactionPath);
    for (int hand = 0; hand < 2; ++hand) {
        if (only >= 0 && hand != only) continue;
        const auto input = world.BoundInput(action->first, hand);
        if (!world.inputActive || !input || !world.synced[hand].tracked) continue;
        out.active = true;
        const float now = ValueOf(world.synced[hand], input->source);
        const float before = ValueOf(world.previous[hand], input->source);
        const bool threshold = input->kind == Kind::Boolean || type == XR_ACTION_TYPE_BOOLEAN_INPUT;
        out.value = std::max(out.value, threshold ? (now >= 0.5f ? 1.0f : 0.0f) : now);
        out.previous = std::max(out.previous, threshold ? (before >= 0.5f ? 1.0f : 0.0f) : before);
        if (input->source == Source::Thumbstick) {
            out.stick = world.synced[hand].thumbstick;
            out.previousStick = world.previous[hand].thumbstick;
        }
    }
    return XR_SUCCESS;
}

// Reads the action and answers in state: whether it is active, then what fill sets.
template <typename State, typename FillState>
XrResult Answer(XrSession session, const XrActionStateGetInfo* info, XrActionType type, State* state, FillState fill) {
    FakeXrWorld& world = FakeXrWorld::Get();
    Reading reading;
    if (const XrResult read = Read(world, session, info, type, reading); read != XR_SUCCESS) return read;
    if (state == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    state->isActive = reading.active ? XR_TRUE : XR_FALSE;
    fill(reading, *state);
    if constexpr (requires { state->lastChangeTime; }) state->lastChangeTime = world.syncTime;
    return XR_SUCCESS;
}

}  // namespace

XrResult CreateActionSet(XrInstance instance, const XrActionSetCreateInfo* info, XrActionSet* set) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (info == nullptr || set == nullptr || info->type != XR_TYPE_ACTION_SET_CREATE_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (!WellFormedName(info->actionSetName)) return world.Misuse("xrCreateActionSet: a malformed name", XR_ERROR_PATH_FORMAT_INVALID);
    for (const auto& [id, name] : world.actionSets)
        if (name == info->actionSetName) return XR_ERROR_NAME_DUPLICATED;
    const std::uint64_t id = world.NewId();
    world.actionSets[id] = info->actionSetName;
    world.record.liveActionSets = static_cast<int>(world.actionSets.size());
    *set = FakeXrWorld::ToHandle<XrActionSet>(id);
    return XR_SUCCESS;
}

XrResult DestroyActionSet(XrActionSet set) {
    FakeXrWorld& world = FakeXrWorld::Get();
    const std::uint64_t id = FakeXrWorld::IdOf(set);
    if (world.actionSets.erase(id) == 0) return world.Misuse("xrDestroyActionSet: no such set", XR_ERROR_HANDLE_INVALID);
    std::erase_if(world.actions, [id](const auto& entry) { return entry.second.set == id; });
    world.record.liveActionSets = static_cast<int>(world.actionSets.size());
    world.record.liveActions = static_cast<int>(world.actions.size());
    return XR_SUCCESS;
}

XrResult CreateAction(XrActionSet set, const XrActionCreateInfo* info, XrAction* action) {
    FakeXrWorld& world = FakeXrWorld::Get();
    const std::uint64_t setId = FakeXrWorld::IdOf(set);
    if (!world.actionSets.contains(setId)) return XR_ERROR_HANDLE_INVALID;
    if (info == nullptr || action == nullptr || info->type != XR_TYPE_ACTION_CREATE_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (AnyAttached(world)) return world.Misuse("xrCreateAction: after attaching", XR_ERROR_ACTIONSETS_ALREADY_ATTACHED);
    if (!WellFormedName(info->actionName)) return world.Misuse("xrCreateAction: a malformed name", XR_ERROR_PATH_FORMAT_INVALID);
    FakeXrWorld::Action made{setId, info->actionName, info->actionType, {}};
    for (std::uint32_t i = 0; i < info->countSubactionPaths; ++i) {
        if (HandOf(world, info->subactionPaths[i]) < 0)
            return world.Misuse("xrCreateAction: a subaction path that is not a hand", XR_ERROR_PATH_UNSUPPORTED);
        made.subactions.push_back(info->subactionPaths[i]);
    }
    for (const auto& [id, other] : world.actions)
        if (other.set == setId && other.name == made.name) return XR_ERROR_NAME_DUPLICATED;
    const std::uint64_t id = world.NewId();
    world.actions[id] = std::move(made);
    world.record.liveActions = static_cast<int>(world.actions.size());
    *action = FakeXrWorld::ToHandle<XrAction>(id);
    return XR_SUCCESS;
}

XrResult DestroyAction(XrAction action) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (world.actions.erase(FakeXrWorld::IdOf(action)) == 0)
        return world.Misuse("xrDestroyAction: no such action", XR_ERROR_HANDLE_INVALID);
    world.record.liveActions = static_cast<int>(world.actions.size());
    return XR_SUCCESS;
}

XrResult SuggestInteractionProfileBindings(XrInstance instance, const XrInteractionProfileSuggestedBinding* suggested) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (suggested == nullptr || suggested->type != XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING)
        return XR_ERROR_VALIDATION_FAILURE;
    if (AnyAttached(world)) return world.Misuse("bindings suggested after attaching", XR_ERROR_ACTIONSETS_ALREADY_ATTACHED);
    const std::string profile = world.TextOf(suggested->interactionProfile);
    if (!FakeXrProfiles::IsProfile(profile))
        return world.Misuse("bindings for an unknown profile " + profile, XR_ERROR_PATH_UNSUPPORTED);
    std::vector<FakeXrWorld::Binding> taken;
    std::vector<std::string> paths;
    for (std::uint32_t i = 0; i < suggested->countSuggestedBindings; ++i) {
        const XrActionSuggestedBinding& binding = suggested->suggestedBindings[i];
        const auto action = world.actions.find(FakeXrWorld::IdOf(binding.action));
        if (action == world.actions.end()) return XR_ERROR_HANDLE_INVALID;
        const std::string path = world.TextOf(binding.binding);
        const auto input = FakeXrProfiles::Find(profile, path);
        if (!input) return world.Misuse(profile + " has no " + path, XR_ERROR_PATH_UNSUPPORTED);
        if (!Accepts(action->second.type, input->kind))
            return world.Misuse(action->second.name + " cannot read " + path, XR_ERROR_PATH_UNSUPPORTED);
        taken.push_back({action->first, path});
        paths.push_back(path);
    }
    world.bindings[profile] = std::move(taken);
    world.record.suggestedBindings[profile] = std::move(paths);
    return XR_SUCCESS;
}

XrResult AttachSessionActionSets(XrSession session, const XrSessionActionSetsAttachInfo* info) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (info == nullptr || info->type != XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (world.session->attached) return world.Misuse("action sets attached twice", XR_ERROR_ACTIONSETS_ALREADY_ATTACHED);
    for (std::uint32_t i = 0; i < info->countActionSets; ++i)
        if (!world.actionSets.contains(FakeXrWorld::IdOf(info->actionSets[i]))) return XR_ERROR_HANDLE_INVALID;
    world.session->attached = true;
    auto buffer = Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    auto& changed = *reinterpret_cast<XrEventDataInteractionProfileChanged*>(&buffer);
    changed = Typed<XrEventDataInteractionProfileChanged>(XR_TYPE_EVENT_DATA_INTERACTION_PROFILE_CHANGED);
    changed.session = session;
    world.Queue(buffer);
    return XR_SUCCESS;
}

XrResult GetCurrentInteractionProfile(XrSession session, XrPath topLevelPath, XrInteractionProfileState* state) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (!world.session->attached) return XR_ERROR_ACTIONSET_NOT_ATTACHED;
    if (state == nullptr || state->type != XR_TYPE_INTERACTION_PROFILE_STATE) return XR_ERROR_VALIDATION_FAILURE;
    const bool bound = HandOf(world, topLevelPath) >= 0 && world.bindings.contains(world.script.interactionProfile);
    state->interactionProfile = bound ? world.PathOf(world.script.interactionProfile) : XR_NULL_PATH;
    return XR_SUCCESS;
}

XrResult SyncActions(XrSession session, const XrActionsSyncInfo* info) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (world.session->lost) return XR_ERROR_SESSION_LOST;
    if (info == nullptr || info->type != XR_TYPE_ACTIONS_SYNC_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (!world.session->attached) return world.Misuse("xrSyncActions before attaching", XR_ERROR_ACTIONSET_NOT_ATTACHED);
    world.previous[0] = world.synced[0];
    world.previous[1] = world.synced[1];
    if (world.session->state != XR_SESSION_STATE_FOCUSED) {
        world.inputActive = false;
        return XR_SESSION_NOT_FOCUSED;
    }
    world.synced[0] = world.script.hands[0];
    world.synced[1] = world.script.hands[1];
    world.inputActive = true;
    world.syncTime = world.Now();
    return XR_SUCCESS;
}

XrResult GetActionStateBoolean(XrSession session, const XrActionStateGetInfo* info, XrActionStateBoolean* state) {
    return Answer(session, info, XR_ACTION_TYPE_BOOLEAN_INPUT, state, [](const Reading& reading, auto& out) {
        out.currentState = reading.value >= 0.5f ? XR_TRUE : XR_FALSE;
        out.changedSinceLastSync = reading.active && (reading.value >= 0.5f) != (reading.previous >= 0.5f) ? XR_TRUE : XR_FALSE;
    });
}

XrResult GetActionStateFloat(XrSession session, const XrActionStateGetInfo* info, XrActionStateFloat* state) {
    return Answer(session, info, XR_ACTION_TYPE_FLOAT_INPUT, state, [](const Reading& reading, auto& out) {
        out.currentState = reading.value;
        out.changedSinceLastSync = reading.active && reading.value != reading.previous ? XR_TRUE : XR_FALSE;
    });
}

XrResult GetActionStateVector2f(XrSession session, const XrActionStateGetInfo* info, XrActionStateVector2f* state) {
    return Answer(session, info, XR_ACTION_TYPE_VECTOR2F_INPUT, state, [](const Reading& reading, auto& out) {
        out.currentState = reading.stick;
        const bool moved = reading.stick.x != reading.previousStick.x || reading.stick.y != reading.previousStick.y;
        out.changedSinceLastSync = reading.active && moved ? XR_TRUE : XR_FALSE;
    });
}

XrResult GetActionStatePose(XrSession session, const XrActionStateGetInfo* info, XrActionStatePose* state) {
    return Answer(session, info, XR_ACTION_TYPE_POSE_INPUT, state, [](const Reading&, auto&) {});
}

}  // namespace TestSupport::FakeXr
