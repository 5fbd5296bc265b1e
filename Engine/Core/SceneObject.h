#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Internal/SceneObjectList.h"

namespace Engine {

class Scene;
class Transform;
class Lifecycle;

// A node of the scene: name, layer, active flag, a transform, ordered children and components. The
// scene owns its root objects, an object owns its children and components; hold others by Ref.
class SceneObject final : public Object {
public:
    static constexpr int LayerCount = 32;

    // A helper object of the engine's or the application's own, not part of the authored scene: the
    // editor would neither list nor save it. Recorded only (nothing here lists or saves scenes);
    // clones take it over.
    bool hideAndDontSave = false;

private:
    // Declared first, with the flag above: they fill the room Object leaves at its end.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool tearingDown_ = false;
    std::uint8_t layer_ = 0;
    // Some object on or below this one has had a component that may listen for its destruction; set
    // up to the root, never cleared: an announced destruction skips a tree where it is false without
    // walking it.
    bool listeningBelow_ = false;

public:

    // A new active object at the root of the active scene, or as the last child of parent. Under a
    // parent whose teardown is under way it warns, and the new object goes with that teardown
    // without callbacks.
    static SceneObject& Create(std::string name = "New Object", SceneObject* parent = nullptr);
    SceneObject& CreateChild(std::string name);

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() const { return *transform_; }

    int GetLayer() const { return layer_; }
    // 0 to 31.
    void SetLayer(int layer);

    // A free label, "Untagged" unless set; the main camera is found by the tag "MainCamera".
    const std::string& GetTag() const { return *tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }

    bool IsActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable of the components that become active, in
    // execution order; deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);
    // Its teardown (OnDisable, OnDestroy) has begun, or that of a parent; it dies when that ends.
    // Until then it cannot change its parent and nothing can join it. Compare IsDestroyRequested.
    bool IsTearingDown() const { return tearingDown_; }
    // Destroy was asked for it or one above it, or its teardown is under way: what takes no new part
    // in grabs, events and the like.
    bool IsGoing() const;

    // Hierarchy. An object whose Destroy is pending still counts as a child until the frame ends.
    SceneObject* GetParent() const { return parent_; }
    SceneObject& GetRoot();
    std::size_t GetChildCount() const { return children_.Count(); }
    // Throws std::out_of_range for a bad index.
    SceneObject& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(std::size_t index);
    // The direct child with exactly this name; "a/b" descends one name per step.
    SceneObject* FindChild(std::string_view nameOrPath) const;
    // The first object below this one (depth first, inactive included) with exactly this name.
    SceneObject* FindDescendant(std::string_view name) const;
    // True when this object is ancestor or lies below it.
    bool IsChildOf(const SceneObject& ancestor) const;

    // Adds a component; on an active object of a running scene its Awake and OnEnable run before
    // this returns. A type with AllowMultiple false that is already present is not added again:
    // that warns and returns the present one. Missing RequiredComponents are added first.
    // The reference stays valid until the frame ends even when the component's own Awake or
    // OnEnable destroys it (destruction waits for those callbacks); test IsAlive before keeping it.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T& GetOrAddComponent();

    // The first component of (or derived from, or implementing) T on this object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its parents nearest first; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object and everything below it in pre-order; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls visit(T&) for each of them in that order, with no list made: for a path that looks at
    // each once, as every chart element's attach does.
    template <typename T, typename Visit>
    void ForEachComponentInChildren(bool includeInactive, Visit&& visit) const;

    std::size_t GetComponentCount() const { return components_.size(); }
    // Goes up whenever a component comes or goes (or the transform is replaced): what was sorted out
    // of the components holds while it stays the same.
    std::uint32_t GetComponentsVersion() const { return componentsVersion_; }
    // Component 0 is the transform.
    Component& GetComponentAt(std::size_t index) const;

    // Hints memory to bring, step by step, this object's lists, its components and children, then
    // the children's lists and parts, ahead of its destruction.
    void PrefetchForDestroy(Lookahead step) const override;

protected:
    void DestroyNow() override;
    // Tells the parent's components (OnTransformChildStateChanged) and those of this tree
    // (OnBeforeDestroy).
    void OnDestroyRequested() override;

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class Lifecycle;
    friend class Cloning;
    friend class SceneObjectList;

    SceneObject(std::string name, Scene& scene, bool withTransform);

