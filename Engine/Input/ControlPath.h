#pragma once

#include <string>
#include <string_view>

#include "Engine/Input/Key.h"
#include "Engine/Input/Mouse.h"

namespace Engine {

// The names input bindings give the controls of the keyboard and the mouse: "<Keyboard>/tab",
// "<Keyboard>/a", "<Keyboard>/1", "<Keyboard>/leftShift", "<Mouse>/leftButton". The input driver
// reports each key and button under this name, so an input action bound to it follows that key.
// Paths are compared ignoring case ("<keyboard>/Tab" names the same key).
class ControlPath {
public:
    // Empty for Key::None.
    static std::string Of(Key key);
    static std::string Of(MouseButton button);
    static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace Engine
