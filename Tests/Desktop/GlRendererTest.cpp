#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Engine/Rendering/Texture2D.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CapturedLog.h"

namespace {

using namespace DesktopTests;
using Engine::Color;
using Engine::DrawList;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

constexpr int Width = 320;
constexpr int Height = 240;

class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        target = std::make_unique<GlTarget>(Width, Height, "GlRendererTest");
        renderer = &target->renderer;
    }
    static void TearDownTestSuite() {
        renderer = nullptr;
        target.reset();
    }
    void SetUp() override { DATAVIZ_SKIP_WITHOUT_DISPLAY(); }

    // A camera at the origin looking along +z.
    static DrawList Camera() {
        DrawList list;
        list.view = DrawList::ViewMatrix(Vector3::Zero, Quaternion::Identity);
        list.projection = DrawList::Perspective(60.0f, static_cast<float>(Width) / Height, 0.1f, 100.0f);
        list.background = Color(0.1f, 0.2f, 0.3f);
        return list;
    }

    static Desktop::Image Draw(const DrawList& list, const std::string& keepAs) {
        renderer->Render(list, Width, Height);
        Desktop::Image image = renderer->ReadPixels();
        Keep(image, keepAs);
        return image;
    }

    static std::array<std::uint8_t, 4> At(const Desktop::Image& image, const DrawList& list, Vector3 world) {
        const auto p = PixelOf(list, world, Width, Height);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static inline std::unique_ptr<GlTarget> target;
    static inline Desktop::GlRenderer* renderer = nullptr;
    CubeGeometry cube;
};

Engine::MeshDraw CubeAt(const CubeGeometry& cube, Vector3 position, Color color, bool lit = true) {
    Engine::MeshDraw mesh;
    mesh.localToWorld = Matrix4x4::TRS(position, Quaternion::Identity, Vector3::One);
    mesh.vertices = cube.vertices;
    mesh.normals = cube.normals;
    mesh.triangles = cube.triangles;
    mesh.color = color;
    mesh.lit = lit;
    return mesh;
}

Engine::QuadDraw QuadAt(Vector3 centre, float width, float height, Color color) {
    const Vector3 x{width * 0.5f, 0, 0}, y{0, height * 0.5f, 0};
    Engine::QuadDraw quad;
    quad.corners = {centre - x - y, centre - x + y, centre + x + y, centre + x - y};
    quad.color = color;
    return quad;
}

TEST_F(GlRendererTest, DrawsEachKindOfItemWhereAndHowItMustBe) {
    DrawList list = Camera();
    list.items.push_back(CubeAt(cube, {-1.2f, 0.0f, 5.0f}, Color::Red));
    // Drawn later but farther away: the red cube in front stays visible.
    list.items.push_back(CubeAt(cube, {-1.2f, 0.0f, 8.0f}, Color::Yellow, false));
    list.items.push_back(CubeAt(cube, {0.0f, 0.0f, 5.0f}, Color::Blue, false));
    list.items.push_back(QuadAt({1.2f, 0.0f, 5.0f}, 1.0f, 1.0f, Color::Green));
    // Half-transparent white over the left half of the green quad.
    list.items.push_back(QuadAt({0.95f, 0.0f, 4.9f}, 0.5f, 1.0f, Color::White.WithAlpha(0.5f)));
    Engine::LineDraw line;
    line.points = {{-1.5f, 1.2f, 5.0f}, {1.5f, 1.2f, 5.0f}};
    line.startWidth = line.endWidth = 0.12f;
    line.startColor = Color::Red;
    line.endColor = Color::Blue;
    list.items.push_back(line);
    Engine::TextDraw text;
    text.glyphs = GlyphsOf(DejaVuSans, 0.6f, LayOut("Hi", 0.6f));
    text.localToWorld = Matrix4x4::Translate({-0.6f, -1.6f, 5.0f});
    text.color = Color::White;
    list.items.push_back(text);

    const Desktop::Image image = Draw(list, "renderer-items");

    EXPECT_LE(Distance(image.At(2, 2), Bytes(list.background)), 2) << "background";
    // Lit: darker than full red, brighter than the ambient alone.
    const auto red = At(image, list, {-1.2f, 0.0f, 4.5f});
    EXPECT_GT(red[0], 110);
    EXPECT_LT(red[0], 250);
    EXPECT_LE(red[1], 2);
    EXPECT_LE(red[2], 2);
    EXPECT_LE(Distance(At(image, list, {0.0f, 0.0f, 4.5f}), Bytes(Color::Blue)), 2) << "unlit cube";
    EXPECT_LE(Distance(At(image, list, {1.45f, 0.0f, 5.0f}), Bytes(Color::Green)), 2) << "quad";
    EXPECT_LE(Distance(At(image, list, {0.95f, 0.0f, 5.0f}), {128, 255, 128, 255}), 3) << "blended quad";
    EXPECT_LE(Distance(At(image, list, {-1.45f, 1.2f, 5.0f}), {251, 0, 4, 255}), 4) << "line start";
    EXPECT_LE(Distance(At(image, list, {1.45f, 1.2f, 5.0f}), {4, 0, 251, 255}), 4) << "line end";

    // Ink of the label within its box, and background around the letters.
    const auto topLeft = PixelOf(list, {-0.6f, -1.6f + 0.6f, 5.0f}, Width, Height);
    const auto bottomRight = PixelOf(list, {0.0f, -1.6f, 5.0f}, Width, Height);
    int ink = 0, total = 0;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y)
        for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x, ++total)
            if (Distance(image.At(x, y), {255, 255, 255, 255}) < 40) ++ink;
    EXPECT_GT(ink, total / 10);
    EXPECT_LT(ink, total * 2 / 3);
}

