#include "Tests/Desktop/RenderTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "Desktop/Screenshot.h"
#include "Desktop/Window.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/RenderRecord.h"

namespace DesktopTests {

using Engine::Vector3;

const std::string& MissingDisplay() {
    static const std::string reason = [] {
        // Left initialised: the first window takes it over and ends it. Ending it here and starting
        // it again at once unsettles Mesa and the sanitizer's leak check at exit.
        if (Desktop::InitializeDisplay()) return std::string();
        const char* detail = nullptr;
        glfwGetError(&detail);
        return std::string("No display to open a window on") + (detail != nullptr ? std::string(" (") + detail + ")" : "") +
               ": set DISPLAY to a running X server, or run the tests with ./run test, which starts one";
    }();
    return reason;
}

CubeGeometry::CubeGeometry() {
    const Vector3 axes[6] = {Vector3::Right, Vector3::Left, Vector3::Up, Vector3::Down, Vector3::Forward, Vector3::Back};
    for (const Vector3& n : axes) {
        // Two axes across the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3::Right : Vector3::Up;
        // For the face towards -z, u is up and v is right, so its corners run bottom left, bottom
        // right, top right, top left.
        const Vector3 v = Vector3::Cross(n, u);
        const int first = static_cast<int>(vertices.size());
        for (const auto& [a, b] : {std::pair{-1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}}) {
            vertices.push_back(n * 0.5f + u * (0.5f * a) + v * (0.5f * b));
            normals.push_back(n);
        }
        // Both triangles share the first and third corners. The sixth face starts at vertex 20 and
        // adds 20, 21, 22 and 20, 22, 23.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

Engine::Vector2 PixelOf(const Engine::DrawList& list, Vector3 world, int width, int height) {
    const Vector3 ndc = (list.projection * list.view).MultiplyPoint(world);
    // Y is flipped because image rows count downwards: in a 320 by 240 image, (0, 0) lands at
    // (160, 120) and y = 1 at row 0.
    return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
}

std::array<int, 4> Bytes(Engine::Color c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Alpha is ignored, as the loop stops after three channels.
int Distance(const std::array<std::uint8_t, 4>& pixel, std::array<int, 4> expected) {
    int most = 0;
    for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(pixel[i] - expected[i]));
    return most;
}

bool IsInk(const std::array<std::uint8_t, 4>& pixel, std::array<int, 4> ink, std::array<int, 4> background) {
    float along = 0, length = 0;
    for (int i = 0; i < 3; ++i) {
        const float step = static_cast<float>(ink[i] - background[i]);
        // Projects the pixel onto the line from background to ink. For white on black, grey 128
        // gives t of about 0.5 and passes; yellow gives t = 2/3 but lies 170 from that blend, so
        // it fails.
        along += (static_cast<float>(pixel[i]) - static_cast<float>(background[i])) * step;
        length += step * step;
    }
    // Equal ink and background colours leave no direction to measure along, and the division below
    // would be by zero.
    if (length <= 0) return false;
    const float t = std::min(along / length, 1.0f);
    if (t < 0.5f) return false;
    std::array<int, 4> blend{};
    for (int i = 0; i < 3; ++i)
        blend[i] = static_cast<int>(std::lround(static_cast<float>(background[i]) + t * static_cast<float>(ink[i] - background[i])));
    return Distance(pixel, blend) < 24;
}

std::vector<Engine::GlyphPlacement> LayOut(const std::string& ascii, float emSize) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, DejaVuSans.c_str(), 0, &face) != 0)
        throw std::runtime_error("DejaVu Sans cannot be loaded");
    std::vector<Engine::GlyphPlacement> glyphs;
    float pen = 0.0f;
    for (char c : ascii) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
        // Unscaled loading reports advances in font units, so dividing by units_per_EM and
        // multiplying by emSize gives world units: half an em at emSize 0.6 moves the pen 0.3.
        FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE);
        glyphs.push_back({index, {pen, 0.0f}});
        pen += static_cast<float>(face->glyph->advance.x) / face->units_per_EM * emSize;
    }
    // The face goes first, because closing the library also destroys faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}

std::string Keep(const Desktop::Image& image, const std::string& name) {
    std::filesystem::create_directories(DATAVIZ_SCREENSHOT_DIR);
    const std::string path = std::string(DATAVIZ_SCREENSHOT_DIR) + "/" + name + ".png";
    if (!Desktop::Screenshot::WritePng(path, image)) throw std::runtime_error("cannot write " + path);
    return path;
}

int CountNear(const Desktop::Image& image, Engine::Color color, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Distance(image.At(x, y), Bytes(color)) <= tolerance) ++count;
    return count;
}

Desktop::Image DrawAndKeep(GlTarget& target, const Engine::Camera& camera, int width, int height, const std::string& name) {
    target.renderer.Render(Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), camera), width, height);
    Desktop::Image image = target.renderer.ReadPixels();
    Keep(image, name);
    return image;
}

}  // namespace DesktopTests
