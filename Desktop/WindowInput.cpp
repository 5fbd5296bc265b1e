/*
 * Translates GLFW's keyboard and mouse callbacks into calls on the engine's static InputDriver.
 * The constructor stores this object in the window's user pointer, and each callback finds it
 * there and forwards to the matching On method. GLFW calls them while events are being processed,
 * so input arrives during Window::PollEvents. The window is held by reference and must outlive
 * this object, whose destructor still uses its handle.
 */
#include "Desktop/WindowInput.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <utility>

#include "Desktop/Window.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Input/Mouse.h"

namespace Desktop {

using Engine::InputDriver;
using Engine::Key;

namespace {

// GLFW callbacks are plain functions without an object of their own. The pointer is not checked,
// so it must be set for as long as a callback is installed.
WindowInput& From(GLFWwindow* window) { return *static_cast<WindowInput*>(glfwGetWindowUserPointer(window)); }

// One wheel notch as the engine counts it.
constexpr double NotchUnits = 120.0;

}  // namespace

WindowInput::WindowInput(Window& window) : window_(window) {
    GLFWwindow* handle = window.Handle();
    // Set before the callbacks, which dereference it. It also ties the callbacks to this address,
    // one reason the class cannot be copied.
    glfwSetWindowUserPointer(handle, this);
    glfwSetKeyCallback(handle, [](GLFWwindow* w, int key, int, int action, int) { From(w).OnKey(key, action); });
    glfwSetCursorPosCallback(handle, [](GLFWwindow* w, double x, double y) { From(w).OnCursor(x, y); });
    glfwSetMouseButtonCallback(handle,
                               [](GLFWwindow* w, int button, int action, int) { From(w).OnButton(button, action); });
    glfwSetScrollCallback(handle, [](GLFWwindow* w, double x, double y) { From(w).OnScroll(x, y); });
    InputDriver::SetKeyboardPresent(true);
    InputDriver::SetMousePresent(true);
}

WindowInput::~WindowInput() {
    GLFWwindow* handle = window_.Handle();
    // The callbacks go before the user pointer, so that none can run and find it null.
    glfwSetKeyCallback(handle, nullptr);
    glfwSetCursorPosCallback(handle, nullptr);
    glfwSetMouseButtonCallback(handle, nullptr);
    glfwSetScrollCallback(handle, nullptr);
    glfwSetWindowUserPointer(handle, nullptr);
}

// Letters and digits are mapped by offset, which relies on Key keeping A to Z and Digit0 to Digit9
// in unbroken order: GLFW_KEY_D is 3 past GLFW_KEY_A and becomes Key::A + 3. The rest are looked
// up in a table.
Key WindowInput::KeyFromGlfw(int glfwKey) {
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_0));
    static constexpr std::pair<int, Key> Named[] = {
        {GLFW_KEY_SPACE, Key::Space},          {GLFW_KEY_ENTER, Key::Enter},
        {GLFW_KEY_KP_ENTER, Key::Enter},       {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_TAB, Key::Tab},              {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_DELETE, Key::Delete},        {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
        {GLFW_KEY_RIGHT_SHIFT, Key::RightShift}, {GLFW_KEY_LEFT_CONTROL, Key::LeftCtrl},
        {GLFW_KEY_RIGHT_CONTROL, Key::RightCtrl}, {GLFW_KEY_LEFT_ALT, Key::LeftAlt},
        {GLFW_KEY_RIGHT_ALT, Key::RightAlt},   {GLFW_KEY_UP, Key::UpArrow},
        {GLFW_KEY_DOWN, Key::DownArrow},       {GLFW_KEY_LEFT, Key::LeftArrow},
        {GLFW_KEY_RIGHT, Key::RightArrow},
    };
    for (const auto& [code, key] : Named)
        if (code == glfwKey) return key;
    // OnKey hands this value to the driver like any other key rather than dropping the event.
    return Key::None;
}

void WindowInput::OnKey(int glfwKey, int action) {
    // Repeats change nothing: the key is still down.
    if (action == GLFW_REPEAT) return;
    InputDriver::SetKey(KeyFromGlfw(glfwKey), action == GLFW_PRESS);
}

void WindowInput::OnCursor(double x, double y) {
    // GLFW reports window coordinates from the top-left; screens count framebuffer pixels from the
    // bottom-left, and the two differ on high-density displays.
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(window_.Handle(), &windowWidth, &windowHeight);
    // A window without area would make the scales below divide by zero; the last position stands
    // instead.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const double scaleX = static_cast<double>(window_.FramebufferWidth()) / windowWidth;
    const double scaleY = static_cast<double>(window_.FramebufferHeight()) / windowHeight;
    // The flip is done in window units, before scaling. In an 800 by 600 window with a 1600 by
    // 1200 framebuffer, (100, 150) becomes x = 100 * 2 = 200 and y = (600 - 150) * 2 = 900.
    InputDriver::SetMousePosition({static_cast<float>(x * scaleX), static_cast<float>((windowHeight - y) * scaleY)});
}

void WindowInput::OnButton(int glfwButton, int action) {
    Engine::MouseButton button;
    switch (glfwButton) {
        case GLFW_MOUSE_BUTTON_LEFT: button = Engine::MouseButton::Left; break;
        case GLFW_MOUSE_BUTTON_RIGHT: button = Engine::MouseButton::Right; break;
        case GLFW_MOUSE_BUTTON_MIDDLE: button = Engine::MouseButton::Middle; break;
        // Other buttons are ignored; returning here also keeps button from being read unset.
        default: return;
    }
    InputDriver::SetMouseButton(button, action == GLFW_PRESS);
}

void WindowInput::OnScroll(double x, double y) {
    // Fractions are kept, so half a notch from a smooth-scrolling device adds 60.
    InputDriver::AddMouseScroll({static_cast<float>(x * NotchUnits), static_cast<float>(y * NotchUnits)});
}

}  // namespace Desktop
