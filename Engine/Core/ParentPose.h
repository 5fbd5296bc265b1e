#pragma once

namespace Engine {

// What an object keeps when it is placed under a parent (Transform::SetParent, Instantiate):
//
//   label.GetTransform().SetParent(&panel.GetTransform(), ParentPose::KeepWorld);  // stays put in the world
//   Instantiate(rowTemplate, &list, ParentPose::KeepLocal);                        // the template's local values
enum class ParentPose {
    // The world position, rotation and, as far as the new parent's scale allows, scale stay.
    KeepWorld,
    // The local position, rotation and scale stay; the world pose follows the new parent.
    KeepLocal,
};

}  // namespace Engine
