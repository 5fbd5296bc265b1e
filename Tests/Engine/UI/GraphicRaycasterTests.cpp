/*
 * Casts pointer positions at world-space canvases and checks which graphics are hit, through which
 * camera, and in what order. Cast runs a full ray cast through the event system, and Names reduces
 * the sorted hits to object names, front first. The last test skips the casting and gives
 * hand-made results to SortRaycastResults, so that near-equal distances can be set exactly. The
 * canvas scale is 100 px to one world unit, and the main camera looks along z from the origin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RaycastResult.h"
#include "Engine/UI/SortingLayer.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::Canvas;
using Engine::EventSystem;
using Engine::Image;
using Engine::PointerEventData;
using Engine::RaycastResult;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::UiScene;
using Strings = std::vector<std::string>;

namespace {

class GraphicRaycasterTest : public TestSupport::RuntimeFixture {
protected:
    UiScene ui;

    std::vector<RaycastResult> Cast(Vector2 point) {
        // A fresh event for each cast, so no state from an earlier position can affect the result.
        PointerEventData pointer(&ui.eventSystem);
        pointer.position = point;
        std::vector<RaycastResult> hits;
        ui.eventSystem.RaycastAll(pointer, hits);
        return hits;
    }
    // Keeps the order of the hits, so comparing with a list of names checks both what was hit and
    // what lies in front.
    Strings Names(Vector2 point) {
        Strings names;
        for (const RaycastResult& hit : Cast(point)) names.push_back(hit.object->GetName());
        return names;
    }
};

}  // namespace

TEST_F(GraphicRaycasterTest, AGraphicIsHitWithinItsPaddedRectangleFromTheFrontOnly) {
    Canvas& canvas = ui.AddCanvas("Canvas", 2);
    SceneObject& root = canvas.GetSceneObject();
    Image& plain = UiScene::AddImage(root, "Plain", {0, 0}, {50, 50});
    // 60 px to the right: a 50 px image narrowed by 10 px on each side, and one widened by 10.
    Image& narrowed = UiScene::AddImage(root, "Narrowed", {60, 0}, {50, 50});
    // Positive padding shrinks the hit area and negative padding enlarges it. This image spans x
    // from 35 to 85 but takes hits only from 45 to 75; the widened one spans -85 to -35 and takes
    // hits from -95 to -25.
    narrowed.raycastPadding = {10, 10, 10, 10};
    Image& widened = UiScene::AddImage(root, "Widened", {-60, 0}, {50, 50});
    widened.raycastPadding = {-10, -10, -10, -10};
    Image& ignored = UiScene::AddImage(root, "Ignored", {0, 60}, {50, 50});
    ignored.raycastTarget = false;
    Image& reversed = UiScene::AddImage(root, "Reversed", {0, -60}, {50, 50});
    // Half a turn about the vertical axis keeps the image in place but points its front away from
    // the camera.
    reversed.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));

    // Goes from canvas pixels through world space to a screen point, so the cases can be written
    // in the units the images are laid out in.
    const auto at = [&](Vector2 canvasPixels) {
        return ui.ScreenPoint(root.GetTransform().TransformPoint({canvasPixels.x, canvasPixels.y, 0}));
    };
    struct Case {
        Vector2 canvasPixels;
        Strings hits;
    };
    // Worked positions: 60 + 18 = 78 lies inside 35 to 85 but past 75; -60 - 32 = -92 is beyond
    // the image's edge at -85 but within -95; -60 - 38 = -98 is outside both.
    const Case cases[] = {
        {{0, 0}, {"Plain"}},
        {{60, 0}, {"Narrowed"}},
        {{60 + 18, 0}, {}},                 // inside the image, outside its padding
        {{-60 - 32, 0}, {"Widened"}},       // outside the image, inside its widened edge
        {{-60 - 38, 0}, {}},
        {{0, 60}, {}},                      // not a ray-cast target
        {{0, -60}, {}},                     // its back faces the camera
        {{150, 80}, {}},                    // empty canvas
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(at(c.canvasPixels)), c.hits) << c.canvasPixels.x << ", " << c.canvasPixels.y;

    // The same point gave no hit above, so this setting alone was what kept the turned image out.
    canvas.GetSceneObject().GetComponent<Engine::GraphicRaycaster>()->ignoreReversedGraphics = false;
    EXPECT_EQ(Names(at({0, -60})), Strings{"Reversed"});

    const std::vector<RaycastResult> hits = Cast(at({0, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object.Get(), &plain.GetSceneObject());
    // The canvas stands 2 units in front of the camera. The hit point lies on it, and the normal
    // points back towards the camera.
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-4f);
    EXPECT_TRUE(TestSupport::Near(hits[0].worldPosition, {0, 0, 2}));
    EXPECT_TRUE(TestSupport::Near(hits[0].worldNormal, {0, 0, -1}));
    EXPECT_EQ(hits[0].depth, plain.Depth());
    EXPECT_EQ(hits[0].module.Get(), root.GetComponent<Engine::GraphicRaycaster>());
}

TEST_F(GraphicRaycasterTest, TheCanvasEventCameraIsUsedElseTheMainCamera) {
    Canvas& canvas = ui.AddCanvas("Canvas", 2);
    UiScene::AddImage(canvas.GetSceneObject(), "Left", {-150, 0}, {50, 50});
    auto* raycaster = canvas.GetSceneObject().GetComponent<Engine::GraphicRaycaster>();
    EXPECT_EQ(raycaster->EventCamera(), &ui.camera);

    // A disabled camera 1.5 m to the left sees the left image in the middle of the screen.
    SceneObject& eye = SceneObject::Create("Eye");
    // Matches the image's offset of -150 px, which is 1.5 units, so this camera looks straight at
    // it.
    eye.GetTransform().SetPosition({-1.5f, 0, 0});
    Engine::Camera& other = eye.AddComponent<Engine::Camera>();
    // Disabled on purpose: a camera assigned to the canvas is used for casting even when it is not
    // enabled.
    other.SetEnabled(false);
    canvas.worldCamera = &other;
    EXPECT_EQ(raycaster->EventCamera(), &other);
    const Vector2 centre(640, 360);
    EXPECT_EQ(Names(centre), Strings{"Left"});

    // The same screen point now gives nothing, which shows that the rays really follow the chosen
    // camera.
    canvas.worldCamera = nullptr;
    EXPECT_TRUE(Names(centre).empty()) << "the main camera sees the canvas's empty middle there";
    ui.camera.GetSceneObject().SetActive(false);
    EXPECT_EQ(raycaster->EventCamera(), nullptr);
    // This is where the image appears to the main camera, so the empty result comes from having no
    // event camera and not from missing the image.
    EXPECT_TRUE(Names(ui.ScreenPoint({-1.5f, 0, 2})).empty());
}

TEST_F(GraphicRaycasterTest, HitsAreOrderedBySortingLayerThenOrderThenDistanceThenDepth) {
    // Two canvases one behind the other; the far one's image is twice as large, so both cover the
    // centre of the screen the same way.
    Canvas& nearCanvas = ui.AddCanvas("NearCanvas", 2);
    Canvas& farCanvas = ui.AddCanvas("FarCanvas", 4);
    // The two images share a plane, so their distances are equal and the one added later, being
    // drawn on top, comes first.
    UiScene::AddImage(nearCanvas.GetSceneObject(), "NearBack", {0, 0}, {80, 80});
    UiScene::AddImage(nearCanvas.GetSceneObject(), "NearFront", {0, 0}, {40, 40});
    UiScene::AddImage(farCanvas.GetSceneObject(), "Far", {0, 0}, {100, 100});
    const Vector2 centre = ui.ScreenPoint({0, 0, 2});

    EXPECT_EQ(Names(centre), (Strings{"NearFront", "NearBack", "Far"}))
        << "nearer first; at one distance the later drawn first";
    // The settings pile up. When the near canvas gets its layer below, the far one still has the
    // higher order, so the near images can lead only because the layer is compared first.
    farCanvas.sortingOrder = 1;
    EXPECT_EQ(Names(centre), (Strings{"Far", "NearFront", "NearBack"})) << "a higher sorting order beats distance";
    nearCanvas.sortingLayerID = Engine::SortingLayer::Add("Overlay");
    EXPECT_EQ(Names(centre), (Strings{"NearFront", "NearBack", "Far"})) << "a higher sorting layer beats the order";
}

TEST_F(GraphicRaycasterTest, TheOrderComparesDistancesApproximatelyAndFallsBackOnDepthAndIndex) {
    // Makes a hit with just the fields the comparison uses. Each needs a scene object, since the
    // check reads the order back from the objects' names.
    const auto result = [](const char* name, float distance, int depth, int index, int order = 0) {
        RaycastResult hit;
        hit.object = &SceneObject::Create(name);
        hit.distance = distance;
        hit.depth = depth;
        hit.index = index;
        hit.sortingOrder = order;
        return hit;
    };
    struct Case {
        const char* what;
        std::vector<RaycastResult> hits;
        Strings order;
    };
    // In each two-hit case, B has to win although A is listed first, and a weaker key often
    // favours A: in the first, A has the greater depth but B is nearer. An order that was left
    // untouched would fail.
    const Case cases[] = {
        {"nearer first", {result("A", 3, 5, 0), result("B", 2, 0, 1)}, {"B", "A"}},
        {"approximately equal distances: higher depth",
         {result("A", 2.0000005f, 1, 0), result("B", 2.0f, 4, 1)}, {"B", "A"}},
        {"equal distance and depth: lower index", {result("A", 2, 1, 1), result("B", 2, 1, 0)}, {"B", "A"}},
        {"order before distance", {result("A", 1, 0, 0), result("B", 9, 0, 1, 2)}, {"B", "A"}},
        // Not transitive: A ~ B and B ~ C, but A is nearer than C. The sort stays within the list and
        // keeps its inputs.
        {"a chain of near distances",
         {result("A", 1.0f, 0, 0), result("B", 1.0000007f, 9, 1), result("C", 1.0000014f, 5, 2)}, {"B", "A", "C"}},
    };
    for (const Case& c : cases) {
        // Sorting works in place and the cases are const, so each sort gets a copy.
        std::vector<RaycastResult> hits = c.hits;
        EventSystem::SortRaycastResults(hits);
        Strings names;
        for (const RaycastResult& hit : hits) names.push_back(hit.object->GetName());
        EXPECT_EQ(names, c.order) << c.what;
    }
}
