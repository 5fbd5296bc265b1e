#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"

namespace Engine {

// An image of one colour, which is all the application draws textures with: sprites of UI images
// are tinted by their image's colour.
class Texture2D : public Object {
public:
    // Throws std::invalid_argument unless both sizes are positive.
    Texture2D(std::string name, int width, int height, Color color);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    Color GetColor() const { return color_; }

    // The built-in 4 x 4 white texture, process-wide.
    static const std::shared_ptr<const Texture2D>& White();

private:
    int width_;
    int height_;
    Color color_;
};

}  // namespace Engine
