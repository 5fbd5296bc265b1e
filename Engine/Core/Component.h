#pragma once

// A component: behaviour attached to a scene object.
//
//   class Spinner : public Engine::Component {
//   public:
//       static constexpr int ExecutionOrder = -50;           // optional: lower runs first; default 0
//       static constexpr bool AllowMultiple = false;         // optional: one per object
//       using RequiredComponents = Engine::ComponentList<Body>;  // optional: added first when missing
//
//       float speed = 90;                                    // authored values: plain fields
//       Engine::Ref<Engine::SceneObject> target;             // references: Ref<T>, never raw pointers
//
//   protected:
//       void Awake() override { ... }                        // once, when first active
//       void OnEnable() override { ... }                     // IsActiveAndEnabled() is true here
//       void Update() override { Turn(speed * Engine::Time::DeltaTime()); }
//
//   private:
//       Engine::Transient<float> turned;                     // run-time state: a clone starts from 0
//       Engine::RoutineHandle spinning;                      // handles and subscriptions start empty too
//   };
//
//   auto& spinner = object.AddComponent<Spinner>();   // on an active object, Awake and OnEnable have
//                                                     // run when this returns
//
// Callbacks run in execution order (ties by creation). Start runs before a component's first Update.
// A callback a type leaves alone costs nothing: the engine learns it the first time it calls it, and
// from then on calls it on no component of that type (no per-frame cost for Update, LateUpdate and
// FixedUpdate a type does not override).
// OnDisable also runs on destruction and scene unload, then OnDestroy. An exception a callback throws
// is logged with the component as context and ends only that callback. Public methods may be called
// before Awake has run (another component's Awake may come first), so initialise lazily where that
// matters.
//
// Components are cloned by their copy constructor (Instantiate). Every Ref copied into the clone that
// leads into the cloned hierarchy is re-pointed at the copy, whatever member, container or struct
// holds it. Run-time state goes in members that start afresh when copied: Transient<T>,
// RoutineHandle, Subscription, Event.
//
// The searches (GetComponent and the rest) need "Engine/Core/SceneObject.h" where they are used.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/FramePass.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Routines/RoutineHandle.h"

namespace Engine {

class Component;
class Routine;
class Scene;
class SceneObject;
class Transform;
class Lifecycle;

// The companions a component type requires: `using RequiredComponents = ComponentList<A, B>;`.
template <typename... Types>
struct ComponentList {};

namespace Detail {
struct ComponentFactory;
class EnabledList;

// The list of EnabledComponents<T>, made once per listed type and kept for the process.
EnabledList& NewEnabledList();
template <typename T>
EnabledList& EnabledListOf() {
    static EnabledList& list = NewEnabledList();
    return list;
}

// The lists a component type is in (its EnabledLists declaration).
struct EnabledListSet {
    EnabledList* const* lists = nullptr;
    std::size_t count = 0;
};
template <typename List>
struct EnabledListsFor;
// A type is in this many lists at most; each component keeps its places in them in place.
inline constexpr std::size_t MaxEnabledLists = 4;
template <typename... Types>
struct EnabledListsFor<ComponentList<Types...>> {
    static_assert(sizeof...(Types) <= MaxEnabledLists, "a component type is in at most four enabled lists");
    static EnabledListSet Get() {
        static EnabledList* const lists[] = {&EnabledListOf<Types>()..., nullptr};
        return {lists, sizeof...(Types)};
    }
};
template <typename T, typename List>
struct ListsBasesOf;
template <typename T, typename... Types>
struct ListsBasesOf<T, ComponentList<Types...>> : std::bool_constant<(std::is_convertible_v<T*, Types*> && ...)> {};
template <typename T>
EnabledListSet EnabledListsOf() {
    if constexpr (requires { typename T::EnabledLists; }) {
        static_assert(ListsBasesOf<T, typename T::EnabledLists>::value,
                      "EnabledLists names only the type itself, its bases and the interfaces it implements");
        return EnabledListsFor<typename T::EnabledLists>::Get();
    } else {
        return {};
    }
}

// Numbers the component types densely from 0 as their records are made.
std::uint32_t NewTypeIndex();
// One component type: what it is made with, and what the engine learns of it as it runs, shared by
// the type's components (kept here rather than in each of thousands of chart elements).
struct TypeRecord {
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Cloner cloner = nullptr;
    EnabledListSet enabledLists;
    int executionOrder = 0;
    // What the searches index their answers by.
    std::uint32_t index = NewTypeIndex();
    // The callbacks the type turned out to leave empty (the base implementation ran), one bit each;
    // see Lifecycle.
    std::uint32_t emptyCallbacks = 0;
};
template <typename T>
TypeRecord& TypeRecordOf();
// The records by index: a component keeps its type's index, which takes less room than a pointer
// and is what the searches look their answers up by.
inline constexpr std::size_t MaxTypeRecords = 4096;
inline TypeRecord* typeRecords[MaxTypeRecords] = {};
// Keeps a type's record for the process and lists it by its index; throws std::length_error past
// MaxTypeRecords types.
TypeRecord& KeepTypeRecord(const TypeRecord& record);

// The component types whose answers CastComponent learns; those numbered beyond (a process with
// more types than this) are answered by dynamic_cast every time.
inline constexpr std::uint32_t MaxLearntComponentTypes = 1024;
// The component as a T, or none: what dynamic_cast gives. The searches ask the same few questions of
// many objects, so the answer is learnt once per component type and T, and a hit costs a static_cast
// where one is valid. Frame thread only, as the scene.
template <typename T>
T* CastComponent(Component* component);

// SceneObject, named through a template parameter so that this header can define the searches without
// SceneObject's definition; they compile wherever SceneObject.h is included.
template <typename>
struct Deferred {
    using SceneObjectType = SceneObject;
};
}  // namespace Detail

class Component : public Object {
public:
    static constexpr int ExecutionOrder = 0;
    static constexpr bool AllowMultiple = true;
    using RequiredComponents = ComponentList<>;

