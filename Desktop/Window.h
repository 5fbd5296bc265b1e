#pragma once

#include <stdexcept>
#include <string>

struct GLFWwindow;

namespace Desktop {

// The reason a window could not be had, worded for the person who started the program.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A GLFW window with a current OpenGL 3.3 core context. One at a time in a process.
// Starts the window library on the display. A loaded X server now and then refuses a connection
// for a moment, so a named display is tried a few times before it counts as missing.
bool InitializeDisplay();

class Window {
public:
    // Throws WindowError without a display or without OpenGL 3.3.
    Window(int width, int height, const std::string& title, bool visible);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool ShouldClose() const;
    void PollEvents();
    void SwapBuffers();
    // In pixels, which may differ from the size asked for.
    int FramebufferWidth() const;
    int FramebufferHeight() const;
    GLFWwindow* Handle() const { return window_; }

private:
    GLFWwindow* window_ = nullptr;
};

}  // namespace Desktop
