#include "Engine/Input/ControlPath.h"

#include <array>
#include <cstddef>

#include "Engine/Text/Text.h"

namespace Engine {

namespace {

// In the order of Key.
constexpr std::array<std::string_view, KeyCount> KeyNames = {
    "",          "a",          "b",        "c",         "d",         "e",        "f",         "g",
    "h",         "i",          "j",        "k",         "l",         "m",        "n",         "o",
    "p",         "q",          "r",        "s",         "t",         "u",        "v",         "w",
    "x",         "y",          "z",        "0",         "1",         "2",        "3",         "4",
    "5",         "6",          "7",        "8",         "9",         "space",    "enter",     "escape",
    "tab",       "backspace",  "delete",   "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt",
    "rightAlt",  "upArrow",    "downArrow", "leftArrow", "rightArrow",
};
static_assert(KeyNames[static_cast<std::size_t>(Key::RightArrow)] == "rightArrow", "a name for every key, in order");

constexpr std::array<std::string_view, 3> ButtonNames = {"leftButton", "rightButton", "middleButton"};
static_assert(ButtonNames.size() == static_cast<std::size_t>(MouseButton::Count));

}  // namespace

std::string ControlPath::Of(Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (key == Key::None || index >= KeyNames.size()) return {};
    return "<Keyboard>/" + std::string(KeyNames[index]);
}

std::string ControlPath::Of(MouseButton button) {
    const auto index = static_cast<std::size_t>(button);
    if (index >= ButtonNames.size()) return {};
    return "<Mouse>/" + std::string(ButtonNames[index]);
}

bool ControlPath::Equal(std::string_view a, std::string_view b) { return Text::EqualsIgnoreCase(a, b); }

}  // namespace Engine
