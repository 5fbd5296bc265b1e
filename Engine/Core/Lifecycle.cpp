#include "Engine/Core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <ranges>
#include <type_traits>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

namespace {

// Refs, not pointers: a callback may destroy any component of the list at once.
std::vector<Ref<Component>> Handles(const std::vector<Component*>& components) {
    return {components.begin(), components.end()};
}

void CollectTree(SceneObject& root, bool activeOnly, std::vector<SceneObject*>& objects) {
    if (activeOnly && !root.IsActiveInHierarchy()) return;
    objects.push_back(&root);
    for (std::size_t i = 0; i < root.GetChildCount(); ++i) CollectTree(root.GetChild(i), activeOnly, objects);
}

std::vector<Component*> ComponentsOf(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> components;
    for (SceneObject* object : objects)
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i) components.push_back(&object->GetComponentAt(i));
    return components;
}

// The objects whose teardown is under way, innermost last.
std::vector<const SceneObject*>& TearingDown() {
    static std::vector<const SceneObject*> objects;
    return objects;
}

// The trees whose coming destruction is being announced, and the components whose OnBeforeDestroy
// runs, innermost last.
std::vector<const SceneObject*>& AnnouncedTrees() {
    static std::vector<const SceneObject*> trees;
    return trees;
}
std::vector<const Component*>& ToldComponents() {
    static std::vector<const Component*> components;
    return components;
}

// Puts entries on a stack for as long as it lives.
template <typename T>
struct StackScope {
    std::vector<T>& stack;
    std::size_t depth;
    template <std::ranges::range Entries>
    StackScope(std::vector<T>& stack, const Entries& entries) : stack(stack), depth(stack.size()) {
        stack.insert(stack.end(), entries.begin(), entries.end());
    }
    // The type_identity_t leaves T to be deduced from the stack alone, so a plain SceneObject
    // pointer converts to the const pointer the stack holds.
    StackScope(std::vector<T>& stack, std::type_identity_t<T> entry) : stack(stack), depth(stack.size()) {
        stack.push_back(entry);
    }
    ~StackScope() { stack.resize(depth); }
    StackScope(const StackScope&) = delete;
    StackScope& operator=(const StackScope&) = delete;
};

// The components whose callbacks or routine steps are running, innermost last.
std::vector<const Component*>& Busy() {
    static std::vector<const Component*> busy;
    return busy;
}

// How many transform notifications are running; nothing is freed meanwhile.
int& NotifyDepth() {
    static int depth = 0;
    return depth;
}

struct NotifyScope {
    NotifyScope() { ++NotifyDepth(); }
    ~NotifyScope() { --NotifyDepth(); }
    NotifyScope(const NotifyScope&) = delete;
    NotifyScope& operator=(const NotifyScope&) = delete;
};

}  // namespace

// While it lives the scene's enabled list keeps its positions: entries only get blanked or appended.
struct Lifecycle::WalkScope {
    Scene& scene;
    explicit WalkScope(Scene& scene) : scene(scene) { ++scene.walks_; }
    ~WalkScope() { --scene.walks_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
};

namespace {

}  // namespace

bool Lifecycle::RunsBefore(const Component* a, const Component* b) {
    if (a->GetExecutionOrder() != b->GetExecutionOrder()) return a->GetExecutionOrder() < b->GetExecutionOrder();
    // Ids come from a rising counter, so equal orders fall back to creation and two different
    // components never tie: order 2 with id 9 runs before order 5 with id 3, which runs before
    // order 5 with id 7.
    return a->GetInstanceId() < b->GetInstanceId();
}

bool Lifecycle::TakesCallbacks(const Component& component) {
    return component.object_ == nullptr || &component.object_->GetTransform() != &component;
}

void Lifecycle::Invoke(Component& component, Callback callback) {
    const Ref<Component> handle(component);
    BusyScope busy;
    busy.Add(component);
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        Log::Exception(error, handle.Get());
    } catch (...) {
        Log::Exception("unknown exception in a component callback", handle.Get());
    }
}

void Lifecycle::Notify(Component& component, Callback callback) {
    if (!component.IsAlive()) return;
    const NotifyScope notifying;
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        Log::Exception(error, component.IsAlive() ? &component : nullptr);
    } catch (...) {
        Log::Exception("unknown exception in a transform notification", component.IsAlive() ? &component : nullptr);
    }
}

