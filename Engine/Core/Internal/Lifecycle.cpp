#include "Engine/Core/Internal/Lifecycle.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory_resource>
#include <ranges>
#include <span>
#include <type_traits>

#include "Engine/Core/Internal/InPlaceBlock.h"
#include "Engine/Core/Internal/PassList.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

namespace {

// A list for one walk of the lifecycle, on the stack while it is short: a clone of one label
// activates four components, a chart element's teardown takes a handful, and the heap need not hear
// of it. Walks nest (a callback may clone or destroy), so each has its own.
template <typename T, std::size_t InPlace = 16>
class WalkList {
public:
    WalkList() { items_.reserve(InPlace); }
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;

    std::pmr::vector<T>& operator*() { return items_; }
    std::pmr::vector<T>* operator->() { return &items_; }

private:
    alignas(std::max_align_t) std::byte buffer_[InPlace * sizeof(T)];
    InPlaceBlock resource_{buffer_, sizeof(buffer_)};
    std::pmr::vector<T> items_{&resource_};
};

using ObjectWalk = WalkList<SceneObject*>;
using ComponentWalk = WalkList<Component*>;
// Refs, not pointers: a callback may destroy any component of the list at once.
using HandleWalk = WalkList<Ref<Component>>;

void Handles(std::span<Component* const> components, HandleWalk& handles) {
    handles->assign(components.begin(), components.end());
}

template <typename Objects>
void CollectTree(SceneObject& root, bool activeOnly, Objects& objects) {
    if (activeOnly && !root.IsActiveInHierarchy()) return;
    objects.push_back(&root);
    for (std::size_t i = 0; i < root.GetChildCount(); ++i) CollectTree(root.GetChild(i), activeOnly, objects);
}

std::size_t ComponentCount(std::span<SceneObject* const> objects) {
    std::size_t count = 0;
    for (const SceneObject* object : objects) count += object->GetComponentCount();
    return count;
}

void ComponentsOf(std::span<SceneObject* const> objects, ComponentWalk& components) {
    components->reserve(ComponentCount(objects));
    for (SceneObject* object : objects)
        for (std::size_t i = 0; i < object->GetComponentCount(); ++i) components->push_back(&object->GetComponentAt(i));
}

// How many objects ahead a teardown's walk asks memory for their components.
constexpr std::size_t TreeLookahead = 2;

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


bool Lifecycle::TakesCallbacks(const Component& component) {
    return component.object_ == nullptr || &component.object_->GetTransform() != &component;
}

std::uint32_t Lifecycle::BitOf(Callback callback) {
    // The same callback comes many times in a row (a tree's OnEnable, a pose's notifications).
    thread_local Callback lastCallback = nullptr;
    thread_local std::uint32_t lastBit = 0;
    if (callback == lastCallback) return lastBit;
    lastBit = FindBit(callback);
    lastCallback = callback;
    return lastBit;
}

std::uint32_t Lifecycle::FindBit(Callback callback) {
    // The callbacks whose emptiness is learnt, by bit.
    static constexpr Callback Learnt[] = {
        &Component::Awake,     &Component::OnEnable,           &Component::Start,
        &Component::Update,    &Component::LateUpdate,         &Component::FixedUpdate,
        &Component::OnDisable, &Component::OnDestroy,          &Component::OnValidate,
        &Component::OnTransformChanged, &Component::OnTransformParentChanged, &Component::OnTransformChildrenChanged,
        &Component::OnTransformChildStateChanged, &Component::OnBeforeDestroy,
    };
    for (std::size_t i = 0; i < std::size(Learnt); ++i)
        if (Learnt[i] == callback) return std::uint32_t{1} << i;
    return 0;
}

template <Lifecycle::Callback C>
std::uint32_t Lifecycle::BitFor() {
    static const std::uint32_t bit = FindBit(C);
    return bit;
}

Lifecycle::Callback Lifecycle::CallbackOf(FramePass pass) {
    switch (pass) {
        case FramePass::Start: return &Component::Start;
        case FramePass::FixedUpdate: return &Component::FixedUpdate;
        case FramePass::Update: return &Component::Update;
        case FramePass::LateUpdate: break;
    }
    return &Component::LateUpdate;
}

bool Lifecycle::IsKnownEmpty(const Component& component, Callback callback) {
    return IsKnownEmpty(component, BitOf(callback));
}

bool Lifecycle::IsKnownEmpty(const Component& component, std::uint32_t bit) {
    const Detail::TypeRecord* type = component.Type();
    return type != nullptr && (type->emptyCallbacks & bit) != 0;
}

void Lifecycle::NoteEmpty(const Component& component, Callback callback) {
    if (Detail::TypeRecord* type = component.Type()) type->emptyCallbacks |= BitOf(callback);
}

std::uint32_t Lifecycle::PassesOf(const Component& component) {
    constexpr std::uint32_t All = (std::uint32_t{1} << FramePassCount) - 1;
    const Detail::TypeRecord* type = component.Type();
    if (type == nullptr) return All;
    // The callback bit of each pass, by pass.
    static const std::array<std::uint32_t, FramePassCount> bits = [] {
        std::array<std::uint32_t, FramePassCount> found{};
        for (std::size_t i = 0; i < FramePassCount; ++i) found[i] = FindBit(CallbackOf(static_cast<FramePass>(i)));
        return found;
    }();
    std::uint32_t passes = 0;
    for (std::size_t i = 0; i < FramePassCount; ++i)
        if ((type->emptyCallbacks & bits[i]) == 0) passes |= std::uint32_t{1} << i;
    return passes;
}

void Lifecycle::Invoke(Component& component, Callback callback) {
    if (!IsKnownEmpty(component, callback)) Call(component, callback);
}

template <Lifecycle::Callback C>
void Lifecycle::Invoke(Component& component) {
    if (!IsKnownEmpty(component, BitFor<C>())) Call(component, C);
}

void Lifecycle::Call(Component& component, Callback callback) {
    // Busy, so nothing frees it before this returns: reading whether it still lives is safe. Put on
    // the stack here rather than through a BusyScope: an activation makes thousands of calls.
    struct Restore {
        std::vector<const Component*>& busy;
        std::size_t depth;
        ~Restore() { busy.resize(depth); }
    } const restore{Busy(), Busy().size()};
    MarkBusy(component);
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        Log::Exception(error, component.IsAlive() ? &component : nullptr);
    } catch (...) {
        Log::Exception("unknown exception in a component callback", component.IsAlive() ? &component : nullptr);
    }
}

