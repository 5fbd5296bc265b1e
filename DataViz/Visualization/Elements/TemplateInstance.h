#pragma once

#include <string_view>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace DataViz::Visualization::Elements {

// Instances of the inactive templates the table and summary are built from.
class TemplateInstance {
public:
    // An active clone of the template as the last child of parent, keeping its local layout, named
    // name ("<template's name>(Clone)" for none); none for no template. Named at once, a row or card
    // makes no clone name to drop.
    template <typename T>
    static T* Spawn(const T* original, Engine::Transform& parent, std::string_view name = {}) {
        if (!Engine::IsAlive(original)) return nullptr;
        T& clone = Engine::Instantiate(*original, &parent.GetSceneObject(), Engine::ParentPose::KeepLocal, name);
        clone.GetSceneObject().SetActive(true);
        return &clone;
    }

    // An inactive clone of the template as the last child of parent, keeping its local layout, for
    // other instances to be copied from; none for no template.
    template <typename T>
    static T* SpawnPrototype(const T* original, Engine::Transform& parent) {
        if (!Engine::IsAlive(original)) return nullptr;
        T& clone = Engine::Instantiate(*original, &parent.GetSceneObject(), Engine::ParentPose::KeepLocal);
        clone.GetSceneObject().SetActive(false);
        return &clone;
    }
};

}  // namespace DataViz::Visualization::Elements
