#include "Engine/Core/Component.h"

#include <deque>
#include <stdexcept>

#include "Engine/Core/Internal/DestroyQueue.h"
#include "Engine/Core/Internal/EnabledList.h"
#include "Engine/Core/Internal/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

namespace Detail {
std::uint32_t NewTypeIndex() {
    static std::uint32_t next = 0;
    return next++;
}

TypeRecord& KeepTypeRecord(const TypeRecord& record) {
    if (record.index >= MaxTypeRecords) throw std::length_error("too many component types");
    // Node by node: a record never moves once kept.
    static std::deque<TypeRecord> records;
    TypeRecord& kept = records.emplace_back(record);
    typeRecords[kept.index] = &kept;
    return kept;
}

std::unique_ptr<Component> ComponentFactory::Clone(const Component& original, SceneObject& owner) {
    const TypeRecord* type = original.Type();
    if (type == nullptr)
        throw InvalidOperationException("a component that was not added with AddComponent cannot be cloned");
    ConstructionScope scope(owner);
    return type->cloner(original);
}

}  // namespace Detail

Component::Component() : object_(Detail::ComponentFactory::ConstructingOwner()) {}

Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      updating_(other.updating_),
      typeIndex_(other.typeIndex_),
      object_(Detail::ComponentFactory::ConstructingOwner()) {}

Component::~Component() {
    // Freed while still enabled (a scene dropped without unloading): its lists must not keep it.
    if (enabledInScene_) {
        const Detail::EnabledListSet lists = EnabledLists();
        for (std::size_t i = 0; i < lists.count; ++i) lists.lists[i]->Remove(*this);
    }
}

// An attached component has no name of its own; it reads and, in SetName, renames its object.
const std::string& Component::GetName() const {
    return object_ != nullptr ? object_->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
    if (object_ != nullptr)
        object_->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

// Throws rather than returning null, so GetTransform and GetScene throw too when there is no
// owner. Constructors of components made without one must not call them.
SceneObject& Component::GetSceneObject() const {
    if (object_ == nullptr)
        throw InvalidOperationException("this component was not added to a scene object (use AddComponent)");
    return *object_;
}

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }

Scene& Component::GetScene() const { return GetSceneObject().GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The wish is already stored; before awaking, during teardown or under an inactive object, no
    // callback runs now.
    if (object_ == nullptr || !awoken_ || tearingDown_ || !object_->IsActiveInHierarchy()) return;
    if (!object_->GetScene().IsActivated()) return;
    // enabledInScene_ is checked as well, so a component already in the wanted state is not
    // enabled or disabled twice.
    if (enabled && !enabledInScene_)
        Lifecycle::Enable(*this);
    else if (!enabled && enabledInScene_)
        Lifecycle::Disable(*this);
}

void Component::SetUpdating(bool on) {
    if (updating_ == on) return;
    updating_ = on;
    // While not enabled it is in no update list to join or leave, so only the flag changes.
    if (!enabledInScene_) return;
    if (on)
        GetScene().JoinUpdates(*this);
    else
        GetScene().LeaveUpdates(*this);
}

// The routine is started with this component as its owner, which is what lets StopAllRoutines find
// it.
RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(std::move(routine), *this); }

void Component::StopRoutine(RoutineHandle& handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

void Component::Validate() { Lifecycle::Invoke(*this, &Component::OnValidate); }

// These bodies run when a class does not override the callback, or calls the base one. Each tells
// Lifecycle which callback that was, so the member pointer must name the same function as the body
// it stands in.
void Component::Awake() { Lifecycle::NoteEmpty(*this, &Component::Awake); }
void Component::OnEnable() { Lifecycle::NoteEmpty(*this, &Component::OnEnable); }
void Component::Start() { Lifecycle::NoteEmpty(*this, &Component::Start); }
void Component::Update() { Lifecycle::NoteEmpty(*this, &Component::Update); }
void Component::LateUpdate() { Lifecycle::NoteEmpty(*this, &Component::LateUpdate); }
void Component::FixedUpdate() { Lifecycle::NoteEmpty(*this, &Component::FixedUpdate); }
void Component::OnDisable() { Lifecycle::NoteEmpty(*this, &Component::OnDisable); }
void Component::OnDestroy() { Lifecycle::NoteEmpty(*this, &Component::OnDestroy); }
void Component::OnValidate() { Lifecycle::NoteEmpty(*this, &Component::OnValidate); }
void Component::OnTransformChanged() { Lifecycle::NoteEmpty(*this, &Component::OnTransformChanged); }
void Component::OnTransformParentChanged() { Lifecycle::NoteEmpty(*this, &Component::OnTransformParentChanged); }
void Component::OnTransformChildrenChanged() { Lifecycle::NoteEmpty(*this, &Component::OnTransformChildrenChanged); }
void Component::OnTransformChildStateChanged() { Lifecycle::NoteEmpty(*this, &Component::OnTransformChildStateChanged); }
void Component::OnBeforeDestroy() { Lifecycle::NoteEmpty(*this, &Component::OnBeforeDestroy); }
// Unlike the others, this default does work: an override that does not call it leaves out this
// announcement.
void Component::OnDestroyRequested() { Lifecycle::AnnounceDestroy(*this); }

void Component::DestroyNow() {
    // A callback run by the teardown may ask for destruction again; that call ends here.
    if (tearingDown_) return;
    // Without an owner there is nothing to be removed from, so the component is only marked dead,
    // not freed.
    if (object_ == nullptr) {
        MarkDead();
        return;
    }
    if (!Lifecycle::TakesCallbacks(*this)) {
        Log::Warning("A transform goes with its object; destroy the object instead.", this);
        CancelDestroy();
        return;
    }
    // Comes before the busy check, so a deferred destruction is announced right away too.
    Lifecycle::AnnounceDestroy(*this);
    // From inside its own callback or routine step, freeing it would free the running code.
    if (Lifecycle::IsBusy(*this)) {
        DestroyQueue::Defer(*this);
        return;
    }
    // Teardown needs the component still attached, so it comes before the removal; nothing may
    // touch a member after that.
    Lifecycle::TearDown(*this);
    // Frees this component.
    object_->RemoveComponent(*this);
}

}  // namespace Engine
