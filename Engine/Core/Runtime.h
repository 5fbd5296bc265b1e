#pragma once

#include <functional>

#include "Engine/Events/Event.h"

namespace Engine {

// The points of the frame where hooks run (see Runtime::Step for the whole frame).
enum class Phase {
    Input,        // after time advanced, before Start: take the input snapshot
    PhysicsStep,  // in each fixed step, after FixedUpdate, before the routines waiting for it: simulate
    Animation,    // after Update and the routines resumed after it, before LateUpdate: animate
    Layout,       // after LateUpdate, before Render: lay out what changed
    Render,       // draw
    FrameEnd,     // after the deferred destruction, before a pending scene load
};

// The frame loop. Step(dt) runs exactly one frame:
//   1. advance time (scaled and unscaled delta, frame count); Phase::Input
//   2. Start of components that have not started, in execution order
//   3. zero or more fixed steps: FixedUpdate, Phase::PhysicsStep, routines waiting for FixedStep
//   4. Update, in execution order
//   5. HTTP polled; routines waiting for the next frame, for seconds or on a completed wait
//   6. Phase::Animation
//   7. LateUpdate, in execution order
//   8. Phase::Layout
//   9. Phase::Render
//  10. routines waiting for the end of the frame
//  11. deferred destruction
//  12. Phase::FrameEnd
//  13. a pending scene load
// Nothing here reads the wall clock; the host (or a test) passes the real time that went by.
class Runtime {
public:
    // dt in seconds, finite and not negative. Throws InvalidOperationException when called from
    // inside a frame.
    static void Step(double dt);
    static bool IsStepping();

    // Hooks of a phase run by priority, lower first, and in the order added among equal priorities.
    // A hook's exception is logged and the next hook still runs; a hook removed meanwhile does not
    // run. Two kinds:
    //
    // The application's, until the Subscription goes or Reset:
    //   hook = Runtime::AddPhaseHook(Phase::Render, 0, [this] { Draw(); });
    [[nodiscard]] static Subscription AddPhaseHook(Phase phase, int priority, std::function<void()> hook);
    // An engine room's, for the life of the process; Reset keeps it. Add it once, for example from a
    // function-local static where the room first needs it:
    //   static const bool hooked = (Runtime::AddEngineHook(Phase::Layout, 100, &Layout::RebuildDirty), true);
    static void AddEngineHook(Phase phase, int priority, std::function<void()> hook);

    // Back to the state of a fresh process: unloads the scene (OnDisable, OnDestroy), ends every
    // routine, joins the worker, drops pending destruction, resets time, scenes, the application's
    // hooks, assets and process statics.
    static void Reset();
};

}  // namespace Engine
