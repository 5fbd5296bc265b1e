// The fake runtime's session, space and view calls.
#include <epoxy/glx.h>
#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <algorithm>
#include <cmath>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrPose.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport::FakeXr {

namespace {

constexpr XrSpaceLocationFlags Tracked = XR_SPACE_LOCATION_ORIENTATION_VALID_BIT | XR_SPACE_LOCATION_POSITION_VALID_BIT |
                                         XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT |
                                         XR_SPACE_LOCATION_POSITION_TRACKED_BIT;

// The graphics binding in a chain of structures, or null.
const XrGraphicsBindingOpenGLXlibKHR* FindBinding(const void* next) {
    for (auto* item = static_cast<const XrBaseInStructure*>(next); item != nullptr; item = item->next)
        if (item->type == XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR)
            return reinterpret_cast<const XrGraphicsBindingOpenGLXlibKHR*>(item);
    return nullptr;
}

bool IsUnit(const XrQuaternionf& q) {
    const float length = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(length) && std::abs(length - 1.0f) < 1e-3f;
}

XrResult SessionCheck(FakeXrWorld& world, XrSession session) {
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (world.session->lost) return XR_ERROR_SESSION_LOST;
    return XR_SUCCESS;
}

}  // namespace

XrResult CreateSession(XrInstance instance, const XrSessionCreateInfo* info, XrSession* session) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (info == nullptr || session == nullptr || info->type != XR_TYPE_SESSION_CREATE_INFO)
        return world.Misuse("xrCreateSession: no valid create info", XR_ERROR_VALIDATION_FAILURE);
    if (info->systemId != FakeXrWorld::SystemId) return XR_ERROR_SYSTEM_INVALID;
    if (!world.requirementsQueried)
        return world.Misuse("xrCreateSession: graphics requirements not asked for", XR_ERROR_GRAPHICS_REQUIREMENTS_CALL_MISSING);
    const XrGraphicsBindingOpenGLXlibKHR* binding = FindBinding(info->next);
    if (binding == nullptr) return world.Misuse("xrCreateSession: no OpenGL Xlib binding", XR_ERROR_GRAPHICS_DEVICE_INVALID);
    if (binding->xDisplay == nullptr || binding->glxContext == nullptr || binding->glxContext != glXGetCurrentContext())
        return world.Misuse("xrCreateSession: the binding is not the current context", XR_ERROR_GRAPHICS_DEVICE_INVALID);
    if (world.script.openGl == FakeXrScript::OpenGl::SessionRefused) return XR_ERROR_GRAPHICS_DEVICE_INVALID;
    if (world.session) return world.Misuse("xrCreateSession: a second session", XR_ERROR_LIMIT_REACHED);
    world.session = FakeXrWorld::Session{};
    world.record.sessionsCreated += 1;
    world.record.liveSessions = 1;
    *session = FakeXrWorld::ToHandle<XrSession>(FakeXrWorld::SessionId);
    world.Report(XR_SESSION_STATE_IDLE);
    world.Report(XR_SESSION_STATE_READY);
    return XR_SUCCESS;
}

XrResult DestroySession(XrSession session) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsSession(session)) return world.Misuse("xrDestroySession: not the session", XR_ERROR_HANDLE_INVALID);
    world.record.childrenLeftAtSessionEnd += static_cast<int>(world.spaces.size() + world.swapchains.size());
    for (const auto& [id, swapchain] : world.swapchains) DeleteTextures(swapchain.textures);
    world.spaces.clear();
    world.swapchains.clear();
    world.record.liveSpaces = world.record.liveSwapchains = world.record.liveTextures = 0;
    world.session.reset();
    world.record.liveSessions = 0;
    world.inputActive = false;
    // What was queued for the session goes with it.
    std::erase_if(world.events, [](const XrEventDataBuffer& event) { return event.type == XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED; });
    return XR_SUCCESS;
}

