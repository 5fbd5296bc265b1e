#pragma once

namespace Desktop {

// A small scene of the host's own (coloured shapes on a floor, a translucent pane, a line and a
// titled canvas, seen by a main camera), to look at the renderer until the application registers
// its scenes.
class DemoScene {
public:
    static constexpr const char* Name = "Desktop Demo";
    static void Register();
};

}  // namespace Desktop
