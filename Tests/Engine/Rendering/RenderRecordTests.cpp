#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace Engine;

// Gives the tests a camera tagged as the main one, builders for materials and cubes, and a
// shorthand that collects the active scene through that camera.
class RenderRecordTest : public TestSupport::RuntimeFixture {
protected:
    RenderRecordTest() {
        SceneObject& eye = SceneObject::Create("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
    }

    // The colour goes to whichever property is the shader's main one, so the same call works for
    // Lit and Unlit Color.
    static std::shared_ptr<Material> MaterialOf(const char* shader, Color color) {
        auto material = std::make_shared<Material>(Shader::Find(shader));
        material->SetColor(color);
        return material;
    }

    // Replaces the default material that the primitive comes with; passing null leaves the cube
    // with no material at all.
    static SceneObject& Cube(const char* name, Vector3 position, std::shared_ptr<Material> material) {
        SceneObject& cube = Primitives::Create(PrimitiveType::Cube, name);
        cube.GetTransform().SetPosition(position);
        cube.GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return cube;
    }

    // Makes a new list on every call, which is why it can serve as the reference for a list that
    // is written over.
    DrawList Collect() const { return RenderRecord::Collect(SceneManager::GetActiveScene(), *camera); }

    // Not owned, as the component belongs to its scene object. A test that resets the runtime or
    // loads another scene must point this to the new camera before it collects.
    Camera* camera = nullptr;
};

// Fails loudly when the list is not as expected: at() throws past the end, and std::get throws
// when the item is not a mesh.
const MeshDraw& MeshAt(const DrawList& list, std::size_t index) {
    return std::get<MeshDraw>(list.items.at(index));
}

TEST_F(RenderRecordTest, DrawsWhatIsActiveEnabledAndSeenInHierarchyOrderWithResolvedColours) {
    const auto red = MaterialOf("Lit", Color::Red);
    SceneObject& first = Cube("First", {0, 0, 5}, red);
    first.GetTransform().SetLocalScale({2, 1, 1});
    // Shares the red material; its override wins over it, and the material stays red for the other.
    SceneObject& overridden = Cube("Overridden", {1, 0, 5}, red);
    MaterialPropertyBlock hot;
    hot.SetColor("_BaseColor", Color::Green);
    overridden.GetComponent<MeshRenderer>()->SetPropertyBlock(hot);
    // An unlit child under the first cube.
    SceneObject& child = Cube("Child", {0, 1, 5}, MaterialOf("Unlit Color", Color::Blue));
    // Created after Overridden, the child must still be drawn before it, because it now hangs
    // under First. KeepWorld leaves it where it was placed.
    child.GetTransform().SetParent(&first.GetTransform(), ParentPose::KeepWorld);

    // Each of these draws nothing.
    Cube("Inactive", {0, 0, 5}, red).SetActive(false);
    SceneObject& parentOff = SceneObject::Create("Off parent");
    // The cube itself stays switched on; it is the inactive parent that keeps it from being drawn.
    Cube("Under inactive", {0, 0, 5}, red).GetTransform().SetParent(&parentOff.GetTransform(), ParentPose::KeepWorld);
    parentOff.SetActive(false);
    Cube("Disabled", {0, 0, 5}, red).GetComponent<MeshRenderer>()->SetEnabled(false);
    SceneObject& culled = Cube("Culled", {0, 0, 5}, red);
    culled.SetLayer(7);
    // Every layer except 7, so the camera still sees the other cubes.
    camera->cullingMask = ~LayerMask::Of(7);
    Cube("No material", {0, 0, 5}, nullptr);
    Cube("Error shader", {0, 0, 5}, std::make_shared<Material>(nullptr));
    SceneObject& empty = Cube("Empty mesh", {0, 0, 5}, red);
    // Here the renderer has a mesh, but one without triangles; the next cube has no mesh at all.
    empty.GetComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>("Empty"));
    SceneObject& noMesh = Cube("No mesh", {0, 0, 5}, red);
    noMesh.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);

    const DrawList list = Collect();

    // Of the eleven cubes made above, First, Child and Overridden are left.
    ASSERT_EQ(list.items.size(), 3u);
    const MeshDraw& a = MeshAt(list, 0);
    EXPECT_EQ(a.localToWorld, first.GetTransform().GetLocalToWorldMatrix());
    EXPECT_EQ(a.color, Color::Red);
    EXPECT_TRUE(a.lit);
    const auto& cubeMesh = *Primitives::GetMesh(PrimitiveType::Cube);
    // The addresses are equal, so the item points into the mesh's own vertices and holds no copy.
    // The mesh must therefore outlive the list, and changing its vertices can invalidate the item.
    EXPECT_EQ(a.vertices.data(), cubeMesh.GetVertices().data());
    EXPECT_EQ(a.triangles.size(), cubeMesh.GetTriangles().size());
    EXPECT_EQ(a.normals.size(), a.vertices.size());
    // The child comes right after its parent.
    const MeshDraw& c = MeshAt(list, 1);
    EXPECT_EQ(c.color, Color::Blue);
    EXPECT_FALSE(c.lit);
    EXPECT_EQ(c.localToWorld, child.GetTransform().GetLocalToWorldMatrix());
    EXPECT_EQ(MeshAt(list, 2).color, Color::Green);
    // The override was resolved into the item's colour and not written to the material, which
    // First shares.
    EXPECT_EQ(red->GetColor(), Color::Red);
}

