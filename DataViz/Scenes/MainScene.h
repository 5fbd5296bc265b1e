#pragma once

namespace DataViz::Scenes {

// The scene the application starts in: an open plaza under a clear sky, the player at its centre
// with the stage ahead and the main menu to the left.
class MainScene {
public:
    static void Author();
};

}  // namespace DataViz::Scenes