TEST_F(GlRendererTest, BadItemsDrawNothingAndTheRestStillDraws) {
    TestSupport::CapturedLog log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DrawList list = Camera();
    std::int64_t keptId = 9000;
    const auto bad = [&](auto change) {
        Engine::MeshDraw mesh = CubeAt(cube, {0.0f, 0.0f, 5.0f}, Color::Red);
        change(mesh);
        list.items.push_back(mesh);
        // The same, named as a mesh of the scene, so kept on the GPU.
        mesh.source = {++keptId, 1, 0};
        list.items.push_back(mesh);
    };
    bad([](Engine::MeshDraw& m) { m.triangles = {}; });
    bad([&](Engine::MeshDraw& m) { m.triangles = std::span<const int>(cube.triangles).first(2); });
    const std::vector<int> outside{0, 1, 24, -1, 2, 3};
    bad([&](Engine::MeshDraw& m) { m.triangles = outside; });
    bad([&](Engine::MeshDraw& m) { m.localToWorld(0, 3) = nan; });
    bad([](Engine::MeshDraw& m) { m.vertices = {}; });
    Engine::LineDraw onePoint;
    onePoint.points = {{0, 0, 5}};
    list.items.push_back(onePoint);
    Engine::LineDraw samePoints;
    samePoints.points = {{0, 0, 5}, {0, 0, 5}};
    list.items.push_back(samePoints);
    list.items.push_back(QuadAt({0, 0, 5}, 0.0f, 0.0f, Color::Red));
    list.items.push_back(QuadAt({nan, 0, 5}, 1.0f, 1.0f, Color::Red));
    Engine::TextDraw noFont;
    noFont.glyphs = GlyphsOf("/nonexistent/font.ttf", 1.0f, {{36, {0, 0}}});
    noFont.localToWorld = Matrix4x4::Translate({0, 0, 5});
    list.items.push_back(noFont);
    Engine::TextDraw noGlyph = noFont;
    noGlyph.glyphs = GlyphsOf(DejaVuSans, 1.0f, {{1000000, {0, 0}}});
    list.items.push_back(noGlyph);
    Engine::TextDraw zeroSize = noGlyph;
    zeroSize.glyphs = GlyphsOf(DejaVuSans, 0.0f, LayOut("W", 1.0f));
    list.items.push_back(zeroSize);
    Engine::TextDraw noRun = noGlyph;
    noRun.glyphs = nullptr;
    list.items.push_back(noRun);

    const Desktop::Image nothing = Draw(list, "renderer-bad-items");
    int drawn = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (Distance(nothing.At(x, y), Bytes(list.background)) > 2) ++drawn;
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(log.Warnings().size(), 1u) << log.AllText();

    // The valid triangle of a mesh with a bad one is drawn; a mesh without normals is drawn unlit.
    const std::vector<int> oneGood{4 * 5, 4 * 5 + 1, 4 * 5 + 2, 4 * 5 + 3, 4 * 5, 99};
    Engine::MeshDraw partial = CubeAt(cube, {0.0f, 0.0f, 5.0f}, Color::Red);
    partial.triangles = oneGood;
    partial.normals = {};
    list.items.push_back(partial);
    const Desktop::Image some = Draw(list, "renderer-bad-items-and-one-triangle");
    // The face towards the camera: its first triangle is the half below the diagonal x = y.
    EXPECT_LE(Distance(At(some, list, {0.3f, -0.3f, 4.5f}), Bytes(Color::Red)), 2);
    EXPECT_LE(Distance(At(some, list, {-0.3f, 0.3f, 4.5f}), Bytes(list.background)), 2);
}