TEST_F(RenderRecordTest, TranslucentItemsComeAfterOpaqueOnesFarthestFirst) {
    camera->GetTransform().SetPosition({0, 0, -10});
    const auto glass = [](float alpha) { return MaterialOf("Lit", Color::White.WithAlpha(alpha)); };
    Cube("Near", {0, 0, -8}, glass(0.5f));
    Cube("Far", {0, 0, 20}, glass(0.5f));
    Cube("Opaque", {0, 0, 0}, MaterialOf("Lit", Color::Red));
    Cube("Middle", {0, 0, 5}, glass(0.25f));
    // Seen from the side, as far as the middle one: ties keep hierarchy order.
    Cube("Beside middle", {15, 0, -10}, glass(0.9f));
    SceneObject& fading = SceneObject::Create("Fading line");
    auto& line = fading.AddComponent<LineRenderer>();
    line.SetSharedMaterial(MaterialOf("Unlit Color", Color::White));
    const std::vector<Vector3> points{{-1, 0, 30}, {1, 0, 30}};
    line.SetPositions(points);
    // The material is opaque and so is the start of the line; one end with alpha below 1 is enough
    // to make the whole line translucent.
    line.endColor = Color::White.WithAlpha(0.0f);

    const DrawList list = Collect();

    ASSERT_EQ(list.items.size(), 6u);
    EXPECT_EQ(MeshAt(list, 0).color, Color::Red);
    // The line's middle is 40 units away, farther than Far at 30, the two that tie at 15 and Near
    // at 2, so it leads the translucent items.
    ASSERT_TRUE(std::holds_alternative<LineDraw>(list.items[1]));
    const std::vector<float> alphas = {MeshAt(list, 2).color.a, MeshAt(list, 3).color.a, MeshAt(list, 4).color.a,
                                       MeshAt(list, 5).color.a};
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.25f, 0.9f, 0.5f}));
    // Far and Near have the same alpha, so the last item is told apart by the z of its position,
    // at row 2 and column 3 of the matrix.
    EXPECT_EQ(MeshAt(list, 5).localToWorld(2, 3), -8.0f);
}

