#include "Engine/Physics/ColliderTree.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine::Detail {

namespace {

// How much looser than when built a refitted tree may grow (by the total surface of its nodes)
// before it is built again.
constexpr float LoosenessLimit = 2.0f;

}  // namespace

ColliderTree& ColliderTree::Current() {
    // Never destroyed: colliders freed at exit, after the statics, still leave it.
    static auto* tree = new ProcessStatic<ColliderTree>();
    return **tree;
}

ColliderTree::Item* ColliderTree::Find(const Collider& collider) {
    // The slot may be stale when the tree was emptied by a reset meanwhile.
    const std::size_t slot = *collider.treeSlot_;
    return slot != 0 && slot <= items_.size() && items_[slot - 1].collider == &collider ? &items_[slot - 1] : nullptr;
}

void ColliderTree::Add(const Collider& collider) {
    if (Find(collider) != nullptr) return;
    Item item;
    item.collider = &collider;
    items_.push_back(item);
    boxes_.emplace_back();
    *collider.treeSlot_ = items_.size();
    rebuild_ = true;
}

void ColliderTree::Remove(const Collider& collider) {
    Item* item = Find(collider);
    if (item == nullptr) return;
    const std::size_t index = static_cast<std::size_t>(item - items_.data());
    *items_.back().collider->treeSlot_ = index + 1;
    items_[index] = items_.back();
    boxes_[index] = boxes_.back();
    items_.pop_back();
    boxes_.pop_back();
    *collider.treeSlot_ = 0;
    rebuild_ = true;
}

void ColliderTree::MarkChanged(const Collider& collider) {
    Item* item = Find(collider);
    if (item == nullptr || item->marked || rebuild_) return;
    item->marked = true;
    marked_.push_back(static_cast<std::uint32_t>(item - items_.data()));
}

void ColliderTree::Measure(std::uint32_t index) {
    Item& item = items_[index];
    const Bounds box = item.collider->GetBounds();
    boxes_[index] = BoxTree::Box::Padded(box.Min(), box.Max());
    const std::shared_ptr<const Mesh> mesh = item.collider->ShapeMesh();
    item.mesh = mesh;
    item.hasMesh = mesh != nullptr;
    item.meshVersion = mesh != nullptr ? mesh->GetVersion() : 0;
    item.marked = false;
}

void ColliderTree::Refresh() {
    if (rebuild_) {
        Build();
        return;
    }
    for (std::uint32_t index : meshItems_) {
        Item& item = items_[index];
        // A marked collider may have let its mesh go: it is measured again anyway.
        if (item.marked) continue;
        const std::shared_ptr<const Mesh> mesh = item.mesh.lock();
        if (mesh != nullptr && mesh->GetVersion() != item.meshVersion) {
            item.marked = true;
            marked_.push_back(index);
        }
    }
    if (marked_.empty()) return;
    bool rebuild = false;
    for (std::uint32_t index : marked_) {
        const bool wasFinite = boxes_[index].IsFinite(), hadMesh = items_[index].hasMesh;
        Measure(index);
        // A box that became finite or not changes which colliders the tree holds.
        if (boxes_[index].IsFinite() != wasFinite) rebuild = true;
        if (items_[index].hasMesh && !hadMesh) meshItems_.push_back(index);
    }
    if (rebuild || tree_.Refit(boxes_, marked_) > LoosenessLimit * builtSurface_) Build();
    marked_.clear();
}

void ColliderTree::Build() {
    std::vector<std::uint32_t> held;
    meshItems_.clear();
    marked_.clear();
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        Measure(i);
        if (boxes_[i].IsFinite()) held.push_back(i);
        if (items_[i].hasMesh) meshItems_.push_back(i);
    }
    builtSurface_ = tree_.Build(boxes_, std::move(held));
    rebuild_ = false;
}

}  // namespace Engine::Detail
