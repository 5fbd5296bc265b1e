#pragma once

#include <array>
#include <cstddef>

#include "Engine/Input/ButtonState.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

namespace Detail {
class InputState;
}

enum class MouseButton { Left, Right, Middle, Count };

// The mouse as this frame's input snapshot saw it (see Keyboard). Positions are in pixels with the
// origin at the bottom-left of the screen, as cameras take screen points.
class Mouse {
public:
    // Null while no mouse is present.
    static const Mouse* Current();

    Vector2 Position() const { return position_; }
    // The movement since the frame before (zero in the first frame the mouse is present).
    Vector2 Delta() const { return delta_; }
    // The wheel's movement during this frame, raw: 120 per notch, y up, x right.
    Vector2 Scroll() const { return scroll_; }

    const ButtonState& GetButton(MouseButton button) const;
    const ButtonState& LeftButton() const { return GetButton(MouseButton::Left); }
    const ButtonState& RightButton() const { return GetButton(MouseButton::Right); }
    const ButtonState& MiddleButton() const { return GetButton(MouseButton::Middle); }

private:
    friend class Detail::InputState;

    static constexpr std::size_t ButtonCount = static_cast<std::size_t>(MouseButton::Count);

    Vector2 position_;
    Vector2 delta_;
    Vector2 scroll_;
    std::array<ButtonState, ButtonCount> buttons_{};
};

}  // namespace Engine
