#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/FramePass.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Internal/PassList.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

class Lifecycle;
class SceneManager;

// One loaded scene: its root objects and the components taking part in the frame. Made by the
// SceneManager; while a builder fills it, the lifecycle is held back until the load activates it.
class Scene final : public Object {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() override;

    // A new active root object (or a child of parent, which must belong to this scene).
    SceneObject& CreateObject(std::string name = "New Object", SceneObject* parent = nullptr);

    std::size_t GetRootCount() const { return roots_.Count(); }
    SceneObject& GetRoot(std::size_t index) const;
    std::vector<SceneObject*> GetRootObjects() const;

    // Activated: callbacks run as objects and components come and go.
    bool IsActivated() const { return activated_; }
    // Goes up whenever an object comes into the hierarchy, leaves it or moves in it (a new parent,
    // a new place among its siblings): what was derived from the hierarchy's order holds while it
    // stays the same.
    std::uint64_t GetHierarchyVersion() const { return hierarchyVersion_; }

    // How many components the pass calls: the enabled ones, except those whose type is known to
    // leave the callback empty (learnt the first time it runs). For the Start pass, those enabled that
    // have not started.
    std::size_t CountInPass(FramePass pass) const { return PassOf(pass).Count(); }

    // Scene-wide searches in hierarchy order (roots in order, each in pre-order): stable between calls.
    // Without includeInactive only objects active in the hierarchy count.
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    template <typename T>
    T* FindFirst(bool includeInactive = false) const;
    // The first object with exactly this name, in the same order.
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;

protected:
    // A scene is unloaded by the SceneManager, not destroyed by handle.
    void DestroyNow() override;

private:
    friend class Component;
    friend class SceneObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Cloning;

    // Runs Awake and OnEnable of every active component in execution order.
    void Activate();
    // OnBeforeDestroy, OnDisable and OnDestroy of everything, then frees it.
    void Unload();

    std::unique_ptr<SceneObject> ReleaseRoot(const SceneObject& root);

    // A component's OnEnable is about to run, or its OnDisable: it joins or leaves the frame's passes.
    void Register(Component& component);
    void Unregister(Component& component);
    // The per-frame passes of a component that is updating, those its type takes part in.
    void JoinUpdates(Component& component);
    // The same, with the passes it takes part in (Lifecycle::PassesOf) known.
    void JoinUpdates(Component& component, std::uint32_t passes);
    void LeaveUpdates(Component& component);
    PassList& PassOf(FramePass pass) { return passes_[static_cast<std::size_t>(pass)]; }
    const PassList& PassOf(FramePass pass) const { return passes_[static_cast<std::size_t>(pass)]; }

    SceneObjectList roots_;
    std::array<PassList, FramePassCount> passes_{PassList(FramePass::Start), PassList(FramePass::FixedUpdate),
                                                 PassList(FramePass::Update), PassList(FramePass::LateUpdate)};
    bool activated_ = false;
    std::uint64_t hierarchyVersion_ = 0;
};

template <typename T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> found;
    roots_.ForEach([&](const SceneObject& root) {
        for (T* typed : root.GetComponentsInChildren<T>(includeInactive)) found.push_back(typed);
    });
    return found;
}

template <typename T>
T* Scene::FindFirst(bool includeInactive) const {
    T* found = nullptr;
    roots_.ForEach([&](const SceneObject& root) {
        if (found == nullptr) found = root.GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

}  // namespace Engine
