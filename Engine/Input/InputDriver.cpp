#include "Engine/Input/InputDriver.h"

#include <cstddef>

#include "Engine/Input/ControlPath.h"
#include "Engine/Input/InputState.h"
#include "Engine/Text/Text.h"

namespace Engine {

namespace {

Detail::InputState::Devices& Fed() { return Detail::InputState::Get().fed; }

// Sets a device's key or button and tells the actions when it changed.
void SetButton(ButtonState& state, const std::string& path, bool down) {
    if (state.IsPressed() == down) return;
    state.Set(down);
    Detail::InputState::Get().ReportControl(path, down);
}

}  // namespace

void InputDriver::SetKeyboardPresent(bool present) {
    auto& fed = Fed();
    if (fed.keyboardPresent == present) return;
    // Keys held when the keyboard goes come up for the actions.
    for (std::size_t i = 1; i < KeyCount; ++i) SetKey(static_cast<Key>(i), false);
    fed.keyboardPresent = present;
    fed.keyboard = Keyboard();
}

void InputDriver::SetKey(Key key, bool down) {
    auto& fed = Fed();
    if (!fed.keyboardPresent) return;
    if (ButtonState* state = Detail::InputState::KeyOf(fed.keyboard, key)) SetButton(*state, ControlPath::Of(key), down);
}

void InputDriver::SetMousePresent(bool present) {
    auto& fed = Fed();
    if (fed.mousePresent == present) return;
    for (std::size_t i = 0; i < static_cast<std::size_t>(MouseButton::Count); ++i)
        SetMouseButton(static_cast<MouseButton>(i), false);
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
    if (ButtonState* state = Detail::InputState::ButtonOf(fed.mouse, button))
        SetButton(*state, ControlPath::Of(button), down);
}

void InputDriver::AddMouseScroll(Vector2 delta) {
    auto& fed = Fed();
    // Two reports of 120 before a snapshot read as 240 in that frame.
    if (fed.mousePresent && delta.IsFinite()) Detail::InputState::AddScroll(fed.mouse, delta);
}

void InputDriver::SetControl(std::string_view controlPath, bool down) {
    if (!Text::IsBlank(controlPath)) Detail::InputState::Get().ReportControl(controlPath, down);
}

void InputDriver::PerformControl(std::string_view controlPath) {
    SetControl(controlPath, true);
    SetControl(controlPath, false);
}

}  // namespace Engine
