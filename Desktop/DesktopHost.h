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
//   dataviz-desktop [--scene NAME] [--xr] [--frames N [--screenshot FILE]]
//
// Without --scene it starts the host's demo scene. With --frames the window stays hidden and the
// program ends after N frames, writing the last one to FILE as a PNG when asked. With --xr the scene
// is shown in a headset through OpenXR (see Xr::HeadsetMode), the window mirroring the left eye;
// without a runtime, or when the headset session is lost, the program says why and goes on in
// desktop mode, and it ends when the runtime asks it to.
class DesktopHost {
public:
    struct Options {
        std::string scene;
        std::optional<int> frames;
        std::string screenshot;
        bool xr = false;
    };

    // Nothing when the arguments are not understood (the reason is written to errors).
    static std::optional<Options> Parse(const std::vector<std::string>& arguments, std::ostream& errors);
    // The process exit code: 0 done, 1 failed (the reason is written to errors), 2 bad arguments.
    static int Run(const std::vector<std::string>& arguments, std::ostream& errors);
};

}  // namespace Desktop
