#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Interaction {
class AlternateControlsToggle;
}

namespace DataViz::Playground {
class OtherSelectionsMenu;
}

namespace DataViz::Scenes {

// The menu of other selections as every scene authors it: "OtherSelectionsMenu", turned to face the
// player's spawn, a canvas under its title with one row a control: "Reset visualization", the
// "Follow player" toggle, "Reset location", the height's "Lower" and "Raise", "Left-handed" and
// "Right-handed", and the "Alternate controls" toggle of the stage's grab bars. Each toggle shows its
// state as a check in a box.
class OtherSelectionsAuthoring {
public:
    struct Parts {
        Engine::SceneObject& root;
        Playground::OtherSelectionsMenu& menu;
        Interaction::AlternateControlsToggle& alternateControls;
    };

    static Parts Author(Engine::Vector3 position, Engine::Vector3 spawn);
};

}  // namespace DataViz::Scenes