TEST_F(GlRendererTest, AMeshOfTheSceneStaysOnTheGpuUntilItChangesOrIsNoLongerDrawn) {
    DrawList list = Camera();
    Engine::MeshDraw red = CubeAt(cube, {0.0f, 0.0f, 5.0f}, Color::Red, false);
    red.source = {7001, 1, 0};
    Engine::MeshDraw green = red;
    green.localToWorld = Matrix4x4::Translate({1.5f, 0.0f, 5.0f});
    green.color = Color::Green;
    list.items = {red, green};
    const std::size_t uploads = renderer->MeshUploads();

    Desktop::Image image = Draw(list, "renderer-kept-mesh");
    EXPECT_EQ(renderer->MeshUploads(), uploads + 1) << "one upload for both items of the mesh";
    EXPECT_EQ(renderer->ResidentMeshes(), 1u);
    EXPECT_LE(Distance(At(image, list, {0.0f, 0.0f, 4.5f}), Bytes(Color::Red)), 2);
    EXPECT_LE(Distance(At(image, list, {1.5f, 0.0f, 4.5f}), Bytes(Color::Green)), 2);

    // Moved: the kept buffers under a new world matrix.
    std::get<Engine::MeshDraw>(list.items[0]).localToWorld = Matrix4x4::Translate({-1.5f, 0.0f, 5.0f});
    image = Draw(list, "renderer-kept-mesh-moved");
    EXPECT_EQ(renderer->MeshUploads(), uploads + 1) << "nothing uploaded for a move";
    EXPECT_LE(Distance(At(image, list, {-1.5f, 0.0f, 4.5f}), Bytes(Color::Red)), 2);
    EXPECT_LE(Distance(At(image, list, {0.0f, 0.0f, 4.5f}), Bytes(list.background)), 2);

    // A new version of the mesh, half the size: uploaded again.
    std::vector<Vector3> half;
    for (const Vector3& v : cube.vertices) half.push_back(v * 0.5f);
    for (auto& item : list.items) {
        auto& mesh = std::get<Engine::MeshDraw>(item);
        mesh.vertices = half;
        mesh.source.version = 2;
    }
    image = Draw(list, "renderer-kept-mesh-changed");
    EXPECT_EQ(renderer->MeshUploads(), uploads + 2);
    EXPECT_LE(Distance(At(image, list, {-1.5f, 0.0f, 4.75f}), Bytes(Color::Red)), 2);
    EXPECT_LE(Distance(At(image, list, {-1.1f, 0.4f, 4.5f}), Bytes(list.background)), 2) << "the old size is gone";

    Draw(Camera(), "renderer-kept-mesh-gone");
    EXPECT_EQ(renderer->ResidentMeshes(), 0u) << "freed once a list no longer draws it";
}