    Component();
    // A copy belongs to the object it is cloned onto; only the authored values come along.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // A component carries its object's name.
    const std::string& GetName() const override;
    void SetName(std::string name) override;
    const Component* AsComponent() const override { return this; }

    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return enabled_; }
    // Runs OnEnable or OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // True from just before OnEnable until just before OnDisable.
    bool IsActiveAndEnabled() const { return enabledInScene_; }
    int GetExecutionOrder() const { return Type() != nullptr ? Type()->executionOrder : 0; }
    // Its teardown (OnDisable, OnDestroy) has begun, or its object's has; it dies when that ends.
    bool IsTearingDown() const { return tearingDown_; }

    // Searches starting at this component's object; see SceneObject.
    template <typename T>
    T* GetComponent() const {
        return Owner<T>().template GetComponent<T>();
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        return Owner<T>().template GetComponents<T>();
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return Owner<T>().template GetComponentInParent<T>(includeInactive);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return Owner<T>().template GetComponentInChildren<T>(includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Owner<T>().template GetComponentsInChildren<T>(includeInactive);
    }

    // Runs the routine's first step before returning; see Routine.h.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // The authored values were changed: runs OnValidate.
    void Validate();

    // Whether Update, LateUpdate and FixedUpdate run (the default), as far as the component is
    // enabled and its type overrides them.
    bool IsUpdating() const { return updating_; }

private:
    // The callbacks. Override them with any access; the bodies here only tell the engine that a type
    // left one alone, which is why they cannot be called by name (Component::Update()).
    virtual void Awake();
    virtual void OnEnable();
    virtual void Start();
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable();
    virtual void OnDestroy();
    virtual void OnValidate();

    // This component is going to be destroyed, alone or with its object or one above it: Destroy was
    // asked (the teardown follows at the frame's end), or DestroyImmediate or a scene unload is about
    // to begin the teardown. Nothing is torn down yet, so this is the place to move out what must
    // outlive it, which the teardown itself refuses:
    //   void OnBeforeDestroy() override { Release(); }   // the held object goes back where it was
    // It comes to the components that woke (those that will get OnDestroy), in hierarchy order, and
    // again as the teardown begins, so do only what is still to do. A component moved out of the
    // dying tree by an earlier one is not told; one moved in later is told as the teardown begins.
    // Nothing on or above a component running it is freed before it returns.
    virtual void OnBeforeDestroy();

    // Notifications of the hierarchy and the pose, for components that cache what they derive from
    // them (layout groups, canvases, colliders): mark yourself dirty here and rebuild later, in your
    // own callbacks or a frame phase:
    //   void OnTransformChildrenChanged() override { *layoutDirty = true; }   // rebuilt in Phase::Layout
    // Do not change transforms or the hierarchy from inside them, and expect no destruction to take
    // effect before they return. They come whatever the component's state, also before Awake.
    //
    // The world pose of this object may have changed (its transform's or a parent's values, a new
    // parent). It comes once per change after the transform's world values were last read, so read
    // them when you rebuild.
    virtual void OnTransformChanged();
    // This object, or one above it, got a new parent.
    virtual void OnTransformParentChanged();
    // A child of this object came (created, cloned or moved here), left (moved away or destroyed), or
    // changed place among its siblings.
    virtual void OnTransformChildrenChanged();
    // A child of this object was activated or deactivated, or its destruction was asked for (it
    // stays a child until the frame ends).
    virtual void OnTransformChildStateChanged();

protected:
    // A component with nothing to do each frame for a while switches its per-frame callbacks off, and
    // on again when it has work; nothing else changes (no OnDisable, its routines go on). Once on
    // again they run from the next pass that begins, in execution order. A clone takes the setting.
    void SetUpdating(bool on);

    void DestroyNow() override;
    void OnDestroyRequested() override;

private:
    // The scene classes, and the internals of Engine/Core/Internal (lifecycle, cloning, pass and
    // enabled lists), which nothing outside this folder includes.
    friend class Lifecycle;
    friend class SceneObject;
    friend class Scene;
    friend class Transform;
    friend class Cloning;
    friend struct Detail::ComponentFactory;
    friend class Detail::EnabledList;
    friend class PassList;
    template <typename T>
    friend T* Detail::CastComponent(Component* component);

    template <typename T>
    typename Detail::Deferred<T>::SceneObjectType& Owner() const {
        return GetSceneObject();
    }
    // Its type's enabled lists; none for one not made by the factory.
    Detail::EnabledListSet EnabledLists() const { return Type() != nullptr ? Type()->enabledLists : Detail::EnabledListSet{}; }
    // Its type's record; none for one not made by the factory.
    Detail::TypeRecord* Type() const { return typeIndex_ != 0 ? Detail::typeRecords[typeIndex_ - 1] : nullptr; }

    // The states first, as bits: they fill the room Object leaves at its end.
    bool enabled_ : 1 = true;
    bool updating_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledInScene_ : 1 = false;
    bool tearingDown_ : 1 = false;
    // Its type record's index + 1; 0 for one not made by the factory.
    std::uint32_t typeIndex_ = 0;
    // Where each of its type's enabled lists keeps this component while it is listed.
    std::array<std::uint32_t, Detail::MaxEnabledLists> enabledSlots_{};
    // Where each pass list of its scene keeps it while it is listed there.
    std::array<std::uint32_t, FramePassCount> passSlots_{};
    SceneObject* object_ = nullptr;
};

namespace Detail {

// Makes components the way the engine needs them: attached to their object from the constructor on,
// with their type's execution order and a way to clone them.
struct ComponentFactory {
    template <typename T>
    static std::unique_ptr<Component> CloneAs(const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }

