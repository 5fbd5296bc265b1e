#pragma once

#include <functional>

#include "Engine/Events/Event.h"

namespace Engine {

// Where the facilities that come with the host plug into the frame.
enum class FrameHook {
    Input,        // phase 1, after time advanced: take the input snapshot
    PhysicsStep,  // phase 3, in each fixed step after FixedUpdate: simulate
    Render,       // phase 7: draw
};

// The frame loop. Step(dt) runs exactly one frame:
//   1. advance time (scaled and unscaled delta, frame count); FrameHook::Input
//   2. Start of components that have not started, in execution order
//   3. zero or more fixed steps: FixedUpdate, FrameHook::PhysicsStep, routines waiting for FixedStep
//   4. Update, in execution order
//   5. HTTP polled; routines waiting for the next frame, for seconds or on a completed wait
//   6. LateUpdate, in execution order
//   7. FrameHook::Render
//   8. routines waiting for the end of the frame
//   9. deferred destruction
//  10. a pending scene load
// Nothing here reads the wall clock; the host (or a test) passes the real time that went by.
class Runtime {
public:
    // dt in seconds, finite and not negative. Throws InvalidOperationException when called from
    // inside a frame.
    static void Step(double dt);
    static bool IsStepping();

    [[nodiscard]] static Subscription AddHook(FrameHook hook, std::function<void()> handler);

    // Back to the state of a fresh process: unloads the scene (OnDisable, OnDestroy), ends every
    // routine, joins the worker, drops pending destruction, resets time, scenes, hooks, assets and
    // process statics.
    static void Reset();
};

}  // namespace Engine
