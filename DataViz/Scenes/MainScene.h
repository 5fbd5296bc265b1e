#pragma once

#include "DataViz/Scenes/ApplicationSettings.h"

namespace DataViz::Scenes {

// The scene the application starts in: an open plaza under a clear sky, the player at its centre
// with the stage ahead and the main menu to the left.
class MainScene {
public:
    static void Author(const ApplicationSettings& settings);
};

}  // namespace DataViz::Scenes
