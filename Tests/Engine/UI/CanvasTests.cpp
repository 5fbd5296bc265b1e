#include <gtest/gtest.h>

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

    EXPECT_EQ(GraphicRegistry::GraphicsFor(root), (std::vector<Graphic*>{&background, &icon, &label, &last}));
    EXPECT_EQ(background.Depth(), 0);
    EXPECT_EQ(label.Depth(), 2);
    EXPECT_EQ(last.Depth(), 3);
    EXPECT_EQ(inNested.GetCanvas(), &nested);
    EXPECT_EQ(inNested.Depth(), 0) << "counted in its own canvas";
    for (const Graphic* undrawn : {static_cast<Graphic*>(&hidden), static_cast<Graphic*>(&disabled),
                                   static_cast<Graphic*>(&world), static_cast<Graphic*>(&loose)})
        EXPECT_EQ(undrawn->Depth(), -1) << undrawn->GetName();

    // Moving an object moves it in the drawing order.
    last.GetSceneObject().SetSiblingIndex(0);
    EXPECT_EQ(last.Depth(), 0);
    // A disabled nested canvas no longer owns its graphics.
    nested.SetEnabled(false);
    EXPECT_EQ(inNested.GetCanvas(), &root);
    EXPECT_GT(inNested.Depth(), label.Depth());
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
    EXPECT_EQ(inherits.EffectiveSortingOrder(), 5);
    EXPECT_EQ(inherits.EffectiveSortingLayerID(), root.sortingLayerID);
    EXPECT_EQ(overrides.EffectiveSortingOrder(), 80);
    EXPECT_EQ(overrides.EffectiveSortingLayerID(), 0);
    EXPECT_EQ(SortingLayer::Value(0), 0);
    EXPECT_GT(SortingLayer::Value(root.sortingLayerID), SortingLayer::Value(0));
    EXPECT_EQ(SortingLayer::Add("Overlay"), root.sortingLayerID);
    EXPECT_EQ(SortingLayer::NameToId("Missing"), -1);

    // The event camera stays with a clone; it lies outside the cloned canvas.
    Engine::Camera& camera = SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    root.worldCamera = &camera;
    const Canvas& clone = Engine::Instantiate(root, nullptr, Engine::ParentPose::KeepLocal);
    EXPECT_EQ(clone.worldCamera.Get(), &camera);
    EXPECT_EQ(clone.GetSceneObject().FindChild("Inherits")->GetComponent<Canvas>()->EffectiveSortingOrder(), 5);

    // A disabled root leaves the next canvas down as root.
    root.SetEnabled(false);
    EXPECT_TRUE(inherits.IsRootCanvas());
    EXPECT_EQ(inherits.EffectiveSortingOrder(), 99);
}
