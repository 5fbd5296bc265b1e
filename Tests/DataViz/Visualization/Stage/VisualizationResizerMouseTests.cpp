#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/XR/Hand.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::PrimitiveFactory;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationResizeHandle;
using DataViz::Visualization::VisualizationResizer;
using Engine::InputDriver;
using Engine::Key;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

// The stage at (0, 1.4, 2), its bars at x -0.64 and +0.64, seen by the main camera at (0, 1.6, 0)
// with a mouse and a keyboard.
class ResizerMouseTest : public StageTesting::StageFixture {
protected:
    ResizerMouseTest() {
        Engine::Screen::SetSize(1280, 720);
        LoadStageScene(&source);
        camera = Engine::Camera::Main();
        InputDriver::SetMousePresent(true);
        InputDriver::SetKeyboardPresent(true);
        Step();
        resizer = stage->GetComponent<VisualizationResizer>();
    }

    SceneObject& Bar(int index) const { return resizer->Handle(index)->GetSceneObject(); }
    Vector3 BarAt(int index) const { return Bar(index).GetTransform().GetPosition(); }
    float StageScale() const { return stage->GetTransform().GetLocalScale().x; }

    // The pointer over a world point for one frame, the left button as given.
    void MouseAt(Vector3 world, bool pressed) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        InputDriver::SetMousePosition({screen.x, screen.y});
        InputDriver::SetMouseButton(Engine::MouseButton::Left, pressed);
        Step();
    }
    // Pressed on the bar's middle, then moved to each point with the button held.
    void DragBar(int index, std::initializer_list<Vector3> through) {
        MouseAt(BarAt(index), true);
        for (const Vector3 point : through) MouseAt(point, true);
    }
    void Release() {
        InputDriver::SetMouseButton(Engine::MouseButton::Left, false);
        Step();
    }

    CatalogTesting::ListSource& source = CatalogTesting::CatalogFixture::NewListSource(
        "Sets", {VisualizationTesting::MakeSet("food-security-trends", "Food trends", {}, {4})});
    Engine::Camera* camera = nullptr;
    VisualizationResizer* resizer = nullptr;
};

// Without keys the dragged bar turns and scales the stage about the other one, at the height where
// it was taken; letting go puts it back on the stage's edge, cold.
TEST_F(ResizerMouseTest, ADragResizesTheStageAboutTheOtherBar) {
    DragBar(1, {{1.0f, 1.4f, 2}, {1.28f, 1.55f, 2}});
    EXPECT_TRUE(VisualizationResizer::IsDragging());
    EXPECT_TRUE(resizer->IsMouseDragging());
    EXPECT_EQ(Bar(1).GetParent(), nullptr) << "detached while dragged";
    EXPECT_TRUE(Bar(1).GetComponent<Engine::Renderer>()->HasPropertyBlock()) << "hot";
    EXPECT_NEAR(BarAt(1).y, 1.4f, 1e-4f) << "the height it was taken at";
    EXPECT_NEAR(stage->GetTransform().GetPosition().y, 1.4f, 1e-4f);
    EXPECT_TRUE(Near(BarAt(0), {-0.64f, 1.4f, 2}, 1e-3f)) << "the other bar stays";
    EXPECT_GT(StageScale(), 1.4f);
    EXPECT_NEAR(StageScale(), (BarAt(1).x - BarAt(0).x) / 1.28f, 2e-3f);

    Release();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_EQ(Bar(1).GetParent(), &stage->GetSceneObject());
    EXPECT_TRUE(Near(Bar(1).GetTransform().GetLocalPosition(), {0.64f, 0, 0}));
    EXPECT_FALSE(Bar(1).GetComponent<Engine::Renderer>()->HasPropertyBlock());
}

