#pragma once

#include <string>

#include "Desktop/Image.h"

namespace Desktop {

class Screenshot {
public:
    // False when the file cannot be written.
    static bool WritePng(const std::string& path, const Image& image);
};

}  // namespace Desktop
