/*
 * Makes sprites through one checked factory: Create tests the texture, the rectangle and the scale
 * in that order, then calls the private constructor, which checks nothing itself.
 */
#include "Engine/Rendering/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

Sprite::Sprite(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (texture == nullptr) throw std::invalid_argument("a sprite needs a texture");
    // Edges may touch: a rectangle at x = 0 with width 4 fits a texture 4 wide, as 0 + 4 <= 4,
    // while x = 1 gives 5 and throws.
    const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                        rect.x + rect.width <= static_cast<float>(texture->GetWidth()) &&
                        rect.y + rect.height <= static_cast<float>(texture->GetHeight());
    if (!inside)
        throw std::invalid_argument("a sprite's rectangle must lie inside its " + std::to_string(texture->GetWidth()) +
                                    " x " + std::to_string(texture->GetHeight()) + " texture");
    // NaN would pass a bare <= 0 test, since comparisons with it are false.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0)
        throw std::invalid_argument("a sprite's pixels per unit must be positive");
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

}  // namespace Engine
