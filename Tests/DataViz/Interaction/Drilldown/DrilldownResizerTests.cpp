#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Drilldown/DrilldownResizer.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/XR/Grabbable.h"
#include "Engine/XR/Hand.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Interaction::DrilldownPanel;
using DataViz::Interaction::DrilldownResizer;
using DataViz::Visualization::VisualizationResizeHandle;
using Engine::InputDriver;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

// An open panel on a stand-in stage at (0, 1.4, 2) (its hinge at x 0.74 in the stage), seen by the
// main camera at (0, 1.4, 0), with a mouse.
class DrilldownResizerTest : public TestSupport::RuntimeFixture {
protected:
    DrilldownResizerTest() {
        DataViz::ProjectLayers::Define();
        Engine::Screen::SetSize(1280, 720);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 1.4f, 0});
        camera = &eye.AddComponent<Engine::Camera>();
        stageObject.GetTransform().SetPosition({0, 1.4f, 2});
        DataViz::Scenes::ChartStyleTemplate::Author(stageObject);
        panel = DrilldownPanel::Ensure(&standIn);
        SceneObject& pointObject = SceneObject::Create("Point");
        panel->ShowDetails(DataViz::Interaction::DataElementView::Attach(&pointObject, data, &data->series[0], &data->series[0].points[0]));
        resizer = panel->Resizer();
        InputDriver::SetMousePresent(true);
        Step();
    }

    SceneObject& Handle() const { return resizer->Handle()->GetSceneObject(); }
    Vector3 HandleAt() const { return Handle().GetTransform().GetPosition(); }
    Vector3 InStage(Vector3 local) const { return stageObject.GetTransform().TransformPoint(local); }
    void MouseAt(Vector3 world, bool pressed) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        InputDriver::SetMousePosition({screen.x, screen.y});
        InputDriver::SetMouseButton(Engine::MouseButton::Left, pressed);
        Step();
    }
    void Release() {
        InputDriver::SetMouseButton(Engine::MouseButton::Left, false);
        Step();
    }

    SceneObject& stageObject = SceneObject::Create("VisualizationStage");
    VisualizationTesting::StageStandIn& standIn = stageObject.AddComponent<VisualizationTesting::StageStandIn>();
    DataViz::Data::DataSetPtr data = VisualizationTesting::MakeSet("food-security-geography", "Requests", {}, {3});
    Engine::Camera* camera = nullptr;
    DrilldownPanel* panel = nullptr;
    DrilldownResizer* resizer = nullptr;
};

TEST_F(DrilldownResizerTest, TheHandleStandsOnTheOuterEdgeAsTallAsThePanel) {
    ASSERT_NE(resizer, nullptr);
    EXPECT_EQ(Handle().GetParent(), &panel->GetSceneObject());
    EXPECT_TRUE(Near(Handle().GetTransform().GetLocalPosition(), {0.75f / 2 + 0.06f, 0, 0}));
    EXPECT_TRUE(Near(Handle().GetTransform().GetLocalScale(), {0.08f, 0.53125f / 2, 0.08f}));
    EXPECT_TRUE(Handle().IsActiveSelf());
    EXPECT_EQ(DrilldownResizer::Attach(panel), resizer);
    EXPECT_EQ(Handle().GetComponent<Engine::Grabbable>()->Grabbed().HandlerCount(), 1u);
    panel->SetPose(1.0f, -20);
    Step();
    EXPECT_TRUE(Near(Handle().GetTransform().GetLocalPosition(), {0.56f, 0, 0}));

    panel->Hide();
    panel->ResetPose();
    EXPECT_FALSE(Handle().IsActiveSelf()) << "shown exactly while the panel is open";
}

// The width is the handle's distance from the hinge (less its offset: half the handle and a gap), the yaw its direction, both
// within the panel's limits.
TEST_F(DrilldownResizerTest, ThePanelFollowsTheHandle) {
    const struct {
        Vector3 local;
        float width, yaw;
    } cases[] = {
        {{1.76f, 0, 0}, 0.96f, 0},
        {{1.16f, 0.2f, 0}, 0.36f, 0},
        {{0.9f, 0, 0}, 0.35f, 0},
        {{0.74f + 0.5f, 0, -0.5f}, std::sqrt(0.5f) - 0.06f, 30},
        {{0.74f + 3, 0, 0.3f}, 1.2f, -5.7106f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local);
        resizer->ApplyHandleWorldPosition(InStage(c.local));
        EXPECT_NEAR(panel->PanelWidth(), c.width, 1e-3f);
        EXPECT_NEAR(panel->PanelYaw(), c.yaw, 1e-3f);
    }
}

