/*
 * Checks how window events become keyboard and mouse state. The first test needs no window and
 * tries the key table alone; the fixture's test calls the WindowInput handlers directly, as if
 * GLFW had reported the events, and reads the engine's devices after Step. Nothing is read between
 * an event and its Step, since the state changes with the frame.
 */
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <optional>

#include "Desktop/Window.h"
#include "Desktop/WindowInput.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/Input/Mouse.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Desktop::WindowInput;
using Engine::Key;

TEST(WindowInputKeys, GlfwKeysMapToTheEnginesByPosition) {
    // Keypad Enter shares the engine's Enter, and keys without a counterpart, such as F5, give
    // None.
    const std::pair<int, Key> cases[] = {
        {GLFW_KEY_A, Key::A},          {GLFW_KEY_W, Key::W},          {GLFW_KEY_Z, Key::Z},
        {GLFW_KEY_0, Key::Digit0},     {GLFW_KEY_9, Key::Digit9},     {GLFW_KEY_TAB, Key::Tab},
        {GLFW_KEY_KP_ENTER, Key::Enter}, {GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
        {GLFW_KEY_RIGHT_CONTROL, Key::RightCtrl}, {GLFW_KEY_LEFT, Key::LeftArrow},
        {GLFW_KEY_F5, Key::None},      {GLFW_KEY_UNKNOWN, Key::None},
    };
    for (const auto& [glfw, key] : cases) EXPECT_EQ(WindowInput::KeyFromGlfw(glfw), key) << glfw;
}

class WindowInputTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        window.emplace(320, 240, "WindowInputTest", false);
        // The input refers to the window, so the window is built first. The members' order also
        // matters: destruction runs in reverse and removes the input before its window.
        input.emplace(*window);
    }

    std::optional<Desktop::Window> window;
    std::optional<WindowInput> input;
};

TEST_F(WindowInputTest, KeysButtonsPointerAndWheelReachTheEngineAtTheNextFrame) {
    input->OnKey(GLFW_KEY_W, GLFW_PRESS);
    input->OnKey(GLFW_KEY_LEFT_SHIFT, GLFW_PRESS);
    // F5 maps to None, so this event has to pass without disturbing the keys pressed around it.
    input->OnKey(GLFW_KEY_F5, GLFW_PRESS);
    // The cursor counts y from the top. In a window 240 high, 40 from the top is 240 - 40 = 200
    // from the bottom, the value expected below.
    input->OnCursor(10.0, 40.0);
    input->OnButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    // A button beyond the usual ones must not show up as another; the right button is checked to
    // be still up.
    input->OnButton(7, GLFW_PRESS);
    input->OnScroll(0.0, -2.0);
    Step();

    const Engine::Keyboard* keyboard = Engine::Keyboard::Current();
    const Engine::Mouse* mouse = Engine::Mouse::Current();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(keyboard->WasPressedThisFrame(Key::W));
    EXPECT_TRUE(keyboard->IsPressed(Key::LeftShift));
    // From the window's top-left to the screen's bottom-left.
    EXPECT_EQ(mouse->Position(), Engine::Vector2(10.0f, 200.0f));
    EXPECT_TRUE(mouse->LeftButton().WasPressedThisFrame());
    EXPECT_FALSE(mouse->RightButton().IsPressed());
    // One wheel step counts as 120, so -2 steps arrive as -240.
    EXPECT_EQ(mouse->Scroll(), Engine::Vector2(0.0f, -240.0f));

    // A repeat keeps the key down; the release comes with the next frame.
    input->OnKey(GLFW_KEY_W, GLFW_REPEAT);
    Step();
    EXPECT_TRUE(Engine::Keyboard::Current()->IsPressed(Key::W));
    // The pressed edge lasts one frame; a repeat must not raise it again.
    EXPECT_FALSE(Engine::Keyboard::Current()->WasPressedThisFrame(Key::W));
    // Scroll belongs to a single frame and returns to zero when no new wheel event came in.
    EXPECT_EQ(Engine::Mouse::Current()->Scroll(), Engine::Vector2(0.0f, 0.0f));
    input->OnKey(GLFW_KEY_W, GLFW_RELEASE);
    input->OnButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    Step();
    EXPECT_TRUE(Engine::Keyboard::Current()->WasReleasedThisFrame(Key::W));
    EXPECT_TRUE(Engine::Mouse::Current()->LeftButton().WasReleasedThisFrame());
}

}  // namespace
