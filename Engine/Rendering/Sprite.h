#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Rendering/Texture2D.h"

namespace Engine {

// A rectangle of a texture (in pixels) drawn as an image, with its pivot as a fraction of the
// rectangle ((0.5, 0.5) is its centre) and the pixels that make one world unit.
//
//   auto white = Sprite::Create(Texture2D::White(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
class Sprite : public Object {
public:
    // Throws std::invalid_argument for a missing texture, a rectangle that is empty or reaches
    // outside the texture, or pixels per unit that are not positive and finite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<const Texture2D>& GetTexture() const { return texture_; }
    Rect GetRect() const { return rect_; }
    Vector2 GetPivot() const { return pivot_; }
    float GetPixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Sprite(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    std::shared_ptr<const Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace Engine
