#include "Engine/Core/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Internal/DestroyQueue.h"
#include "Engine/Core/Internal/Lifecycle.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/SceneManager.h"

namespace Engine {

namespace {
// A chart element's box takes six with its transform; a label four.
constexpr std::size_t TypicalComponentCount = 6;
// What a teardown reads first of each component: its header and what follows it.
constexpr std::size_t ComponentHeadBytes = 128;
}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    Scene& scene = parent != nullptr ? parent->GetScene() : SceneManager::GetActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

SceneObject& SceneObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

SceneObject::SceneObject(std::string name, Scene& scene, bool withTransform) : scene_(&scene), name_(std::move(name)) {
    if (!withTransform) return;
    // The transform and the few parts an object usually gets, without growing step by step.
    components_.reserve(TypicalComponentCount);
    auto transform = Detail::ComponentFactory::Make<Transform>(*this);
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

const std::string* SceneObject::InternTag(std::string tag) {
    // Node-based: a tag's copy never moves once made.
    static std::unordered_set<std::string> tags;
    return &*tags.insert(std::move(tag)).first;
}

const std::string* SceneObject::UntaggedTag() {
    static const std::string* const untagged = InternTag("Untagged");
    return untagged;
}

void SceneObject::SetTag(std::string tag) { tag_ = InternTag(std::move(tag)); }

void* SceneObject::AllocateStorage(std::size_t bytes) { return BlockPool::Allocate(bytes); }

void SceneObject::FreeStorage(void* block, std::size_t bytes) noexcept { BlockPool::Free(block, bytes); }

SceneObject::~SceneObject() {
    // Children first, then components, the transform last: whatever a destructor still reads of
    // its object is there.
    children_.Clear();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount)
        throw std::invalid_argument("a layer is 0 to 31, not " + std::to_string(layer));
    layer_ = static_cast<std::uint8_t>(layer);
}

// Under an inactive parent this changes only activeSelf_: activeInHierarchy_ stays false, so no
// OnEnable or OnDisable follows, but the parent's components are still told.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    ApplyActivityChange(wasActive);
    if (parent_ != nullptr) parent_->NotifyComponents(&Component::OnTransformChildStateChanged);
}

void SceneObject::RefreshActiveInHierarchy() {
    // Reads the parent's stored flag instead of walking up, so the parent must be up to date
    // first. The recursion goes from the top down for that reason.
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    children_.ForEach([](SceneObject& child) { child.RefreshActiveInHierarchy(); });
}

void SceneObject::NoteBeforeDestroyListener() {
    ++beforeDestroyListeners_;
    MarkListeningBelow();
}

void SceneObject::MarkListeningBelow() {
    // Those above a marked object are marked already.
    for (SceneObject* at = this; at != nullptr && !at->listeningBelow_; at = at->parent_) at->listeningBelow_ = true;
}

SceneObject& SceneObject::GetRoot() {
    SceneObject* object = this;
    while (object->parent_ != nullptr) object = object->parent_;
    return *object;
}

SceneObject& SceneObject::GetChild(std::size_t index) const {
    if (index >= children_.Count())
        throw std::out_of_range("'" + GetName() + "' has " + std::to_string(children_.Count()) + " children, no child " +
                                std::to_string(index));
    return children_.At(index);
}

SceneObjectList& SceneObject::Siblings() const { return parent_ != nullptr ? parent_->children_ : scene_->roots_; }

std::size_t SceneObject::GetSiblingIndex() const { return Siblings().IndexOf(*this); }

void SceneObject::SetSiblingIndex(std::size_t index) {
    const std::size_t from = GetSiblingIndex();
    Siblings().Move(*this, index);
    // Compares the place reached, not the one asked for, because Move clamps. For the last of
    // three siblings, asking for 9 ends at 2 again, so the version stays and nobody is told.
    if (GetSiblingIndex() == from) return;
    ++scene_->hierarchyVersion_;
    if (parent_ != nullptr) parent_->NotifyComponents(&Component::OnTransformChildrenChanged);
}

