#pragma once

#include <string>

#include "Desktop/Xr/OpenXr.h"
#include "Desktop/Xr/OpenXrInstance.h"
#include "Desktop/Xr/SessionLifecycle.h"

namespace Desktop::Xr {

class GlxBinding;

// The OpenXR session on the window's OpenGL context, with the space the scene's tracking space is
// in and the headset's own (view) space. The tracking space stands on the floor, as the player rig
// expects: it is the stage when the runtime has one; else the local space (whose origin is where the
// head started) lowered by a standing person's eye height, as an estimate of the floor. It takes the runtime's events: it begins and ends the session as its
// states ask (see SessionLifecycle), notes a recentre of its space (poses located afterwards are in
// the moved space), and says when the runtime wants the program to exit or the session is lost.
//
// Throws HeadsetUnavailable when the runtime refuses the OpenGL binding, XrFailure for any other
// failed call.
class HeadsetSession {
public:
    enum class Outcome { Running, Exit, Lost };
    // Metres from the floor to the eyes of a person standing, for a runtime without a stage.
    static constexpr float StandingEyeHeight = 1.6f;

    HeadsetSession(const OpenXrInstance& instance, const GlxBinding& binding);
    HeadsetSession(const HeadsetSession&) = delete;
    HeadsetSession& operator=(const HeadsetSession&) = delete;
    ~HeadsetSession();

    XrSession Handle() const { return session_; }
    XrSpace TrackingSpace() const { return tracking_; }
    XrReferenceSpaceType TrackingSpaceType() const { return trackingType_; }
    XrSpace HeadSpace() const { return head_; }
    const SessionLifecycle& Lifecycle() const { return lifecycle_; }
    int Recentres() const { return recentres_; }
    // Why the session was lost, once it was.
    const std::string& LossReason() const { return lossReason_; }

    // Every event waiting. Throws XrFailure when the runtime fails a call.
    Outcome PollEvents();

private:
    void Create(const GlxBinding& binding);
    // The reference space with its origin height metres up.
    XrSpace MakeSpace(XrReferenceSpaceType type, float height = 0) const;
    Outcome OnStateChanged(XrSessionState state);

    const OpenXrInstance& instance_;
    XrSession session_ = XR_NULL_HANDLE;
    XrSpace tracking_ = XR_NULL_HANDLE;
    XrSpace head_ = XR_NULL_HANDLE;
    XrReferenceSpaceType trackingType_ = XR_REFERENCE_SPACE_TYPE_LOCAL;
    SessionLifecycle lifecycle_;
    int recentres_ = 0;
    std::string lossReason_;
};

}  // namespace Desktop::Xr
