#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Desktop {

// RGBA pixels, 8 bits a channel, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the top.
    std::array<std::uint8_t, 4> At(int x, int y) const {
        const auto* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace Desktop