// For "a/b" the first turn finds child "a" and cuts the path to "b"; the second finds no slash and
// returns that child or null. Each step keeps the first match and does not go back: if two
// children are named "a" and only the second has a "b", the result is null. A name that itself
// contains a slash cannot be found.
SceneObject* SceneObject::FindChild(std::string_view nameOrPath) const {
    const SceneObject* object = this;
    while (object != nullptr) {
        const auto slash = nameOrPath.find('/');
        const std::string_view name = nameOrPath.substr(0, slash);
        const SceneObject* next = nullptr;
        object->children_.ForEach([&](const SceneObject& child) {
            if (next == nullptr && child.GetName() == name) next = &child;
        });
        if (slash == std::string_view::npos) return const_cast<SceneObject*>(next);
        object = next;
        nameOrPath.remove_prefix(slash + 1);
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    SceneObject* found = nullptr;
    children_.ForEach([&](SceneObject& child) {
        // Tests a child and then its whole subtree before the next child, so a match deep under
        // the first child wins over the second child itself.
        if (found == nullptr) found = child.GetName() == name ? &child : child.FindDescendant(name);
    });
    return found;
}

bool SceneObject::IsGoing() const {
    // A teardown marks its whole tree, so only this object's mark needs reading.
    if (tearingDown_) return true;
    // A destroy request is looked up on each object up to the root, since one on an ancestor takes
    // this object along.
    for (const SceneObject* at = this; at != nullptr; at = at->parent_)
        if (at->IsDestroyRequested()) return true;
    return false;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_)
        if (object == &ancestor) return true;
    return false;
}

Component& SceneObject::GetComponentAt(std::size_t index) const {
    if (index >= components_.size())
        throw std::out_of_range("'" + GetName() + "' has " + std::to_string(components_.size()) +
                                " components, no component " + std::to_string(index));
    return *components_[index];
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (scene_->IsActivated() && activeInHierarchy_ && !tearingDown_) Lifecycle::ActivateComponent(added);
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->localPosition_ = transform_->localPosition_;
    transform->localRotation_ = transform_->localRotation_;
    transform->localScale_ = transform_->localScale_;
    std::unique_ptr<Component> replaced = std::move(components_.front());
    components_.front() = std::move(transform);
    transform_ = static_cast<Transform*>(components_.front().get());
    ++componentsVersion_;
    replaced->MarkDead();
    // What was cached below went through the old transform.
    transform_->MarkWorldChanged(true);
}

void SceneObject::RemoveComponent(const Component& component) {
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [&component](const auto& owned) { return owned.get() == &component; });
    if (it == components_.end()) return;
    components_.erase(it);
    ++componentsVersion_;
}

void SceneObject::WarnAlreadyPresent(const Component& present) const {
    Log::Warning("'" + GetName() + "' already has a component of this type, which allows one per object; the present "
                 "one is kept.",
                 &present);
}

// Hands ownership to the caller: MoveUnder passes it on to Link, while DestroyNow drops it and so
// frees the tree. ReleaseRoot raises the version itself, so only the path through a parent does so
// here.
std::unique_ptr<SceneObject> SceneObject::Unlink() {
    if (parent_ == nullptr) return scene_->ReleaseRoot(*this);
    ++scene_->hierarchyVersion_;
    std::unique_ptr<SceneObject> self = parent_->children_.Remove(*this);
    parent_ = nullptr;
    return self;
}

SceneObject& SceneObject::Link(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& linked = *object;
    ++linked.scene_->hierarchyVersion_;
    linked.parent_ = parent;
    if (parent != nullptr) {
        // Whatever is made under an object that is being torn down goes with it, without callbacks.
        if (parent->tearingDown_) {
            Log::Warning("'" + linked.GetName() + "' was made under '" + parent->GetName() +
                             "', which is being destroyed; it goes with it.",
                         parent);
            linked.tearingDown_ = true;
        }
        parent->children_.Add(std::move(object));
    } else {
        linked.scene_->roots_.Add(std::move(object));
    }
    if (linked.listeningBelow_ && parent != nullptr) parent->MarkListeningBelow();
    linked.RefreshActiveInHierarchy();
    return linked;
}

