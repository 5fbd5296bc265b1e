#pragma once

#include <cstddef>

namespace Engine {

// The keyboard's keys, by position on a US layout. None stands for "no key" in authored fields.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Count,
};

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

}  // namespace Engine