// Which keys make a drag move the stage and which make it resize, in both modes.
TEST_F(ResizerMouseTest, ModifierKeysChooseBetweenMovingAndResizing) {
    const struct {
        bool alternate;
        Key key;
        bool moves;
    } cases[] = {
        {false, Key::LeftShift, true}, {false, Key::None, false}, {false, Key::RightShift, true},
        {true, Key::None, true},       {true, Key::LeftCtrl, false}, {true, Key::LeftShift, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alternate " << c.alternate << ", key " << static_cast<int>(c.key));
        resizer->alternateControls = c.alternate;
        stage->ResetToOriginalPose();
        stage->GetTransform().SetPositionAndRotation({0, 1.4f, 2}, Quaternion::Identity);
        resizer->SyncHandleVisuals();
        InputDriver::SetKey(c.key, true);
        DragBar(1, {{0.9f, 1.4f, 2}});
        if (c.moves) {
            EXPECT_NEAR(StageScale(), 1, 1e-4f);
            EXPECT_GT(stage->GetTransform().GetPosition().x, 0.2f) << "slid with the pointer";
            EXPECT_NEAR(std::abs(BarAt(1).x - BarAt(0).x), 1.28f, 1e-3f);
        } else {
            EXPECT_GT(StageScale(), 1.1f);
            EXPECT_TRUE(Near(BarAt(0), {-0.64f, 1.4f, 2}, 1e-3f));
        }
        EXPECT_TRUE(Near(stage->GetTransform().Forward(), Vector3::Forward, 1e-3f)) << "never turned here";
        Release();
        InputDriver::SetKey(c.key, false);
    }
}

// E pushes the bar away along the camera's horizontal forward, Q pulls it back, adding up.
TEST_F(ResizerMouseTest, EAndQPushAndPullTheDraggedBar) {
    DragBar(1, {});
    const Vector3 start = BarAt(1);
    InputDriver::SetKey(Key::E, true);
    for (int frame = 0; frame < 60; ++frame) MouseAt(start, true);
    InputDriver::SetKey(Key::E, false);
    EXPECT_NEAR(BarAt(1).z - start.z, 2.4f, 0.05f);
    EXPECT_NEAR(BarAt(1).x, start.x, 0.02f);
    InputDriver::SetKey(Key::Q, true);
    for (int frame = 0; frame < 30; ++frame) MouseAt(start, true);
    InputDriver::SetKey(Key::Q, false);
    EXPECT_NEAR(BarAt(1).z - start.z, 1.2f, 0.05f);
    Release();
}

// Under a camera looking down, a pointer held still holds the bar still: the drag's plane stays where
// the bar was pressed.
TEST_F(ResizerMouseTest, ABarHeldStillUnderAPitchedCameraStaysPut) {
    camera->GetTransform().SetRotation(Quaternion::Euler(10, 0, 0));
    stage->GetTransform().SetPosition({0, 1.25f, 2});
    resizer->SyncHandleVisuals();
    // Taken near its top, away from its middle.
    const Vector3 target = BarAt(1) + Vector3{0, 0.3f, 0};
    MouseAt(target, true);
    ASSERT_TRUE(resizer->IsMouseDragging());
    const Vector3 taken = BarAt(1);
    for (int frame = 0; frame < 60; ++frame) MouseAt(target, true);
    EXPECT_TRUE(Near(BarAt(1), taken, 1e-4f)) << BarAt(1);
    EXPECT_NEAR(StageScale(), 1, 1e-4f);
    Release();
}

// A press on world-space UI standing in front of a bar is the UI's alone (the mouse drives the UI
// through the desktop controller, as on the desktop).
TEST_F(ResizerMouseTest, APressOnUiInFrontOfABarStartsNoDrag) {
    auto& controller = camera->GetSceneObject().AddComponent<DebugMovement>();
    controller.enableDebugMovement = true;
    SceneObject& panel = SceneObject::Create("Panel");
    auto& canvas = panel.AddComponent<Engine::Canvas>();
    panel.AddComponent<Engine::GraphicRaycaster>();
    canvas.GetRectTransform().SetSizeDelta({100, 100});
    canvas.GetRectTransform().SetPosition({0.55f, 1.4f, 1.5f});
    canvas.GetRectTransform().SetLocalScale({0.004f, 0.004f, 0.004f});
    panel.CreateChild("Background").AddComponent<Engine::Image>().GetRectTransform().SetSizeDelta({100, 100});
    Step();
    MouseAt(BarAt(1), true);
    MouseAt({1.2f, 1.4f, 2}, true);
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_NEAR(StageScale(), 1, 1e-5f);
    Release();

    // Beside the UI the other bar is taken as ever.
    MouseAt(BarAt(0), true);
    EXPECT_TRUE(VisualizationResizer::IsDragging());
    Release();
}

// A drop the bars refuse (closer than a centimetre) still leaves both on the stage's edges.
TEST_F(ResizerMouseTest, ADropOnTheOtherBarSnapsBothBack) {
    MouseAt(BarAt(1), true);
    // Where the bar goes is a straight function of the pointer's point on the drag plane.
    const auto barFor = [this](float x) {
        MouseAt({x, 1.4f, 1.96f}, true);
        return BarAt(1).x;
    };
    const float x0 = 0.0f;
    const float x1 = -0.3f;
    const float b0 = barFor(x0);
    const float b1 = barFor(x1);
    const float onLeftBar = x0 + (BarAt(0).x - b0) * (x1 - x0) / (b1 - b0);
    const float scaleBefore = StageScale();
    barFor(onLeftBar);
    ASSERT_LT(std::abs(BarAt(1).x - BarAt(0).x), 0.01f);
    EXPECT_NEAR(StageScale(), scaleBefore, 1e-5f) << "refused while the bars meet";
    Release();
    EXPECT_EQ(Bar(1).GetParent(), &stage->GetSceneObject());
    EXPECT_TRUE(Near(Bar(1).GetTransform().GetLocalPosition(), {0.64f, 0, 0})) << "back on the edge";
    EXPECT_TRUE(Near(Bar(0).GetTransform().GetLocalPosition(), {-0.64f, 0, 0}));
}

TEST_F(ResizerMouseTest, APressAnywhereButOnAnOwnBarStartsNoDrag) {
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    Step();
    const auto* element = Host().CurrentView()->GetComponentInChildren<DataViz::Interaction::DataElementView>();
    ASSERT_NE(element, nullptr);
    SceneObject& otherBar = PrimitiveFactory::CreateCylinder({-0.9f, 1.2f, 2}, {0.08f, 0.3f, 0.08f}, Engine::Color::Red,
                                                             nullptr, "DrilldownResizeHandle");
    otherBar.AddComponent<VisualizationResizeHandle>().EdgeIndex = VisualizationResizeHandle::DrilldownEdge;
    Step();
    for (const Vector3 point : {element->GetTransform().GetPosition(), Vector3{0, 3, 2}, Vector3{-0.9f, 1.2f, 2}}) {
        MouseAt(point, true);
        EXPECT_FALSE(VisualizationResizer::IsDragging()) << point;
        Release();
    }
}

// Disabling the bars in the middle of a mouse drag puts the dragged bar back under the stage, cold
// and on its edge, whether it was built in code or authored; neither is destroyed.
TEST_F(ResizerMouseTest, DisablingMidDragPutsTheBarBack) {
    SceneObject& authored = PrimitiveFactory::CreateCylinder({}, {0.08f, 0.4f, 0.08f}, Engine::Color::Red, nullptr, "AuthoredLeft");
    resizer->leftHandle = &authored.AddComponent<VisualizationResizeHandle>();
    resizer->Rebuild();
    for (int index : {1, 0}) {
        SCOPED_TRACE(index);
        SceneObject& bar = Bar(index);
        DragBar(index, {{index == 1 ? 1.1f : -1.1f, 1.4f, 2}});
        ASSERT_EQ(bar.GetParent(), nullptr);
        resizer->SetEnabled(false);
        EXPECT_FALSE(VisualizationResizer::IsDragging());
        EXPECT_EQ(bar.GetParent(), &stage->GetSceneObject());
        EXPECT_TRUE(Near(bar.GetTransform().GetLocalPosition(), {index == 1 ? 0.64f : -0.64f, 0, 0}));
        EXPECT_FALSE(bar.GetComponent<Engine::Renderer>()->HasPropertyBlock()) << "cold";
        Release();
        EXPECT_FALSE(bar.IsDestroyRequested());
        resizer->SetEnabled(true);
        Step();
    }
}

// A drag whose release never comes (the mouse went away) still ends, the bar back home.
TEST_F(ResizerMouseTest, ADragEndsWhenTheMouseGoesAway) {
    DragBar(1, {{1.1f, 1.4f, 2}});
    InputDriver::SetMousePresent(false);
    Step();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
    EXPECT_EQ(Bar(1).GetParent(), &stage->GetSceneObject());
}

// A hand takes a bar from the mouse; while a hand holds one, the mouse takes none.
TEST_F(ResizerMouseTest, AHandWinsOverTheMouse) {
    auto& hand = SceneObject::Create("RightHand").AddComponent<Engine::Hand>();
    DragBar(1, {{1.1f, 1.4f, 2}});
    hand.GetTransform().SetPosition(BarAt(1));
    ASSERT_TRUE(hand.Grab(*Bar(1).GetComponent<Engine::Grabbable>()));
    EXPECT_FALSE(resizer->IsMouseDragging());
    EXPECT_TRUE(resizer->IsHandHeld());
    EXPECT_EQ(Bar(1).GetParent(), &hand.GetSceneObject());
    Release();
    MouseAt(BarAt(0), true);
    EXPECT_FALSE(resizer->IsMouseDragging());
    EXPECT_TRUE(resizer->IsHandHeld());
    Release();
    hand.Release();
    EXPECT_FALSE(VisualizationResizer::IsDragging());
}

// The desktop way end to end: a click on a chart element opens its details beside the stage, a
// second click closes them, and the press that takes a bar selects nothing.
TEST_F(ResizerMouseTest, ClicksSelectElementsAndThePressOnABarSelectsNothing) {
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    Step();
    auto* element = Host().CurrentView()->GetComponentInChildren<DataViz::Interaction::DataElementView>();
    ASSERT_NE(element, nullptr);
    const Vector3 at = element->GetTransform().GetPosition();
    MouseAt(at, true);
    Release();
    EXPECT_EQ(DataViz::Interaction::DataElementView::Current(), element);
    ASSERT_TRUE(stage->Drilldown()->IsOpen());
    EXPECT_TRUE(stage->Drilldown()->DetailsRoot()->IsActiveSelf());

    MouseAt(BarAt(1), true);
    EXPECT_TRUE(VisualizationResizer::IsDragging());
    EXPECT_EQ(DataViz::Interaction::DataElementView::Current(), element);
    EXPECT_TRUE(stage->Drilldown()->IsOpen()) << "the press on the bar was no second selection";
    Release();

    MouseAt(element->GetTransform().GetPosition(), true);
    Release();
    EXPECT_FALSE(stage->Drilldown()->IsOpen());
    EXPECT_EQ(DataViz::Interaction::DataElementView::Current(), nullptr);
}

}  // namespace
