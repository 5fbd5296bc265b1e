#include "Engine/Routines/Routine.h"

#include "Engine/Platform/Log.h"

namespace Engine::Detail {

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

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

NestedAwaiter RoutinePromise::await_transform(Routine& routine) { return {this, routine.handle_, false}; }

NestedAwaiter RoutinePromise::await_transform(Routine&& routine) { return {this, routine.Release(), true}; }

void WaitAwaiter::await_suspend(std::coroutine_handle<> point) const {
    SuspendRoutine(*promise->state, wait, point, seconds);
}

std::coroutine_handle<> NestedAwaiter::await_suspend(std::coroutine_handle<> outer) {
    if (promise->StopRequested()) return std::noop_coroutine();
    RoutinePromise& awaited = inner.promise();
    awaited.state = promise->state;
    awaited.continuation = outer;
    // The awaited routine's first step runs now, inside the awaiting one's step.
    return inner;
}

void NestedAwaiter::await_resume() const {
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
