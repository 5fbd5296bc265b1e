#pragma once

#include "DataViz/Scenes/ApplicationSettings.h"
#include "DataViz/Scenes/MainMenuAuthoring.h"
#include "DataViz/Scenes/OtherSelectionsAuthoring.h"
#include "DataViz/Scenes/PlayerRigAuthoring.h"
#include "DataViz/Scenes/StageAuthoring.h"
#include "DataViz/Scenes/Surroundings.h"

namespace Engine {
class EventSystem;
class SceneObject;
}  // namespace Engine

namespace DataViz::Scenes {

// What every scene of the application holds, since loading one replaces the whole scene: the
// surroundings, the player rig at the origin facing +z, the UI event system with the hand UI input
// module, the stage in front of the player, the main menu to its left, the menu of other selections
// further left (following the player where they teleport), the environment menu to the right,
// beyond the drill-down panel, and the wrist menu on the hand without the teleport.
class CommonScene {
public:
    static constexpr Engine::Vector3 Spawn{0, 0, 0};
    static constexpr Engine::Vector3 MainMenuPosition{-1.0f, 1.3f, 1.75f};
    // Right of the player, clear of the drill-down panel beside the stage: a turn to the right brings it.
    static constexpr Engine::Vector3 EnvironmentMenuPosition{1.55f, 1.3f, 1.1f};
    // Left of the player, clear of the main menu: a turn to the left brings it.
    static constexpr Engine::Vector3 OtherSelectionsPosition{-1.45f, 1.3f, 0.85f};

    struct Parts {
        Engine::SceneObject& ground;
        PlayerRigAuthoring::Parts rig;
        Engine::EventSystem& eventSystem;
        StageAuthoring::Parts stage;
        MainMenuAuthoring::Parts menu;
        OtherSelectionsAuthoring::Parts otherSelections;
    };

    static Parts Author(const Surroundings::Look& look, const ApplicationSettings& settings);
};

}  // namespace DataViz::Scenes
