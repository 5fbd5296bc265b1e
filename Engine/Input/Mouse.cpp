/*
 * Hands out the current frame's mouse, or null without one, and looks up buttons by their enum
 * value.
 */
#include "Engine/Input/Mouse.h"

#include "Engine/Input/InputState.h"

namespace Engine {

const Mouse* Mouse::Current() {
    const auto& state = Detail::InputState::Get();
    return state.frame.mousePresent ? &state.frame.mouse : nullptr;
}

const ButtonState& Mouse::GetButton(MouseButton button) const {
    static const ButtonState never;
    const auto index = static_cast<std::size_t>(button);
    // Left, Right and Middle are 0 to 2, so Count, at 3, reads as never pressed.
    return index >= buttons_.size() ? never : buttons_[index];
}

}  // namespace Engine