// A translucent item whose place is not a number has no distance to sort by: it sorts as the
// farthest, and the others keep their order.
TEST_F(RenderRecordTest, ATranslucentItemAtNoFinitePlaceSortsAsTheFarthest) {
    camera->GetTransform().SetPosition({0, 0, -10});
    const auto glass = [](float alpha) { return MaterialOf("Lit", Color::White.WithAlpha(alpha)); };
    Cube("Near", {0, 0, -8}, glass(0.5f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A distance computed from NaN compares false with every number, which would break the strict
    // ordering that a sort relies on. It needs a defined place, or the order of the others could
    // suffer too.
    Cube("Lost", {nan, 0, 0}, glass(0.25f));
    Cube("Far", {0, 0, 20}, glass(0.75f));
    Cube("Middle", {0, 0, 5}, glass(0.9f));

    const DrawList list = Collect();

    ASSERT_EQ(list.items.size(), 4u);
    const std::vector<float> alphas = {MeshAt(list, 0).color.a, MeshAt(list, 1).color.a, MeshAt(list, 2).color.a,
                                       MeshAt(list, 3).color.a};
    // Lost comes first, then Far, Middle and Near at distances 30, 15 and 2, although Near was
    // created first.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.75f, 0.9f, 0.5f}));
}

TEST_F(RenderRecordTest, LinesAreInWorldSpaceWithTheirColoursTimesTheMaterials) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetPosition({1, 2, 3});
    holder.GetTransform().SetLocalScale({2, 2, 2});
    auto& line = holder.AddComponent<LineRenderer>();
    line.SetSharedMaterial(MaterialOf("Unlit Color", Color(0.5f, 1, 1, 1)));
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.SetPositions(points);
    line.startWidth = 0.1f;
    line.endWidth = 0.3f;
    line.startColor = Color::Red;
    line.endColor = Color::White;

    // The same points are collected twice, first as local to the holder and then as world
    // positions, so the difference comes from this switch alone.
    line.useWorldSpace = false;
    const DrawList local = Collect();
    line.useWorldSpace = true;
    const DrawList world = Collect();

    ASSERT_EQ(local.items.size(), 1u);
    const auto& l = std::get<LineDraw>(local.items[0]);
    // Scaled by 2 and moved by (1, 2, 3): (1, 0, 0) becomes (2, 0, 0) and then (3, 2, 3).
    EXPECT_EQ(l.points, (std::vector<Vector3>{{1, 2, 3}, {3, 2, 3}, {3, 4, 3}}));
    // The widths are passed on as set; the holder's scale of 2 does not widen the line.
    EXPECT_EQ(l.startWidth, 0.1f);
    EXPECT_EQ(l.endWidth, 0.3f);
    // Multiplied channel by channel: red (1, 0, 0, 1) times the material's (0.5, 1, 1, 1) gives
    // (0.5, 0, 0, 1).
    EXPECT_EQ(l.startColor, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(l.endColor, Color(0.5f, 1, 1, 1));
    // In world space the holder's position and scale are left out, so the points come back
    // unchanged.
    EXPECT_EQ(std::get<LineDraw>(world.items.at(0)).points, points);
}

TEST_F(RenderRecordTest, TheListProjectsPointsWhereTheCameraSeesThem) {
    Screen::SetSize(800, 600);
    camera->fieldOfView = 50.0f;
    // Moved and turned about two axes, so that a wrong order of rotation or a swapped sign would
    // show in the projected points.
    camera->GetTransform().SetPositionAndRotation({1, 2, -3}, Quaternion::Euler(10, 30, 0));
    RenderSettings::SetBackground(Color::Gray);
    Lighting light;
    light.direction = Vector3::Down;
    RenderSettings::SetLighting(light);

    const DrawList list = Collect();

    EXPECT_EQ(list.background, Color::Gray);
    EXPECT_EQ(list.lighting.direction, Vector3::Down);
    EXPECT_EQ(list.cameraPosition, Vector3(1, 2, -3));
    for (const Vector3 world : {Vector3{0, 0, 5}, Vector3{3, 1, 2}, Vector3{-2, 4, 10}}) {
        // The view is applied first and the projection second. The result must agree with
        // WorldToScreenPoint, or picking on the screen would miss what is drawn.
        const Vector3 ndc = (list.projection * list.view).MultiplyPoint(world);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // Maps -1 to 1 onto the screen's width, so 0 lands on pixel 400 of 800. The y axis is
        // mapped the same way without a flip, so it grows upwards in both.
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 800, screen.x, 0.01f) << world;
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 600, screen.y, 0.01f) << world;
    }
    // Depth runs from -1 on the near plane to 1 on the far one.
    const Vector3 forward = camera->GetTransform().Forward();
    // The point straight ahead of the camera at the distance of the near plane.
    EXPECT_NEAR((list.projection * list.view).MultiplyPoint(Vector3(1, 2, -3) + forward * camera->nearClipPlane).z,
                -1.0f, 1e-4f);
    EXPECT_NEAR((list.projection * list.view).MultiplyPoint(Vector3(1, 2, -3) + forward * camera->farClipPlane).z,
                1.0f, 1e-3f);
}

// A world-space canvas of 200 x 100 pixels at a centimetre a pixel.
SceneObject& WorldCanvas(const char* name, int sortingOrder, SceneObject* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& rect = canvas.GetRectTransform();
    rect.SetSizeDelta({200, 100});
    // Turns 200 x 100 canvas pixels into 2 x 1 world units.
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    return object;
}

// Adds an image as a child of the given object; inside a canvas, siblings are drawn in the order
// in which they were added.
Image& ImageIn(SceneObject& parent, Color color) {
    SceneObject& object = SceneObject::Create("Image", &parent);
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.GetRectTransform().SetSizeDelta({50, 20});
    return image;
}

