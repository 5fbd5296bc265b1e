#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/GrabBar.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::GrabBar;
using DataViz::Visualization::PrimitiveFactory;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationResizeHandle;
using DataViz::Visualization::VisualizationResizer;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

// The stage at (0, 1.4, 2) facing the player, its bars at x -0.64 and +0.64, a player rig at the
// origin with both hands far from the bars.
class ResizerTest : public StageTesting::StageFixture {
protected:
    ResizerTest() {
        LoadStageSceneWithRig(&source);
        resizer = stage->GetComponent<VisualizationResizer>();
        left = leftHand;
        right = rightHand;
    }

    SceneObject& Bar(int index) const { return resizer->Handle(index)->GetSceneObject(); }
    Engine::Grabbable& GrabbableOf(int index) const { return *Bar(index).GetComponent<Engine::Grabbable>(); }
    Vector3 BarAt(int index) const { return Bar(index).GetTransform().GetPosition(); }
    Vector3 StageAt() const { return stage->GetTransform().GetPosition(); }
    float StageScale() const { return stage->GetTransform().GetLocalScale().x; }
    float StageYaw() const { return Engine::Mathf::Repeat(Vector3::Yaw(stage->GetTransform().Forward()), 360); }

    // A hand put at a world point (it moves what it holds with it) for a frame.
    void HandTo(Engine::Hand& hand, Vector3 world, Quaternion rotation = Quaternion::Identity) {
        hand.GetTransform().SetPositionAndRotation(world, rotation);
        Step();
    }
    // The hand goes to the bar and takes it.
    void Take(Engine::Hand& hand, int index) {
        hand.GetTransform().SetPositionAndRotation(BarAt(index), Quaternion::Identity);
        ASSERT_TRUE(hand.Grab(GrabbableOf(index)));
    }

    CatalogTesting::ListSource& source = CatalogTesting::CatalogFixture::NewListSource(
        "Sets", {VisualizationTesting::MakeSet("food-security-trends", "Food trends", {}, {4})});
    Engine::Hand* left = nullptr;
    Engine::Hand* right = nullptr;
    VisualizationResizer* resizer = nullptr;
};

TEST_F(ResizerTest, TheBarsStandOutsideTheFrameAndStayThinWhateverTheStagesScale) {
    ASSERT_NE(resizer, nullptr);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        SceneObject& bar = Bar(index);
        EXPECT_EQ(bar.GetName(), "ResizeHandle_" + std::to_string(index));
        EXPECT_EQ(bar.GetParent(), &stage->GetSceneObject());
        EXPECT_TRUE(Near(bar.GetTransform().GetLocalPosition(), {index == 0 ? -0.64f : 0.64f, 0, 0}));
        EXPECT_TRUE(Near(bar.GetTransform().GetLocalScale(), {0.08f, 0.425f, 0.08f}));
        const VisualizationResizeHandle& marker = *resizer->Handle(index);
        EXPECT_EQ(marker.Owner.Get(), resizer);
        EXPECT_EQ(marker.EdgeIndex, index);
        EXPECT_EQ(bar.GetLayer(), Engine::Layers::NameToLayer("Grabbable"));
        const auto& body = *bar.GetComponent<Engine::Rigidbody>();
        EXPECT_TRUE(body.isKinematic);
        EXPECT_FALSE(body.useGravity);
        EXPECT_FLOAT_EQ(body.mass, 0.2f);
        EXPECT_EQ(body.collisionDetectionMode, Engine::CollisionDetectionMode::ContinuousSpeculative);
        const Engine::Grabbable& grabbable = GrabbableOf(index);
        EXPECT_TRUE(grabbable.singleHandOnly);
        EXPECT_TRUE(grabbable.parentToHand);
        EXPECT_FALSE(grabbable.allowChildGrab);
        EXPECT_EQ(grabbable.throwPower, 0);
        EXPECT_EQ(bar.GetComponent<Engine::Renderer>()->shadowCastingMode, Engine::ShadowCastingMode::Off);
    }
    EXPECT_EQ(stage->GetSceneObject().GetComponents<VisualizationResizer>().size(), 1u);

    // Builds again reuse the bars and never subscribe twice.
    resizer->Rebuild();
    stage->EnsureResizeBars();
    EXPECT_EQ(GrabbableOf(0).Grabbed().HandlerCount(), 1u);
    EXPECT_EQ(GrabbableOf(1).Released().HandlerCount(), 1u);
    EXPECT_EQ(resizer->leftHandle.Get(), resizer->Handle(0));

    stage->GetTransform().SetLocalScale({2, 2, 2});
    resizer->SyncHandleVisuals();
    EXPECT_TRUE(Near(Bar(0).GetTransform().GetLossyScale(), {0.08f, 0.85f, 0.08f})) << "0.08 m thick in the world";
}

