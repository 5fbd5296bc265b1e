#pragma once

#include <array>

#include "Engine/Input/ButtonState.h"
#include "Engine/Input/Key.h"

namespace Engine {

namespace Detail {
class InputState;
}

// The keyboard as this frame's input snapshot saw it. The snapshot is taken once per frame, before
// any component's Start or Update, from what the input driver reported since the frame before, so
// every component in a frame reads the same keys.
//
//   if (const Keyboard* keyboard = Keyboard::Current(); keyboard && keyboard->WasPressedThisFrame(Key::Tab)) ...
class Keyboard {
public:
    // Null while no keyboard is present.
    static const Keyboard* Current();

    // Key::None is never pressed.
    const ButtonState& GetKey(Key key) const;
    bool IsPressed(Key key) const { return GetKey(key).IsPressed(); }
    bool WasPressedThisFrame(Key key) const { return GetKey(key).WasPressedThisFrame(); }
    bool WasReleasedThisFrame(Key key) const { return GetKey(key).WasReleasedThisFrame(); }

private:
    friend class Detail::InputState;

    std::array<ButtonState, KeyCount> keys_{};
};

}  // namespace Engine