TEST_F(RenderRecordTest, CanvasesDrawTheirImagesAndLabelsInSortingOrderAfterTheScene) {
    Cube("Glass", {0, 0, 5}, MaterialOf("Lit", Color::White.WithAlpha(0.5f)));
    SceneObject& late = WorldCanvas("Late", 5);
    ImageIn(late, Color::Red);
    SceneObject& early = WorldCanvas("Early", 1);
    Image& first = ImageIn(early, Color::Green);
    SceneObject& labelObject = SceneObject::Create("Label", &early);
    auto& label = labelObject.AddComponent<UiTextLabel>();
    label.text = "Hi \xff";
    label.fontSize = 20;
    label.color = Color::Yellow;
    label.GetRectTransform().SetSizeDelta({150, 40});
    // Nested: sorts on its own, above both.
    SceneObject& nested = WorldCanvas("Nested", 9, &early);
    nested.GetComponent<Canvas>()->overrideSorting = true;
    ImageIn(nested, Color::Blue);
    // Draws nothing: no size.
    SceneObject& flat = WorldCanvas("Flat", 0);
    flat.GetComponent<Canvas>()->GetRectTransform().SetSizeDelta({0, 100});
    ImageIn(flat, Color::White);
    ImageIn(early, Color::White).SetEnabled(false);

    const DrawList list = Collect();

    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<MeshDraw>(list.items[0]));
    const auto& green = std::get<QuadDraw>(list.items[1]);
    EXPECT_EQ(green.color, Color::Green);
    EXPECT_EQ(green.corners, first.GetRectTransform().GetWorldCorners());
    const auto& text = std::get<TextDraw>(list.items[2]);
    EXPECT_EQ(text.color, Color::Yellow);
    ASSERT_NE(text.glyphs, nullptr);
    EXPECT_EQ(text.glyphs->FontFile(), Font::Default().Path());
    EXPECT_EQ(text.glyphs->EmSize(), 20.0f);
    EXPECT_EQ(text.localToWorld, label.GetTransform().GetLocalToWorldMatrix());
    // H, i, the space and the replacement character for the invalid byte, as the layout placed them.
    const TextLayout& layout = label.GetTextLayout();
    ASSERT_EQ(layout.shaped.lines.size(), 1u);
    const auto& shapedGlyphs = layout.shaped.lines[0].glyphs;
    const auto glyphs = text.glyphs->Glyphs();
    ASSERT_EQ(glyphs.size(), shapedGlyphs.size());
    EXPECT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].glyph, shapedGlyphs[1].glyph);
    EXPECT_EQ(glyphs[1].position, layout.lineOrigins[0] + shapedGlyphs[1].position);
    // The walk refers to the label's run: the same one while the label stays the same, a new one once
    // its text changed.
    EXPECT_EQ(text.glyphs, label.GetGlyphRun());
    EXPECT_EQ(std::get<TextDraw>(Collect().items[2]).glyphs, text.glyphs);
    const std::uint64_t before = text.glyphs->Id();
    label.text = "Ho";
    const DrawList changed = Collect();
    ASSERT_NE(std::get<TextDraw>(changed.items[2]).glyphs, nullptr);
    EXPECT_NE(std::get<TextDraw>(changed.items[2]).glyphs->Id(), before);
    EXPECT_EQ(std::get<QuadDraw>(list.items[3]).color, Color::Red);
    EXPECT_EQ(std::get<QuadDraw>(list.items[4]).color, Color::Blue);
}

TEST_F(RenderRecordTest, ThreeDimensionalLabelsSortWithTheTranslucentItems) {
    camera->GetTransform().SetPosition({0, 0, -10});
    Cube("Far glass", {0, 0, 10}, MaterialOf("Lit", Color::White.WithAlpha(0.5f)));
    Cube("Near glass", {0, 0, -5}, MaterialOf("Lit", Color::White.WithAlpha(0.5f)));
    SceneObject& labelObject = SceneObject::Create("World label");
    auto& label = labelObject.AddComponent<WorldTextLabel>();
    label.text = "3D";
    label.GetRectTransform().SetSizeDelta({4, 1});
    labelObject.GetTransform().SetPosition({0, 0, 0});
    SceneObject& hidden = SceneObject::Create("Hidden label");
    hidden.AddComponent<WorldTextLabel>().text = "no";
    hidden.SetActive(false);

    const DrawList list = Collect();

    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<MeshDraw>(list.items[0]));
    const auto& text = std::get<TextDraw>(list.items[1]);
    ASSERT_NE(text.glyphs, nullptr);
    EXPECT_EQ(text.glyphs->Glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(text.glyphs->EmSize(), label.fontSize * WorldTextLabel::UnitsPerPoint);
    EXPECT_TRUE(std::holds_alternative<MeshDraw>(list.items[2]));
}

// The colours of the meshes drawn, in list order.
std::vector<Color> MeshColours(const DrawList& list) {
    // Lines, quads and texts are skipped, so the result can be compared with a plain list of
    // colours.
    std::vector<Color> colours;
    for (const DrawItem& item : list.items)
        if (const auto* mesh = std::get_if<MeshDraw>(&item)) colours.push_back(mesh->color);
    return colours;
}