Lifecycle::BusyScope::BusyScope() : depth_(Busy().size()) {}

Lifecycle::BusyScope::~BusyScope() { Busy().resize(depth_); }

void Lifecycle::BusyScope::Add(const Object* object) {
    if (const auto* component = dynamic_cast<const Component*>(object)) Add(*component);
}

void Lifecycle::BusyScope::Add(const Component& component) {
    // IsBusyWithin follows object_ of the entries, so a component without an object must stay out.
    if (component.object_ != nullptr) Busy().push_back(&component);
}

void Lifecycle::Activate(std::vector<Component*> components) {
    std::stable_sort(components.begin(), components.end(), &Lifecycle::RunsBefore);
    for (const auto& handle : Handles(components)) {
        Component* component = handle.Get();
        if (component == nullptr || component->tearingDown_ || !TakesCallbacks(*component)) continue;
        if (!component->object_->IsActiveInHierarchy()) continue;
        if (!component->awoken_) {
            component->awoken_ = true;
            Invoke(*component, &Component::Awake);
        }
        component = handle.Get();
        if (component == nullptr || component->tearingDown_ || !component->object_->IsActiveInHierarchy()) continue;
        if (component->enabled_ && !component->enabledInScene_) Enable(*component);
    }
}

void Lifecycle::ActivateTree(SceneObject& root) { ActivateTrees({&root}); }

void Lifecycle::ActivateTrees(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> objects;
    // All trees are gathered before the first Awake, so execution order holds across roots: a
    // component of order 1 in the second tree wakes before one of order 5 in the first.
    for (SceneObject* root : roots) CollectTree(*root, true, objects);
    Activate(ComponentsOf(objects));
}

void Lifecycle::ActivateComponent(Component& component) { Activate({&component}); }

void Lifecycle::DeactivateTree(SceneObject& root) {
    std::vector<SceneObject*> objects;
    CollectTree(root, false, objects);
    for (const auto& handle : Handles(ComponentsOf(objects))) {
        Component* component = handle.Get();
        if (component != nullptr && component->enabledInScene_ && !component->object_->IsActiveInHierarchy())
            Disable(*component);
    }
    RoutineScheduler::StopOrphaned();
}

void Lifecycle::Enable(Component& component) {
    // Flag and registration come first, so an OnEnable that disables its own component finds a
    // finished state to undo. Done afterwards, they would put the component back in the scene.
    component.enabledInScene_ = true;
    component.GetScene().Register(component);
    Invoke(component, &Component::OnEnable);
}

void Lifecycle::Disable(Component& component) {
    component.enabledInScene_ = false;
    component.GetScene().Unregister(component);
    Invoke(component, &Component::OnDisable);
}

bool Lifecycle::IsBusyWithin(const SceneObject& object) {
    // Looks upward from what is busy: code running on a grandchild makes the object asked about
    // busy as well, because freeing it would take the grandchild along.
    const auto within = [&object](const SceneObject* busy) { return busy->IsChildOf(object); };
    return NotifyDepth() > 0 || std::any_of(TearingDown().begin(), TearingDown().end(), within) ||
           std::any_of(AnnouncedTrees().begin(), AnnouncedTrees().end(), within) ||
           std::any_of(Busy().begin(), Busy().end(),
                       [&object](const Component* busy) { return busy->object_->IsChildOf(object); });
}

bool Lifecycle::IsBusy(const Component& component) {
    return NotifyDepth() > 0 || std::find(Busy().begin(), Busy().end(), &component) != Busy().end();
}

void Lifecycle::Tell(const std::vector<SceneObject*>& objects, const SceneObject* within) {
    std::vector<Ref<Component>> told;
    for (SceneObject* object : objects)
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i)
            if (Component& component = object->GetComponentAt(i); component.awoken_) told.emplace_back(component);
    for (const auto& handle : told) {
        Component* component = handle.Get();
        // One moved out by an earlier one stays.
        if (component != nullptr && (within == nullptr || component->object_->IsChildOf(*within))) Tell(*component);
    }
}

void Lifecycle::Tell(Component& component) {
    auto& told = ToldComponents();
    // Not again from inside its own notification.
    if (component.tearingDown_ || std::find(told.begin(), told.end(), &component) != told.end()) return;
    const StackScope scope(told, &component);
    Invoke(component, &Component::OnBeforeDestroy);
}

