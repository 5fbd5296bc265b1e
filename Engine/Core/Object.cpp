#include "Engine/Core/Object.h"

#include <utility>
#include <vector>

#include "Engine/Core/DestroyQueue.h"

namespace Engine {

namespace {
std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}
std::vector<Ref<Object>>& PendingDestroys() {
    static std::vector<Ref<Object>> pending;
    return pending;
}
// Storage of a finished batch, kept for the next: a chart's clear hands over thousands at once, and
// freeing so large a block each frame makes the heap sort out all its small free ones.
std::vector<Ref<Object>>& SpareBatch() {
    static std::vector<Ref<Object>> spare;
    return spare;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), liveness_(Liveness::Begin()) {}

Object::Object(std::string name) : Object() { SetName(std::move(name)); }

Object::Object(const Object& other) : Object() {
    if (other.name_ != nullptr) name_ = std::make_unique<std::string>(*other.name_);
}

const std::string& Object::GetName() const {
    static const std::string unnamed;
    return name_ != nullptr ? *name_ : unnamed;
}

void Object::SetName(std::string name) {
    if (name_ != nullptr)
        *name_ = std::move(name);
    else if (!name.empty())
        name_ = std::make_unique<std::string>(std::move(name));
}

// No call into the routines here: at process exit their records may be gone already. Frames of an
// object freed without dying first are given up when their routine is next checked.
Object::~Object() {
    if (alive_) liveness_.End();
}

void Object::MarkDead() {
    alive_ = false;
    liveness_.End();
    if (madeRoutineFrames_) Detail::EndRoutineFramesOfDeadMakers();
}

void Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive() || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    PendingDestroys().emplace_back(object);
    object->OnDestroyRequested();
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    object->destroyRequested_ = true;
    object->DestroyNow();
}

namespace DestroyQueue {

void DestroyPending() {
    auto& pending = PendingDestroys();
    // Teardown callbacks may ask for more destruction; those go in this same pass.
    while (!pending.empty()) {
        std::vector<Ref<Object>> batch = std::exchange(SpareBatch(), {});
        batch.swap(pending);
        for (const auto& ref : batch) DestroyImmediate(ref.Get());
        batch.clear();
        if (batch.capacity() > SpareBatch().capacity()) SpareBatch() = std::move(batch);
    }
}

void Forget() { PendingDestroys().clear(); }

void Defer(Object& object) { PendingDestroys().emplace_back(&object); }

}  // namespace DestroyQueue

}  // namespace Engine