    template <typename T, typename... Args>
    static std::unique_ptr<T> Make(SceneObject& owner, Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        static_assert(!std::is_abstract_v<T>, "an abstract component type cannot be added");
        static_assert(std::is_copy_constructible_v<T>,
                      "components are cloned by their copy constructor: keep run-time state in members that "
                      "start afresh when copied (Engine::Transient<T>, RoutineHandle, Subscription)");
        static_assert(std::is_same_v<decltype(T::ExecutionOrder), const int>,
                      "ExecutionOrder is a static constexpr int");
        ConstructionScope scope(owner);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->typeIndex_ = TypeRecordOf<T>().index + 1;
        return component;
    }

    // Throws InvalidOperationException for a component not made by the factory.
    static std::unique_ptr<Component> Clone(const Component& original, SceneObject& owner);

    // The object a component under construction belongs to. Inline: a clone's every component and
    // layout value asks it as it is copied.
    static SceneObject*& ConstructingOwner() {
        static SceneObject* owner = nullptr;
        return owner;
    }

    struct ConstructionScope {
        SceneObject* previous;
        explicit ConstructionScope(SceneObject& owner) : previous(ConstructingOwner()) { ConstructingOwner() = &owner; }
        ~ConstructionScope() { ConstructingOwner() = previous; }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };
};

template <typename T>
TypeRecord& TypeRecordOf() {
    static TypeRecord& record = KeepTypeRecord({&ComponentFactory::CloneAs<T>, EnabledListsOf<T>(), T::ExecutionOrder});
    return record;
}

template <typename T>
T* CastComponent(Component* component) {
    if (component == nullptr || component->typeIndex_ == 0) return dynamic_cast<T*>(component);
    const std::uint32_t index = component->typeIndex_ - 1;
    // By the type's index: not learnt yet (0), not a T, or where the T sits from the Component, plus
    // one (bases lie at multiples of their alignment, so that is never 0 nor No). A type record
    // stands for one complete type, whose bases lie at fixed offsets: a cross-cast to an interface is
    // learnt as well as a downcast. A table set up before the program runs, with no guard to pass:
    // a chart's element asks this some forty times as it is made.
    constexpr std::int32_t Unknown = 0;
    constexpr std::int32_t No = INT32_MIN;
    static std::int32_t known[MaxLearntComponentTypes];
    if (index >= MaxLearntComponentTypes) return dynamic_cast<T*>(component);
    const std::int32_t entry = known[index];
    if (entry == Unknown) {
        T* cast = dynamic_cast<T*>(component);
        known[index] =
            cast != nullptr
                ? static_cast<std::int32_t>(reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)) + 1
                : No;
        return cast;
    }
    if (entry == No) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (entry - 1));
}

}  // namespace Detail

}  // namespace Engine
