#pragma once

#include <cstddef>

namespace Engine {

// The buttons of a hand's controller the XR driver reports. Select is the trigger (or a pinch): what
// the hand pointer clicks with; Grip is what the grab interactor grabs with.
enum class XRButton { Select, Grip, Primary, Secondary, Menu, Count };

inline constexpr std::size_t XRButtonCount = static_cast<std::size_t>(XRButton::Count);

}  // namespace Engine