void Lifecycle::AnnounceDestroy(SceneObject& root) {
    if (root.tearingDown_) return;
    // Entered before the first callback, so IsBusyWithin holds for root throughout, even between
    // two components, when Busy alone would say nothing about it.
    const StackScope scope(AnnouncedTrees(), &root);
    std::vector<SceneObject*> objects;
    CollectTree(root, false, objects);
    Tell(objects, &root);
}

void Lifecycle::AnnounceUnload(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots) CollectTree(*root, false, objects);
    Tell(objects, nullptr);
}

void Lifecycle::AnnounceDestroy(Component& component) {
    if (component.awoken_) Tell(component);
}

// Works in sweeps over the whole tree rather than component by component: OnDisable runs for all
// that need it before the first OnDestroy, and the components are marked dead only after the last
// OnDestroy. A component can therefore still reach the others through its handles in OnDestroy,
// unless a callback destroyed them.
void Lifecycle::TearDown(const std::vector<SceneObject*>& roots) {
    const StackScope scope(TearingDown(), roots);
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots) CollectTree(*root, false, objects);
    for (SceneObject* object : objects) object->tearingDown_ = true;
    const std::vector<Component*> components = ComponentsOf(objects);
    // Marked before any callback runs, so ActivateOne turns these components away and Tell does
    // not announce them again.
    for (Component* component : components) component->tearingDown_ = true;
    const auto handles = Handles(components);

    for (const auto& handle : handles)
        if (Component* component = handle.Get(); component != nullptr && component->enabledInScene_) Disable(*component);
    RoutineScheduler::StopOrphaned();
    // OnDestroy is the counterpart of Awake: a component that never woke gets none.
    for (const auto& handle : handles)
        if (Component* component = handle.Get(); component != nullptr && component->awoken_)
            Invoke(*component, &Component::OnDestroy);

    for (const auto& handle : handles)
        if (Component* component = handle.Get()) component->MarkDead();
    // Objects the callbacks added meanwhile die with their parents.
    Discard(roots);
}

void Lifecycle::Discard(const std::vector<SceneObject*>& roots) {
    // Collects afresh instead of taking over a list from TearDown, because callbacks may have
    // added objects and components since.
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots) CollectTree(*root, false, objects);
    for (SceneObject* object : objects) {
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            // A latecomer may have been enabled meanwhile. It leaves the scene's registration
            // without OnDisable, since the scene must not go on calling a dead component.
            if (component.enabledInScene_) {
                component.enabledInScene_ = false;
                component.GetScene().Unregister(component);
            }
            component.MarkDead();
        }
        object->MarkDead();
    }
    RoutineScheduler::StopOrphaned();
}

void Lifecycle::TearDown(Component& component) {
    const StackScope scope(TearingDown(), component.object_);
    component.tearingDown_ = true;
    const Ref<Component> handle(component);
    if (component.enabledInScene_) Disable(component);
    RoutineScheduler::StopOrphaned();
    // OnDisable may have ended the component's life, so the handle is asked before OnDestroy, and
    // once more before marking it dead.
    if (handle && component.awoken_) Invoke(component, &Component::OnDestroy);
    if (handle) component.MarkDead();
}

void Lifecycle::RunStarts(Scene& scene) {
    // Components enabled by another's Start also start in this frame, before their first Update.
    for (bool started = true; started;) {
        started = false;
        scene.Tidy();
        const WalkScope walk(scene);
        // Those enabled meanwhile are appended: they wait for the next round, in order.
        const std::size_t count = scene.enabled_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = scene.enabled_[i];
            if (component == nullptr || component->started_) continue;
            component->started_ = true;
            started = true;
            Invoke(*component, &Component::Start);
        }
    }
}

void Lifecycle::RunEach(Scene& scene, Pass pass) {
    const Callback callback = pass == Pass::FixedUpdate ? &Component::FixedUpdate
                              : pass == Pass::Update    ? &Component::Update
                                                        : &Component::LateUpdate;
    scene.Tidy();
    const WalkScope walk(scene);
    // Those enabled meanwhile are appended and wait for the next pass; those that leave are blanked.
    const std::size_t count = scene.enabled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = scene.enabled_[i];
        if (component == nullptr || !component->started_) continue;
        Invoke(*component, callback);
    }
}

}  // namespace Engine
