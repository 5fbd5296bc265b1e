#pragma once

#include <cstddef>

#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"

namespace Engine {

class Component;

// Every running routine, in start order. The runtime resumes them in their frame phases;
// components start and stop them (Component::StartRoutine).
class RoutineScheduler {
public:
    // Runs the first step now. Refused, with a warning, when the owner's object is not active.
    static RoutineHandle Start(Routine routine, Component& owner);
    static void Stop(RoutineHandle& handle);
    static void StopAll(const Component& owner);
    // Ends the routines of components that are being destroyed or whose objects are inactive.
    static void StopOrphaned();

    // Frame phases.
    static void ResumeAfterFixedStep();
    // Next frame, seconds and completed waits; HTTP transfers are polled first.
    static void ResumeAfterUpdate();
    static void ResumeAtEndOfFrame();

    static std::size_t RunningCount();
    // Destroys every routine without running any more of it (a test reset).
    static void Reset();
};

}  // namespace Engine
