#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Engine/Core/Internal/DestroyQueue.h"
#include "Engine/Core/Internal/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Platform/Worker.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

namespace {

// Sizes the hook array from the last enumerator: FrameEnd is 5, so there are 6 lists. A phase
// added after FrameEnd would fall outside the array, and at() in HooksOf would throw.
constexpr std::size_t PhaseCount = static_cast<std::size_t>(Phase::FrameEnd) + 1;

// The hooks of one phase, by priority, then in the order added.
class PhaseHooks final : public Detail::EventStateBase {
public:
    std::uint64_t Add(int priority, std::function<void()> hook, bool engine) {
        auto entry = std::make_shared<Entry>(Entry{++nextId_, priority, std::move(hook), engine});
        // upper_bound finds the first entry with a higher priority, so a new hook lands behind its
        // equals: adding 5 to 0, 5, 10 gives 0, 5, new 5, 10.
        const auto at = std::upper_bound(entries_.begin(), entries_.end(), priority,
                                         [](int p, const std::shared_ptr<Entry>& e) { return p < e->priority; });
        entries_.insert(at, std::move(entry));
        return nextId_;
    }

    void Remove(std::uint64_t id) override {
        DropWhere([id](const Entry& entry) { return entry.id == id; });
    }

    void DropApplicationHooks() {
        DropWhere([](const Entry& entry) { return !entry.engine; });
    }

    void Run() const {
        // The copy shares the entries with the list. A hook may thus add or remove hooks, itself
        // included, while this loop runs: its function stays alive until the copy goes, and an
        // added hook waits for the next Run.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            try {
                entry->hook();
            } catch (const std::exception& error) {
                Log::Exception(error);
            } catch (...) {
                Log::Exception("unknown exception in a frame hook");
            }
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        int priority;
        std::function<void()> hook;
        bool engine;
        bool removed = false;
    };

    template <typename Drop>
    void DropWhere(Drop drop) {
        std::erase_if(entries_, [&drop](const std::shared_ptr<Entry>& entry) {
            if (!drop(*entry)) return false;
            // A Run under way still holds this entry in its snapshot; the mark is what makes it
            // skip the hook.
            entry->removed = true;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    // Not set back when hooks are dropped, so an id held from before a Reset cannot match a later
    // hook.
    std::uint64_t nextId_ = 0;
};

struct RuntimeState {
    bool stepping = false;
    std::array<std::shared_ptr<PhaseHooks>, PhaseCount> hooks;

    RuntimeState() {
        for (auto& phase : hooks) phase = std::make_shared<PhaseHooks>();
    }
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

std::shared_ptr<PhaseHooks>& HooksOf(Phase phase) { return State().hooks.at(static_cast<std::size_t>(phase)); }

void RunHooks(Phase phase) { HooksOf(phase)->Run(); }

// Clears the flag in its destructor, so a frame left by an exception does not block the next Step.
struct SteppingScope {
    SteppingScope() { State().stepping = true; }
    ~SteppingScope() { State().stepping = false; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
};

}  // namespace

void Runtime::Step(double dt) {
    if (!std::isfinite(dt) || dt < 0) throw std::invalid_argument("a frame's delta time must be finite and not negative");
    // Must come before the scope below: its destructor would otherwise clear the outer frame's
    // flag when this throws.
    if (State().stepping) throw InvalidOperationException("Runtime::Step was called from inside a frame");
    SteppingScope stepping;

    Time::BeginFrame(dt);
    RunHooks(Phase::Input);

    Scene& scene = SceneManager::GetActiveScene();
    Lifecycle::RunStarts(scene);

    // The count is taken once per frame. With 2, FixedUpdate, the physics hooks and the waiting
    // routines run twice in turn before the single Update.
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::BeginFixedStep();
        Lifecycle::RunEach(scene, FramePass::FixedUpdate);
        RunHooks(Phase::PhysicsStep);
        RoutineScheduler::ResumeAfterFixedStep();
        Time::EndFixedStep();
    }

    Lifecycle::RunEach(scene, FramePass::Update);
    RoutineScheduler::ResumeAfterUpdate();
    RunHooks(Phase::Animation);
    Lifecycle::RunEach(scene, FramePass::LateUpdate);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Render);
    RoutineScheduler::ResumeAtEndOfFrame();
    DestroyQueue::DestroyPending();
    RunHooks(Phase::FrameEnd);
    // Comes last, after the final use of the scene reference taken above. The stepping flag is
    // still set here.
    SceneManager::ApplyPendingLoadNow();
}

bool Runtime::IsStepping() { return State().stepping; }

Subscription Runtime::AddPhaseHook(Phase phase, int priority, std::function<void()> hook) {
    std::shared_ptr<PhaseHooks>& hooks = HooksOf(phase);
    return Subscription(hooks, hooks->Add(priority, std::move(hook), false));
}

void Runtime::AddEngineHook(Phase phase, int priority, std::function<void()> hook) {
    HooksOf(phase)->Add(priority, std::move(hook), true);
}

void Runtime::Reset() {
    if (State().stepping) throw InvalidOperationException("Runtime::Reset was called from inside a frame");
    // The scene goes first, so its OnDisable and OnDestroy callbacks run before routines, time,
    // hooks, assets and process statics are reset.
    SceneManager::Reset();
    RoutineScheduler::Reset();
    Worker::Reset();
    DestroyQueue::Forget();
    Time::Reset();
    for (const auto& phase : State().hooks) phase->DropApplicationHooks();
    AssetRegistry::Reset();
    ProcessStatics::ResetAll();
}

}  // namespace Engine
