#pragma once

#include "Engine/Core/Object.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

class Sprite;

// A coloured rectangle, optionally showing a sprite.
class Image final : public Graphic {
public:
    Ref<Sprite> sprite;
};

}  // namespace Engine