XrResult BeginSession(XrSession session, const XrSessionBeginInfo* info) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = SessionCheck(world, session); check != XR_SUCCESS) return check;
    if (info == nullptr || info->type != XR_TYPE_SESSION_BEGIN_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (world.session->running) return world.Misuse("xrBeginSession: already running", XR_ERROR_SESSION_RUNNING);
    if (world.session->state != XR_SESSION_STATE_READY)
        return world.Misuse("xrBeginSession: not ready", XR_ERROR_SESSION_NOT_READY);
    if (info->primaryViewConfigurationType != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    world.session->running = true;
    world.record.sessionsBegun += 1;
    return XR_SUCCESS;
}

XrResult EndSession(XrSession session) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = SessionCheck(world, session); check != XR_SUCCESS) return check;
    if (!world.session->running) return world.Misuse("xrEndSession: not running", XR_ERROR_SESSION_NOT_RUNNING);
    if (world.session->state != XR_SESSION_STATE_STOPPING)
        return world.Misuse("xrEndSession: not stopping", XR_ERROR_SESSION_NOT_STOPPING);
    world.session->running = false;
    world.session->frameBegun = world.session->frameWaited = false;
    world.inputActive = false;
    world.record.sessionsEnded += 1;
    world.Report(XR_SESSION_STATE_IDLE);
    if (world.session->exitRequested) world.Report(XR_SESSION_STATE_EXITING);
    return XR_SUCCESS;
}

XrResult RequestExitSession(XrSession session) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = SessionCheck(world, session); check != XR_SUCCESS) return check;
    if (!world.session->running) return XR_ERROR_SESSION_NOT_RUNNING;
    world.WalkDownToStopping();
    return XR_SUCCESS;
}

XrResult EnumerateReferenceSpaces(XrSession session, std::uint32_t capacity, std::uint32_t* count,
                                  XrReferenceSpaceType* types) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    std::vector<XrReferenceSpaceType> offered{XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL};
    if (world.script.offersStageSpace) offered.push_back(XR_REFERENCE_SPACE_TYPE_STAGE);
    return Fill(capacity, count, types, offered);
}

XrResult CreateReferenceSpace(XrSession session, const XrReferenceSpaceCreateInfo* info, XrSpace* space) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = SessionCheck(world, session); check != XR_SUCCESS) return check;
    if (info == nullptr || space == nullptr || info->type != XR_TYPE_REFERENCE_SPACE_CREATE_INFO)
        return XR_ERROR_VALIDATION_FAILURE;
    const XrReferenceSpaceType type = info->referenceSpaceType;
    if (type != XR_REFERENCE_SPACE_TYPE_VIEW && type != XR_REFERENCE_SPACE_TYPE_LOCAL &&
        !(type == XR_REFERENCE_SPACE_TYPE_STAGE && world.script.offersStageSpace))
        return world.Misuse("xrCreateReferenceSpace: a space not offered", XR_ERROR_REFERENCE_SPACE_UNSUPPORTED);
    if (!IsUnit(info->poseInReferenceSpace.orientation)) return XR_ERROR_POSE_INVALID;
    const std::uint64_t id = world.NewId();
    world.spaces[id] = {false, type, 0, XR_NULL_PATH, info->poseInReferenceSpace};
    world.record.liveSpaces = static_cast<int>(world.spaces.size());
    *space = FakeXrWorld::ToHandle<XrSpace>(id);
    return XR_SUCCESS;
}

