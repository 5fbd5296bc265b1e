#pragma once

#include <memory>

#include "Engine/UI/Graphic.h"

namespace Engine {

class Sprite;

// A coloured rectangle, optionally showing a sprite (tinted by the colour).
class Image final : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
};

}  // namespace Engine