// A hand carries the handle: the panel swings and widens after every frame; let go, the handle goes
// back onto the edge.
TEST_F(DrilldownResizerTest, AHandSwingsAndWidensThePanel) {
    auto& hand = SceneObject::Create("RightHand").AddComponent<Engine::Hand>();
    hand.GetTransform().SetPosition(HandleAt());
    ASSERT_TRUE(hand.Grab(*Handle().GetComponent<Engine::Grabbable>()));
    EXPECT_TRUE(resizer->IsHandHeld());
    hand.GetTransform().SetPositionAndRotation(InStage({1.76f, 0.1f, 0}), Quaternion::Euler(0, 0, 60));
    Step();
    EXPECT_NEAR(panel->PanelWidth(), 0.96f, 1e-3f);
    EXPECT_TRUE(Near(Handle().GetTransform().Up(), Vector3::Up, 1e-4f)) << "upright in the hand";

    // No mouse drag starts while the hand holds it.
    MouseAt(HandleAt(), true);
    EXPECT_FALSE(resizer->IsMouseDragging());
    Release();

    hand.Release();
    Step();
    EXPECT_FALSE(resizer->IsHandHeld());
    EXPECT_EQ(Handle().GetParent(), &panel->GetSceneObject());
    EXPECT_TRUE(Near(Handle().GetTransform().GetLocalPosition(), {0.96f / 2 + 0.06f, 0, 0}));
}

TEST_F(DrilldownResizerTest, AMouseDragSwingsAndWidensThePanel) {
    MouseAt(HandleAt(), true);
    ASSERT_TRUE(resizer->IsMouseDragging());
    EXPECT_EQ(Handle().GetParent(), nullptr);
    EXPECT_FALSE(DataViz::Visualization::VisualizationResizeHandle::IsAnyBarDragging()) << "not a stage bar";
    MouseAt(InStage({1.76f, 0, 0}), true);
    EXPECT_NEAR(panel->PanelWidth(), 0.96f, 0.05f);
    EXPECT_NEAR(HandleAt().y, 1.4f, 1e-4f) << "at the height it was taken";
    Release();
    EXPECT_FALSE(resizer->IsMouseDragging());
    EXPECT_EQ(Handle().GetParent(), &panel->GetSceneObject());
    EXPECT_TRUE(Near(Handle().GetTransform().GetLocalPosition(), {panel->PanelWidth() / 2 + 0.06f, 0, 0}));

    // A press on a stage bar is not the handle's.
    SceneObject& bar = DataViz::Visualization::PrimitiveFactory::CreateCylinder(InStage({-0.64f, 0, 0}), {0.08f, 0.4f, 0.08f},
                                                                                Engine::Color::Red, nullptr, "ResizeHandle_0");
    bar.AddComponent<VisualizationResizeHandle>().Owner = &stageObject.GetTransform();
    Step();
    MouseAt(bar.GetTransform().GetPosition(), true);
    EXPECT_FALSE(resizer->IsMouseDragging());
    Release();
}

// Under a camera looking down, a pointer held still holds the handle still: the drag's plane stays
// where the handle was pressed.
TEST_F(DrilldownResizerTest, AHandleHeldStillUnderAPitchedCameraStaysPut) {
    camera->GetTransform().SetPosition({0, 2.2f, 0});
    camera->GetTransform().SetRotation(Quaternion::Euler(15, 0, 0));
    Step();
    MouseAt(HandleAt() + Vector3{0, 0.15f, 0}, true);
    ASSERT_TRUE(resizer->IsMouseDragging());
    const Vector3 first = HandleAt();
    const float width = panel->PanelWidth();
    for (int frame = 0; frame < 60; ++frame) MouseAt(first + Vector3{0, 0.15f, 0}, true);
    EXPECT_NEAR(panel->PanelWidth(), width, 1e-4f);
    EXPECT_TRUE(Near(HandleAt(), first, 1e-4f));
    Release();
}

// A drag under way ends when the panel hides or the mouse goes away: the handle never floats alone
// at the scene's root.
TEST_F(DrilldownResizerTest, ADragEndsWhenThePanelHidesOrTheMouseGoes) {
    MouseAt(HandleAt(), true);
    MouseAt(InStage({1.4f, 0, 0}), true);
    ASSERT_TRUE(resizer->IsMouseDragging());
    resizer->SetHandleVisible(false);
    EXPECT_TRUE(Handle().IsActiveSelf()) << "a hide while dragged is ignored";
    panel->Hide();
    EXPECT_FALSE(resizer->IsMouseDragging());
    EXPECT_EQ(Handle().GetParent(), &panel->GetSceneObject());
    Release();

    panel->ShowDetails(DataViz::Interaction::DataElementView::Attach(&SceneObject::Create("Other"), data, &data->series[0],
                                                                      &data->series[0].points[1]));
    Step();
    MouseAt(HandleAt(), true);
    MouseAt(InStage({1.4f, 0, 0}), true);
    ASSERT_TRUE(resizer->IsMouseDragging());
    InputDriver::SetMousePresent(false);
    Step();
    EXPECT_FALSE(resizer->IsMouseDragging());
    EXPECT_EQ(Handle().GetParent(), &panel->GetSceneObject());
    resizer->SetHandleVisible(false);
    EXPECT_FALSE(Handle().IsActiveSelf());
}

}  // namespace
