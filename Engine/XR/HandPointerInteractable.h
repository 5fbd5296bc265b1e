#pragma once

#include "Engine/Core/Component.h"

namespace Engine {

// Marks an object the hand pointer may point at: the pointer's enter, exit and click events go to
// the object carrying this marker when its ray meets a collider on it or below it (see HandPointer).
class HandPointerInteractable final : public Component {
public:
    static constexpr bool AllowMultiple = false;
};

}  // namespace Engine
