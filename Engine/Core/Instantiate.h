#pragma once

#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// Clones original with everything below it: each component by its copy constructor, then every
// reference the copies list (VisitReferences) that leads into the original hierarchy is re-pointed at
// the matching copy; references leading elsewhere stay. The clone is the last child of parent (the
// active scene's root without one), named "<name>(Clone)"; its children keep their names. With a
// parent, keepWorldPose keeps the original's world pose, otherwise its local values; without one the
// clone stands where the original stands. An active clone in a running scene has had Awake and
// OnEnable before this returns.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorldPose = false);
// The same at a world position and rotation.
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

namespace Detail {
struct ClonePlacement {
    SceneObject* parent = nullptr;
    bool keepWorldPose = false;
    bool atPose = false;
    Vector3 position;
    Quaternion rotation;

    static ClonePlacement Under(SceneObject* parent, bool keepWorldPose) {
        ClonePlacement placement;
        placement.parent = parent;
        placement.keepWorldPose = keepWorldPose;
        return placement;
    }
    static ClonePlacement At(Vector3 position, Quaternion rotation, SceneObject* parent) {
        ClonePlacement placement;
        placement.parent = parent;
        placement.atPose = true;
        placement.position = position;
        placement.rotation = rotation;
        return placement;
    }
};
// Clones original as placed and returns the clone's counterpart of counterpartOf (an object or
// component of the original hierarchy; the clone itself for nullptr).
Object& Clone(const SceneObject& original, const ClonePlacement& placement, const Object* counterpartOf);
}  // namespace Detail

// Clones the component's object as above and returns the clone's counterpart of the component.
template <typename T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, SceneObject* parent = nullptr, bool keepWorldPose = false) {
    return dynamic_cast<T&>(Detail::Clone(original.GetSceneObject(), Detail::ClonePlacement::Under(parent, keepWorldPose), &original));
}

template <typename T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) {
    return dynamic_cast<T&>(
        Detail::Clone(original.GetSceneObject(), Detail::ClonePlacement::At(position, rotation, parent), &original));
}

}  // namespace Engine
