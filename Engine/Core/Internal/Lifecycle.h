#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

#include "Engine/Core/BusyScope.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/FramePass.h"

namespace Engine {

class Scene;
class SceneObject;

// The engine's side of the component callbacks: when they run, in which order, and the guard that
// keeps an exception inside the callback that threw it. Internal to the engine.
class Lifecycle {
public:
    using Callback = void (Component::*)();

    // Runs one callback, unless the component's type is known to leave it empty; an exception is
    // logged with the component as context, if it still lives.
    static void Invoke(Component& component, Callback callback);
    // The base implementation of a callback ran: the component's type leaves it empty, so it is
    // called no more on any component of the type, and the frame's passes drop them as they come.
    static void NoteEmpty(const Component& component, Callback callback);

    // Delivers a transform notification to a living component; an exception is logged. Nothing is
    // freed while one runs.
    static void Notify(Component& component, Callback callback);

    // The stack of busy components behind BusyScope: its height, a component put on it, and the
    // stack cut back to a height.
    static std::size_t BusyDepth();
    static void MarkBusy(const Component& component);
    static void EndBusy(std::size_t depth);

    // Awake (first time) and OnEnable of the components on active objects below root, in
    // execution order.
    static void ActivateTree(SceneObject& root);
    static void ActivateTrees(std::span<SceneObject* const> roots);
    static void ActivateComponent(Component& component);
    // OnDisable of the enabled components below root, then the end of their routines.
    static void DeactivateTree(SceneObject& root);
    static void Enable(Component& component);
    static void Disable(Component& component);

    // OnBeforeDestroy of the components that woke on and below root (those still there when their
    // turn comes), or of one component that woke. While it runs the tree counts as busy: nothing
    // frees it.
    static void AnnounceDestroy(SceneObject& root);
    static void AnnounceDestroy(Component& component);
    // OnBeforeDestroy of the components that woke below roots, wherever they are moved meanwhile:
    // a scene unload takes everything.
    static void AnnounceUnload(std::span<SceneObject* const> roots);
    // OnDisable, OnDestroy, then the objects die; the caller frees them.
    static void TearDown(std::span<SceneObject* const> roots);
    static void TearDown(SceneObject& root);
    static void TearDown(Component& component);
    // The objects below roots die without callbacks, their routines with them: what joined a
    // teardown late, or outlasted an unload.
    static void Discard(std::span<SceneObject* const> roots);
    // True while the teardown or the announced destruction of object, or of something below it, is
    // under way, or while code of a component on it or below it runs: freeing it now would free
    // running code.
    static bool IsBusyWithin(const SceneObject& object);
    static bool IsBusy(const Component& component);

    // Frame passes.
    static void RunStarts(Scene& scene);
    static void RunEach(Scene& scene, FramePass pass);
    // The passes that are to call the component, as bits (PassBit): those whose callback its type is
    // not known to leave empty. Most of a chart's components are known to take part in none, and
    // their type is read once for all passes.
    static std::uint32_t PassesOf(const Component& component);
    static constexpr std::uint32_t PassBit(FramePass pass) { return std::uint32_t{1} << static_cast<unsigned>(pass); }

    // Execution order, then creation.
    // Inline: every component enabled asks it of the one listed before it.
    static bool RunsBefore(const Component* a, const Component* b) {
        if (a->GetExecutionOrder() != b->GetExecutionOrder()) return a->GetExecutionOrder() < b->GetExecutionOrder();
        return a->GetInstanceId() < b->GetInstanceId();
    }

    // Transforms hold the pose only and take no callbacks.
    static bool TakesCallbacks(const Component& component);

private:
    static std::uint32_t BitOf(Callback callback);
    static std::uint32_t FindBit(Callback callback);
    // The bit of a callback named at the call site, found once: activation asks of each component
    // about several callbacks in turn, which a cache of the last one asked would miss every time.
    template <Callback C>
    static std::uint32_t BitFor();
    static Callback CallbackOf(FramePass pass);
    static bool IsKnownEmpty(const Component& component, Callback callback);
    static bool IsKnownEmpty(const Component& component, std::uint32_t bit);
    template <Callback C>
    static void Invoke(Component& component);
    // Runs the callback, whose emptiness the caller has checked, guarded as Invoke says.
    static void Call(Component& component, Callback callback);
    struct WalkScope;
    // OnBeforeDestroy of the components that woke on objects, those that still live, and are still
    // below within (unless null), when their turn comes.
    static void Tell(std::span<SceneObject* const> objects, const SceneObject* within);
    // The objects on and below root, in pre-order, that have a component which might listen for
    // OnBeforeDestroy: a chart's announced destruction then lists none of its thousands of objects.
    static void CollectListening(const SceneObject& root, std::pmr::vector<SceneObject*>& objects);
    // OnBeforeDestroy of one component, unless it is torn down or being told already.
    static void Tell(Component& component);
    static void Activate(std::span<Component*> components);
    // The components that take callbacks on the active objects on and below root, in pre-order.
    static void CollectActive(const SceneObject& root, std::pmr::vector<Component*>& components);
    // Awake if it has not, then OnEnable if enabled: a component made or found active.
    static void ActivateOne(const Ref<Component>& handle);
};

}  // namespace Engine
