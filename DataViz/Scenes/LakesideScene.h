#pragma once

#include "DataViz/Scenes/ApplicationSettings.h"

namespace DataViz::Scenes {

// An environment of a lakeside street: a basin whose water rises with climate data (the
// environment view) beside a few houses.
class LakesideScene {
public:
    static void Author(const ApplicationSettings& settings);
};

}  // namespace DataViz::Scenes
