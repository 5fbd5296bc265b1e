#include "Engine/Core/Instantiate.h"

#include <unordered_map>

#include "Engine/Core/Lifecycle.h"
#include "Engine/Core/RefVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/SceneManager.h"

namespace Engine {

// Builds the copy of a hierarchy; a friend of the scene classes. The copy is assembled detached, so
// nothing of it takes part in the frame before it is complete and placed.
class Cloning {
public:
    using CopyMap = std::unordered_map<const Object*, Object*>;

    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, Scene& scene, CopyMap& map) {
        std::unique_ptr<SceneObject> copy(new SceneObject(original.GetName(), scene, false));
        copy->layer_ = original.layer_;
        copy->tag_ = original.tag_;
        copy->activeSelf_ = original.activeSelf_;
        map[&original] = copy.get();
        for (const auto& component : original.components_) {
            auto clone = Detail::ComponentFactory::Clone(*component, *copy);
            map[component.get()] = clone.get();
            copy->components_.push_back(std::move(clone));
        }
        copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
        for (const auto& child : original.children_) {
            auto childCopy = CopyTree(*child, scene, map);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    }

    static void Repoint(SceneObject& copy, const CopyMap& map) {
        struct Remap : RefVisitor {
            const CopyMap& copies;
            explicit Remap(const CopyMap& copies) : copies(copies) {}
            Object* Map(Object* target) override {
                const auto it = copies.find(target);
                return it != copies.end() ? it->second : target;
            }
        } remap(map);
        for (const auto& component : copy.components_) component->VisitReferences(remap);
        for (const auto& child : copy.children_) Repoint(*child, map);
    }

    static Object& Clone(const SceneObject& original, const Detail::ClonePlacement& placement,
                         const Object* counterpartOf) {
        if (!original.IsAlive()) throw InvalidOperationException("a destroyed object cannot be cloned");
        Scene& scene = placement.parent != nullptr ? placement.parent->GetScene() : SceneManager::GetActiveScene();
        CopyMap map;
        std::unique_ptr<SceneObject> copy = CopyTree(original, scene, map);
        Repoint(*copy, map);
        copy->SetName(original.GetName() + "(Clone)");

        const Ref<Object> counterpart(counterpartOf != nullptr ? map.at(counterpartOf) : copy.get());
        const Transform& source = original.GetTransform();
        SceneObject& clone = SceneObject::Link(std::move(copy), placement.parent);
        Transform& transform = clone.GetTransform();
        if (placement.atPose)
            transform.SetPositionAndRotation(placement.position, placement.rotation);
        else if (placement.parent == nullptr || placement.keepWorldPose)
            transform.SetWorldPose(source.GetPosition(), source.GetRotation(), source.GetLossyScale());
        if (scene.IsActivated() && clone.IsActiveInHierarchy() && !clone.IsBeingDestroyed())
            Lifecycle::ActivateTree(clone);
        if (!counterpart) throw InvalidOperationException("the clone was destroyed while it activated");
        return *counterpart.Get();
    }
};

namespace Detail {

Object& Clone(const SceneObject& original, const ClonePlacement& placement, const Object* counterpartOf) {
    return Cloning::Clone(original, placement, counterpartOf);
}

}  // namespace Detail

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPose) {
    return static_cast<SceneObject&>(Detail::Clone(original, Detail::ClonePlacement::Under(parent, keepWorldPose), nullptr));
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    return static_cast<SceneObject&>(
        Detail::Clone(original, Detail::ClonePlacement::At(position, rotation, parent), nullptr));
}

}  // namespace Engine