// The walk keeps what it found in the hierarchy from frame to frame: after each change, it must draw
// what it would draw of the changed scene on a first look.
TEST_F(RenderRecordTest, AWalkAfterAChangeDrawsTheChangedScene) {
    // One step: make alters the scene, and drawn is what the very next walk must give, in list
    // order.
    struct Change {
        std::function<void()> make;
        std::vector<Color> drawn;
    };
    // The changes of a case are applied one after another to the same scene with a walk after
    // each, so a later one builds on those before it.
    struct Case {
        std::string name;
        std::vector<Change> changes;
    };
    // Looks the object up when a change runs, not when the table is built: at that point the
    // objects do not exist yet, and every case makes new ones.
    const auto object = [](const char* name) { return SceneManager::GetActiveScene().FindObject(name, true); };
    const auto filterOf = [&](const char* name) { return object(name)->GetComponent<MeshFilter>(); };
    const Color R = Color::Red, G = Color::Green, B = Color::Blue;
    const std::vector<Case> cases = {
        {"a root moves first", {{[&] { object("C")->SetSiblingIndex(0); }, {B, R, G}}}},
        {"an object moves under another",
         {{[&] { object("C")->GetTransform().SetParent(&object("A")->GetTransform(), ParentPose::KeepWorld); },
           {R, B, G}}}},
        {"a renderer is switched off and on",
         {{[&] { object("B")->GetComponent<MeshRenderer>()->SetEnabled(false); }, {R, B}},
          {[&] { object("B")->GetComponent<MeshRenderer>()->SetEnabled(true); }, {R, G, B}}}},
        {"an object is deactivated", {{[&] { object("B")->SetActive(false); }, {R, B}}}},
        {"an object is destroyed",
         {{[&] {
               // Destroy is followed by a step before the next walk, whereas the filter cases use
               // DestroyImmediate and are walked straight away.
               Destroy(object("B"));
               Step();
           },
           {R, B}}}},
        {"a filter is destroyed", {{[&] { DestroyImmediate(filterOf("B")); }, {R, B}}}},
        // A switched-off filter still holds the mesh drawn, and is not listed as enabled.
        {"a switched-off filter is destroyed",
         {{[&] { filterOf("B")->SetEnabled(false); }, {R, G, B}},
          {[&] { DestroyImmediate(filterOf("B")); }, {R, B}}}},
        {"an object without a filter gets one",
         {{[&] { object("No filter")->AddComponent<MeshFilter>().SetSharedMesh(Primitives::GetMesh(PrimitiveType::Cube)); },
           {R, G, B, Color(1, 0, 1, 1)}}}},
        {"the mesh is swapped",
         {{[&] { filterOf("B")->SetSharedMesh(std::make_shared<Mesh>("Empty")); }, {R, B}},
          {[&] { filterOf("B")->SetSharedMesh(Primitives::GetMesh(PrimitiveType::Sphere)); }, {R, G, B}}}},
        {"an object goes to a layer the camera does not see",
         {{[&] {
               object("B")->SetLayer(3);
               // The camera is read when the change runs, so this is the one made for the current
               // case, not the fixture's first.
               camera->cullingMask = ~LayerMask::Of(3);
           },
           {R, B}}}},
        {"a material changes colour",
         {{[&] { object("B")->GetComponent<MeshRenderer>()->GetSharedMaterial()->SetColor(Color::Yellow); },
           {R, Color::Yellow, B}}}},
        {"the material is replaced", {{[&] { object("B")->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr); }, {R, B}}}},
        {"an object is added", {{[&] { Cube("D", {0, 0, 5}, MaterialOf("Lit", Color::White)); }, {R, G, B, Color::White}}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty runtime, so no change leaks into the next one. The
        // fixture's camera goes with it and has to be made again.
        Runtime::Reset();
        SceneObject& eye = SceneObject::Create("Camera");
        camera = &eye.AddComponent<Camera>();
        Cube("A", {0, 0, 5}, MaterialOf("Lit", Color::Red));
        Cube("B", {1, 0, 5}, MaterialOf("Lit", Color::Green));
        Cube("C", {2, 0, 5}, MaterialOf("Lit", Color::Blue));
        // Has a renderer and a material but no filter, so it is not drawn until the case that adds
        // one; its colour then appears last.
        SceneObject& bare = SceneObject::Create("No filter");
        bare.AddComponent<MeshRenderer>().SetSharedMaterial(MaterialOf("Lit", Color(1, 0, 1, 1)));
        // This first walk is needed: it fills what is kept between frames. Without it, the walk
        // after the change would be a first look and prove nothing.
        ASSERT_EQ(MeshColours(Collect()), (std::vector<Color>{R, G, B}));
        for (const Change& change : c.changes) {
            change.make();
            EXPECT_EQ(MeshColours(Collect()), change.drawn);
        }
    }
}

TEST_F(RenderRecordTest, AWalkOfAnotherSceneDrawsThatScene) {
    Cube("Old", {0, 0, 5}, MaterialOf("Lit", Color::Red));
    ASSERT_EQ(MeshColours(Collect()), (std::vector<Color>{Color::Red}));

    LoadScene([](Scene& scene) {
        SceneObject& eye = scene.CreateObject("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        // No scene is passed here, yet the cube must end up in the scene being loaded, as the last
        // check shows.
        SceneObject& cube = Primitives::Create(PrimitiveType::Cube, "New");
        cube.GetComponent<MeshRenderer>()->SetSharedMaterial(MaterialOf("Lit", Color::Green));
    });
    // The fixture's camera belonged to the scene before, so the new one is looked up through its
    // MainCamera tag.
    camera = Camera::Main();
    ASSERT_NE(camera, nullptr);

    EXPECT_EQ(MeshColours(Collect()), (std::vector<Color>{Color::Green}));
}

// Every item of a list kept from frame to frame holds what a fresh list's would, field by field.
void ExpectSameItems(const DrawList& kept, const DrawList& fresh) {
    ASSERT_EQ(kept.items.size(), fresh.items.size());
    for (std::size_t i = 0; i < kept.items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        ASSERT_EQ(kept.items[i].index(), fresh.items[i].index());
        std::visit(
            [&](const auto& a) {
                using T = std::decay_t<decltype(a)>;
                const T& b = std::get<T>(fresh.items[i]);
                if constexpr (std::is_same_v<T, MeshDraw>) {
                    EXPECT_EQ(a.localToWorld, b.localToWorld);
                    EXPECT_EQ(a.vertices.data(), b.vertices.data());
                    EXPECT_EQ(a.triangles.size(), b.triangles.size());
                    EXPECT_EQ(a.color, b.color);
                    EXPECT_EQ(a.lit, b.lit);
                    EXPECT_EQ(a.source.id, b.source.id);
                    EXPECT_EQ(a.source.version, b.source.version);
                    EXPECT_EQ(a.source.subMesh, b.source.subMesh);
                } else if constexpr (std::is_same_v<T, LineDraw>) {
                    EXPECT_EQ(a.points, b.points);
                    EXPECT_EQ(a.startWidth, b.startWidth);
                    EXPECT_EQ(a.endWidth, b.endWidth);
                    EXPECT_EQ(a.startColor, b.startColor);
                    EXPECT_EQ(a.endColor, b.endColor);
                } else if constexpr (std::is_same_v<T, QuadDraw>) {
                    EXPECT_EQ(a.corners, b.corners);
                    EXPECT_EQ(a.color, b.color);
                } else {
                    ASSERT_NE(a.glyphs, nullptr);
                    ASSERT_NE(b.glyphs, nullptr);
                    EXPECT_EQ(a.glyphs->FontFile(), b.glyphs->FontFile());
                    EXPECT_EQ(a.glyphs->EmSize(), b.glyphs->EmSize());
                    EXPECT_EQ(a.localToWorld, b.localToWorld);
                    EXPECT_EQ(a.color, b.color);
                    const auto ag = a.glyphs->Glyphs(), bg = b.glyphs->Glyphs();
                    ASSERT_EQ(ag.size(), bg.size());
                    for (std::size_t g = 0; g < ag.size(); ++g) {
                        EXPECT_EQ(ag[g].glyph, bg[g].glyph);
                        EXPECT_EQ(ag[g].position, bg[g].position);
                    }
                }
            },
            kept.items[i]);
    }
}

// The list's items are written over last frame's: what changed kind, length or place must not keep
// anything of what stood there before.
TEST_F(RenderRecordTest, AListKeptFromFrameToFrameHoldsWhatAFreshOneWould) {
    camera->GetTransform().SetPosition({0, 0, -10});
    // One material for the three lines, so a change in one line's own colour cannot come from its
    // material.
    const auto unlit = MaterialOf("Unlit Color", Color::White);
    std::vector<LineRenderer*> lines;
    for (int i = 0; i < 3; ++i) {
        SceneObject& holder = SceneObject::Create("Line");
        auto& line = holder.AddComponent<LineRenderer>();
        line.SetSharedMaterial(unlit);
        const std::vector<Vector3> points{{0, static_cast<float>(i), 0}, {1, 0, 0}, {2, 1, static_cast<float>(i)}};
        line.SetPositions(points);
        lines.push_back(&line);
    }
    SceneObject& labelObject = SceneObject::Create("World label");
    auto& worldLabel = labelObject.AddComponent<WorldTextLabel>();
    worldLabel.text = "A longer label";
    worldLabel.GetRectTransform().SetSizeDelta({40, 4});
    SceneObject& front = WorldCanvas("Front", 2);
    Image& image = ImageIn(front, Color::Red);
    SceneObject& back = WorldCanvas("Back", 1);
    auto& canvasLabel = SceneObject::Create("Label", &back).AddComponent<UiTextLabel>();
    canvasLabel.text = "Canvas text";
    canvasLabel.GetRectTransform().SetSizeDelta({150, 40});
    Cube("Glass", {0, 0, 3}, MaterialOf("Lit", Color::White.WithAlpha(0.5f)));

    DrawList kept;
    RenderRecord::Collect(SceneManager::GetActiveScene(), *camera, kept);
    // The second call already writes over the first one's items before anything has changed, so
    // the list is in its reused state from here on.
    RenderRecord::Collect(SceneManager::GetActiveScene(), *camera, kept);

    // A line turns translucent, another gets fewer points, the labels shorter texts, a canvas sorts
    // the other way, an image goes, and the glass turns opaque.
    lines[0]->endColor = Color::White.WithAlpha(0.25f);
    const std::vector<Vector3> two{{5, 5, 5}, {6, 6, 6}};
    // Three points become two; a slot that kept its old length would still show the third.
    lines[1]->SetPositions(two);
    worldLabel.text = "Hi";
    canvasLabel.text = "C";
    // Front goes from 2 to 0 and so below Back, which stays at 1.
    front.GetComponent<Canvas>()->sortingOrder = 0;
    image.SetEnabled(false);
    SceneManager::GetActiveScene().FindObject("Glass")->GetComponent<MeshRenderer>()->GetSharedMaterial()->SetColor(
        Color::Red);
    RenderRecord::Collect(SceneManager::GetActiveScene(), *camera, kept);
    // Collect() builds a new list from the same scene, so any difference is something left over
    // from an earlier frame.
    ExpectSameItems(kept, Collect());

    // And back.
    lines[0]->endColor = Color::White;
    worldLabel.text = "A longer label";
    image.SetEnabled(true);
    RenderRecord::Collect(SceneManager::GetActiveScene(), *camera, kept);
    ExpectSameItems(kept, Collect());
}

TEST_F(RenderRecordTest, EachSubMeshNamesItsMeshVersionAndPlace) {
    auto mesh = std::make_shared<Mesh>("Two parts");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles({0, 1, 2}, 0);
    // Sub-mesh 1 stays empty between two filled ones, so a running count of the drawn parts would
    // differ from their real index.
    mesh->SetTriangles({0, 2, 3}, 2);
    SceneObject& object = Cube("Parts", {0, 0, 5}, MaterialOf("Lit", Color::Red));
    object.GetComponent<MeshFilter>()->SetSharedMesh(mesh);

    DrawList list = Collect();
    ASSERT_EQ(list.items.size(), 2u) << "the empty sub-mesh draws nothing";
    for (std::size_t i = 0; i < 2; ++i) {
        const MeshSource& source = MeshAt(list, i).source;
        EXPECT_EQ(source.id, mesh->GetInstanceId());
        EXPECT_EQ(source.version, mesh->GetVersion());
        // The second item names sub-mesh 2, its index in the mesh, although it is the second one
        // drawn.
        EXPECT_EQ(source.subMesh, i == 0 ? 0 : 2);
    }
    // Changes the mesh alone, not the object that shows it, so the next walk must read the version
    // anew instead of using one it remembered.
    mesh->RecalculateNormals();
    list = Collect();
    EXPECT_EQ(MeshAt(list, 0).source.version, mesh->GetVersion()) << "a changed mesh is a new version";
}

}  // namespace

TEST_F(RenderRecordTest, AnImageShowsItsSpritesRectangleOfItsTexture) {
    SceneObject& canvas = WorldCanvas("Menu", 0);
    auto texture = std::make_shared<Texture2D>("Picture", 64, 32, Color::White);
    Image& whole = ImageIn(canvas, Color::White);
    whole.sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f});
    Image& part = ImageIn(canvas, Color::Red);
    part.sprite = Sprite::Create(texture, Rect(16, 8, 32, 8), {0.5f, 0.5f});
    ImageIn(canvas, Color::Green);

    const DrawList list = Collect();
    ASSERT_EQ(list.items.size(), 3u);
    const auto& first = std::get<QuadDraw>(list.items[0]);
    EXPECT_EQ(first.texture, texture);
    EXPECT_EQ(first.uvMin, Vector2(0, 0));
    EXPECT_EQ(first.uvMax, Vector2(1, 1));
    const auto& second = std::get<QuadDraw>(list.items[1]);
    EXPECT_EQ(second.texture, texture);
    EXPECT_EQ(second.color, Color::Red);
    EXPECT_EQ(second.uvMin, Vector2(0.25f, 0.25f));
    EXPECT_EQ(second.uvMax, Vector2(0.75f, 0.5f));
    EXPECT_EQ(std::get<QuadDraw>(list.items[2]).texture, nullptr) << "no sprite: one colour";
}

