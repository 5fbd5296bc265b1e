/*
 * Describes a texture by its size and a single colour, with no pixel buffer, and shares one white
 * instance.
 */
#include "Engine/Rendering/Texture2D.h"

#include <stdexcept>

namespace Engine {

Texture2D::Texture2D(std::string name, int width, int height, Color color)
    : Object(std::move(name)), width_(width), height_(height), color_(color) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a texture is at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
}

// Made on the first call and not reassigned later, so callers may keep the reference.
const std::shared_ptr<const Texture2D>& Texture2D::White() {
    static const std::shared_ptr<const Texture2D> white = std::make_shared<const Texture2D>("White", 4, 4, Color::White);
    return white;
}

}  // namespace Engine
