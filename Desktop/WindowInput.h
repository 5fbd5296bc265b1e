#pragma once

#include "Engine/Input/Key.h"

namespace Desktop {

class Window;

// Feeds a window's keyboard and mouse into the engine's input driver while it lives: keys by their
// position on a US layout, the pointer in framebuffer pixels from the bottom-left, the wheel at 120
// a notch. Both devices are present from the start.
class WindowInput {
public:
    explicit WindowInput(Window& window);
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;
    ~WindowInput();

    // GLFW's key code to ours; Key::None for a key the engine has no name for.
    static Engine::Key KeyFromGlfw(int glfwKey);

    // What the window's callbacks report (public so tests can report without a person at the keys).
    void OnKey(int glfwKey, int action);
    void OnCursor(double x, double y);
    void OnButton(int glfwButton, int action);
    void OnScroll(double x, double y);

private:
    Window& window_;
};

}  // namespace Desktop