void Lifecycle::Notify(Component& component, Callback callback) {
    if (!component.IsAlive() || IsKnownEmpty(component, callback)) return;
    const NotifyScope notifying;
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        Log::Exception(error, component.IsAlive() ? &component : nullptr);
    } catch (...) {
        Log::Exception("unknown exception in a transform notification", component.IsAlive() ? &component : nullptr);
    }
}

std::size_t Lifecycle::BusyDepth() { return Busy().size(); }

void Lifecycle::MarkBusy(const Component& component) {
    if (component.object_ != nullptr) Busy().push_back(&component);
}

void Lifecycle::EndBusy(std::size_t depth) { Busy().resize(depth); }

void Lifecycle::Activate(std::span<Component*> components) {
    // A new tree's components come in creation order, which is the usual running order already.
    if (!std::is_sorted(components.begin(), components.end(), &Lifecycle::RunsBefore))
        std::stable_sort(components.begin(), components.end(), &Lifecycle::RunsBefore);
    HandleWalk handles;
    Handles(components, handles);
    for (const auto& handle : *handles) ActivateOne(handle);
}

void Lifecycle::ActivateOne(const Ref<Component>& handle) {
    Component* component = handle.Get();
    if (component == nullptr || component->tearingDown_ || !TakesCallbacks(*component)) return;
    if (!component->object_->IsActiveInHierarchy()) return;
    if (!component->awoken_) {
        component->awoken_ = true;
        if (!IsKnownEmpty(*component, BitFor<&Component::OnBeforeDestroy>())) component->object_->NoteBeforeDestroyListener();
        // Only code that ran can have changed what was checked above.
        if (!IsKnownEmpty(*component, BitFor<&Component::Awake>())) {
            Call(*component, &Component::Awake);
            component = handle.Get();
            if (component == nullptr || component->tearingDown_ || !component->object_->IsActiveInHierarchy()) return;
        }
    }
    if (component->enabled_ && !component->enabledInScene_) Enable(*component);
}

