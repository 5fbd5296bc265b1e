#pragma once

#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class AnimatorController;
class SceneObject;
}  // namespace Engine

namespace Suburb {
class SimpleOpenClose;
}

namespace DataViz::Scenes {

// A door of the environments: an object with its animator and its click marker, its "Hinge" at one
// edge and the "Leaf" (a box with a collider) on the hinge, so a click from a hand pointer or the
// desktop mouse swings it open or shut (Suburb::SimpleOpenClose). It opens outwards, towards the
// side its front faces (-z of its parent). The swings are shared assets, one per hinge side, made
// when first needed.
class DoorAuthoring {
public:
    enum class Hinge { Left, Right };

    static constexpr float OpenAngle = 80;
    static constexpr float SwingSeconds = 0.8f;

    struct Door {
        Engine::SceneObject& root;
        Engine::SceneObject& hinge;
        Engine::SceneObject& leaf;
        Suburb::SimpleOpenClose& script;
    };

    // A door of size (width, height) whose bottom middle stands at localPosition under parent.
    static Door Author(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 localPosition,
                       Engine::Vector2 size, Hinge hinge, Engine::Color color);
    // Two leaves "LeftLeaf" and "RightLeaf" side by side under an object named name, each linked to the
    // other, so a click on either opens or shuts both; returns the left leaf.
    static Door AuthorDouble(Engine::SceneObject& parent, const std::string& name, Engine::Vector3 localPosition,
                             Engine::Vector2 size, Engine::Color color);

    // The "Close" and "Open" swings of a door hinged on that side.
    static Engine::AnimatorController& Swing(Hinge hinge);
};

}  // namespace DataViz::Scenes
