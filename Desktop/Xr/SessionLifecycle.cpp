#include "Desktop/Xr/SessionLifecycle.h"

namespace Desktop::Xr {

SessionLifecycle::Step SessionLifecycle::OnStateChanged(XrSessionState state) {
    state_ = state;
    switch (state) {
        case XR_SESSION_STATE_READY: return running_ ? Step::None : Step::Begin;
        case XR_SESSION_STATE_STOPPING: return running_ ? Step::End : Step::None;
        case XR_SESSION_STATE_EXITING: return Step::Exit;
        case XR_SESSION_STATE_LOSS_PENDING: return Step::Lose;
        default: return Step::None;
    }
}

}  // namespace Desktop::Xr
