#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Desktop/GlRenderer.h"
#include "Desktop/Image.h"
#include "Desktop/Window.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"

// Skips the test where no window can be opened (no X server to connect to), saying why. Usable in a
// test body, SetUp and SetUpTestSuite; ./run test always provides a display.
#define DATAVIZ_SKIP_WITHOUT_DISPLAY()                                                              \
    if (const std::string& missingDisplay = DesktopTests::MissingDisplay(); !missingDisplay.empty()) \
    GTEST_SKIP() << missingDisplay

namespace DesktopTests {

// Why no window can be opened here; empty when one can.
const std::string& MissingDisplay();

// A hidden window and a renderer on its context, for a fixture to make in SetUp once it knows there
// is a display.
struct GlTarget {
    Desktop::Window window;
    Desktop::GlRenderer renderer;
    GlTarget(int width, int height, const std::string& title) : window(width, height, title, false) {}
};

inline const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A unit cube centred on its origin, four own vertices a face so its normals are flat.
struct CubeGeometry {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<int> triangles;
    CubeGeometry();
};

// Where a world point lands in an image of this size, x from the left and y from the top.
Engine::Vector2 PixelOf(const Engine::DrawList& list, Engine::Vector3 world, int width, int height);

// Channels as bytes, for comparing a pixel with a colour.
std::array<int, 4> Bytes(Engine::Color color);
// Largest difference of the RGB channels.
int Distance(const std::array<std::uint8_t, 4>& pixel, std::array<int, 4> expected);
// A pixel of anti-aliased ink: at least half of the way from the background to the ink's colour,
// and near that blend (small text covers few pixels whole).
bool IsInk(const std::array<std::uint8_t, 4>& pixel, std::array<int, 4> ink, std::array<int, 4> background);

// The pixels of the image within tolerance of the colour (largest RGB difference).
int CountNear(const Desktop::Image& image, Engine::Color color, int tolerance);

// Glyphs of text in DejaVu Sans laid out by their advances (no shaping), em = emSize.
std::vector<Engine::GlyphPlacement> LayOut(const std::string& ascii, float emSize);
// A run of glyphs for a text item made by hand.
inline std::shared_ptr<const Engine::GlyphRun> GlyphsOf(const std::string& fontFile, float emSize,
                                                        std::vector<Engine::GlyphPlacement> glyphs) {
    return std::make_shared<const Engine::GlyphRun>(fontFile, emSize, std::move(glyphs));
}

// Writes the image under the build folder for a person to look at; returns the path.
std::string Keep(const Desktop::Image& image, const std::string& name);

// The active scene from the camera, drawn as the desktop host draws a frame, read back and kept.
Desktop::Image DrawAndKeep(GlTarget& target, const Engine::Camera& camera, int width, int height, const std::string& name);

}  // namespace DesktopTests