// Items in a row with the same kept mesh are drawn with one call, each with its own matrix and
// colour; texts in a row with one call; and a frame that draws what the last one drew sends nothing.
TEST_F(GlRendererTest, AStillFrameSendsNothingAndItemsInARowShareOneCall) {
    DrawList list = Camera();
    const Color colours[] = {Color::Red, Color::Green, Color::Blue, Color::Yellow};
    for (int i = 0; i < 4; ++i) {
        Engine::MeshDraw mesh = CubeAt(cube, {-2.25f + 1.5f * static_cast<float>(i), 0.5f, 6.0f}, colours[i], false);
        mesh.source = {7101, 1, 0};
        list.items.push_back(mesh);
    }
    for (int i = 0; i < 3; ++i) {
        Engine::TextDraw text;
        text.glyphs = GlyphsOf(DejaVuSans, 0.5f, LayOut("Ab", 0.5f));
        text.localToWorld = Matrix4x4::Translate({-1.8f + 1.3f * static_cast<float>(i), -1.2f, 5.0f});
        text.color = Color::White;
        list.items.push_back(text);
    }
    const std::size_t textUploads = renderer->TextUploads();
    Desktop::Image first = Draw(list, "renderer-instanced");
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2u) << "the cubes, then the texts";
    EXPECT_GT(renderer->LastFrame().bytesSent, 0u);
    EXPECT_EQ(renderer->TextUploads(), textUploads + 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(Distance(At(first, list, {-2.25f + 1.5f * static_cast<float>(i), 0.5f, 5.5f}), Bytes(colours[i])), 2) << i;

    const Desktop::Image second = Draw(list, "renderer-instanced-again");
    EXPECT_EQ(renderer->LastFrame().bytesSent, 0u);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2u);
    EXPECT_EQ(renderer->TextUploads(), textUploads + 3);
    EXPECT_EQ(second.rgba, first.rgba);

    // One cube recoloured and one text moved: only their values are sent, no glyphs again.
    std::get<Engine::MeshDraw>(list.items[1]).color = Color::White;
    std::get<Engine::TextDraw>(list.items[5]).localToWorld = Matrix4x4::Translate({-0.5f, -1.9f, 5.0f});
    const Desktop::Image changed = Draw(list, "renderer-instanced-changed");
    EXPECT_GT(renderer->LastFrame().bytesSent, 0u);
    EXPECT_LE(renderer->LastFrame().bytesSent, 2 * 116u + 64u);
    EXPECT_EQ(renderer->TextUploads(), textUploads + 3);
    EXPECT_LE(Distance(At(changed, list, {-0.75f, 0.5f, 5.5f}), Bytes(Color::White)), 2);

    // A run drawn twice is drawn at both places; a new run of the same text is a new upload.
    Engine::TextDraw again = std::get<Engine::TextDraw>(list.items[4]);
    again.localToWorld = Matrix4x4::Translate({-1.8f, 1.6f, 5.0f});
    list.items.push_back(again);
    std::get<Engine::TextDraw>(list.items[6]).glyphs = GlyphsOf(DejaVuSans, 0.5f, LayOut("Ab", 0.5f));
    const Desktop::Image twice = Draw(list, "renderer-text-twice");
    EXPECT_EQ(renderer->TextUploads(), textUploads + 5);
    EXPECT_EQ(renderer->ResidentTexts(), 4u);
    const auto inkNear = [&](const Desktop::Image& image, Vector3 from, Vector3 to) {
        const auto a = PixelOf(list, from, Width, Height), b = PixelOf(list, to, Width, Height);
        int ink = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (Distance(image.At(x, y), {255, 255, 255, 255}) < 60) ++ink;
        return ink;
    };
    EXPECT_GT(inkNear(twice, {-1.8f, 2.1f, 5.0f}, {-1.0f, 1.6f, 5.0f}), 20);
    EXPECT_GT(inkNear(twice, {-1.8f, -0.7f, 5.0f}, {-1.0f, -1.2f, 5.0f}), 20);

    Draw(Camera(), "renderer-instanced-gone");
    EXPECT_EQ(renderer->ResidentTexts(), 0u);
}

TEST_F(GlRendererTest, TheLightAndTheAmbientTermAreThoseOfTheList) {
    struct Case {
        Vector3 direction;
        Color ambient;
        int red;  // of the face towards the camera
    };
    // Ambient 0.2 and light 0.6. The camera looks along +z at the face whose normal is -z: light
    // travelling along +z falls on it square (0.8), light travelling back toward the camera lights
    // only the far side (0.2), light at 60 degrees to the normal gives half (0.5).
    const Case cases[] = {
        {{0, 0, 1}, Color(0.2f, 0.2f, 0.2f), 204},
        {{0, 0, -1}, Color(0.2f, 0.2f, 0.2f), 51},
        {{0, -0.8660254f, 0.5f}, Color(0.2f, 0.2f, 0.2f), 128},
        {{0, 0, 1}, Color::Black, 153},
    };
    for (const Case& c : cases) {
        DrawList list = Camera();
        list.lighting.direction = c.direction;
        list.lighting.color = Color(0.6f, 0.6f, 0.6f);
        list.lighting.ambient = c.ambient;
        list.items.push_back(CubeAt(cube, {0, 0, 5}, Color::Red));
        const Desktop::Image image = Draw(list, "renderer-light");
        const auto face = At(image, list, {0, 0, 4.5f});
        EXPECT_NEAR(face[0], c.red, 3) << c.direction;
        EXPECT_LE(face[1], 2);
    }
}

