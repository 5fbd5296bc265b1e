#pragma once

#include <string_view>

#include "DataViz/Scenes/ApplicationSettings.h"

namespace DataViz::Scenes {

// The application's scenes by name, registered with the scene manager together with the layers
// they use and the assets they share: the main scene, where the application starts, and the
// environments the environment menu switches between.
class ApplicationScenes {
public:
    static constexpr std::string_view Main = "Main";
    static constexpr std::string_view Forest = "Forest";
    static constexpr std::string_view Lakeside = "Lakeside";

    // Names the layers, makes the shared assets (the data source taking the settings' base URL) and
    // registers every scene. Safe to call again, as a host started twice in one process does.
    static void Register(const ApplicationSettings& settings);
};

}  // namespace DataViz::Scenes
