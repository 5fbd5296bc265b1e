#include "Engine/Core/Runtime.h"

#include <cmath>
#include <stdexcept>

#include "Engine/Core/DestroyQueue.h"
#include "Engine/Core/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

namespace {

struct RuntimeState {
    bool stepping = false;
    GuardedEvent<> input;
    GuardedEvent<> physicsStep;
    GuardedEvent<> render;
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

GuardedEvent<>& HookEvent(FrameHook hook) {
    auto& state = State();
    switch (hook) {
        case FrameHook::Input:
            return state.input;
        case FrameHook::PhysicsStep:
            return state.physicsStep;
        case FrameHook::Render:
            break;
    }
    return state.render;
}

struct SteppingScope {
    SteppingScope() { State().stepping = true; }
    ~SteppingScope() { State().stepping = false; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
};

}  // namespace

void Runtime::Step(double dt) {
    if (!std::isfinite(dt) || dt < 0) throw std::invalid_argument("a frame's delta time must be finite and not negative");
    if (State().stepping) throw InvalidOperationException("Runtime::Step was called from inside a frame");
    SteppingScope stepping;

    Time::BeginFrame(dt);
    State().input.Raise();

    Scene& scene = SceneManager::GetActiveScene();
    Lifecycle::RunStarts(scene);

    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::BeginFixedStep();
        Lifecycle::RunEach(scene, Lifecycle::Pass::FixedUpdate);
        State().physicsStep.Raise();
        RoutineScheduler::ResumeAfterFixedStep();
        Time::EndFixedStep();
    }

    Lifecycle::RunEach(scene, Lifecycle::Pass::Update);
    RoutineScheduler::ResumeAfterUpdate();
    Lifecycle::RunEach(scene, Lifecycle::Pass::LateUpdate);
    State().render.Raise();
    RoutineScheduler::ResumeAtEndOfFrame();
    DestroyQueue::DestroyPending();
    SceneManager::ApplyPendingLoadNow();
}

bool Runtime::IsStepping() { return State().stepping; }

Subscription Runtime::AddHook(FrameHook hook, std::function<void()> handler) {
    return HookEvent(hook).Subscribe(std::move(handler));
}

void Runtime::Reset() {
    if (State().stepping) throw InvalidOperationException("Runtime::Reset was called from inside a frame");
    SceneManager::Reset();
    RoutineScheduler::Reset();
    DestroyQueue::Forget();
    Time::Reset();
    auto& state = State();
    state.input.Clear();
    state.physicsStep.Clear();
    state.render.Clear();
    AssetRegistry::Reset();
    ProcessStatics::ResetAll();
}

}  // namespace Engine