    void AttachComponent(std::unique_ptr<Component> component);
    // AddComponent once it is known that no T is there that would keep it out.
    template <typename T, typename... Args>
    T& AddAbsent(Args&&... args);
    // Makes this the last child of parent (nullptr: a root); adjust runs before any activation
    // callbacks the move causes.
    void MoveUnder(SceneObject* parent, const std::function<void()>& adjust);
    // Delivers a transform notification to every living component of this object, or of this object
    // and everything below it.
    void NotifyComponents(void (Component::*notification)());
    void NotifyTree(void (Component::*notification)());
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void RemoveComponent(const Component& component);
    template <typename... Types>
    void AddRequired(ComponentList<Types...>) {
        (GetOrAddComponent<Types>(), ...);
    }
    void WarnAlreadyPresent(const Component& present) const;
    void RefreshActiveInHierarchy();
    // A component that may listen for OnBeforeDestroy woke on this object.
    void NoteBeforeDestroyListener();
    // Marks this object and those above it as having such a listener on or below them.
    void MarkListeningBelow();
    // Runs the callbacks of a change of activeInHierarchy.
    void ApplyActivityChange(bool wasActive);
    // Takes this object out of its parent's children (or the scene's roots).
    std::unique_ptr<SceneObject> Unlink();
    SceneObjectList& Siblings() const;
    // Makes object the last child of parent (nullptr: the last root of its scene).
    static SceneObject& Link(std::unique_ptr<SceneObject> object, SceneObject* parent);
    template <typename Visit>
    void VisitPreOrder(bool includeInactive, Visit&& visit) const;

    // What a frame, a clear or a teardown reads of every object comes first, the names last: ten
    // thousand objects walked touch fewer cache lines.
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    SceneObjectList children_;
    // Where this object sits in its parent's children or its scene's roots.
    std::size_t slot_ = 0;
    // The list of components takes its storage from the engine's pools, as the components do: a
    // chart's ten thousand objects neither ask the heap for a block each nor hand one back.
    template <typename T>
    struct PooledStorage {
        using value_type = T;
        PooledStorage() = default;
        template <typename U>
        PooledStorage(const PooledStorage<U>&) {}
        T* allocate(std::size_t count) { return static_cast<T*>(AllocateStorage(count * sizeof(T))); }
        void deallocate(T* block, std::size_t count) noexcept { FreeStorage(block, count * sizeof(T)); }
        template <typename U>
        bool operator==(const PooledStorage<U>&) const {
            return true;
        }
    };
    static void* AllocateStorage(std::size_t bytes);
    static void FreeStorage(void* block, std::size_t bytes) noexcept;

    std::vector<std::unique_ptr<Component>, PooledStorage<std::unique_ptr<Component>>> components_;
    std::uint32_t componentsVersion_ = 0;
    // How many of its components woke while their type might still do something in OnBeforeDestroy:
    // an announced destruction need not look at the components of an object where it is 0.
    std::uint32_t beforeDestroyListeners_ = 0;
    std::string name_;
    // Tags are few and shared by many objects: each object points at the one copy of its tag.
    static const std::string* InternTag(std::string tag);
    static const std::string* UntaggedTag();
    const std::string* tag_ = UntaggedTag();
};

template <typename Visit>
void SceneObject::VisitPreOrder(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visit(*this)) return;
    children_.ForEach([&](const SceneObject& child) { child.VisitPreOrder(includeInactive, visit); });
}

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* present = Detail::CastComponent<T>(transform_)) return *present;
        auto transform = Detail::ComponentFactory::Make<T>(*this, std::forward<Args>(args)...);
        T& result = *transform;
        ReplaceTransform(std::move(transform));
        return result;
    } else {
        if constexpr (!T::AllowMultiple) {
            if (T* present = GetComponent<T>()) {
                WarnAlreadyPresent(*present);
                return *present;
            }
        }
        return AddAbsent<T>(std::forward<Args>(args)...);
    }
}

template <typename T, typename... Args>
T& SceneObject::AddAbsent(Args&&... args) {
    AddRequired(typename T::RequiredComponents{});
    auto component = Detail::ComponentFactory::Make<T>(*this, std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <typename T>
T& SceneObject::GetOrAddComponent() {
    if (T* present = GetComponent<T>()) return *present;
    // Looked for just now: not looked for again.
    if constexpr (std::is_base_of_v<Transform, T>)
        return AddComponent<T>();
    else
        return AddAbsent<T>();
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* typed = Detail::CastComponent<T>(component.get())) return typed;
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* typed = Detail::CastComponent<T>(component.get())) found.push_back(typed);
    return found;
}

template <typename T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitPreOrder(includeInactive, [&found](const SceneObject& object) {
        if (found == nullptr) found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    // Straight into the one list: no list per object on the way.
    ForEachComponentInChildren<T>(includeInactive, [&found](T& typed) { found.push_back(&typed); });
    return found;
}

template <typename T, typename Visit>
void SceneObject::ForEachComponentInChildren(bool includeInactive, Visit&& visit) const {
    VisitPreOrder(includeInactive, [&visit](const SceneObject& object) {
        // By index: a visit may add a component.
        for (std::size_t i = 0; i < object.components_.size(); ++i)
            if (auto* typed = Detail::CastComponent<T>(object.components_[i].get())) visit(*typed);
        return true;
    });
}

}  // namespace Engine
