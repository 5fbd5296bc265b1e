#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Engine/Events/Event.h"

namespace Engine {

class Scene;

// Scenes by name. A scene is a builder function that fills a new scene with objects and authored
// values while the lifecycle is held back; loading it then runs Awake and OnEnable in execution order,
// raises SceneLoaded, and the components start in the next frame. Process-wide.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A second registration under the same name replaces the first.
    static void RegisterScene(std::string name, Builder builder);
    static bool CanLoad(std::string_view name);
    // Takes effect at the end of the frame (the last one asked for wins). An unknown name is
    // refused with a warning.
    static void LoadScene(std::string_view name);
    static bool IsLoadPending();
    // Carries out a pending load now: a host's start-up (the runtime does it at the end of each
    // frame). The hooks run first, once, before the first scene; then the old scene is unloaded
    // (OnDisable, OnDestroy), the new one built and activated, and SceneLoaded raised. False when
    // nothing was pending, and when called from inside a frame or a load, where the scenes are in
    // use: the load then stays pending for the end of the frame.
    static bool ApplyPendingLoad();

    // Always a scene: an empty one named "" before the first load.
    static Scene& GetActiveScene();
    static const std::string& GetActiveSceneName();

    // Raised after the new scene's Awake and OnEnable, before its Start. A handler's exception is
    // logged and the next handler still runs.
    static GuardedEvent<Scene&>& SceneLoaded();

    // Static code that runs once before the first scene loads; added after that, it runs at once.
    static void AddBeforeFirstSceneHook(std::function<void()> hook);

    // Unloads the active scene and forgets scenes, hooks and handlers (a test reset).
    static void Reset();

private:
    friend class Runtime;
    // The load itself; the runtime calls it at the end of a frame.
    static bool ApplyPendingLoadNow();
};

}  // namespace Engine
