#pragma once

#include <cstddef>

namespace Engine {

// The passes of a frame that call components: the Start of those not started yet, then each fixed
// step's FixedUpdate, Update and LateUpdate.
enum class FramePass { Start, FixedUpdate, Update, LateUpdate };

inline constexpr std::size_t FramePassCount = 4;

}  // namespace Engine
