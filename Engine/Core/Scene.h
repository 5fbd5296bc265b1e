#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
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
    friend class SceneObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Cloning;

    // Runs Awake and OnEnable of every active component in execution order.
    void Activate();
    // OnBeforeDestroy, OnDisable and OnDestroy of everything, then frees it.
    void Unload();

    std::unique_ptr<SceneObject> ReleaseRoot(const SceneObject& root);

    // Components between OnEnable and OnDisable. Registering appends and unregistering leaves a hole,
    // both O(1); Tidy puts the list in execution order (then creation) and closes the holes, which a
    // walk does before it starts.
    void Register(Component& component);
    void Unregister(Component& component);
    void Tidy();

    SceneObjectList roots_;
    std::vector<Component*> enabled_;
    std::size_t enabledHoles_ = 0;
    // enabled_ is in order up to here; entries after it were appended out of order.
    std::size_t enabledInOrder_ = 0;
    // Walks of enabled_ under way: no tidying meanwhile.
    int walks_ = 0;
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
