#include "Engine/Rendering/Texture2D.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a texture is at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
}

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<std::uint8_t> Filled(int width, int height, Color color) {
    CheckSize(width, height);
    const std::uint8_t pixel[] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = pixel[i % 4];
    return rgba;
}

Color Mean(const std::vector<std::uint8_t>& rgba) {
    double sums[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < rgba.size(); ++i) sums[i % 4] += rgba[i];
    const double count = static_cast<double>(rgba.size() / 4) * 255.0;
    return {static_cast<float>(sums[0] / count), static_cast<float>(sums[1] / count), static_cast<float>(sums[2] / count),
            static_cast<float>(sums[3] / count)};
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, Color color)
    : Texture2D(std::move(name), width, height, Filled(width, height, color)) {}

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Object(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    CheckSize(width, height);
    if (rgba_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("a " + std::to_string(width) + " x " + std::to_string(height) + " texture needs " +
                                    std::to_string(static_cast<std::size_t>(width) * height * 4) + " bytes of RGBA, not " +
                                    std::to_string(rgba_.size()));
    color_ = Mean(rgba_);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error("The image '" + path + "' cannot be read: " + (reason != nullptr ? reason : "unknown error") + ".");
    }
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    const std::size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.find_last_of('.'));
    return std::make_shared<Texture2D>(std::move(name), width, height, std::move(rgba));
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    const std::size_t at = (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + x) * 4;
    return Color::FromBytes(rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]);
}

// Made on the first call and not reassigned later, so callers may keep the reference.
const std::shared_ptr<const Texture2D>& Texture2D::White() {
    static const std::shared_ptr<const Texture2D> white = std::make_shared<const Texture2D>("White", 4, 4, Color::White);
    return white;
}

}  // namespace Engine
