#pragma once

namespace DataViz::Scenes {

// An environment of a lakeside street: a basin whose water rises with climate data (the
// environment view) beside a few houses.
class LakesideScene {
public:
    static void Author();
};

}  // namespace DataViz::Scenes
