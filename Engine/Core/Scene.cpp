#include "Engine/Core/Scene.h"

#include <stdexcept>

#include "Engine/Core/Internal/EnabledList.h"
#include "Engine/Core/Internal/Lifecycle.h"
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
    // The constructor is private and open to friends such as Scene, so std::make_unique could not
    // call it.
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
            // Returning false only stops the descent, and ForEach still offers the remaining
            // siblings and roots; the null test above keeps the first match.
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
    // Set before the callbacks run, so a component that an Awake adds to an active object is
    // activated at once by AttachComponent.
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
        // ReleaseRoot returns the owning pointer; dropping it here frees the root and everything
        // below it.
        for (SceneObject* root : roots) ReleaseRoot(*root);
    }
    // Reached with roots left only if callbacks kept creating objects through all four rounds.
    Lifecycle::Discard(GetRootObjects());
    roots_.Clear();
    // Clears what is still listed, so that no pass keeps a pointer to a freed component.
    for (PassList& pass : passes_) pass.Clear();
    MarkDead();
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(const SceneObject& root) {
    ++hierarchyVersion_;
    return roots_.Remove(const_cast<SceneObject&>(root));
}

namespace {
constexpr FramePass UpdatePasses[] = {FramePass::FixedUpdate, FramePass::Update, FramePass::LateUpdate};
}  // namespace

void Scene::Register(Component& component) {
    const std::uint32_t passes = Lifecycle::PassesOf(component);
    if (!component.started_) {
        // Known to do nothing in Start or any frame after: it counts as starting, started at once,
        // since nothing can tell the difference.
        if (passes == 0) {
            component.started_ = true;
            PassOf(FramePass::Start).AddTakenOut(component);
        } else {
            PassOf(FramePass::Start).Add(component);
        }
    }
    if (component.updating_) JoinUpdates(component, passes);
    const Detail::EnabledListSet lists = component.EnabledLists();
    for (std::size_t i = 0; i < lists.count; ++i) lists.lists[i]->Add(component, i);
}

void Scene::Unregister(Component& component) {
    // Left before its first frame: it has not started after all.
    if (PassOf(FramePass::Start).IsTakenOut(component)) component.started_ = false;
    PassOf(FramePass::Start).Remove(component);
    LeaveUpdates(component);
    const Detail::EnabledListSet lists = component.EnabledLists();
    for (std::size_t i = 0; i < lists.count; ++i) lists.lists[i]->Remove(component);
}

void Scene::JoinUpdates(Component& component) { JoinUpdates(component, Lifecycle::PassesOf(component)); }

void Scene::JoinUpdates(Component& component, std::uint32_t passes) {
    for (const FramePass pass : UpdatePasses)
        if ((passes & Lifecycle::PassBit(pass)) != 0) PassOf(pass).Add(component);
}

void Scene::LeaveUpdates(Component& component) {
    // Needs no TakesPart test as in JoinUpdates, because PassList::Remove does nothing for a
    // component that is not listed.
    for (const FramePass pass : UpdatePasses) PassOf(pass).Remove(component);
}

}  // namespace Engine
