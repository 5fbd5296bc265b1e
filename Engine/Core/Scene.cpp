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
    roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent != nullptr && &parent->GetScene() != this)
        throw InvalidOperationException("the parent of a new object must belong to the same scene");
    SceneObject& created = SceneObject::Link(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *this, true)), parent);
    if (parent != nullptr) parent->NotifyComponents(&Component::OnTransformChildrenChanged);
    return created;
}

SceneObject& Scene::GetRoot(std::size_t index) const {
    if (index >= roots_.size())
        throw std::out_of_range("the scene has " + std::to_string(roots_.size()) + " root objects, no root " +
                                std::to_string(index));
    return *roots_[index];
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    const SceneObject* found = nullptr;
    for (const auto& root : roots_) {
        root->VisitPreOrder(includeInactive, [&](const SceneObject& object) {
            if (found == nullptr && object.GetName() == name) found = &object;
            return found == nullptr;
        });
        if (found != nullptr) return const_cast<SceneObject*>(found);
    }
    return nullptr;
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
    for (int round = 0; round < 4 && !roots_.empty(); ++round) {
        const std::vector<SceneObject*> roots = GetRootObjects();
        Lifecycle::TearDown(roots);
        for (SceneObject* root : roots) ReleaseRoot(*root);
    }
    Lifecycle::Discard(GetRootObjects());
    roots_.clear();
    enabled_.clear();
    MarkDead();
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(const SceneObject& root) {
    const auto it = std::find_if(roots_.begin(), roots_.end(), [&root](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    ++hierarchyVersion_;
    std::unique_ptr<SceneObject> released = std::move(*it);
    roots_.erase(it);
    return released;
}

void Scene::Register(Component& component) {
    enabled_.insert(std::upper_bound(enabled_.begin(), enabled_.end(), &component, &Lifecycle::RunsBefore), &component);
    for (std::size_t i = 0; i < component.enabledLists_.count; ++i) component.enabledLists_.lists[i]->Add(component);
}

void Scene::Unregister(Component& component) {
    const auto it = std::find(enabled_.begin(), enabled_.end(), &component);
    if (it != enabled_.end()) enabled_.erase(it);
    for (auto* walk : walks_) std::replace(walk->begin(), walk->end(), &component, static_cast<Component*>(nullptr));
    for (std::size_t i = 0; i < component.enabledLists_.count; ++i) component.enabledLists_.lists[i]->Remove(component);
}

}  // namespace Engine
