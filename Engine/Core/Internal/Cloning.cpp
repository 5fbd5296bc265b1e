#include "Engine/Core/Internal/Cloning.h"

#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Internal/InPlaceBlock.h"
#include "Engine/Core/Internal/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/SceneManager.h"

namespace Engine {

// The originals and their copies, and every handle the copies took meanwhile. Most clones are small
// (a label, a row): plain lists in place serve them without a heap block at all.
class CopyRecord final : public Detail::CloneRecord {
public:
    CopyRecord() {
        copies_.reserve(InPlace);
        handles_.reserve(InPlace);
    }
    CopyRecord(const CopyRecord&) = delete;
    CopyRecord& operator=(const CopyRecord&) = delete;

    void Add(const Object* original, Object* copy) { copies_.emplace_back(original, copy); }
    // Recording has ended: the copies are looked up from here on.
    void Seal() { std::sort(copies_.begin(), copies_.end()); }

    Object* CopyOf(const Object* original) const override {
        const auto it = std::lower_bound(copies_.begin(), copies_.end(), Copy(original, nullptr));
        return it != copies_.end() && it->first == original ? it->second : nullptr;
    }
    void Note(void* handle, Repoint repoint) override {
        if (!handlesByAddress_.empty()) {
            handlesByAddress_[handle] = repoint;
            return;
        }
        if (const auto it = Find(handle); it != handles_.end()) {
            it->second = repoint;
            return;
        }
        handles_.emplace_back(handle, repoint);
        // A large clone looks its handles up by address instead.
        if (handles_.size() > SmallHandleCount) {
            handlesByAddress_.insert(handles_.begin(), handles_.end());
            handles_.clear();
        }
    }
    void Forget(void* handle) override {
        if (!handlesByAddress_.empty()) {
            handlesByAddress_.erase(handle);
            return;
        }
        if (const auto it = Find(handle); it != handles_.end()) {
            *it = handles_.back();
            handles_.pop_back();
        }
    }

    // Re-points every handle still there; recording has ended.
    void RepointHandles() const {
        for (const auto& [handle, repoint] : handles_) repoint(handle, *this);
        for (const auto& [handle, repoint] : handlesByAddress_) repoint(handle, *this);
    }

private:
    static constexpr std::size_t SmallHandleCount = 64;
    // Entries of each list held in place: a label's object and its few components, and their handles.
    static constexpr std::size_t InPlace = 16;
    using Copy = std::pair<const Object*, Object*>;
    using Handle = std::pair<void*, Repoint>;

    // From the back: a temporary handle goes soon after it came.
    std::pmr::vector<Handle>::iterator Find(void* handle) {
        for (auto it = handles_.end(); it != handles_.begin();)
            if ((--it)->first == handle) return it;
        return handles_.end();
    }

    // A block for each list: nothing to release when the record ends, which a clone of each of a
    // chart's thousands of labels would pay for.
    alignas(std::max_align_t) std::byte copiesBlock_[InPlace * sizeof(Copy)];
    alignas(std::max_align_t) std::byte handlesBlock_[InPlace * sizeof(Handle)];
    InPlaceBlock copiesResource_{copiesBlock_, sizeof(copiesBlock_)};
    InPlaceBlock handlesResource_{handlesBlock_, sizeof(handlesBlock_)};
    std::pmr::vector<Copy> copies_{&copiesResource_};
    std::pmr::vector<Handle> handles_{&handlesResource_};
    std::unordered_map<void*, Repoint> handlesByAddress_;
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

std::unique_ptr<SceneObject> Cloning::CopyTree(const SceneObject& original, std::string name, Scene& scene,
                                              CopyRecord& record) {
    std::unique_ptr<SceneObject> copy(new SceneObject(std::move(name), scene, false));
    copy->layer_ = original.layer_;
    copy->tag_ = original.tag_;
    copy->hideAndDontSave = original.hideAndDontSave;
    copy->activeSelf_ = original.activeSelf_;
    record.Add(&original, copy.get());
    // Sized once: a row of cells or a card of labels is copied by the thousand.
    copy->components_.reserve(original.components_.size());
    copy->children_.Reserve(original.children_.Count());
    for (const auto& component : original.components_) {
        auto clone = Detail::ComponentFactory::Clone(*component, *copy);
        record.Add(component.get(), clone.get());
        copy->components_.push_back(std::move(clone));
        ++copy->componentsVersion_;
    }
    copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
    original.children_.ForEach([&](const SceneObject& child) {
        auto childCopy = CopyTree(child, child.GetName(), scene, record);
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
        copy = CopyTree(original, placement.name.empty() ? original.GetName() + "(Clone)" : std::string(placement.name),
                        scene, record);
    }
    record.Seal();
    record.RepointHandles();

    Object* counterpartCopy = counterpartOf != nullptr ? record.CopyOf(counterpartOf) : copy.get();
    if (counterpartCopy == nullptr) throw std::out_of_range("the component to return is not part of the cloned object");
    const Ref<Object> counterpart(counterpartCopy);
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