XrResult CreateActionSpace(XrSession session, const XrActionSpaceCreateInfo* info, XrSpace* space) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = SessionCheck(world, session); check != XR_SUCCESS) return check;
    if (info == nullptr || space == nullptr || info->type != XR_TYPE_ACTION_SPACE_CREATE_INFO)
        return XR_ERROR_VALIDATION_FAILURE;
    const auto action = world.actions.find(FakeXrWorld::IdOf(info->action));
    if (action == world.actions.end()) return XR_ERROR_HANDLE_INVALID;
    if (action->second.type != XR_ACTION_TYPE_POSE_INPUT)
        return world.Misuse("xrCreateActionSpace: not a pose action", XR_ERROR_ACTION_TYPE_MISMATCH);
    const auto& subactions = action->second.subactions;
    if (info->subactionPath != XR_NULL_PATH &&
        std::find(subactions.begin(), subactions.end(), info->subactionPath) == subactions.end())
        return world.Misuse("xrCreateActionSpace: a subaction path the action lacks", XR_ERROR_PATH_UNSUPPORTED);
    if (!IsUnit(info->poseInActionSpace.orientation)) return XR_ERROR_POSE_INVALID;
    const std::uint64_t id = world.NewId();
    world.spaces[id] = {true, XR_REFERENCE_SPACE_TYPE_VIEW, action->first, info->subactionPath, info->poseInActionSpace};
    world.record.liveSpaces = static_cast<int>(world.spaces.size());
    *space = FakeXrWorld::ToHandle<XrSpace>(id);
    return XR_SUCCESS;
}

XrResult DestroySpace(XrSpace space) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (world.spaces.erase(FakeXrWorld::IdOf(space)) == 0)
        return world.Misuse("xrDestroySpace: no such space", XR_ERROR_HANDLE_INVALID);
    world.record.liveSpaces = static_cast<int>(world.spaces.size());
    return XR_SUCCESS;
}

XrResult LocateSpace(XrSpace space, XrSpace base, XrTime time, XrSpaceLocation* location) {
    FakeXrWorld& world = FakeXrWorld::Get();
    const auto located = world.spaces.find(FakeXrWorld::IdOf(space));
    const auto from = world.spaces.find(FakeXrWorld::IdOf(base));
    if (located == world.spaces.end() || from == world.spaces.end())
        return world.Misuse("xrLocateSpace: no such space", XR_ERROR_HANDLE_INVALID);
    if (location == nullptr || location->type != XR_TYPE_SPACE_LOCATION) return XR_ERROR_VALIDATION_FAILURE;
    if (world.session && world.session->lost) return XR_ERROR_SESSION_LOST;
    if (time <= 0) return world.Misuse("xrLocateSpace: no time", XR_ERROR_TIME_INVALID);
    const auto pose = world.Locate(located->second);
    const auto basePose = world.Locate(from->second);
    location->locationFlags = 0;
    location->pose = IdentityPose;
    if (pose && basePose) {
        location->pose = Compose(Inverse(*basePose), *pose);
        location->locationFlags = Tracked;
    }
    return XR_SUCCESS;
}

XrResult LocateViews(XrSession session, const XrViewLocateInfo* info, XrViewState* state, std::uint32_t capacity,
                     std::uint32_t* count, XrView* views) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = SessionCheck(world, session); check != XR_SUCCESS) return check;
    if (info == nullptr || state == nullptr || info->type != XR_TYPE_VIEW_LOCATE_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (info->viewConfigurationType != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO)
        return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    if (info->displayTime <= 0) return world.Misuse("xrLocateViews: no time", XR_ERROR_TIME_INVALID);
    const auto base = world.spaces.find(FakeXrWorld::IdOf(info->space));
    if (base == world.spaces.end()) return XR_ERROR_HANDLE_INVALID;
    const auto basePose = world.Locate(base->second);
    std::vector<XrView> located(2, Typed<XrView>(XR_TYPE_VIEW));
    for (int eye = 0; eye < 2 && basePose; ++eye) {
        located[eye].pose = Compose(Inverse(*basePose), world.EyePose(eye));
        located[eye].fov = world.script.fov[eye];
    }
    state->viewStateFlags = basePose ? Tracked : 0;
    if (capacity > 0 && views != nullptr)
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(capacity, 2); ++i)
            if (views[i].type != XR_TYPE_VIEW) return world.Misuse("xrLocateViews: views without their type", XR_ERROR_VALIDATION_FAILURE);
    return Fill(capacity, count, views, located);
}

}  // namespace TestSupport::FakeXr
