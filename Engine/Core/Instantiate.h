#pragma once

#include <string_view>
#include <type_traits>

#include "Engine/Core/ParentPose.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// Clones original with everything below it, each component by its copy constructor. Every Ref the
// copies took (plain members, containers and nested records alike) that leads into the original
// hierarchy is then re-pointed at the matching copy; the others stay. The clone is named
// "<name>(Clone)" (or the name given), its children keep their names, and it is the last child of
// parent (the last root of the active scene without one). An active clone in a running scene has had Awake and OnEnable
// before this returns.
//
//   SceneObject& copy = Instantiate(original);                                  // where the original stands
//   SceneObject& row = Instantiate(rowTemplate, &list, ParentPose::KeepLocal);   // under a parent (or none)
//   SceneObject& pin = Instantiate(pinTemplate, position, rotation, &map);       // at a world pose
//   Marker& marker = Instantiate(markerTemplate, &map, ParentPose::KeepWorld);   // a component's clone
//   Label& label = Instantiate(labelTemplate, &chart, ParentPose::KeepLocal, "Label");  // named so
//
// Under a parent whose teardown is under way it warns, and the clone goes with that teardown.
SceneObject& Instantiate(const SceneObject& original);
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, ParentPose pose);
SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);

namespace Detail {
struct ClonePlacement {
    SceneObject* parent = nullptr;
    ParentPose pose = ParentPose::KeepWorld;
    bool atPose = false;
    Vector3 position;
    Quaternion rotation;
    // The clone's name; empty: "<name>(Clone)".
    std::string_view name;

    static ClonePlacement Under(SceneObject* parent, ParentPose pose) {
        ClonePlacement placement;
        placement.parent = parent;
        placement.pose = pose;
        return placement;
    }
    static ClonePlacement At(Vector3 position, Quaternion rotation, SceneObject* parent) {
        ClonePlacement placement = Under(parent, ParentPose::KeepWorld);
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
T& Instantiate(const T& original) {
    return Detail::AsCloneOf<T>(Detail::Clone(original.GetSceneObject(), {}, &original));
}

template <typename T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, SceneObject* parent, ParentPose pose) {
    return Detail::AsCloneOf<T>(Detail::Clone(original.GetSceneObject(), Detail::ClonePlacement::Under(parent, pose), &original));
}

// Named at once: a chart's thousands of labels need no "(Clone)" name made and dropped each.
template <typename T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, SceneObject* parent, ParentPose pose, std::string_view name) {
    Detail::ClonePlacement placement = Detail::ClonePlacement::Under(parent, pose);
    placement.name = name;
    return Detail::AsCloneOf<T>(Detail::Clone(original.GetSceneObject(), placement, &original));
}

template <typename T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) {
    return Detail::AsCloneOf<T>(
        Detail::Clone(original.GetSceneObject(), Detail::ClonePlacement::At(position, rotation, parent), &original));
}

}  // namespace Engine
