#pragma once

#include <string_view>

#include "Engine/Input/Key.h"
#include "Engine/Input/Mouse.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// How devices report to the engine: the desktop host feeds its window's keyboard and mouse here,
// tests feed whatever they need. Reports take effect at the next frame's input snapshot (see
// Keyboard); a key pressed and released between two snapshots reads as went down and went up.
// Reports for a device that is not present are dropped, and a device that goes away forgets its
// keys and buttons, so it comes back with nothing held.
class InputDriver {
public:
    static void SetKeyboardPresent(bool present);
    // Key::None is ignored.
    static void SetKey(Key key, bool down);

    static void SetMousePresent(bool present);
    // Pixels, origin at the bottom-left of the screen; a non-finite position is ignored.
    static void SetMousePosition(Vector2 pixels);
    static void SetMouseButton(MouseButton button, bool down);
    // Raw wheel movement (120 per notch); adds up until the next snapshot. Non-finite is ignored.
    static void AddMouseScroll(Vector2 delta);

    // A control went off (a controller button, say): every enabled input action bound to this path
    // is performed in the next frame's input phase (see InputAction).
    static void PerformControl(std::string_view controlPath);
};

}  // namespace Engine
