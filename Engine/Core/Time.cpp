/*
 * Keeps the frame and fixed-step clocks in one static TimeState. BeginFrame scales and clamps the
 * delta and adds it to the accumulator; TakeFixedSteps then turns the accumulator into a step
 * count, and a step runs between BeginFixedStep and EndFixedStep. While inFixedStep is set,
 * DeltaTime and CurrentTime answer with the fixed values.
 */
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Fixed steps are taken when the accumulator reaches the step within this margin, so that
// deltas that sum to a whole number of steps in exact arithmetic do not lose one to rounding.
constexpr double StepTolerance = 1e-9;

struct TimeState {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double accumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
};

TimeState& State() {
    static TimeState state;
    return state;
}

void RequireFinite(float value, bool allowZero, const char* what) {
    // The finite test is what stops NaN, for which both comparisons are false. Throwing here
    // leaves the stored setting as it was.
    if (!std::isfinite(value) || value < 0 || (!allowZero && value == 0))
        throw std::invalid_argument(std::string(what) + (allowZero ? " must be zero or positive" : " must be positive"));
}

}  // namespace

float Time::DeltaTime() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedDelta : static_cast<float>(s.delta);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }
double Time::CurrentTime() {
    const auto& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::FrameTime() { return State().time; }
double Time::FixedTime() { return State().fixedTime; }
std::int64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }

float Time::FixedDeltaTime() { return State().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
    RequireFinite(seconds, false, "the fixed delta time");
    State().fixedDelta = seconds;
}

float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    RequireFinite(scale, true, "the time scale");
    State().timeScale = scale;
}

float Time::MaximumDeltaTime() { return State().maximumDelta; }
void Time::SetMaximumDeltaTime(float seconds) {
    RequireFinite(seconds, false, "the maximum delta time");
    State().maximumDelta = seconds;
}

void Time::BeginFrame(double unscaledDelta) {
    auto& s = State();
    s.unscaledDelta = unscaledDelta;
    // A 0.5 s frame at scale 1 and the default maximum gives 1/3 s; the unscaled clocks still take
    // the full 0.5.
    s.delta = std::min(unscaledDelta * s.timeScale, static_cast<double>(s.maximumDelta));
    s.unscaledTime += unscaledDelta;
    s.time += s.delta;
    s.accumulator += s.delta;
    ++s.frameCount;
}

int Time::TakeFixedSteps() {
    auto& s = State();
    int steps = 0;
    // With a 0.02 s step, 1/3 s yields 16 steps and leaves about 0.013 s for later frames.
    while (s.accumulator + StepTolerance >= s.fixedDelta) {
        s.accumulator -= s.fixedDelta;
        ++steps;
    }
    // The tolerance can let the last step take slightly more than was there; that tiny debt is
    // dropped.
    s.accumulator = std::max(s.accumulator, 0.0);
    return steps;
}

void Time::BeginFixedStep() {
    auto& s = State();
    s.fixedTime += s.fixedDelta;
    s.inFixedStep = true;
}

void Time::EndFixedStep() { State().inFixedStep = false; }

// Restores the settings to their defaults as well as the clocks.
void Time::Reset() { State() = TimeState{}; }

}  // namespace Engine
