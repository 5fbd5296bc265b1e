#include "Engine/Routines/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/BusyScope.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/NetPoll.h"
#include "Engine/Platform/Log.h"
#include "Engine/Routines/RoutineState.h"

namespace Engine {

namespace {

using Detail::RoutinePromise;
using Detail::RoutineState;
using Detail::RoutineWait;
using Frame = std::coroutine_handle<RoutinePromise>;
using StatePtr = std::shared_ptr<RoutineState>;

// Accumulated frame times are sums of deltas; a wait of exactly the summed time must not miss.
constexpr double TimeTolerance = 1e-6;

std::vector<StatePtr>& Running() {
    static std::vector<StatePtr> running;
    return running;
}

// The argument must not refer to the list's own element, since erase would destroy it under this
// function; callers pass a local or a snapshot entry. A second call finds no entry and an empty
// root, so the frame is destroyed once.
void Finish(const StatePtr& state) {
    auto& running = Running();
    const auto it = std::find(running.begin(), running.end(), state);
    if (it != running.end()) running.erase(it);
    // Marked before the frame is destroyed, so a local whose destructor stops this same routine
    // finds it finished and returns.
    state->finished = true;
    state->wait = RoutineWait::None;
    state->resumePoint = {};
    state->doneCheck = nullptr;
    // Destroying the outermost frame destroys the awaited routines with it; their locals go now.
    if (auto root = std::exchange(state->root, {})) root.destroy();
}

void StopState(const StatePtr& state) {
    if (state->finished || state->stopRequested) return;
    state->stopRequested = true;
    // A routine cannot be destroyed in the middle of its own step; the resumer finishes it.
    if (!state->executing) Finish(state);
}

// Gives up the frames made by an object that died, with whatever they await: the frame that awaited
// the outermost of them goes on in the next frame, or the routine ends when that was the first one.
// True when something was given up.
bool EndFramesOfDeadMakers(const StatePtr& state) {
    // The walk goes from the innermost frame outward, so the last match is the outermost. If A
    // awaits B, B awaits C, and the makers of B and C died, dead becomes B and A goes on.
    Frame dead;
    for (Frame frame = state->resumePoint; frame; frame = frame.promise().continuation)
        if (frame.promise().MakerDied()) dead = frame;
    if (!dead) return false;
    const Frame outer = dead.promise().continuation;
    if (!outer) {
        Finish(state);
        return true;
    }
    // Destructors in the dying frames may call back in here; without a resume point the passes
    // skip this routine.
    state->resumePoint = {};
    state->doneCheck = nullptr;
    // Cleared before the destroy, because await_resume takes this handle back when outer goes on
    // and would otherwise read a destroyed frame.
    outer.promise().awaited = {};
    dead.destroy();
    state->resumePoint = outer;
    state->wait = RoutineWait::NextFrame;
    state->waitFrame = Time::FrameCount();
    return true;
}

void Resume(const StatePtr& state) {
    const Frame point = std::exchange(state->resumePoint, {});
    state->wait = RoutineWait::None;
    state->doneCheck = nullptr;
    if (!point) {
        Finish(state);
        return;
    }
    state->executing = true;
    {
        // Neither the owner nor the object of any frame of the chain is freed while the step runs.
        BusyScope busy(state->owner.Get());
        for (Frame frame = point; frame; frame = frame.promise().continuation)
            if (!frame.promise().MakerDied()) busy.Add(frame.promise().maker);
        point.resume();
    }
    state->executing = false;
    if (state->finished || state->stopRequested) {
        Finish(state);
        return;
    }
    // An object whose frame waits in this chain may have died during the step.
    EndFramesOfDeadMakers(state);
}

template <typename Ready>
void ResumeWhere(Ready ready) {
    // A step may start or end routines and so change the list. The copy keeps the iteration valid
    // and the states alive; routines started during the pass are left for a later one.
    const std::vector<StatePtr> snapshot = Running();
    for (const auto& state : snapshot) {
        if (state->finished || state->stopRequested || state->executing || !state->resumePoint) continue;
        if (EndFramesOfDeadMakers(state) && state->finished) continue;
        bool go = false;
        try {
            go = ready(*state);
        } catch (const std::exception& error) {
            Log::Exception(error, state->owner.Get());
            StopState(state);
            continue;
        } catch (...) {
            Log::Exception("unknown exception while checking a routine's wait", state->owner.Get());
            StopState(state);
            continue;
        }
        if (go) Resume(state);
    }
}

bool IsOrphaned(const RoutineState& state) {
    // Tested first, as ownerRaw may dangle once the Ref reads null.
    if (state.owner.Get() == nullptr) return true;
    const auto* owner = static_cast<const Component*>(state.ownerRaw);
    return owner->IsTearingDown() || !owner->GetSceneObject().IsActiveInHierarchy();
}

}  // namespace

namespace Detail {

void SuspendRoutine(RoutineState& state, RoutineWait wait, std::coroutine_handle<RoutinePromise> point,
                    double seconds) {
    // After a stop nothing is recorded: the frame stays suspended and Resume destroys it.
    if (state.stopRequested) return;
    state.resumePoint = point;
    state.wait = wait;
    state.waitFrame = Time::FrameCount();
    if (!std::isfinite(seconds)) {
        Log::Warning("A routine was asked to wait " + std::to_string(seconds) + " seconds; it waits for the next frame.",
                     state.owner.Get());
        seconds = 0;
    }
    // Frame time also for a wait begun in a fixed step: the wait is tested after the updates.
    if (wait == RoutineWait::Seconds) state.waitUntil = Time::FrameTime() + seconds;
    if (wait == RoutineWait::SecondsUnscaled) state.waitUntil = Time::UnscaledTime() + seconds;
}

void SuspendRoutineUntilDone(RoutineState& state, std::coroutine_handle<RoutinePromise> point,
                             std::function<bool()> done) {
    if (state.stopRequested) return;
    state.resumePoint = point;
    state.wait = RoutineWait::Done;
    state.waitFrame = Time::FrameCount();
    state.doneCheck = std::move(done);
}

void NoteRoutineMaker(const Object& maker) { maker.madeRoutineFrames_ = true; }

void EndRoutineFramesOfDeadMakers() {
    const std::vector<StatePtr> snapshot = Running();
    // An executing routine is left out because its frames are in use; Resume makes the same check
    // after the step.
    for (const auto& state : snapshot)
        if (!state->finished && !state->executing && state->resumePoint) EndFramesOfDeadMakers(state);
}

}  // namespace Detail

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->finished && !state->stopRequested;
}

