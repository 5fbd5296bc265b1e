#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Canvas;
using Engine::Graphic;
using Engine::GraphicRegistry;
using Engine::Image;
using Engine::SceneObject;
using Engine::SortingLayer;

namespace {

// Gives these tests a suite of their own on top of the shared runtime, whose Step ends a frame.
class CanvasTest : public TestSupport::RuntimeFixture {};

}  // namespace

TEST_F(CanvasTest, DepthIsTheDrawOrderWithinTheOwnCanvas) {
    Canvas& root = SceneObject::Create("Root").AddComponent<Canvas>();
    SceneObject& panel = root.GetSceneObject().CreateChild("Panel");
    Image& background = panel.AddComponent<Image>();
    Image& icon = panel.CreateChild("Icon").AddComponent<Image>();
    auto& label = panel.CreateChild("Label").AddComponent<Engine::UiTextLabel>();
    SceneObject& nestedObject = root.GetSceneObject().CreateChild("Nested");
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    Image& inNested = nestedObject.CreateChild("InNested").AddComponent<Image>();
    Image& hidden = root.GetSceneObject().CreateChild("Hidden").AddComponent<Image>();
    hidden.GetSceneObject().SetActive(false);
    Image& disabled = root.GetSceneObject().CreateChild("Disabled").AddComponent<Image>();
    disabled.SetEnabled(false);
    Image& last = root.GetSceneObject().CreateChild("Last").AddComponent<Image>();
    auto& world = root.GetSceneObject().CreateChild("World").AddComponent<Engine::WorldTextLabel>();
    Image& loose = SceneObject::Create("NoCanvas").AddComponent<Image>();

    // The walk from Root meets Panel, Icon and Label, passes over Nested with all below it, and
    // skips Hidden and Disabled. Skipped graphics leave no gap, so Last has depth 3. The
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(GraphicRegistry::GraphicsFor(root), (std::vector<Graphic*>{&background, &icon, &label, &last}));
    EXPECT_EQ(background.Depth(), 0);
    EXPECT_EQ(label.Depth(), 2);
    EXPECT_EQ(last.Depth(), 3);
    EXPECT_EQ(inNested.GetCanvas(), &nested);
    EXPECT_EQ(inNested.Depth(), 0) << "counted in its own canvas";
    // -1 marks what no canvas draws: an inactive object, a disabled component, a world label even
    // under a canvas, and an image with no canvas above. The casts give the braced list a single
    // element type.
    for (const Graphic* undrawn : {static_cast<Graphic*>(&hidden), static_cast<Graphic*>(&disabled),
                                   static_cast<Graphic*>(&world), static_cast<Graphic*>(&loose)})
        EXPECT_EQ(undrawn->Depth(), -1) << undrawn->GetName();

    // Moving an object moves it in the drawing order.
    last.GetSceneObject().SetSiblingIndex(0);
    // Last now comes before Panel, which shifts the others up by one: Label goes from 2 to 3.
    EXPECT_EQ(last.Depth(), 0);
    // A disabled nested canvas no longer owns its graphics.
    nested.SetEnabled(false);
    EXPECT_EQ(inNested.GetCanvas(), &root);
    // InNested joins the root's list at the place of its object, after Label: 4 against 3.
    EXPECT_GT(inNested.Depth(), label.Depth());
}