void Lifecycle::ActivateTree(SceneObject& root) {
    SceneObject* roots[] = {&root};
    ActivateTrees(roots);
}

void Lifecycle::ActivateTrees(std::span<SceneObject* const> roots) {
    ComponentWalk components;
    for (SceneObject* root : roots) CollectActive(*root, *components);
    Activate(*components);
}

void Lifecycle::CollectActive(const SceneObject& root, std::pmr::vector<Component*>& components) {
    if (!root.activeInHierarchy_) return;
    // Straight from the objects, the transforms left out: a clone's activation walks its tree once.
    for (const auto& component : root.components_)
        if (TakesCallbacks(*component)) components.push_back(component.get());
    root.children_.ForEach([&components](const SceneObject& child) { CollectActive(child, components); });
}

void Lifecycle::ActivateComponent(Component& component) { ActivateOne(Ref<Component>(component)); }

void Lifecycle::DeactivateTree(SceneObject& root) {
    ObjectWalk objects;
    CollectTree(root, false, *objects);
    ComponentWalk components;
    ComponentsOf(*objects, components);
    HandleWalk handles;
    Handles(*components, handles);
    for (const auto& handle : *handles) {
        Component* component = handle.Get();
        if (component != nullptr && component->enabledInScene_ && !component->object_->IsActiveInHierarchy())
            Disable(*component);
    }
    RoutineScheduler::StopOrphaned();
}

void Lifecycle::Enable(Component& component) {
    component.enabledInScene_ = true;
    component.GetScene().Register(component);
    Invoke<&Component::OnEnable>(component);
}

void Lifecycle::Disable(Component& component) {
    component.enabledInScene_ = false;
    component.GetScene().Unregister(component);
    Invoke<&Component::OnDisable>(component);
}

bool Lifecycle::IsBusyWithin(const SceneObject& object) {
    const auto within = [&object](const SceneObject* busy) { return busy->IsChildOf(object); };
    return NotifyDepth() > 0 || std::any_of(TearingDown().begin(), TearingDown().end(), within) ||
           std::any_of(AnnouncedTrees().begin(), AnnouncedTrees().end(), within) ||
           std::any_of(Busy().begin(), Busy().end(),
                       [&object](const Component* busy) { return busy->object_->IsChildOf(object); });
}

bool Lifecycle::IsBusy(const Component& component) {
    return NotifyDepth() > 0 || std::find(Busy().begin(), Busy().end(), &component) != Busy().end();
}

void Lifecycle::Tell(std::span<SceneObject* const> objects, const SceneObject* within) {
    HandleWalk told;
    for (SceneObject* object : objects)
        for (std::size_t i = 0; object->beforeDestroyListeners_ != 0 && i < object->GetComponentCount(); ++i)
            if (Component& component = object->GetComponentAt(i);
                component.awoken_ && !IsKnownEmpty(component, BitFor<&Component::OnBeforeDestroy>()))
                told->emplace_back(component);
    for (const auto& handle : *told) {
        Component* component = handle.Get();
        // One moved out by an earlier one stays.
        if (component != nullptr && (within == nullptr || component->object_->IsChildOf(*within))) Tell(*component);
    }
}

void Lifecycle::CollectListening(const SceneObject& root, std::pmr::vector<SceneObject*>& objects) {
    if (!root.listeningBelow_) return;
    if (root.beforeDestroyListeners_ != 0) objects.push_back(const_cast<SceneObject*>(&root));
    root.children_.ForEach([&objects](const SceneObject& child) { CollectListening(child, objects); });
}

void Lifecycle::Tell(Component& component) {
    auto& told = ToldComponents();
    // Not again from inside its own notification.
    if (component.tearingDown_ || std::find(told.begin(), told.end(), &component) != told.end()) return;
    const StackScope scope(told, &component);
    Invoke<&Component::OnBeforeDestroy>(component);
}

void Lifecycle::AnnounceDestroy(SceneObject& root) {
    // A tree that never held a listener has no one to tell: a clear's thousands of elements cost
    // no walk lists here.
    if (root.tearingDown_ || !root.listeningBelow_) return;
    const StackScope scope(AnnouncedTrees(), &root);
    ObjectWalk objects;
    CollectListening(root, *objects);
    Tell(*objects, &root);
}

