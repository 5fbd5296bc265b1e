#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"

namespace Engine {

// An image: RGBA pixels, 8 bits a channel, rows from the top, fixed once made. Sprites show
// rectangles of it; a renderer may keep it uploaded by its instance id, as it never changes.
//
//   auto picture = Texture2D::Load("/usr/share/dataviz/forest.png");
//   auto marker = std::make_shared<Texture2D>("Marker", 4, 4, Color::Red);
class Texture2D : public Object {
public:
    // Every pixel of one colour (each channel clamped to [0, 1]). Throws std::invalid_argument
    // unless both sizes are positive.
    Texture2D(std::string name, int width, int height, Color color);
    // Throws std::invalid_argument unless both sizes are positive and there are 4 bytes a pixel.
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    // An image file (PNG, JPEG, BMP, TGA, ... as stb_image reads them), named after the file.
    // Throws std::runtime_error naming the file and what is wrong with it.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // RGBA, top row first.
    const std::vector<std::uint8_t>& GetPixels() const { return rgba_; }
    // x from the left, y from the bottom (as sprite rectangles count).
    Color GetPixel(int x, int y) const;
    // The mean of its pixels: a one-colour texture's colour.
    Color GetColor() const { return color_; }

    // The built-in 4 x 4 white texture, process-wide.
    static const std::shared_ptr<const Texture2D>& White();

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    Color color_;
};

}  // namespace Engine