TEST_F(CanvasTest, TheKeptListOfACanvasFollowsEveryChangeOfItsGraphics) {
    Canvas& a = SceneObject::Create("A").AddComponent<Canvas>();
    Canvas& b = SceneObject::Create("B").AddComponent<Canvas>();
    Image& p = a.GetSceneObject().CreateChild("P").AddComponent<Image>();
    Image& q = p.GetSceneObject().CreateChild("Q").AddComponent<Image>();
    Image& r = a.GetSceneObject().CreateChild("R").AddComponent<Image>();
    b.GetSceneObject().CreateChild("S").AddComponent<Image>();
    const auto names = [](const Canvas& canvas) {
        std::vector<std::string> drawn;
        for (const Graphic* graphic : GraphicRegistry::GraphicsFor(canvas)) drawn.push_back(graphic->GetName());
        return drawn;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(a), (Names{"P", "Q", "R"}));
    EXPECT_EQ(names(b), Names{"S"});

    struct Change {
        const char* what;
        std::function<void()> make;
        Names a, b;
    };
    Canvas* nested = nullptr;
    SceneObject* group = nullptr;
    Engine::UiTextLabel* label = nullptr;
    Engine::WorldTextLabel* world = nullptr;
    const Change changes[] = {
        {"a graphic disabled", [&] { q.SetEnabled(false); }, {"P", "R"}, {"S"}},
        {"and enabled", [&] { q.SetEnabled(true); }, {"P", "Q", "R"}, {"S"}},
        {"an object above graphics deactivated", [&] { p.GetSceneObject().SetActive(false); }, {"R"}, {"S"}},
        {"and activated", [&] { p.GetSceneObject().SetActive(true); }, {"P", "Q", "R"}, {"S"}},
        {"a new place among its siblings", [&] { r.GetSceneObject().SetSiblingIndex(0); }, {"R", "P", "Q"}, {"S"}},
        {"moved to another canvas", [&] { q.GetTransform().SetParent(&b.GetTransform(), Engine::ParentPose::KeepLocal); }, {"R", "P"}, {"S", "Q"}},
        {"a new object with a graphic", [&] { p.GetSceneObject().CreateChild("T").AddComponent<Image>(); },
         {"R", "P", "T"}, {"S", "Q"}},
        {"a nested canvas takes its part", [&] { nested = &p.GetSceneObject().AddComponent<Canvas>(); }, {"R"}, {"S", "Q"}},
        {"and gives it back", [&] { nested->SetEnabled(false); }, {"R", "P", "T"}, {"S", "Q"}},
        {"destroyed at the end of the frame",
         [&] {
             Engine::Destroy(p.GetSceneObject().FindChild("T"));
             Step();
         },
         {"R", "P"},
         {"S", "Q"}},
        {"a clone placed under it", [&] { Engine::Instantiate(r.GetSceneObject(), &p.GetSceneObject(), Engine::ParentPose::KeepLocal); },
         {"R", "P", "R(Clone)"}, {"S", "Q"}},
        // A group without a rectangle of its own is told of nothing that comes or goes below it.
        {"a plain group under the other canvas", [&] { group = &b.GetSceneObject().CreateChild("G"); }, {"R", "P", "R(Clone)"},
         {"S", "Q"}},
        {"moved into that group", [&] { r.GetTransform().SetParent(&group->GetTransform(), Engine::ParentPose::KeepLocal); },
         {"P", "R(Clone)"}, {"S", "Q", "R"}},
        {"and out of it", [&] { r.GetTransform().SetParent(&a.GetTransform(), Engine::ParentPose::KeepLocal); },
         {"P", "R(Clone)", "R"}, {"S", "Q"}},
        {"a label", [&] { label = &b.GetSceneObject().CreateChild("L").AddComponent<Engine::UiTextLabel>(); },
         {"P", "R(Clone)", "R"}, {"S", "Q", "L"}},
        {"the label disabled", [&] { label->SetEnabled(false); }, {"P", "R(Clone)", "R"}, {"S", "Q"}},
        {"and enabled", [&] { label->SetEnabled(true); }, {"P", "R(Clone)", "R"}, {"S", "Q", "L"}},
        // A 3D label is no canvas's to draw, wherever it stands and however it comes and goes.
        {"a 3D label", [&] { world = &b.GetSceneObject().CreateChild("W").AddComponent<Engine::WorldTextLabel>(); },
         {"P", "R(Clone)", "R"}, {"S", "Q", "L"}},
        {"the 3D label disabled", [&] { world->SetEnabled(false); }, {"P", "R(Clone)", "R"}, {"S", "Q", "L"}},
        {"and enabled", [&] { world->SetEnabled(true); }, {"P", "R(Clone)", "R"}, {"S", "Q", "L"}},
        {"and moved to the first canvas", [&] { world->GetTransform().SetParent(&a.GetTransform(), Engine::ParentPose::KeepLocal); },
         {"P", "R(Clone)", "R"}, {"S", "Q", "L"}},
        {"the label beside it disabled", [&] { label->SetEnabled(false); }, {"P", "R(Clone)", "R"}, {"S", "Q"}},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(names(a), change.a) << change.what;
        EXPECT_EQ(names(b), change.b) << change.what;
    }
}

TEST_F(CanvasTest, NestedCanvasesSortAsTheirRootUnlessTheyOverride) {
    Canvas& root = SceneObject::Create("Root").AddComponent<Canvas>();
    root.sortingOrder = 5;
    root.sortingLayerID = SortingLayer::Add("Overlay");
    Canvas& inherits = root.GetSceneObject().CreateChild("Inherits").AddComponent<Canvas>();
    inherits.sortingOrder = 99;
    Canvas& overrides = inherits.GetSceneObject().CreateChild("Overrides").AddComponent<Canvas>();
    overrides.overrideSorting = true;
    overrides.sortingOrder = 80;

    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(overrides.IsRootCanvas());
    EXPECT_EQ(&overrides.RootCanvas(), &root);
    // Without the override its own 99 is ignored and the root's 5 counts.
    EXPECT_EQ(inherits.EffectiveSortingOrder(), 5);
    EXPECT_EQ(inherits.EffectiveSortingLayerID(), root.sortingLayerID);
    EXPECT_EQ(overrides.EffectiveSortingOrder(), 80);
    // The override covers the layer too: this canvas never set one, so it sorts in layer 0 and not
    // in the root's Overlay.
    EXPECT_EQ(overrides.EffectiveSortingLayerID(), 0);
    EXPECT_EQ(SortingLayer::Value(0), 0);
    // Layers are ordered by Value, not by ID; an added layer comes after layer 0.
    EXPECT_GT(SortingLayer::Value(root.sortingLayerID), SortingLayer::Value(0));
    // Adding a name again returns the existing ID instead of making a second layer.
    EXPECT_EQ(SortingLayer::Add("Overlay"), root.sortingLayerID);
    EXPECT_EQ(SortingLayer::NameToId("Missing"), -1);

    // The event camera stays with a clone; it lies outside the cloned canvas.
    Engine::Camera& camera = SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    root.worldCamera = &camera;
    const Canvas& clone = Engine::Instantiate(root, nullptr, Engine::ParentPose::KeepLocal);
    EXPECT_EQ(clone.worldCamera.Get(), &camera);
    // The nested copy takes 5 from the cloned root above it; 99 would mean that it had found no
    // root.
    EXPECT_EQ(clone.GetSceneObject().FindChild("Inherits")->GetComponent<Canvas>()->EffectiveSortingOrder(), 5);

    // A disabled root leaves the next canvas down as root.
    root.SetEnabled(false);
    // With the root disabled, nothing enabled is left above, so the order of 99 ignored until now
    // takes effect.
    EXPECT_TRUE(inherits.IsRootCanvas());
    EXPECT_EQ(inherits.EffectiveSortingOrder(), 99);
}

