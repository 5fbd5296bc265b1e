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
//
// Every key and mouse button is also a control of the input actions, under its control path
// (ControlPath: "<Keyboard>/tab", "<Mouse>/leftButton"): its going down and up drives the actions
// bound to it (see InputAction), and a device that goes away lets its held controls up first.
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

    // A control of no device above (a controller button, say) went down or up: it drives the input
    // actions bound to its path in the next frame's input phase (see InputAction). A press of a
    // control that is down already, a release of one that is not, and a blank path change nothing.
    static void SetControl(std::string_view controlPath, bool down);
    // A press of the control and its release at once: the actions bound to it start, perform and
    // cancel in the next frame. A control held down is let up.
    static void PerformControl(std::string_view controlPath);
};

}  // namespace Engine
