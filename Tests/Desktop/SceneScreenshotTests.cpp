/*
 * Builds small scenes from engine components, renders them off the active scene and checks single
 * pixels of the image read back. The fixture's constructor makes the camera, SetUp makes the GL
 * target, and each test then adds objects, calls Draw and looks colours up by world position
 * through Seen. Draw and Seen share the one camera and the Width by Height size, so a world point
 * lands on the pixel where the renderer put it. The tests cover primitives and material overrides,
 * the renderer's mesh upload counters, and a canvas with an image and a label.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DesktopTests;
using namespace Engine;

constexpr int Width = 480;
constexpr int Height = 320;

// A scene built with the engine's components, walked and drawn as the host does it.
class SceneScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    // Needs no display, so it also runs for tests that SetUp then skips. The screen size has to
    // equal the size passed to Render, because Seen uses the camera's screen points as indexes
    // into that image.
    SceneScreenshotTest() {
        Screen::SetSize(Width, Height);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({0, 0, -5});
        RenderSettings::SetBackground(Color(0.1f, 0.1f, 0.15f));
    }

    // Every shape gets a Material of its own, so a colour set here does not reach other shapes,
    // even where they share a mesh. The returned reference lets a test override or deactivate the
    // shape before drawing.
    static SceneObject& Shape(PrimitiveType type, Vector3 position, const char* shader, Color color) {
        SceneObject& shape = Primitives::Create(type);
        shape.GetTransform().SetPosition(position);
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor(color);
        shape.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        return shape;
    }

    // Collects the scene anew on each call, so changes made between two draws show up in the
    // second. The picture is also kept under the given name; a repeated name is used where two
    // frames are meant to be the same.
    Desktop::Image Draw(const std::string& keepAs) {
        gl->renderer.Render(RenderRecord::Collect(SceneManager::GetActiveScene(), *camera), Width, Height);
        Desktop::Image image = gl->renderer.ReadPixels();
        Keep(image, keepAs);
        return image;
    }

    // The pixel where the camera sees a world point.
    std::array<std::uint8_t, 4> Seen(const Desktop::Image& image, Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // Screen y counts from the bottom and image rows from the top: a screen y of 160 reads row
        // 320 - 1 - 160 = 159. The point must lie in the camera's view, or the index falls outside
        // the image.
        return image.At(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }

    void SetUp() override {
        // The skip comes before the target is built; gtest then leaves the test body out, so no
        // test meets an empty gl.
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "SceneScreenshotTest");
    }

    std::optional<GlTarget> gl;
    Camera* camera = nullptr;
};

TEST_F(SceneScreenshotTest, PrimitivesAppearInTheirColoursWhereTheCameraSeesThem) {
    Shape(PrimitiveType::Cube, {-1.6f, 0, 0}, "Unlit Color", Color::Red);
    Shape(PrimitiveType::Sphere, {0, 0, 0}, "Unlit Color", Color::Green);
    // The shared material is white and the property block below says blue. Near-zero red and green
    // in the picture therefore show that the block wins over the material.
    SceneObject& overridden = Shape(PrimitiveType::Cylinder, {1.6f, 0, 0}, "Lit", Color::White);
    MaterialPropertyBlock blue;
    blue.SetColor("_BaseColor", Color::Blue);
    overridden.GetComponent<MeshRenderer>()->SetPropertyBlock(blue);
    Shape(PrimitiveType::Cube, {0, 1.5f, 0}, "Unlit Color", Color::White).SetActive(false);

    const Desktop::Image image = Draw("scene-primitives");

    // The corner pixel is clear of the shapes and shows the background. A distance of 2 leaves
    // room for rounding to bytes.
    EXPECT_LE(Distance(image.At(1, 1), Bytes(RenderSettings::GetBackground())), 2);
    // The sampled points have z = -0.5, the side of the unit shapes that faces the camera at z =
    // -5.
    EXPECT_LE(Distance(Seen(image, {-1.6f, 0, -0.5f}), Bytes(Color::Red)), 2);
    EXPECT_LE(Distance(Seen(image, {0, 0, -0.5f}), Bytes(Color::Green)), 2);
    // Lit from above and behind the viewer's left: blue, between the ambient part and full.
    const auto cylinder = Seen(image, {1.6f, 0, -0.5f});
    EXPECT_LE(cylinder[0], 2);
    EXPECT_LE(cylinder[1], 2);
    // The lower bound is 0.4 * 255 - 2 = 100; the exact shade depends on the angle to the light
    // and is left open.
    EXPECT_GT(cylinder[2], 0.4f * 255 - 2);
    // The inactive cube is not drawn.
    EXPECT_LE(Distance(Seen(image, {0, 1.5f, -0.5f}), Bytes(RenderSettings::GetBackground())), 2);
}

TEST_F(SceneScreenshotTest, AStillSceneUploadsItsMeshesOnceAndAChangedMeshAgain) {
    Shape(PrimitiveType::Cube, {-1.6f, 0, 0}, "Unlit Color", Color::Red);
    Shape(PrimitiveType::Cube, {1.6f, 0, 0}, "Unlit Color", Color::Red);
    SceneObject& own = Shape(PrimitiveType::Cube, {0, 0, 0}, "Unlit Color", Color::Green);
    auto mesh = std::make_shared<Mesh>("Own");
    // A quad in the plane z = 0. Both triangles run the same way round: bottom left, top left, top
    // right, then bottom left, top right, bottom right.
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // Replaces the cube mesh before the first draw, so two meshes are resident afterwards: the
    // cube used twice and this one.
    own.GetComponent<MeshFilter>()->SetSharedMesh(mesh);

    Draw("scene-kept-meshes");
    // The count after the first frame is the baseline; the later checks are relative to it.
    const std::size_t uploads = gl->renderer.MeshUploads();
    EXPECT_EQ(gl->renderer.ResidentMeshes(), 2u) << "the cubes share one mesh";
    Draw("scene-kept-meshes");
    EXPECT_EQ(gl->renderer.MeshUploads(), uploads) << "a frame of the same scene uploads nothing";

    // The quad turns into a wide bar: one upload, and the picture follows.
    mesh->SetVertices({{-1.2f, -0.2f, 0}, {-1.2f, 0.2f, 0}, {1.2f, 0.2f, 0}, {1.2f, -0.2f, 0}});
    const Desktop::Image image = Draw("scene-kept-meshes-changed");
    EXPECT_EQ(gl->renderer.MeshUploads(), uploads + 1);
    // x = 1.0 is beyond the old quad's edge at 0.5 but within the bar's 1.2, so green here proves
    // the new vertices were drawn.
    EXPECT_LE(Distance(Seen(image, {1.0f, 0, 0}), Bytes(Color::Green)), 2);
    // y = 0.4 was inside the old quad and is above the bar's edge at 0.2, so the old shape must be
    // gone.
    EXPECT_LE(Distance(Seen(image, {0, 0.4f, 0}), Bytes(RenderSettings::GetBackground())), 2);
}

TEST_F(SceneScreenshotTest, ACanvasDrawsItsImageAndTheLabelsShapedText) {
    SceneObject& canvasObject = SceneObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.GetRectTransform().SetSizeDelta({400, 200});
    // At 0.01 units per pixel the 400 by 200 canvas measures 4 by 2 world units, and the 300 by
    // 120 panel 3 by 1.2.
    canvas.GetRectTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    SceneObject& panel = SceneObject::Create("Panel", &canvasObject);
    auto& image = panel.AddComponent<Image>();
    image.color = Color(0.2f, 0.3f, 0.8f);
    image.GetRectTransform().SetSizeDelta({300, 120});
    SceneObject& labelObject = SceneObject::Create("Label", &canvasObject);
    auto& label = labelObject.AddComponent<UiTextLabel>();
    label.text = "Households";
    label.fontSize = 40;
    label.color = Color::White;
    label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = TextLabel::VerticalAlignment::Middle;
    label.GetRectTransform().SetSizeDelta({300, 120});

    const Desktop::Image image_ = Draw("scene-canvas-label");

    const Color panelColour = image.color;
    // Inside the panel, off the text: the panel's colour; outside it: the background.
    EXPECT_LE(Distance(Seen(image_, {0, 0.55f, 0}), Bytes(panelColour)), 2);
    // The panel ends at y = 0.6 and the canvas at 1.0, so 0.8 is still on the canvas, which paints
    // nothing itself.
    EXPECT_LE(Distance(Seen(image_, {0, 0.8f, 0}), Bytes(RenderSettings::GetBackground())), 2);
    // The label's ink: white pixels along the text's middle, and panel between the letters.
    int ink = 0, panel_ = 0;
    // x = -1.5 and 1.5 are the panel's side edges, so the scanned row crosses its full width at
    // mid-height.
    const Vector3 left = camera->WorldToScreenPoint({-1.5f, 0, 0});
    const Vector3 right = camera->WorldToScreenPoint({1.5f, 0, 0});
    const int row = Height - 1 - static_cast<int>(left.y);
    for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x) {
        const auto pixel = image_.At(x, row);
        // The wide tolerance of 60 also takes in letter edges blended with the panel; the panel
        // count below is stricter, so blended pixels stay out of it.
        if (Distance(pixel, Bytes(Color::White)) < 60) ++ink;
        if (Distance(pixel, Bytes(panelColour)) < 10) ++panel_;
    }
    EXPECT_GT(ink, 15);
    EXPECT_GT(panel_, 30);
}

}  // namespace
