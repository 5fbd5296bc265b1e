#include <gtest/gtest.h>

#include <vector>

#include "Desktop/Xr/SessionLifecycle.h"

namespace {

using Desktop::Xr::SessionLifecycle;
using Step = SessionLifecycle::Step;

struct Walk {
    const char* name;
    std::vector<XrSessionState> states;
    std::vector<Step> steps;
};

// Each state as the runtime reports it, the step the program takes, and the program doing it
// (begin and end take effect).
TEST(SessionLifecycle, EachStateAsksForItsStepOnlyWhenItFits) {
    const Walk walks[] = {
        {"up and down to exiting",
         {XR_SESSION_STATE_IDLE, XR_SESSION_STATE_READY, XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_VISIBLE,
          XR_SESSION_STATE_FOCUSED, XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_STOPPING,
          XR_SESSION_STATE_IDLE, XR_SESSION_STATE_EXITING},
         {Step::None, Step::Begin, Step::None, Step::None, Step::None, Step::None, Step::None, Step::End, Step::None,
          Step::Exit}},
        {"stopped, then ready again",
         {XR_SESSION_STATE_READY, XR_SESSION_STATE_STOPPING, XR_SESSION_STATE_IDLE, XR_SESSION_STATE_READY},
         {Step::Begin, Step::End, Step::None, Step::Begin}},
        {"ready twice while running, stopping while not",
         {XR_SESSION_STATE_STOPPING, XR_SESSION_STATE_READY, XR_SESSION_STATE_READY},
         {Step::None, Step::Begin, Step::None}},
        {"lost while focused", {XR_SESSION_STATE_READY, XR_SESSION_STATE_FOCUSED, XR_SESSION_STATE_LOSS_PENDING},
         {Step::Begin, Step::None, Step::Lose}},
    };
    for (const Walk& walk : walks) {
        SessionLifecycle lifecycle;
        for (std::size_t i = 0; i < walk.states.size(); ++i) {
            const Step step = lifecycle.OnStateChanged(walk.states[i]);
            EXPECT_EQ(step, walk.steps[i]) << walk.name << ", state " << i;
            if (step == Step::Begin) lifecycle.SetRunning(true);
            if (step == Step::End) lifecycle.SetRunning(false);
            EXPECT_EQ(lifecycle.IsFocused(), walk.states[i] == XR_SESSION_STATE_FOCUSED);
        }
    }
}

}  // namespace