// A control's target graphic is drawn in its colour times the tint of the control's state.
TEST_F(RenderRecordTest, ControlsTintTheirTargetGraphicsByTheirState) {
    SceneObject& canvas = WorldCanvas("Panel", 0);
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    const Color base(0.5f, 1, 1, 1);
    Image& image = ImageIn(canvas, base);
    Button& button = image.GetSceneObject().AddComponent<Button>();
    EXPECT_EQ(button.targetGraphic.Get(), &image) << "a control takes its own object's graphic";
    button.colors = {Color::White, Color(1, 0.5f, 0.5f), Color(0.2f, 0.2f, 0.2f), Color(0, 1, 0), Color(1, 1, 1, 0.5f), 2, 0};
    // A toggle shows its state on a graphic of another object; its label is no target and stays.
    Image& box = ImageIn(canvas, Color::White);
    SceneObject& toggleObject = SceneObject::Create("Toggle", &canvas);
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    toggle.interactable = false;
    auto& label = SceneObject::Create("Label", &canvas).AddComponent<UiTextLabel>();
    label.text = "On";
    label.color = Color::Yellow;

    const auto colours = [&] {
        const DrawList list = Collect();
        return std::vector<Color>{std::get<QuadDraw>(list.items.at(0)).color, std::get<QuadDraw>(list.items.at(1)).color,
                                  std::get<TextDraw>(list.items.at(2)).color};
    };
    const Color disabled(0.78f, 0.78f, 0.78f, 0.5f);
    EXPECT_EQ(colours(), (std::vector<Color>{base * Color(2, 2, 2, 2), disabled, Color::Yellow}));
    PointerEventData pointer(EventSystem::Current());
    button.OnPointerEnter(pointer);
    EXPECT_EQ(colours()[0], base * Color(2, 1, 1, 2)) << "pointed at";
    button.OnPointerDown(pointer);
    EXPECT_EQ(colours()[0], base * Color(0.4f, 0.4f, 0.4f, 2)) << "pressed";
    button.OnPointerUp(pointer);
    button.OnPointerExit(pointer);
    EXPECT_EQ(colours()[0], base * Color(0, 2, 0, 2)) << "selected";
    button.interactable = false;
    EXPECT_EQ(colours()[0], base * Color(2, 2, 2, 1)) << "not interactable";
    button.transition = Selectable::Transition::None;
    EXPECT_EQ(colours()[0], base) << "no tint";
    button.transition = Selectable::Transition::ColorTint;
    button.SetEnabled(false);
    EXPECT_EQ(colours()[0], base) << "a disabled control tints nothing";
    EXPECT_EQ(image.color, base) << "the graphic's own colour is left alone";
}

