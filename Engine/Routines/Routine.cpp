#include "Engine/Routines/Routine.h"

#include "Engine/Platform/Log.h"
#include "Engine/Routines/RoutineState.h"

namespace Engine::Detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

bool RoutinePromise::StopRequested() const { return state != nullptr && state->stopRequested; }

void RoutinePromise::unhandled_exception() {
    // An awaited routine hands its exception to the routine awaiting it, which may catch it.
    if (continuation) {
        exception = std::current_exception();
        return;
    }
    const Object* context = state != nullptr ? state->owner.Get() : nullptr;
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Exception(error, context);
    } catch (...) {
        Log::Exception("unknown exception in a routine", context);
    }
}

NestedAwaiter RoutinePromise::await_transform(Routine& routine) { return {this, routine.Release()}; }

NestedAwaiter RoutinePromise::await_transform(Routine&& routine) { return {this, routine.Release()}; }

void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> point) const {
    SuspendRoutine(*promise->state, wait, point, seconds);
}

std::coroutine_handle<> NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> outer) {
    if (promise->StopRequested()) return std::noop_coroutine();
    RoutinePromise& awaitedPromise = inner.promise();
    awaitedPromise.state = promise->state;
    awaitedPromise.continuation = outer;
    // The awaiting promise holds the frame while it runs, so the scheduler can give it up.
    promise->awaited = std::exchange(inner, {});
    // The awaited routine's first step runs now, inside the awaiting one's step.
    return promise->awaited;
}

void NestedAwaiter::await_resume() {
    // Back from the awaited frame; none when it was given up because its object died.
    inner = std::exchange(promise->awaited, {});
    if (inner && inner.promise().exception) std::rethrow_exception(inner.promise().exception);
}

std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    if (promise.continuation) {
        if (promise.StopRequested()) return std::noop_coroutine();
        return promise.continuation;
    }
    if (promise.state != nullptr) promise.state->finished = true;
    return std::noop_coroutine();
}

}  // namespace Engine::Detail
