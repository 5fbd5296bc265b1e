#pragma once

#include "DataViz/Scenes/ApplicationSettings.h"

namespace DataViz::Scenes {

// An environment of woodland: a clearing whose spawn volume grows trees from deforestation data
// (the environment view), among a few standing trees.
class ForestScene {
public:
    static void Author(const ApplicationSettings& settings);
};

}  // namespace DataViz::Scenes
