/*
 * Keeps one width and height pair for the process and hands it out through static calls. A size
 * that is not positive throws before the stored pair is touched, so the previous one stays in
 * force.
 */
#include "Engine/Rendering/Screen.h"

#include <stdexcept>
#include <string>

#include "Engine/Platform/ProcessStatic.h"

namespace Engine {

namespace {

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

ScreenSize& Size() {
    static ProcessStatic<ScreenSize> size;
    return *size;
}

}  // namespace

int Screen::Width() { return Size().width; }

int Screen::Height() { return Size().height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a screen is at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                                    std::to_string(height));
    Size() = {width, height};
}

}  // namespace Engine