// One hand in the normal mode: the free bar is the pivot, the held bar turns and scales the stage
// (yaw only, never mirrored, within 0.05 and 25), raising it raises the stage.
TEST_F(ResizerTest, OneHandTurnsAndScalesTheStageAboutTheFreeBar) {
    Take(*right, 1);
    EXPECT_TRUE(VisualizationResizer::IsDragging());
    EXPECT_TRUE(resizer->IsHandHeld());

    HandTo(*right, {1.92f, 1.4f, 2});
    EXPECT_NEAR(StageScale(), 2, 1e-3f);
    EXPECT_TRUE(Near(BarAt(0), {-0.64f, 1.4f, 2}, 1e-3f)) << "the free bar stays";
    EXPECT_TRUE(Near(StageAt(), {0.64f, 1.4f, 2}, 1e-3f));

    HandTo(*right, {1.92f, 1.7f, 2}, Quaternion::Euler(30, 0, 40));
    EXPECT_NEAR(StageAt().y, 1.7f, 1e-3f) << "raised with the hand";
    EXPECT_TRUE(Near(stage->GetTransform().Up(), Vector3::Up, 1e-4f)) << "tilting the hand never tilts the stage";
    EXPECT_NEAR(BarAt(0).y, 1.7f, 1e-3f) << "the free bar rides along";

    HandTo(*right, {-0.64f, 1.7f, 3.28f});
    EXPECT_NEAR(StageYaw(), 270, 1e-2f) << "the held bar carried round: the stage turns";

    HandTo(*right, {-1.92f, 1.7f, 2});
    EXPECT_NEAR(StageYaw(), 180, 1e-2f) << "crossed over: turned round, not mirrored";
    EXPECT_GT(StageScale(), 0);

    HandTo(*right, {80, 1.7f, 2});
    EXPECT_NEAR(StageScale(), 25, 1e-3f);
    EXPECT_TRUE(Near(resizer->Handle(1)->GetTransform().GetPosition(), {80, 1.7f, 2}, 1e-3f)) << "the anchored bar stays in hand";
    EXPECT_FALSE(Near(BarAt(0), {-0.64f, 1.7f, 2}, 0.5f)) << "the free bar snapped to the stage's edge";
    HandTo(*right, BarAt(0) + Vector3{0.02f, 0, 0});
    EXPECT_NEAR(StageScale(), 0.05f, 1e-4f);

    // Letting go applies a last placement and the bar goes home, cold.
    HandTo(*right, BarAt(0) + Vector3{3.2f, 0, 0});
    right->Release();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_FALSE(resizer->IsHandHeld());
    EXPECT_EQ(Bar(1).GetParent(), &stage->GetSceneObject());
    EXPECT_TRUE(Near(Bar(1).GetTransform().GetLocalPosition(), {0.64f, 0, 0}));
    EXPECT_FALSE(Bar(1).GetComponent<Engine::Renderer>()->HasPropertyBlock()) << "cold again";
    EXPECT_TRUE(Bar(1).GetComponent<Engine::Rigidbody>()->isKinematic);
    EXPECT_NEAR(StageScale(), 2.5f, 1e-3f);
}

TEST_F(ResizerTest, WithTwoHandsTheBarTakenFirstAnchorsUntilItIsLetGo) {
    Take(*right, 1);
    Take(*left, 0);
    Step();
    EXPECT_EQ(resizer->DragEdge(), 1);
    HandTo(*left, {-1.36f, 1.4f, 2});
    HandTo(*right, {1.36f, 1.5f, 2});
    EXPECT_NEAR(StageScale(), 2.72f / 1.28f, 1e-3f);
    EXPECT_NEAR(StageAt().y, 1.5f, 1e-3f) << "the height of the anchored bar";

    right->Release();
    EXPECT_EQ(resizer->DragEdge(), 0) << "the remaining bar anchors";
    EXPECT_TRUE(VisualizationResizer::IsDragging());
    HandTo(*left, {-1.36f, 1.2f, 2});
    EXPECT_NEAR(StageAt().y, 1.2f, 1e-3f);
    left->Release();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
}

