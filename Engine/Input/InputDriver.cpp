/*
 * Writes device reports into the fed half of the input state, which the next input phase copies to
 * the half that Keyboard and Mouse read. A device must be reported present before its keys,
 * buttons, position or wheel count. Performed controls depend on no device and queue in order.
 */
#include "Engine/Input/InputDriver.h"

#include "Engine/Input/InputState.h"

namespace Engine {

namespace {
Detail::InputState::Devices& Fed() { return Detail::InputState::Get().fed; }
}  // namespace

void InputDriver::SetKeyboardPresent(bool present) {
    auto& fed = Fed();
    if (fed.keyboardPresent == present) return;
    fed.keyboardPresent = present;
    // Starts from a blank keyboard on either change, so a key held when the keyboard goes away
    // gets no went-up edge.
    fed.keyboard = Keyboard();
}

void InputDriver::SetKey(Key key, bool down) {
    auto& fed = Fed();
    if (!fed.keyboardPresent) return;
    if (ButtonState* state = Detail::InputState::KeyOf(fed.keyboard, key)) state->Set(down);
}

void InputDriver::SetMousePresent(bool present) {
    auto& fed = Fed();
    if (fed.mousePresent == present) return;
    fed.mousePresent = present;
    fed.mouse = Mouse();
}

void InputDriver::SetMousePosition(Vector2 pixels) {
    auto& fed = Fed();
    if (fed.mousePresent && pixels.IsFinite()) Detail::InputState::SetPosition(fed.mouse, pixels);
}

void InputDriver::SetMouseButton(MouseButton button, bool down) {
    auto& fed = Fed();
    if (!fed.mousePresent) return;
    if (ButtonState* state = Detail::InputState::ButtonOf(fed.mouse, button)) state->Set(down);
}

void InputDriver::AddMouseScroll(Vector2 delta) {
    auto& fed = Fed();
    // Two reports of 120 before a snapshot read as 240 in that frame.
    if (fed.mousePresent && delta.IsFinite()) Detail::InputState::AddScroll(fed.mouse, delta);
}

void InputDriver::PerformControl(std::string_view controlPath) {
    Detail::InputState::Get().performedControls.emplace_back(controlPath);
}

}  // namespace Engine
