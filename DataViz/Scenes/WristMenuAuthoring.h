#pragma once

#include "DataViz/Scenes/PlayerRigAuthoring.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

namespace DataViz::Interaction {
class UprightActivator;
}

namespace DataViz::Playground {
class OtherSelectionsMenu;
}

namespace DataViz::Scenes {

// The wrist menu on the hand that does not hold the teleport: "WristMenuLeft" on the left hand of a
// right-handed player, "WristMenuRight" on the right hand of a left-handed one (the rig's handedness
// controller shows one and hides the other). Its small canvas, "Panel", shows only while the wrist is
// turned thumb up, so the menu stands upright above the hand facing the player. It holds the two
// resets of the menu of other selections, at hand wherever the player has gone: "Visualization" (the
// stage back in front of the player) and "Location" (the player back where the scene started them).
class WristMenuAuthoring {
public:
    // Degrees the wrist's holder is rolled against its hand, so that it stands upright when the hand
    // is turned thumb up.
    static constexpr float Roll = 90;

    struct Wrist {
        Engine::SceneObject& holder;
        Interaction::UprightActivator& activator;
        Engine::SceneObject& panel;
        Playground::OtherSelectionsMenu& menu;
    };
    struct Parts {
        Wrist left;
        Wrist right;
    };

    // On both hands of the rig, each entered in the handedness controller's lists.
    static Parts Author(const PlayerRigAuthoring::Parts& rig);
};

}  // namespace DataViz::Scenes
