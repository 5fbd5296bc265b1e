#include "Engine/Core/Instantiate.h"

#include "Engine/Core/Internal/Cloning.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

namespace Detail {

Object& Clone(const SceneObject& original, const ClonePlacement& placement, const Object* counterpartOf) {
    return Cloning::Clone(original, placement, counterpartOf);
}

}  // namespace Detail

SceneObject& Instantiate(const SceneObject& original) {
    // The cast holds because a null counterpartOf makes Clone return the root copy, a SceneObject.
    return static_cast<SceneObject&>(Detail::Clone(original, {}, nullptr));
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, ParentPose pose) {
    return static_cast<SceneObject&>(Detail::Clone(original, Detail::ClonePlacement::Under(parent, pose), nullptr));
}

SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    return static_cast<SceneObject&>(
        Detail::Clone(original, Detail::ClonePlacement::At(position, rotation, parent), nullptr));
}

}  // namespace Engine