TEST_F(GlRendererTest, AFullGlyphAtlasDropsGlyphsForAFrameAndStartsOver) {
    // Every glyph of the face is more than the atlas holds.
    Engine::TextDraw everything;
    std::vector<Engine::GlyphPlacement> all;
    for (unsigned glyph = 1; glyph < 6000; ++glyph)
        all.push_back({glyph, {static_cast<float>(glyph % 80) * 0.05f, -static_cast<float>(glyph / 80) * 0.05f}});
    everything.glyphs = GlyphsOf(DejaVuSans, 0.05f, std::move(all));
    everything.localToWorld = Matrix4x4::Translate({-2, 1, 5});
    DrawList crowded = Camera();
    crowded.items.push_back(everything);
    const Desktop::Image full = Draw(crowded, "renderer-full-atlas");
    // The first rows are drawn; the last ones, whose glyphs no longer fit, are not.
    const auto inked = [](const Desktop::Image& image, Engine::Vector2 from, Engine::Vector2 to) {
        int count = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x)
                if (Distance(image.At(x, y), Bytes(Camera().background)) > 30) ++count;
        return count;
    };
    EXPECT_GT(inked(full, PixelOf(crowded, {-2, 1, 5}, Width, Height), PixelOf(crowded, {2, 0, 5}, Width, Height)), 500);
    EXPECT_EQ(inked(full, PixelOf(crowded, {-2, -1.5f, 5}, Width, Height), PixelOf(crowded, {2, -2.6f, 5}, Width, Height)), 0);

    // The next frame starts over, so glyphs dropped from the full atlas draw again.
    DrawList list = Camera();
    Engine::TextDraw dropped = everything;
    std::vector<Engine::GlyphPlacement> last;
    for (unsigned glyph = 5900; glyph < 5920; ++glyph) last.push_back({glyph, {static_cast<float>(glyph - 5900) * 0.2f, 0}});
    dropped.glyphs = GlyphsOf(DejaVuSans, 0.3f, std::move(last));
    list.items.push_back(dropped);
    const Desktop::Image image = Draw(list, "renderer-after-full-atlas");
    EXPECT_GT(inked(image, PixelOf(list, {-2, 1.4f, 5}, Width, Height), PixelOf(list, {2, 0.8f, 5}, Width, Height)), 100);
}

}  // namespace

