#include "Engine/Core/Object.h"

#include <vector>

#include "Engine/Core/Internal/DestroyQueue.h"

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
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), liveness_(std::make_shared<Liveness>()),
      livenessView_(liveness_) {}

Object::Object(const Object& other) : Object(other.name_) {}

// No call into the routines here: at process exit their records may be gone already. Frames of an
// object freed without dying first are given up when their routine is next checked.
Object::~Object() { liveness_->alive = false; }

void Object::MarkDead() {
    liveness_->alive = false;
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
        std::vector<Ref<Object>> batch;
        batch.swap(pending);
        for (const auto& ref : batch) DestroyImmediate(ref.Get());
    }
}

void Forget() { PendingDestroys().clear(); }

void Defer(Object& object) { PendingDestroys().emplace_back(&object); }

}  // namespace DestroyQueue

}  // namespace Engine
