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
//       co_await catalog->Query(id);                    // another object's member routine
//       co_await request;                               // anything with bool IsDone() const
//       co_await other->loading;                        // another component's RoutineHandle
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
//
// A frame made by a member function of an engine object (a component or an asset), or by a function
// whose first parameter is a reference to one, belongs to that object as well: when the object dies, the frame and whatever it awaits are destroyed, and the
// routine awaiting it goes on in the next frame as if it had ended; a started routine made that way
// ends. A wait on a RoutineHandle or a WebRequest keeps no reference to the object holding it: when
// the holder dies, its routine or request goes with it and the wait ends. Other completables are
// read through a reference and must outlive the wait (or be awaited as temporaries, which the wait
// keeps). Prefer member functions: a lambda coroutine's captures die with the lambda, not with the
// frame.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Routines/Waits.h"

namespace Engine {

class Routine;

// Anything a routine can wait on until it reports completion (a web request, a routine handle).
template <typename T>
concept Completable = requires(const T& value) {
    { value.IsDone() } -> std::convertible_to<bool>;
};

// A completable that can hand out a test of IsDone that stays safe once the object is gone (it then
// reads as done): a wait keeps that test rather than the object.
template <typename T>
concept WatchedCompletable = Completable<T> && requires(const T& value) {
    { value.DoneCheck() } -> std::convertible_to<std::function<bool()>>;
};

namespace Detail {

struct RoutinePromise;
struct RoutineState;

enum class RoutineWait { None, NextFrame, EndOfFrame, FixedStep, Seconds, SecondsUnscaled, Done };

// Records what the routine waits for; the scheduler resumes it when that comes.
void SuspendRoutine(RoutineState& state, RoutineWait wait, std::coroutine_handle<RoutinePromise> point,
                    double seconds = 0);
void SuspendRoutineUntilDone(RoutineState& state, std::coroutine_handle<RoutinePromise> point,
                             std::function<bool()> done);

struct WaitAwaiter {
    RoutinePromise* promise;
    RoutineWait wait;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> point) const;
    void await_resume() const noexcept {}
};

template <typename Holder>
struct DoneAwaiter {
    RoutinePromise* promise;
    Holder target;
    std::function<bool()> done;

    bool await_ready();
    void await_suspend(std::coroutine_handle<RoutinePromise> point);
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    RoutinePromise* promise;
    // The awaited frame while this awaiter holds it; while it runs, the awaiting promise holds it.
    std::coroutine_handle<RoutinePromise> inner;

    NestedAwaiter(RoutinePromise* promise, std::coroutine_handle<RoutinePromise> inner)
        : promise(promise), inner(inner) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
        if (inner) inner.destroy();
    }

    bool await_ready() const noexcept { return !inner; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> outer);
    void await_resume();
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    // Shared by the whole chain; set when the routine is started or awaited.
    RoutineState* state = nullptr;
    // The frame awaiting this one, when it was awaited.
    std::coroutine_handle<RoutinePromise> continuation;
    // The frame this one awaits, owned while it runs.
    std::coroutine_handle<RoutinePromise> awaited;
    // An exception that left an awaited routine, rethrown into the awaiting one.
    std::exception_ptr exception;
    // The object whose member function made this frame; none for other functions.
    const Object* maker = nullptr;
    Liveness makerLiveness;

    RoutinePromise() = default;
    // A member function's frame: the compiler passes the object first. (Self is tested through a
    // pointer: a lambda's closure is incomplete inside its own body, and some compilers deduce a
    // reference type here.)
    template <typename Self, typename... Parameters>
        requires std::is_convertible_v<std::remove_cvref_t<Self>*, const Object*>
    explicit RoutinePromise(const Self& self, const Parameters&...) : maker(&self), makerLiveness(self.GetLiveness()) {
        NoteRoutineMaker(self);
    }
    RoutinePromise(const RoutinePromise&) = delete;
    RoutinePromise& operator=(const RoutinePromise&) = delete;
    ~RoutinePromise() {
        if (awaited) awaited.destroy();
    }

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();

    bool StopRequested() const;
    bool MakerDied() const { return makerLiveness.IsSet() && !makerLiveness.IsAlive(); }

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
        return {this, target, {}};
    }
    template <Completable T>
        requires(!std::is_lvalue_reference_v<T>)
    DoneAwaiter<std::remove_const_t<T>> await_transform(T&& target) {
        return {this, std::move(target), {}};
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
bool DoneAwaiter<Holder>::await_ready() {
    using Target = std::remove_reference_t<Holder>;
    if constexpr (WatchedCompletable<Target>) {
        done = std::as_const(target).DoneCheck();
    } else {
        // Held here when awaited as a temporary; otherwise the caller's object, which must outlive the wait.
        done = [&watched = std::as_const(target)] { return static_cast<bool>(watched.IsDone()); };
    }
    return !promise->StopRequested() && done();
}

template <typename Holder>
void DoneAwaiter<Holder>::await_suspend(std::coroutine_handle<RoutinePromise> point) {
    SuspendRoutineUntilDone(*promise->state, point, std::move(done));
}

}  // namespace Detail

// The coroutine type of a routine; see the top of this file. A Routine that is never started or
// awaited does nothing and frees its frame when it goes away; awaiting one hands its frame to the wait.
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

    // False for a default-made, moved-from or awaited routine.
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    friend struct Detail::RoutinePromise;
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace Engine
