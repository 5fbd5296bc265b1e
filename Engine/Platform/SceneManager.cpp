#include "Engine/Platform/SceneManager.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Font.h"

namespace Engine {

namespace {

struct SceneManagerState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::optional<std::string> pending;
    std::vector<std::function<void()>> hooks;
    bool hooksRan = false;
    GuardedEvent<Scene&> sceneLoaded;
    bool loading = false;
};

// Never destroyed: a program may end without Runtime::Reset, its scene standing, and at exit the
// scene's components would be freed after the registries they leave on the way (the lists of
// enabled components, the physics tree) are gone. The process's end frees it all instead.
SceneManagerState& State() {
    static SceneManagerState& state = *new SceneManagerState;
    return state;
}

// Marks a load or an unload under way.
struct LoadingScope {
    LoadingScope() { State().loading = true; }
    ~LoadingScope() { State().loading = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};

void RunGuarded(const std::function<void()>& hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Exception("unknown exception in a before-first-scene hook");
    }
}

void RunHooksOnce() {
    auto& state = State();
    if (state.hooksRan) return;
    // Set before the hooks run, so a hook that adds another has it run at once instead of put on a
    // list nobody reads again.
    state.hooksRan = true;
    // Moved out so that nothing a hook does to the state can change the list being walked.
    const auto hooks = std::move(state.hooks);
    state.hooks.clear();
    for (const auto& hook : hooks) RunGuarded(hook);
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::CanLoad(std::string_view name) {
    const auto& builders = State().builders;
    return builders.find(name) != builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!CanLoad(name)) {
        Log::Warning("The scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered.");
        return;
    }
    State().pending = std::string(name);
}

bool SceneManager::IsLoadPending() { return State().pending.has_value(); }

// Refuses while the runtime is stepping a frame; the runtime itself calls ApplyPendingLoadNow
// directly at the frame's end.
bool SceneManager::ApplyPendingLoad() { return !Runtime::IsStepping() && ApplyPendingLoadNow(); }

bool SceneManager::ApplyPendingLoadNow() {
    auto& state = State();
    // A load asked for by the load's own callbacks would free the scene they run in.
    if (!state.pending || state.loading) return false;
    // The engine's start-up: without the default fonts it stops here (FontLoadError), the load still
    // pending, rather than at the first label.
    if (!state.hooksRan) Font::LoadDefaults();
    const LoadingScope loading;
    // The request is cleared before any callback runs, so a LoadScene made by a hook, the builder
    // or a handler is kept as a new request for a later call.
    const std::string name = *std::exchange(state.pending, std::nullopt);
    RunHooksOnce();
    // Looked up after the hooks, so a builder that a hook registers under this name is the one
    // used.
    const auto found = state.builders.find(name);
    if (found == state.builders.end()) return false;
    // A copy, because the builder may register its own name again, which would replace the stored
    // function while it runs.
    const Builder builder = found->second;

    if (state.active) state.active->Unload();
    // The old scene is freed by this assignment, after its Unload and after the new Scene has been
    // constructed.
    state.active = std::make_unique<Scene>(name);
    Scene& scene = *state.active;
    // A builder that throws leaves the scene with whatever it had added so far; that scene is
    // still activated and announced, and the load counts as done.
    try {
        builder(scene);
    } catch (const std::exception& error) {
        Log::Exception(error, &scene);
    } catch (...) {
        Log::Exception("unknown exception while building a scene", &scene);
    }
    scene.Activate();
    state.sceneLoaded.Raise(scene);
    return true;
}

Scene& SceneManager::GetActiveScene() {
    auto& state = State();
    // The placeholder scene is activated without running the hooks or raising SceneLoaded. The
    // first real load unloads it like any other scene.
    if (!state.active) {
        state.active = std::make_unique<Scene>("");
        state.active->Activate();
    }
    return *state.active;
}

const std::string& SceneManager::GetActiveSceneName() { return GetActiveScene().GetName(); }

GuardedEvent<Scene&>& SceneManager::SceneLoaded() { return State().sceneLoaded; }

void SceneManager::AddBeforeFirstSceneHook(std::function<void()> hook) {
    if (!hook) return;
    auto& state = State();
    if (state.hooksRan) {
        RunGuarded(hook);
        return;
    }
    state.hooks.push_back(std::move(hook));
}

void SceneManager::Reset() {
    auto& state = State();
    if (state.active) {
        // Keeps the unload's callbacks from carrying out a pending load; a load they ask for is
        // dropped below with the rest of the state.
        const LoadingScope unloading;
        state.active->Unload();
    }
    state.active.reset();
    state.builders.clear();
    state.pending.reset();
    state.hooks.clear();
    state.hooksRan = false;
    state.sceneLoaded.Clear();
}

}  // namespace Engine
