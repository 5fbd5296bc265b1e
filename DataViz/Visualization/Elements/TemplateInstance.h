#pragma once

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace DataViz::Visualization::Elements {

// Instances of the inactive templates the table and summary are built from.
class TemplateInstance {
public:
    // An active clone of the template as the last child of parent, keeping its local layout; none
    // for no template.
    template <typename T>
    static T* Spawn(const T* original, Engine::Transform& parent) {
        if (!Engine::IsAlive(original)) return nullptr;
        T& clone = Engine::Instantiate(*original, &parent.GetSceneObject(), Engine::ParentPose::KeepLocal);
        clone.GetSceneObject().SetActive(true);
        return &clone;
    }
};

}  // namespace DataViz::Visualization::Elements
