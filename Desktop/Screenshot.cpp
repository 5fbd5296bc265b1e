/*
 * Encodes an Image as a four-channel PNG through stb_image_write, refusing one without width or
 * height.
 */
#include "Desktop/Screenshot.h"

#include <stb/stb_image_write.h>

namespace Desktop {

bool Screenshot::WritePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace Desktop
