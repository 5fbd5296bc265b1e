#pragma once

namespace Engine {

enum class Handedness { Left, Right };

}  // namespace Engine
