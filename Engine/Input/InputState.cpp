#include "Engine/Input/InputState.h"

#include <cstddef>

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/ProcessStatic.h"

namespace Engine::Detail {

InputState& InputState::Get() {
    // Remade by the runtime's reset, after the reset dropped the hooks: the new one hooks in again.
    static ProcessStatic<InputState> state;
    return *state;
}

InputState::InputState() : inputHook_(Runtime::AddHook(FrameHook::Input, [this] { TakeSnapshot(); })) {}

ButtonState* InputState::KeyOf(Keyboard& keyboard, Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (key == Key::None || index >= keyboard.keys_.size()) return nullptr;
    return &keyboard.keys_[index];
}

ButtonState* InputState::ButtonOf(Mouse& mouse, MouseButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= mouse.buttons_.size()) return nullptr;
    return &mouse.buttons_[index];
}

void InputState::TakeSnapshot() {
    const bool mouseWasPresent = frame.mousePresent;
    const Vector2 lastPosition = frame.mouse.position_;
    frame = fed;
    frame.mouse.delta_ = mouseWasPresent && fed.mousePresent ? fed.mouse.position_ - lastPosition : Vector2::Zero;

    for (ButtonState& key : fed.keyboard.keys_) key.ClearEdges();
    for (ButtonState& button : fed.mouse.buttons_) button.ClearEdges();
    fed.mouse.scroll_ = Vector2::Zero;
}

}  // namespace Engine::Detail