void Lifecycle::AnnounceUnload(std::span<SceneObject* const> roots) {
    ObjectWalk objects;
    for (SceneObject* root : roots) CollectListening(*root, *objects);
    Tell(*objects, nullptr);
}

void Lifecycle::AnnounceDestroy(Component& component) {
    if (component.awoken_) Tell(component);
}

void Lifecycle::TearDown(std::span<SceneObject* const> roots) {
    const StackScope scope(TearingDown(), roots);
    ObjectWalk objects;
    for (SceneObject* root : roots) CollectTree(*root, false, *objects);
    // Marked and taken in one walk: a chart's teardown reads each of its components once here.
    HandleWalk handles;
    handles->reserve(ComponentCount(*objects));
    // Those whose OnDestroy is to run, noted on the way: a large tree's components are cold again by
    // then, and most types leave it empty. None wakes during a teardown.
    HandleWalk destroyed;
    // A large tree is cold: its lists, then its components a few objects ahead, are asked for
    // before the walk needs them.
    for (const SceneObject* object : *objects) object->PrefetchForDestroy(Object::Lookahead::Storage);
    for (std::size_t at = 0; at < objects->size(); ++at) {
        if (at + TreeLookahead < objects->size()) (*objects)[at + TreeLookahead]->PrefetchForDestroy(Object::Lookahead::Parts);
        SceneObject* object = (*objects)[at];
        object->tearingDown_ = true;
        for (const auto& component : object->components_) {
            component->tearingDown_ = true;
            handles->emplace_back(*component);
            if (component->awoken_ && !IsKnownEmpty(*component, BitFor<&Component::OnDestroy>()))
                destroyed->emplace_back(*component);
        }
    }

    for (const auto& handle : *handles)
        if (Component* component = handle.Get(); component != nullptr && component->enabledInScene_) Disable(*component);
    RoutineScheduler::StopOrphaned();
    for (const auto& handle : *destroyed)
        if (Component* component = handle.Get()) Invoke<&Component::OnDestroy>(*component);

    for (const auto& handle : *handles)
        if (Component* component = handle.Get()) component->MarkDead();
    // Objects the callbacks added meanwhile die with their parents.
    Discard(roots);
}

void Lifecycle::TearDown(SceneObject& root) {
    SceneObject* roots[] = {&root};
    TearDown(roots);
}

void Lifecycle::Discard(std::span<SceneObject* const> roots) {
    ObjectWalk objects;
    for (SceneObject* root : roots) CollectTree(*root, false, *objects);
    for (SceneObject* object : *objects) {
        for (const auto& owned : object->components_) {
            Component& component = *owned;
            // Torn down already: only what joined late is left to end here.
            if (!component.IsAlive()) continue;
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
    if (handle && component.awoken_) Invoke<&Component::OnDestroy>(component);
    if (handle) component.MarkDead();
}

void Lifecycle::RunStarts(Scene& scene) {
    // Components enabled by another's Start also start in this frame, before their first Update; they
    // are appended and wait for the next round, in order.
    PassList& starts = scene.PassOf(FramePass::Start);
    do {
        // Those whose type leaves Start empty are started at once, in any order: only the rest need
        // it. Those counted as started at once (AddTakenOut) are done with.
        starts.TakeOut([](Component& component) {
            if (!IsKnownEmpty(component, BitFor<&Component::Start>())) return false;
            component.started_ = true;
            return true;
        });
        starts.Walk([&starts](Component& component) {
            starts.Remove(component);
            if (component.started_) return;
            component.started_ = true;
            Invoke<&Component::Start>(component);
        });
    } while (starts.Count() > 0);
}

void Lifecycle::RunEach(Scene& scene, FramePass pass) {
    const Callback callback = CallbackOf(pass);
    const std::uint32_t bit = BitOf(callback);
    PassList& list = scene.PassOf(pass);
    // Those enabled meanwhile are appended and wait for the next pass; those that leave are blanked.
    list.Walk([callback, bit, &list](Component& component) {
        if (!component.started_) return;
        if (!IsKnownEmpty(component, bit)) Call(component, callback);
        // Its type leaves the callback empty, learnt just now or since it joined; nothing frees a
        // component while its callback runs, so it is still there.
        if (IsKnownEmpty(component, bit)) list.Remove(component);
    });
}

}  // namespace Engine
