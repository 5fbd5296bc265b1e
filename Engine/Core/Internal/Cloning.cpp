#include "Engine/Core/Internal/Cloning.h"

#include <unordered_map>

#include "Engine/Core/Internal/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/SceneManager.h"

namespace Engine {

// The originals and their copies, and every handle the copies took meanwhile.
class CopyRecord final : public Detail::CloneRecord {
public:
    std::unordered_map<const Object*, Object*> copies;

    Object* CopyOf(const Object* original) const override {
        const auto it = copies.find(original);
        return it != copies.end() ? it->second : nullptr;
    }
    void Note(void* handle, Repoint repoint) override { handles_[handle] = repoint; }
    void Forget(void* handle) override { handles_.erase(handle); }

    // Re-points every handle still there; recording has ended.
    void RepointHandles() const {
        for (const auto& [handle, repoint] : handles_) repoint(handle, *this);
    }

private:
    std::unordered_map<void*, Repoint> handles_;
};

namespace {

// Notes the handles taken while it lives.
struct RecordingScope {
    Detail::CloneRecord* previous;
    explicit RecordingScope(CopyRecord& record) : previous(Detail::activeCloneRecord) {
        Detail::activeCloneRecord = &record;
    }
    ~RecordingScope() { Detail::activeCloneRecord = previous; }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;
};

}  // namespace

std::unique_ptr<SceneObject> Cloning::CopyTree(const SceneObject& original, Scene& scene, CopyRecord& record) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original.GetName(), scene, false));
    copy->layer_ = original.layer_;
    copy->tag_ = original.tag_;
    copy->hideAndDontSave = original.hideAndDontSave;
    copy->activeSelf_ = original.activeSelf_;
    record.copies[&original] = copy.get();
    for (const auto& component : original.components_) {
        auto clone = Detail::ComponentFactory::Clone(*component, *copy);
        record.copies[component.get()] = clone.get();
        copy->components_.push_back(std::move(clone));
    }
    copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
    original.children_.ForEach([&](const SceneObject& child) {
        auto childCopy = CopyTree(child, scene, record);
        childCopy->parent_ = copy.get();
        copy->children_.Add(std::move(childCopy));
    });
    return copy;
}

Object& Cloning::Clone(const SceneObject& original, const Detail::ClonePlacement& placement, const Object* counterpartOf) {
    if (!original.IsAlive()) throw InvalidOperationException("a destroyed object cannot be cloned");
    Scene& scene = placement.parent != nullptr ? placement.parent->GetScene() : SceneManager::GetActiveScene();
    CopyRecord record;
    std::unique_ptr<SceneObject> copy;
    {
        const RecordingScope recording(record);
        copy = CopyTree(original, scene, record);
    }
    record.RepointHandles();
    copy->SetName(original.GetName() + "(Clone)");

    const Ref<Object> counterpart(counterpartOf != nullptr ? record.copies.at(counterpartOf) : copy.get());
    const Transform& source = original.GetTransform();
    SceneObject& clone = SceneObject::Link(std::move(copy), placement.parent);
    Transform& transform = clone.GetTransform();
    if (placement.atPose)
        transform.SetPositionAndRotation(placement.position, placement.rotation);
    else if (placement.pose == ParentPose::KeepWorld)
        transform.SetWorldPose(source.GetPosition(), source.GetRotation(), source.GetLossyScale());
    if (placement.parent != nullptr) placement.parent->NotifyComponents(&Component::OnTransformChildrenChanged);
    if (scene.IsActivated() && clone.IsActiveInHierarchy() && !clone.IsTearingDown())
        Lifecycle::ActivateTree(clone);
    if (!counterpart) throw InvalidOperationException("the clone was destroyed while it activated");
    return *counterpart.Get();
}

}  // namespace Engine