namespace {

TEST_F(GlRendererTest, SmallTextKeepsEveryThinStrokeWhereverItFallsInAPixel) {
    // Drawn at about 6 pixels to the em, far below the size glyphs are rasterised at: sampled once per
    // pixel, a thin stroke falls between the samples at some places and the text reads as unevenly
    // spaced.
    const unsigned ell = LayOut("l", 1.0f).front().glyph;
    Engine::TextDraw text;
    text.color = Color::White;
    text.localToWorld = Matrix4x4::Translate({-2, 0, 5});
    constexpr int Count = 24;
    constexpr float Spacing = 0.17f;  // about 7 pixels and a fraction, so the strokes fall at every offset
    std::vector<Engine::GlyphPlacement> ells;
    for (int i = 0; i < Count; ++i) ells.push_back({ell, {static_cast<float>(i) * Spacing, 0}});
    text.glyphs = GlyphsOf(DejaVuSans, 0.144f, std::move(ells));
    DrawList list = Camera();
    list.items.push_back(text);
    const Desktop::Image image = Draw(list, "renderer-small-text");

    const auto background = Bytes(list.background);
    int faintest = 255, boldest = 0;
    for (int i = 0; i < Count; ++i) {
        const float x = -2 + static_cast<float>(i) * Spacing;
        const Engine::Vector2 from = PixelOf(list, {x - 0.03f, 0.12f, 5}, Width, Height);
        const Engine::Vector2 to = PixelOf(list, {x + 0.08f, -0.01f, 5}, Width, Height);
        int ink = 0;
        for (int py = static_cast<int>(from.y); py <= static_cast<int>(to.y); ++py)
            for (int px = static_cast<int>(from.x); px <= static_cast<int>(to.x); ++px)
                ink += Distance(image.At(px, py), background);
        faintest = std::min(faintest, ink);
        boldest = std::max(boldest, ink);
    }
    EXPECT_GT(faintest, 100) << "every stroke is drawn";
    // Sampled once per pixel, the faintest was a 26th of the boldest.
    EXPECT_GE(faintest * 3, boldest) << "and about as strong wherever it falls";
}

// A quad with a texture shows the texture's part between its coordinates, stretched and tinted.
TEST_F(GlRendererTest, ATexturedQuadShowsItsPartOfTheTextureTinted) {
    // 8 x 8 in quadrants: red and green on top, blue and white below (filtering blends only at the
    // quadrants' edges).
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color c = y < 4 ? (x < 4 ? Color::Red : Color::Green) : (x < 4 ? Color::Blue : Color::White);
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                                         static_cast<std::uint8_t>(c.b * 255), 255});
        }
    auto texture = std::make_shared<Engine::Texture2D>("Quadrants", 8, 8, std::move(pixels));
    DrawList list = Camera();
    Engine::QuadDraw whole = QuadAt({-1.2f, 0.0f, 5.0f}, 1.6f, 1.6f, Color::White);
    whole.texture = texture;
    Engine::QuadDraw topRight = QuadAt({1.2f, 0.0f, 5.0f}, 1.6f, 1.6f, Color(1, 1, 1, 0.5f));
    topRight.texture = texture;
    topRight.uvMin = {0.5f, 0.5f};
    topRight.uvMax = {1, 1};
    list.items = {whole, topRight};
    const std::size_t uploads = renderer->TextureUploads();

    Desktop::Image image = Draw(list, "renderer-textured-quads");
    EXPECT_LE(Distance(At(image, list, {-1.7f, 0.5f, 5.0f}), Bytes(Color::Red)), 3) << "top left";
    EXPECT_LE(Distance(At(image, list, {-0.7f, 0.5f, 5.0f}), Bytes(Color::Green)), 3) << "top right";
    EXPECT_LE(Distance(At(image, list, {-1.7f, -0.5f, 5.0f}), Bytes(Color::Blue)), 3) << "bottom left";
    EXPECT_LE(Distance(At(image, list, {-0.7f, -0.5f, 5.0f}), Bytes(Color::White)), 3) << "bottom right";
    // Only the green pixel, half transparent over the background.
    const Color half = Color::Lerp(list.background, Color::Green, 0.5f);
    EXPECT_LE(Distance(At(image, list, {0.7f, 0.6f, 5.0f}), Bytes(half)), 3);
    EXPECT_LE(Distance(At(image, list, {1.7f, -0.6f, 5.0f}), Bytes(half)), 3);
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1) << "one upload for both quads";
    EXPECT_EQ(renderer->ResidentTextures(), 1u);

    Draw(list, "renderer-textured-quads");
    EXPECT_EQ(renderer->TextureUploads(), uploads + 1) << "kept from frame to frame";
    Draw(Camera(), "renderer-textured-quads-gone");
    EXPECT_EQ(renderer->ResidentTextures(), 0u) << "freed once a list no longer draws it";
}

// A glyph's scale sizes it: at half the scale its ink covers about a quarter of the pixels.
TEST_F(GlRendererTest, EachGlyphIsDrawnAtItsScale) {
    const auto inkOf = [&](float scale) {
        DrawList list = Camera();
        Engine::TextDraw text;
        std::vector<Engine::GlyphPlacement> glyphs = LayOut("M", 1.0f);
        for (auto& glyph : glyphs) glyph.scale = scale;
        text.glyphs = GlyphsOf(DejaVuSans, 1.0f, std::move(glyphs));
        text.localToWorld = Matrix4x4::Translate({-0.5f, -0.4f, 5.0f});
        text.color = Color::White;
        list.items.push_back(text);
        const Desktop::Image image = Draw(list, scale == 1 ? "renderer-glyph-full" : "renderer-glyph-half");
        int ink = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Distance(image.At(x, y), {255, 255, 255, 255}) < 60) ++ink;
        return ink;
    };
    const int full = inkOf(1), half = inkOf(0.5f);
    EXPECT_GT(full, 200);
    EXPECT_NEAR(static_cast<double>(half) / full, 0.25, 0.06);
}

}  // namespace
