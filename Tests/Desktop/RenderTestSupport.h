#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Desktop/Image.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/DrawList.h"

namespace DesktopTests {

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

// Glyphs of text in DejaVu Sans laid out by their advances (no shaping), em = emSize.
std::vector<Engine::GlyphPlacement> LayOut(const std::string& ascii, float emSize);

// Writes the image under the build folder for a person to look at; returns the path.
std::string Keep(const Desktop::Image& image, const std::string& name);

}  // namespace DesktopTests
