#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

namespace Engine::Detail {

// The scheduler's record of one started routine, shared by every frame of its chain of awaited
// routines. Internal to the engine.
struct RoutineState {
    // The outermost coroutine frame; destroying it destroys the whole chain.
    std::coroutine_handle<RoutinePromise> root;
    // The innermost frame, to resume when the wait is over.
    std::coroutine_handle<RoutinePromise> resumePoint;
    // The component that started it; the context of its exception log.
    Ref<Object> owner;
    const Object* ownerRaw = nullptr;

    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0;
    double waitUntil = 0;
    std::function<bool()> doneCheck;

    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace Engine::Detail
