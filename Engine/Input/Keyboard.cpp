/*
 * Hands out the current frame's keyboard, or null without one, and looks up keys by their enum
 * value.
 */
#include "Engine/Input/Keyboard.h"

#include <cstddef>

#include "Engine/Input/InputState.h"

namespace Engine {

const Keyboard* Keyboard::Current() {
    const auto& state = Detail::InputState::Get();
    return state.frame.keyboardPresent ? &state.frame.keyboard : nullptr;
}

const ButtonState& Keyboard::GetKey(Key key) const {
    static const ButtonState never;
    const auto index = static_cast<std::size_t>(key);
    return key == Key::None || index >= keys_.size() ? never : keys_[index];
}

}  // namespace Engine
