#pragma once

namespace Engine {

// What a routine can wait for; see Routine.h.
struct NextFrameWait {};
struct EndOfFrameWait {};
struct FixedStepWait {};
struct SecondsWait {
    double seconds = 0;
    bool unscaled = false;
};

// Resumes in the next frame, after the updates.
inline NextFrameWait NextFrame() { return {}; }
// Resumes at the end of the frame, after the late updates and rendering.
inline EndOfFrameWait EndOfFrame() { return {}; }
// Resumes after the next fixed (physics) step.
inline FixedStepWait FixedStep() { return {}; }
// Resumes, after the updates, in the first later frame once this much real time has passed.
inline SecondsWait SecondsUnscaled(double seconds) { return {seconds, true}; }
// The same in scaled time.
inline SecondsWait Seconds(double seconds) { return {seconds, false}; }

}  // namespace Engine