TEST_F(RenderRecordTest, AChangeOfTintFadesOverTheFadeDuration) {
    SceneObject& canvas = WorldCanvas("Panel", 0);
    Image& image = ImageIn(canvas, Color::White);
    Button& button = image.GetSceneObject().AddComponent<Button>();
    button.colors.highlightedColor = Color(0, 0, 0, 1);
    button.colors.fadeDuration = 0.2f;
    const auto drawn = [&] { return std::get<QuadDraw>(Collect().items.at(0)).color; };
    EXPECT_EQ(drawn(), Color::White) << "the first drawing shows the state at once";
    PointerEventData pointer(nullptr);
    button.OnPointerEnter(pointer);
    EXPECT_EQ(drawn(), Color::White) << "the fade begins";
    Step(1, 0.1);
    EXPECT_TRUE(Color::Approximately(drawn(), Color(0.5f, 0.5f, 0.5f, 1), 1e-4f)) << drawn();
    Step(1, 0.15);
    EXPECT_EQ(drawn(), Color(0, 0, 0, 1));
    // Back before the fade ends: from where it stands.
    button.OnPointerExit(pointer);
    EXPECT_EQ(drawn(), Color(0, 0, 0, 1));
    Step(1, 0.05);
    EXPECT_TRUE(Color::Approximately(drawn(), Color(0.25f, 0.25f, 0.25f, 1), 1e-4f)) << drawn();
    // Re-enabled: at once.
    button.SetEnabled(false);
    button.SetEnabled(true);
    button.OnPointerEnter(pointer);
    EXPECT_EQ(drawn(), Color(0, 0, 0, 1));
}

TEST_F(RenderRecordTest, EachGlyphIsDrawnAtItsOwnSize) {
    SceneObject& canvas = WorldCanvas("Panel", 0);
    auto& label = SceneObject::Create("Label", &canvas).AddComponent<UiTextLabel>();
    label.text = "a<size=50%>b</size>c";
    label.fontSize = 20;
    label.GetRectTransform().SetSizeDelta({200, 50});
    const DrawList list = Collect();
    const auto& text = std::get<TextDraw>(list.items.at(0));
    ASSERT_NE(text.glyphs, nullptr);
    const auto glyphs = text.glyphs->Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(text.glyphs->EmSize(), 20);
    EXPECT_EQ(glyphs[0].scale, 1);
    EXPECT_EQ(glyphs[1].scale, 0.5f);
    EXPECT_EQ(glyphs[2].scale, 1);
}
