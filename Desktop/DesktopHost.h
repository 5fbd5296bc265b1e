#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Desktop {

// The desktop program: a window, the frame loop with real frame times, the window's keyboard and
// mouse fed into the input driver, the screen size kept to the window's, and the main camera's view
// of the scene drawn each frame.
//
//   dataviz-desktop [--scene NAME] [--api-base-url URL] [--xr] [--frames N [--screenshot FILE] | --tour FOLDER]
//                   [--exit-screenshot FILE]
//
// Without --scene it starts the application's main scene. The web API's base URL is the host's
// own setting: --api-base-url, else the environment variable DATAVIZ_API_BASE_URL, else the build's
// default; the application's data source takes it. With --frames the window stays hidden and the
// program ends after N frames, writing the last one to FILE as a PNG when asked. With --xr the scene
// is shown in a headset through OpenXR (see Xr::HeadsetMode), the window mirroring the left eye;
// without a runtime, or when the headset session is lost, the program says why and goes on in
// desktop mode, and it ends when the runtime asks it to. With --tour the window stays hidden too and
// the demo tour runs (signed in as the demo user, a bar chart on the stage), leaving a picture of
// each step in FOLDER and printing the pictures' paths. SIGTERM and
// Ctrl+C end the frame loop as closing the window does; --exit-screenshot writes the last frame
// then, however the program ends.
class DesktopHost {
public:
    struct Options {
        std::string scene;
        // Blank: DATAVIZ_API_BASE_URL, else the build's default.
        std::string apiBaseUrl;
        std::optional<int> frames;
        std::string screenshot;
        std::string tour;
        std::string exitScreenshot;
        bool xr = false;
    };

    static constexpr const char* BaseUrlVariable = "DATAVIZ_API_BASE_URL";

    // Nothing when the arguments are not understood (the reason is written to errors). A base URL
    // the data source would refuse (not https, and not plain http to this computer) is refused here.
    static std::optional<Options> Parse(const std::vector<std::string>& arguments, std::ostream& errors);
    // The process exit code: 0 done, 1 failed (the reason is written to errors), 2 bad arguments.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
};

}  // namespace Desktop
