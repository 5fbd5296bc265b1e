#pragma once

#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
struct RoutineState;
}

// The handle StartRoutine gives back. A copy starts empty, so a cloned component does not share
// its original's routines; dropping a handle does not stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineHandle&) noexcept {}
    RoutineHandle(RoutineHandle&&) noexcept = default;
    RoutineHandle& operator=(const RoutineHandle&) = delete;
    RoutineHandle& operator=(RoutineHandle&&) noexcept = default;

    // True until the routine ends, is stopped, or its owner's object is deactivated or destroyed. A
    // routine that finished inside its first step is not running.
    bool IsRunning() const;
    // For a routine that waits on another one it did not start itself: co_await handle.
    bool IsDone() const { return !IsRunning(); }
    // IsDone without this handle: what a wait keeps, so the wait survives the handle's holder.
    std::function<bool()> DoneCheck() const;
    // Stops the routine; nothing more of it runs. Harmless when it is not running. Called from inside
    // the routine's own step, the rest of that step up to its next co_await still runs, then no more.
    void Stop();
    // Forgets the routine without stopping it.
    void Reset() { state_.reset(); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}

    std::weak_ptr<Detail::RoutineState> state_;
};

}  // namespace Engine
