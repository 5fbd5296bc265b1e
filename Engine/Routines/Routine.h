#pragma once

// A frame-stepped routine: a C++20 coroutine that a component starts and the runtime resumes.
//
//   Engine::Routine Loader::Load(std::string id) {      // parameters by value: the frame keeps them
//       Show("Loading...");
//       co_await Engine::NextFrame();                   // next frame, after the updates
//       co_await Engine::SecondsUnscaled(0.5);          // real time
//       co_await Engine::EndOfFrame();                  // after the late updates
//       co_await Engine::FixedStep();                   // after the next physics step
//       co_await Fetch(id);                             // another Routine, run to its end
//       co_await request;                               // anything with bool IsDone() const
//   }
//   loading = StartRoutine(Load("food"));               // the first step runs before this returns
//   if (loading.IsRunning()) loading.Stop();            // also allowed from inside Load itself
//                                                       // (from its second step on: during the
//                                                       // first one, `loading` is not assigned yet)
//
// A routine belongs to the component that started it and ends when that component's object is
// deactivated or destroyed (disabling the component alone does not stop it). Ending or stopping it
// destroys its frame at once, so its locals (and any awaited inner routine) are released. An
// exception that leaves a routine is logged with the component as context and ends that routine.
// Prefer member functions: a lambda coroutine's captures die with the lambda, not with the frame.

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "Engine/Routines/RoutineState.h"
#include "Engine/Routines/Waits.h"

namespace Engine {

class Routine;

// Anything a routine can wait on until it reports completion (a web request, a routine handle).
template <typename T>
concept Completable = requires(const T& value) {
    { value.IsDone() } -> std::convertible_to<bool>;
};

namespace Detail {

struct RoutinePromise;

struct WaitAwaiter {
    RoutinePromise* promise;
    RoutineWait wait;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> point) const;
    void await_resume() const noexcept {}
};

template <typename Holder>
struct DoneAwaiter {
    RoutinePromise* promise;
    Holder target;
    using Target = std::remove_reference_t<Holder>;

    static bool Check(const void* target) { return static_cast<bool>(static_cast<const Target*>(target)->IsDone()); }
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> point) const;
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    RoutinePromise* promise;
    std::coroutine_handle<RoutinePromise> inner;
    bool ownsInner;  // the awaited routine was a temporary: its frame goes with this awaiter

    NestedAwaiter(RoutinePromise* promise, std::coroutine_handle<RoutinePromise> inner, bool ownsInner)
        : promise(promise), inner(inner), ownsInner(ownsInner) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
        if (ownsInner && inner) inner.destroy();
    }

    bool await_ready() const noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer);
    void await_resume() const;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    // Shared by the whole chain; set when the routine is started or awaited.
    RoutineState* state = nullptr;
    // The routine awaiting this one, when it was awaited.
    std::coroutine_handle<> continuation;
    // An exception that left an awaited routine, rethrown into the awaiting one.
    std::exception_ptr exception;

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();

    bool StopRequested() const { return state != nullptr && state->stopRequested; }

    WaitAwaiter await_transform(NextFrameWait) { return {this, RoutineWait::NextFrame}; }
    WaitAwaiter await_transform(EndOfFrameWait) { return {this, RoutineWait::EndOfFrame}; }
    WaitAwaiter await_transform(FixedStepWait) { return {this, RoutineWait::FixedStep}; }
    WaitAwaiter await_transform(SecondsWait wait) {
        return {this, wait.unscaled ? RoutineWait::SecondsUnscaled : RoutineWait::Seconds, wait.seconds};
    }
    NestedAwaiter await_transform(Routine& routine);
    NestedAwaiter await_transform(Routine&& routine);

    template <Completable T>
    DoneAwaiter<T&> await_transform(T& target) {
        return {this, target};
    }
    template <Completable T>
        requires(!std::is_lvalue_reference_v<T>)
    DoneAwaiter<std::remove_const_t<T>> await_transform(T&& target) {
        return {this, std::move(target)};
    }
    template <typename T>
        requires(!Completable<std::remove_cvref_t<T>>)
    void await_transform(T&&) {
        static_assert(sizeof(T) == 0,
                      "a Routine awaits NextFrame(), EndOfFrame(), FixedStep(), SecondsUnscaled(s), Seconds(s), "
                      "another Routine, or an object with bool IsDone() const");
    }
};

template <typename Holder>
bool DoneAwaiter<Holder>::await_ready() const {
    return !promise->StopRequested() && static_cast<bool>(std::as_const(target).IsDone());
}

template <typename Holder>
void DoneAwaiter<Holder>::await_suspend(std::coroutine_handle<> point) const {
    SuspendRoutineUntilDone(*promise->state, point, &target, &Check);
}

}  // namespace Detail

// The coroutine type of a routine; see the top of this file. A Routine that is never started or
// awaited does nothing and frees its frame when it goes away.
class Routine {
public:
    using promise_type = Detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-made or moved-from routine.
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend struct Detail::RoutinePromise;
    friend struct Detail::NestedAwaiter;
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace Engine
