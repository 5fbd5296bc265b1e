#include "Desktop/Xr/HeadsetSession.h"

#include <algorithm>
#include <vector>

#include "Desktop/Xr/GlxBinding.h"
#include "Desktop/Xr/HeadsetUnavailable.h"
#include "Desktop/Xr/XrFailure.h"

namespace Desktop::Xr {

HeadsetSession::HeadsetSession(const OpenXrInstance& instance, const GlxBinding& binding) : instance_(instance) {
    Create(binding);
    try {
        std::uint32_t count = 0;
        const OpenXrApi& api = instance_.Api();
        XrFailure::Check(api.xrEnumerateReferenceSpaces(session_, 0, &count, nullptr), "xrEnumerateReferenceSpaces");
        std::vector<XrReferenceSpaceType> offered(count);
        XrFailure::Check(api.xrEnumerateReferenceSpaces(session_, count, &count, offered.data()), "xrEnumerateReferenceSpaces");
        if (std::find(offered.begin(), offered.end(), XR_REFERENCE_SPACE_TYPE_STAGE) != offered.end())
            trackingType_ = XR_REFERENCE_SPACE_TYPE_STAGE;
        tracking_ = MakeSpace(trackingType_, trackingType_ == XR_REFERENCE_SPACE_TYPE_LOCAL ? -StandingEyeHeight : 0.0f);
        head_ = MakeSpace(XR_REFERENCE_SPACE_TYPE_VIEW);
    } catch (...) {
        if (tracking_ != XR_NULL_HANDLE) instance_.Api().xrDestroySpace(tracking_);
        instance_.Api().xrDestroySession(session_);
        throw;
    }
}

HeadsetSession::~HeadsetSession() {
    const OpenXrApi& api = instance_.Api();
    api.xrDestroySpace(head_);
    api.xrDestroySpace(tracking_);
    api.xrDestroySession(session_);
}

void HeadsetSession::Create(const GlxBinding& binding) {
    auto info = Typed<XrSessionCreateInfo>(XR_TYPE_SESSION_CREATE_INFO);
    info.next = binding.Record();
    info.systemId = instance_.System();
    const XrResult created = instance_.Api().xrCreateSession(instance_.Handle(), &info, &session_);
    if (created == XR_ERROR_GRAPHICS_DEVICE_INVALID)
        throw HeadsetUnavailable("the OpenXR runtime '" + instance_.RuntimeName() +
                                 "' refused an OpenGL session on this window (XR_ERROR_GRAPHICS_DEVICE_INVALID)");
    XrFailure::Check(created, "xrCreateSession");
}

XrSpace HeadsetSession::MakeSpace(XrReferenceSpaceType type, float height) const {
    auto info = Typed<XrReferenceSpaceCreateInfo>(XR_TYPE_REFERENCE_SPACE_CREATE_INFO);
    info.referenceSpaceType = type;
    info.poseInReferenceSpace.orientation.w = 1;
    info.poseInReferenceSpace.position.y = height;
    XrSpace space = XR_NULL_HANDLE;
    XrFailure::Check(instance_.Api().xrCreateReferenceSpace(session_, &info, &space), "xrCreateReferenceSpace");
    return space;
}

HeadsetSession::Outcome HeadsetSession::PollEvents() {
    Outcome outcome = Outcome::Running;
    auto event = Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    while (outcome == Outcome::Running &&
           XrFailure::Check(instance_.Api().xrPollEvent(instance_.Handle(), &event), "xrPollEvent") == XR_SUCCESS) {
        switch (event.type) {
            case XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED: {
                const auto& changed = *reinterpret_cast<const XrEventDataSessionStateChanged*>(&event);
                if (changed.session == session_) outcome = OnStateChanged(changed.state);
                break;
            }
            case XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING:
                lossReason_ = "the OpenXR runtime is going away";
                outcome = Outcome::Lost;
                break;
            case XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING: {
                const auto& pending = *reinterpret_cast<const XrEventDataReferenceSpaceChangePending*>(&event);
                if (pending.session == session_ && pending.referenceSpaceType == trackingType_) ++recentres_;
                break;
            }
            default: break;
        }
        event = Typed<XrEventDataBuffer>(XR_TYPE_EVENT_DATA_BUFFER);
    }
    return outcome;
}

HeadsetSession::Outcome HeadsetSession::OnStateChanged(XrSessionState state) {
    const OpenXrApi& api = instance_.Api();
    switch (lifecycle_.OnStateChanged(state)) {
        case SessionLifecycle::Step::Begin: {
            auto info = Typed<XrSessionBeginInfo>(XR_TYPE_SESSION_BEGIN_INFO);
            info.primaryViewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
            XrFailure::Check(api.xrBeginSession(session_, &info), "xrBeginSession");
            lifecycle_.SetRunning(true);
            return Outcome::Running;
        }
        case SessionLifecycle::Step::End:
            XrFailure::Check(api.xrEndSession(session_), "xrEndSession");
            lifecycle_.SetRunning(false);
            return Outcome::Running;
        case SessionLifecycle::Step::Exit: return Outcome::Exit;
        case SessionLifecycle::Step::Lose:
            lossReason_ = "the OpenXR runtime lost the session";
            return Outcome::Lost;
        case SessionLifecycle::Step::None: return Outcome::Running;
    }
    return Outcome::Running;
}

}  // namespace Desktop::Xr