// The alternate mode: one hand moves the stage and turns it by the hand's yaw, without scaling.
TEST_F(ResizerTest, InTheAlternateModeOneHandMovesAndTurnsTheStage) {
    resizer->alternateControls = true;
    Take(*right, 1);
    Step();
    HandTo(*right, {1.64f, 1.5f, 3}, Quaternion::Identity);
    EXPECT_NEAR(StageScale(), 1, 1e-5f);
    EXPECT_TRUE(Near(StageAt(), {1, 1.5f, 3}, 1e-3f));
    HandTo(*right, {1.64f, 1.5f, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(StageYaw(), 90, 1e-2f);
    EXPECT_TRUE(Near(StageAt(), {1.64f, 1.5f, 3.64f}, 1e-3f)) << "turned about the bar in hand";
    right->Release();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_NEAR(StageScale(), 1, 1e-5f);
    EXPECT_TRUE(Near(Bar(1).GetTransform().GetLocalPosition(), {0.64f, 0, 0}));
}

// A hand-held bar turns with the hand, so an upright stand-in is drawn in its place, hot.
TEST_F(ResizerTest, AHandHeldBarIsDrawnUprightAndHot) {
    Engine::XRDriver::SetHeadPose({0.64f, 1.4f, 1}, Quaternion::Identity);
    Take(*right, 1);
    HandTo(*right, BarAt(1), Quaternion::Euler(50, 20, 70));
    SceneObject* visual = resizer->HeldVisual(1);
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->GetName(), "ResizeHandleVisual_1");
    EXPECT_TRUE(visual->IsActiveSelf());
    EXPECT_EQ(visual->GetParent(), nullptr);
    EXPECT_TRUE(Near(visual->GetTransform().Up(), Vector3::Up, 1e-4f));
    EXPECT_TRUE(Near(visual->GetTransform().GetLossyScale(), {0.08f, 0.425f, 0.08f}, 1e-4f));
    EXPECT_FALSE(Bar(1).GetComponent<Engine::Renderer>()->IsEnabled());
    EXPECT_EQ(visual->GetComponent<Engine::Renderer>()->GetDrawColor(), VisualizationResizer::HandleHotColor);
    right->Release();
    Step();
    EXPECT_FALSE(visual->IsActiveSelf());
    EXPECT_TRUE(Bar(1).GetComponent<Engine::Renderer>()->IsEnabled()) << "the viewer is near";
}

// Shown when a head or hand comes within 1.2 m, hidden again beyond 1.55 m; always while a bar is
// in use or the desktop controller drives the UI.
TEST_F(ResizerTest, TheBarsShowToAViewerNearbyWithHysteresis) {
    const auto shown = [this] { return Bar(0).GetComponent<Engine::Renderer>()->IsEnabled(); };
    EXPECT_FALSE(shown()) << "the head stands 2 m away";
    const struct {
        float distance;
        bool shown;
    } walk[] = {{1.3f, false}, {1.2f, true}, {1.5f, true}, {1.56f, false}, {1.3f, false}};
    for (const auto& step : walk) {
        Engine::XRDriver::SetHeadPose(Vector3{0.64f, 1.4f, 2 - step.distance}, Quaternion::Identity);
        Step();
        EXPECT_EQ(shown(), step.shown) << step.distance;
        EXPECT_EQ(resizer->HandlesShown(), step.shown);
    }
    Engine::XRDriver::SetHeadPose({0, 1.6f, 0}, Quaternion::Identity);
    // A hand near the bars counts as a viewer (the hands are searched again every 0.75 s).
    right->GetTransform().SetPosition({0.64f, 1.4f, 1.5f});
    Step(50);
    EXPECT_TRUE(shown());
    right->GetTransform().SetPosition({5, 0, -5});
    Step(50);
    EXPECT_FALSE(shown());

    // The desktop controller driving the UI keeps them shown.
    Engine::InputDriver::SetMousePresent(true);
    SceneObject& desk = SceneObject::Create("Desk");
    auto& camera = desk.AddComponent<Engine::Camera>();
    auto& controller = desk.AddComponent<DebugMovement>();
    controller.target = &camera;
    controller.enableDebugMovement = true;
    Step();
    ASSERT_TRUE(DebugMovement::IsDrivingDesktopUi());
    EXPECT_TRUE(shown());
}

// Disabling the bars in the middle of a hold lets the hands go and clears the drag.
TEST_F(ResizerTest, DisablingTheBarsMidHoldReleasesTheHands) {
    Take(*right, 1);
    Step();
    resizer->SetEnabled(false);
    EXPECT_EQ(right->HeldGrabbable(), nullptr);
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_FALSE(resizer->IsHandHeld());
    EXPECT_EQ(Bar(1).GetParent(), &stage->GetSceneObject());
}

// A lost release (the hold ended without telling) is repaired after the frame's updates.
TEST_F(ResizerTest, AHoldThatEndedUntoldIsCleared) {
    resizer->OnHandleGrabbed(*right, GrabbableOf(1));
    ASSERT_TRUE(VisualizationResizer::IsDragging());
    Step();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_FALSE(resizer->IsHandHeld());
    EXPECT_FALSE(Bar(1).GetComponent<Engine::Renderer>()->HasPropertyBlock()) << "cold again";
}

TEST_F(ResizerTest, AnAuthoredBarIsTakenOverAndStaysTheScenes) {
    SceneObject& authored = PrimitiveFactory::CreateCylinder({}, {0.1f, 0.5f, 0.1f}, Engine::Color::Red, nullptr, "AuthoredLeft");
    auto& marker = authored.AddComponent<VisualizationResizeHandle>();
    resizer->leftHandle = &marker;
    SceneObject& built = Bar(0);
    resizer->Rebuild();
    EXPECT_EQ(resizer->Handle(0), &marker);
    EXPECT_EQ(marker.Owner.Get(), resizer);
    EXPECT_EQ(authored.GetParent(), &stage->GetSceneObject());
    EXPECT_TRUE(Near(authored.GetTransform().GetLocalPosition(), {-0.64f, 0, 0}));
    EXPECT_NE(authored.GetComponent<Engine::Grabbable>(), nullptr);
    EXPECT_TRUE(built.IsDestroyRequested()) << "the bar built before in its place goes";
    Step();
    EXPECT_FALSE(authored.IsDestroyRequested());
}

// What the stage's fitting measures: renderers (3D text by its lines), colliders and UI rectangles,
// never line renderers alone.
TEST_F(ResizerTest, ContentIsMeasuredByWhatItDrawsAndHolds) {
    SceneObject& root = SceneObject::Create("Content");
    root.GetTransform().SetPosition({10, 0, 0});
    const Vector3 line[] = {{10, 0, 0}, {11, 1, 0}};
    PrimitiveFactory::CreateLine(line, 0.01f, Engine::Color::White, &root.GetTransform(), "Line");
    Engine::Bounds box;
    EXPECT_FALSE(VisualizationResizer::TryMeasureContentWorldBounds(&root.GetTransform(), box)) << "lines alone";
    EXPECT_FALSE(VisualizationResizer::TryMeasureContentWorldBounds(nullptr, box));

    PrimitiveFactory::CreateLabel(&root.GetTransform(), "Reason", {0, 2, 0}, 0.1f, Engine::Color::White, "Label");
    ASSERT_TRUE(VisualizationResizer::TryMeasureContentWorldBounds(&root.GetTransform(), box)) << "3D text counts";
    EXPECT_NEAR(box.center.y, 2, 0.06f);

    SceneObject& hidden = PrimitiveFactory::CreateBox({0, -3, 0}, {1, 1, 1}, Engine::Color::Red, &root.GetTransform(), "Hidden");
    hidden.SetActive(false);
    ASSERT_TRUE(VisualizationResizer::TryMeasureContentWorldBounds(&root.GetTransform(), box));
    EXPECT_NEAR(box.Min().y, -3.5f, 1e-3f) << "inactive objects count";
    hidden.AddComponent<VisualizationResizeHandle>();
    ASSERT_TRUE(VisualizationResizer::TryMeasureContentWorldBounds(&root.GetTransform(), box));
    EXPECT_GT(box.Min().y, 1) << "nothing under a resize marker counts";
}

}  // namespace
