#pragma once

#include "Desktop/Xr/OpenXr.h"

namespace Desktop::Xr {

// The OpenXR session's states as the runtime reports them (idle, ready, synchronized, visible,
// focused, stopping, loss pending, exiting) and what the program does at each: begin the session
// when it is ready, end it when it is stopping, leave when it is exiting, and give it up when it is
// about to be lost. Frames run from the begin to the end; input is read only while focused, and
// pictures are asked for while visible or focused (the runtime says so per frame).
class SessionLifecycle {
public:
    enum class Step { None, Begin, End, Exit, Lose };

    // The step the new state asks for; a state that does not fit what went before (ready while
    // running, stopping while not) asks for none.
    Step OnStateChanged(XrSessionState state);
    // xrBeginSession or xrEndSession is done.
    void SetRunning(bool running) { running_ = running; }

    XrSessionState State() const { return state_; }
    bool IsRunning() const { return running_; }
    bool IsFocused() const { return state_ == XR_SESSION_STATE_FOCUSED; }

private:
    XrSessionState state_ = XR_SESSION_STATE_UNKNOWN;
    bool running_ = false;
};

}  // namespace Desktop::Xr
