#pragma once

#include <cstdint>

namespace Engine {

// Frame time, advanced by Runtime::Step. Deltas are floats for the math they feed; the running
// clocks are doubles so they keep their precision over long sessions.
class Time {
public:
    // Scaled delta of this frame, at most MaximumDeltaTime; inside a fixed step, the fixed delta.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled and unscaled time since the runtime started; inside a fixed step, CurrentTime is the
    // fixed step's time.
    static double CurrentTime();
    static double UnscaledTime();
    // Scaled time of the frame, also inside a fixed step.
    static double FrameTime();
    // Time of the last fixed step.
    static double FixedTime();
    // Frames stepped so far; 1 during the first frame.
    static std::int64_t FrameCount();
    static bool InFixedStep();

    // 0.02 s unless set; must be positive.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // 1 unless set; 0 pauses scaled time and the fixed steps; never negative.
    static float TimeScale();
    static void SetTimeScale(float scale);
    // The most scaled time one frame advances (1/3 s unless set): the frame's scaled delta is clamped
    // to it and so is what it feeds into the fixed steps, so a long frame cannot start an endless
    // catch-up.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

private:
    friend class Runtime;
    static void BeginFrame(double unscaledDelta);
    // How many fixed steps this frame runs; takes them from the accumulated time.
    static int TakeFixedSteps();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace Engine