void RoutineHandle::Stop() { RoutineScheduler::Stop(*this); }

std::function<bool()> RoutineHandle::DoneCheck() const {
    return [state = state_] {
        const auto alive = state.lock();
        return !alive || alive->finished || alive->stopRequested;
    };
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    if (!routine.IsValid()) return {};
    if (owner.IsTearingDown() || !owner.GetSceneObject().IsActiveInHierarchy()) {
        Log::Warning("A routine cannot start on '" + owner.GetName() + "': its object is inactive or destroyed.",
                     &owner);
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    const auto frame = routine.Release();
    frame.promise().state = state.get();
    state->root = frame;
    state->resumePoint = frame;
    state->owner = Ref<Object>(&owner);
    state->ownerRaw = &owner;
    // The state is complete and listed before the first step, which may itself start or stop
    // routines. If the routine ends in that step, Finish drops the list's reference and the handle
    // expires on return.
    Running().push_back(state);
    RoutineHandle handle{std::weak_ptr<RoutineState>(state)};
    Resume(state);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    if (const auto state = handle.state_.lock()) StopState(state);
}

void RoutineScheduler::StopAll(const Component& owner) {
    const std::vector<StatePtr> snapshot = Running();
    // A later component can reuse the address, so the Ref must still be live as well.
    for (const auto& state : snapshot)
        if (state->ownerRaw == &owner && state->owner.Get() != nullptr) StopState(state);
}

void RoutineScheduler::StopOrphaned() {
    // Asked at every teardown (a chart's clear asks for each of its objects): a look first, and a
    // snapshot only when something is to stop.
    if (std::none_of(Running().begin(), Running().end(), [](const StatePtr& state) { return IsOrphaned(*state); }))
        return;
    const std::vector<StatePtr> snapshot = Running();
    for (const auto& state : snapshot)
        if (IsOrphaned(*state)) StopState(state);
}

void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWhere([](const RoutineState& state) { return state.wait == RoutineWait::FixedStep; });
}

void RoutineScheduler::ResumeAfterUpdate() {
    Net::PollTransfers();
    const auto frame = Time::FrameCount();
    ResumeWhere([frame](const RoutineState& state) {
        switch (state.wait) {
            case RoutineWait::NextFrame:
                return frame > state.waitFrame;
            case RoutineWait::Seconds:
                // A wait of 0.5 begun at 2.0 sets waitUntil to 2.5. If the summed deltas come to
                // 2.4999995, the tolerance lifts them to 2.5000005 and the wait ends in this
                // frame, not the next.
                return frame > state.waitFrame && Time::FrameTime() + TimeTolerance >= state.waitUntil;
            case RoutineWait::SecondsUnscaled:
                return frame > state.waitFrame && Time::UnscaledTime() + TimeTolerance >= state.waitUntil;
            // There is no frame test here, so a wait begun earlier in this frame can end in this
            // pass.
            case RoutineWait::Done:
                return state.doneCheck();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    ResumeWhere([](const RoutineState& state) { return state.wait == RoutineWait::EndOfFrame; });
}

std::size_t RoutineScheduler::RunningCount() { return Running().size(); }

// Call this only from outside a routine's step: unlike StopState it destroys the frame at once,
// without testing executing.
void RoutineScheduler::Reset() {
    const std::vector<StatePtr> snapshot = Running();
    for (const auto& state : snapshot) {
        state->stopRequested = true;
        Finish(state);
    }
}

}  // namespace Engine