void SceneObject::ApplyActivityChange(bool wasActive) {
    // In a scene not yet activated nothing runs here; Scene::Activate later handles its trees in
    // one go.
    if (wasActive == activeInHierarchy_ || !scene_->IsActivated() || tearingDown_) return;
    if (activeInHierarchy_)
        Lifecycle::ActivateTree(*this);
    else
        Lifecycle::DeactivateTree(*this);
}

// The parent must not be this object or lie below it, or the tree would end up owning itself.
// Moving from an active to an inactive parent leaves wasActive true and the new flag false, so the
// tree is deactivated at the end, after adjust and the notifications. The old parent is noted
// first because Unlink clears it. A move within the same parent puts the object last and notifies
// that parent twice.
void SceneObject::MoveUnder(SceneObject* parent, const std::function<void()>& adjust) {
    const bool wasActive = activeInHierarchy_;
    SceneObject* oldParent = parent_;
    Link(Unlink(), parent);
    adjust();
    NotifyTree(&Component::OnTransformParentChanged);
    if (oldParent != nullptr) oldParent->NotifyComponents(&Component::OnTransformChildrenChanged);
    if (parent != nullptr) parent->NotifyComponents(&Component::OnTransformChildrenChanged);
    ApplyActivityChange(wasActive);
}

void SceneObject::NotifyComponents(void (Component::*notification)()) {
    // By index: a notified component may add another.
    for (std::size_t i = 0; i < components_.size(); ++i) Lifecycle::Notify(*components_[i], notification);
}

void SceneObject::NotifyTree(void (Component::*notification)()) {
    // The objects are collected before the first call, so a callback that moves or adds objects
    // does not disturb the traversal. Inactive objects are included.
    std::vector<SceneObject*> objects;
    VisitPreOrder(true, [&objects](const SceneObject& object) {
        objects.push_back(const_cast<SceneObject*>(&object));
        return true;
    });
    for (SceneObject* object : objects) object->NotifyComponents(notification);
}

void SceneObject::PrefetchForDestroy(Lookahead step) const {
    switch (step) {
        case Lookahead::Storage:
            __builtin_prefetch(components_.data());
            children_.PrefetchSlots();
            return;
        case Lookahead::Parts:
            for (const auto& component : components_) PrefetchBytes(component.get(), ComponentHeadBytes);
            children_.ForEach([](const SceneObject& child) { PrefetchBytes(&child, sizeof(SceneObject)); });
            return;
        case Lookahead::PartsStorage:
            children_.ForEach([](const SceneObject& child) { child.PrefetchForDestroy(Lookahead::Storage); });
            return;
        case Lookahead::PartsParts:
            break;
    }
    children_.ForEach([](const SceneObject& child) { child.PrefetchForDestroy(Lookahead::Parts); });
}

void SceneObject::OnDestroyRequested() {
    if (parent_ != nullptr) parent_->NotifyComponents(&Component::OnTransformChildStateChanged);
    Lifecycle::AnnounceDestroy(*this);
}

void SceneObject::DestroyNow() {
    if (tearingDown_) return;
    Lifecycle::AnnounceDestroy(*this);
    // Asked from a callback or routine step running below this object, freeing it now would free the
    // caller; it goes with the deferred destructions instead.
    if (Lifecycle::IsBusyWithin(*this)) {
        DestroyQueue::Defer(*this);
        return;
    }
    Lifecycle::TearDown(*this);
    SceneObject* parent = parent_;
    // Frees this object and everything below it.
    Unlink();
    if (parent != nullptr && !parent->tearingDown_) parent->NotifyComponents(&Component::OnTransformChildrenChanged);
}

}  // namespace Engine
