#include "Desktop/Window.h"

#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace Desktop {

namespace {

std::string lastGlfwError;

// Copies the text, because GLFW keeps its own string valid only until the next error or the end of
// the callback.
void KeepGlfwError(int, const char* description) { lastGlfwError = description != nullptr ? description : ""; }

std::string Detail() { return lastGlfwError.empty() ? std::string() : " (" + lastGlfwError + ")"; }

// Mesa unloads its driver when the display closes, and what the driver still held then reads as
// leaked to the leak checker of the sanitizer build; so the driver stays loaded until the process ends.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            // RTLD_NOLOAD finds only what is already loaded, and RTLD_NODELETE pins it, so this
            // never brings in a new library.
            if (name.find("/dri/") != std::string_view::npos) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

bool InitializeDisplay() {
    const char* display = std::getenv("DISPLAY");
    const int attempts = display != nullptr && *display != '\0' ? 5 : 1;
    for (int attempt = 1;; ++attempt) {
        if (glfwInit() == GLFW_TRUE) return true;
        if (attempt == attempts) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
}

Window::Window(int width, int height, const std::string& title, bool visible) {
    lastGlfwError.clear();
    glfwSetErrorCallback(KeepGlfwError);
    if (!InitializeDisplay())
        throw WindowError("No display to open a window on: set DISPLAY to a running X server" + Detail());
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (window_ == nullptr) {
        const std::string detail = Detail();
        glfwTerminate();
        throw WindowError("OpenGL 3.3 core is not available on this display" + detail);
    }
    glfwMakeContextCurrent(window_);
    if (epoxy_gl_version() < 33) {
        glfwDestroyWindow(window_);
        glfwTerminate();
        throw WindowError("OpenGL 3.3 core is not available on this display");
    }
    KeepGlDriverLoaded();
    glfwSwapInterval(visible ? 1 : 0);
}

Window::~Window() {
    // The context goes with the window, so objects that delete OpenGL names in their destructors
    // must be gone by now.
    glfwDestroyWindow(window_);
    glfwTerminate();
}

bool Window::ShouldClose() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }

void Window::PollEvents() { glfwPollEvents(); }

void Window::SwapBuffers() { glfwSwapBuffers(window_); }

int Window::FramebufferWidth() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return width;
}

int Window::FramebufferHeight() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return height;
}

}  // namespace Desktop
