#include "Engine/Core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/Lifecycle.h"
#include "Engine/Platform/Log.h"

namespace Engine {

Scene::Scene(std::string name) : Object(std::move(name)) {}

Scene::~Scene() {
    // Unloaded scenes are empty already; this frees whatever a test left behind without callbacks.
    roots_.Clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent != nullptr && &parent->GetScene() != this)
        throw InvalidOperationException("the parent of a new object must belong to the same scene");
    SceneObject& created = SceneObject::Link(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *this, true)), parent);
    if (parent != nullptr) parent->NotifyComponents(&Component::OnTransformChildrenChanged);
    return created;
}

SceneObject& Scene::GetRoot(std::size_t index) const {
    if (index >= roots_.Count())
        throw std::out_of_range("the scene has " + std::to_string(roots_.Count()) + " root objects, no root " +
                                std::to_string(index));
    return roots_.At(index);
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    return roots_.ToVector();
}

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    const SceneObject* found = nullptr;
    roots_.ForEach([&](const SceneObject& root) {
        root.VisitPreOrder(includeInactive, [&](const SceneObject& object) {
            if (found == nullptr && object.GetName() == name) found = &object;
            return found == nullptr;
        });
    });
    return const_cast<SceneObject*>(found);
}

void Scene::DestroyNow() {
    Log::Warning("A scene is unloaded by loading another one, not destroyed.", this);
    CancelDestroy();
}

void Scene::Activate() {
    if (activated_) return;
    activated_ = true;
    Lifecycle::ActivateTrees(GetRootObjects());
}

void Scene::Unload() {
    // Teardown callbacks may create objects; they go in a further round.
    for (int round = 0; round < 4 && !roots_.Empty(); ++round) {
        Lifecycle::AnnounceUnload(GetRootObjects());
        // What that moved to the root goes too.
        const std::vector<SceneObject*> roots = GetRootObjects();
        Lifecycle::TearDown(roots);
        for (SceneObject* root : roots) ReleaseRoot(*root);
    }
    Lifecycle::Discard(GetRootObjects());
    roots_.Clear();
    enabled_.clear();
    enabledHoles_ = 0;
    enabledInOrder_ = 0;
    MarkDead();
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(const SceneObject& root) {
    ++hierarchyVersion_;
    return roots_.Remove(const_cast<SceneObject&>(root));
}

void Scene::Register(Component& component) {
    const bool inOrder = enabledInOrder_ == enabled_.size() &&
                         (enabled_.empty() ||
                          (enabled_.back() != nullptr && Lifecycle::RunsBefore(enabled_.back(), &component)));
    component.enabledSlot_ = enabled_.size();
    enabled_.push_back(&component);
    if (inOrder) enabledInOrder_ = enabled_.size();
    for (std::size_t i = 0; i < component.enabledLists_.count; ++i) component.enabledLists_.lists[i]->Add(component);
}

void Scene::Unregister(Component& component) {
    const std::size_t slot = component.enabledSlot_;
    if (slot < enabled_.size() && enabled_[slot] == &component) {
        enabled_[slot] = nullptr;
        ++enabledHoles_;
    }
    // Holes at the end go at once, unless a walk holds the positions.
    while (walks_ == 0 && !enabled_.empty() && enabled_.back() == nullptr) {
        enabled_.pop_back();
        --enabledHoles_;
    }
    enabledInOrder_ = std::min(enabledInOrder_, enabled_.size());
    for (std::size_t i = 0; i < component.enabledLists_.count; ++i) component.enabledLists_.lists[i]->Remove(component);
}

void Scene::Tidy() {
    if (walks_ > 0 || (enabledHoles_ == 0 && enabledInOrder_ == enabled_.size())) return;
    // Close the holes, noting how much of the ordered part is left; sort the rest and merge it in.
    std::size_t kept = 0;
    std::size_t keptInOrder = 0;
    for (std::size_t i = 0; i < enabled_.size(); ++i) {
        if (enabled_[i] == nullptr) continue;
        enabled_[kept++] = enabled_[i];
        if (i < enabledInOrder_) keptInOrder = kept;
    }
    enabled_.resize(kept);
    const auto middle = enabled_.begin() + static_cast<std::ptrdiff_t>(keptInOrder);
    std::sort(middle, enabled_.end(), &Lifecycle::RunsBefore);
    std::inplace_merge(enabled_.begin(), middle, enabled_.end(), &Lifecycle::RunsBefore);
    for (std::size_t i = 0; i < enabled_.size(); ++i) enabled_[i]->enabledSlot_ = i;
    enabledHoles_ = 0;
    enabledInOrder_ = enabled_.size();
}

}  // namespace Engine
