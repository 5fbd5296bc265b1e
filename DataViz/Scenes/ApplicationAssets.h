#pragma once

#include <string_view>
#include <vector>

#include "DataViz/Scenes/ApplicationSettings.h"

namespace Engine {
class InputActionReference;
}

namespace DataViz::Data::Sources {
class ApiDataSource;
}

namespace DataViz::Visualization {
class VisualizationConfig;
}

namespace DataViz::Scenes {

// The authored assets every scene of the application shares, alive across scene loads: the HTTP
// data source (its base URL the host's setting), the eight visualization configurations in the
// order the control panel offers them, and the input actions of the teleporter and the menu.
// Ensure makes what is missing and brings the base URL up to date, so it may run any number of times.
class ApplicationAssets {
public:
    static constexpr std::string_view DataSourceName = "ApiDataSource";
    static constexpr std::string_view TeleportStartName = "Teleport Start";
    static constexpr std::string_view TeleportFinishName = "Teleport Finish";
    static constexpr std::string_view MenuToggleName = "Menu Toggle";
    // Where the teleport actions listen until the handedness controller rebinds them.
    static constexpr std::string_view TeleportPath = "<XRController>{RightHand}/primaryButton";
    static constexpr std::string_view MenuTogglePath = "<XRController>{LeftHand}/menuButton";

    static void Ensure(const ApplicationSettings& settings);

    // Each found again by name, so a scene built after a reset of the assets makes them anew.
    static Data::Sources::ApiDataSource& DataSource();
    static std::vector<Visualization::VisualizationConfig*> Configurations();
    static Engine::InputActionReference& Action(std::string_view name);

private:
    static void EnsureConfigurations();
};

}  // namespace DataViz::Scenes