// Whatever the number of canvases in the scene (the registry finds a few by their objects, many by
// searching each parent), a canvas's kept list is what collecting it anew gives.
TEST_F(CanvasTest, TheKeptListIsAFreshCollectionWithFewOrManyCanvases) {
    for (const int others : {0, 12}) {
        SCOPED_TRACE(others);
        std::vector<SceneObject*> unrelated;
        for (int i = 0; i < others; ++i) {
            unrelated.push_back(&SceneObject::Create("Other"));
            unrelated.back()->AddComponent<Canvas>();
        }
        Canvas& outer = SceneObject::Create("Outer").AddComponent<Canvas>();
        SceneObject& panel = outer.GetSceneObject().CreateChild("Panel");
        panel.AddComponent<Image>();
        SceneObject& hiddenHolder = outer.GetSceneObject().CreateChild("HiddenHolder");
        hiddenHolder.SetActive(false);
        Canvas& hiddenCanvas = hiddenHolder.AddComponent<Canvas>();
        Image& underHidden = hiddenHolder.CreateChild("UnderHidden").AddComponent<Image>();
        SceneObject& nestedObject = panel.CreateChild("Nested");
        Canvas& nested = nestedObject.AddComponent<Canvas>();
        Image& inNested = nestedObject.CreateChild("InNested").AddComponent<Image>();

        const auto names = [](const Canvas& canvas) {
            std::vector<std::string> drawn;
            for (const Graphic* graphic : GraphicRegistry::GraphicsFor(canvas)) drawn.push_back(graphic->GetName());
            return drawn;
        };
        // Switching a canvas off and on makes it collect its list anew.
        const auto fresh = [&names](Canvas& canvas) {
            canvas.SetEnabled(false);
            canvas.SetEnabled(true);
            return names(canvas);
        };
        const auto canvases = {&outer, &nested, &hiddenCanvas};
        // Every kept list read before any is collected anew, and all current again after.
        const auto same = [&](const char* what) {
            std::vector<std::vector<std::string>> kept;
            for (Canvas* canvas : canvases) kept.push_back(names(*canvas));
            std::size_t at = 0;
            for (Canvas* canvas : canvases) {
                if (canvas->IsEnabled()) {
                    EXPECT_EQ(kept[at], fresh(*canvas)) << what << " (" << canvas->GetName() << ")";
                }
                ++at;
            }
            for (Canvas* canvas : canvases) names(*canvas);
        };
        same("at first");
        struct Change {
            const char* what;
            std::function<void()> make;
        };
        const Change changes[] = {
            {"a graphic under a nested canvas disabled", [&] { inNested.SetEnabled(false); }},
            {"and enabled", [&] { inNested.SetEnabled(true); }},
            {"a graphic on the nested canvas's own object", [&] { nestedObject.AddComponent<Image>(); }},
            {"a graphic added under an inactive canvas", [&] { hiddenHolder.CreateChild("Late").AddComponent<Image>(); }},
            {"a canvas switched off while its object is inactive", [&] { hiddenCanvas.SetEnabled(false); }},
            {"and its object activated", [&] { hiddenHolder.SetActive(true); }},
            {"a graphic under it disabled", [&] { underHidden.SetEnabled(false); }},
            {"the canvas switched on again", [&] { hiddenCanvas.SetEnabled(true); }},
            {"the graphic enabled", [&] { underHidden.SetEnabled(true); }},
            {"a graphic added to the panel", [&] { panel.CreateChild("Added").AddComponent<Image>(); }},
        };
        for (const Change& change : changes) {
            change.make();
            same(change.what);
        }
        // The panel with the nested canvas and its graphics goes in one teardown.
        const std::vector<std::string> before = names(outer);
        Engine::DestroyImmediate(&panel);
        const std::vector<std::string> kept = names(outer);
        EXPECT_EQ(kept, fresh(outer));
        EXPECT_LT(names(outer).size(), before.size());
        Engine::DestroyImmediate(&outer.GetSceneObject());
        for (SceneObject* object : unrelated) Engine::DestroyImmediate(object);
    }
}
