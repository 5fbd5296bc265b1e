#pragma once

namespace Engine {

// The size in pixels of what the cameras draw into: the window of the desktop host, 1280 x 720 in a
// headless run until set. Process-wide; Runtime::Reset puts it back to 1280 x 720.
class Screen {
public:
    static int Width();
    static int Height();
    // Throws std::invalid_argument unless both are positive.
    static void SetSize(int width, int height);
};

}  // namespace Engine
