#pragma once

#include <string>

namespace DataViz::Scenes {

// What the host that starts the application tells it (the desktop host's command line, a test):
// the web API's base URL, which the data-source asset takes. Blank means the build's default.
struct ApplicationSettings {
    std::string apiBaseUrl;
};

}  // namespace DataViz::Scenes
