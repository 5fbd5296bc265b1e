#pragma once

#include <coroutine>
#include <cstdint>

#include "Engine/Core/Object.h"

namespace Engine::Detail {

enum class RoutineWait { None, NextFrame, EndOfFrame, FixedStep, Seconds, SecondsUnscaled, Done };

// The scheduler's record of one started routine, shared by every frame of its chain of awaited
// routines. Internal to the engine.
struct RoutineState {
    // The outermost coroutine frame; destroying it destroys the whole chain.
    std::coroutine_handle<> root;
    // The innermost frame, to resume when the wait is over.
    std::coroutine_handle<> resumePoint;
    // The component that started it; the context of its exception log.
    Ref<Object> owner;
    const Object* ownerRaw = nullptr;

    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0;
    double waitUntil = 0;
    const void* doneTarget = nullptr;
    bool (*doneCheck)(const void*) = nullptr;

    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

// Records what the routine waits for; the scheduler resumes it when that comes.
void SuspendRoutine(RoutineState& state, RoutineWait wait, std::coroutine_handle<> point, double seconds = 0);
void SuspendRoutineUntilDone(RoutineState& state, std::coroutine_handle<> point, const void* target,
                             bool (*check)(const void*));

}  // namespace Engine::Detail
