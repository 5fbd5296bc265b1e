#pragma once

#include <string>

namespace DataViz::Scenes {

// What the host that starts the application tells it (the desktop host's command line, a test):
// the web API's base URL, which the data-source asset takes (blank: the build's default), and
// whether a headset or the desktop's mouse and keyboard drive the scenes.
struct ApplicationSettings {
    enum class Controls { Headset, Desktop };

    std::string apiBaseUrl;
    // Desktop switches the desktop debug controller on.
    Controls controls = Controls::Headset;
};

}  // namespace DataViz::Scenes
