#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Selection/DesktopSelectFallback.h"
#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "DataViz/Visualization/Host/MeshBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Interaction::DataElementView;
using DataViz::Interaction::DesktopSelectFallback;
using DataViz::Visualization::MeshBuilder;
using DataViz::Visualization::PrimitiveFactory;
using Engine::InputDriver;
using Engine::SceneObject;
using Engine::Vector3;

class DesktopSelectFallbackTest : public TestSupport::RuntimeFixture {
protected:
    DesktopSelectFallbackTest() {
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 0.3f, -4});
        camera = &eye.AddComponent<Engine::Camera>();
        InputDriver::SetMousePresent(true);

        // Three bars and a pie slice, as a chart builds them.
        auto& series = data->series[0];
        const char* names[] = {"Left", "Middle", "Right"};
        for (std::size_t i = 0; i < 3; ++i) {
            SceneObject& bar = PrimitiveFactory::CreateBox({static_cast<float>(i) - 1.0f, 0.3f, 0}, {0.4f, 0.6f, 0.4f},
                                                           Engine::Color::Red, &view.GetTransform(), names[i]);
            bars.push_back(PrimitiveFactory::MakeSelectable(&bar, data, &series, &series.points[i]));
        }
        SceneObject& slice = PrimitiveFactory::CreateMeshObject(MeshBuilder::CreatePieSlice(-30, 60, 0, 0.5f, 0.2f, 12),
                                                                {0, 1.3f, 0}, Engine::Color::Blue, &view.GetTransform(), "Slice");
        pie = PrimitiveFactory::MakeSelectable(&slice, data, &series, &series.points[3]);
        Step();
    }

    // The mouse over a point of the scene, the left button as given, for one frame.
    void MouseAt(Vector3 world, bool pressed = false) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        InputDriver::SetMousePosition({screen.x, screen.y});
        InputDriver::SetMouseButton(Engine::MouseButton::Left, pressed);
        Step();
    }
    // Pressed in one frame, released in the next.
    void ClickAt(Vector3 world) {
        MouseAt(world, true);
        MouseAt(world, false);
    }

    std::vector<const DataElementView*> Highlighted() const {
        std::vector<const DataElementView*> lit;
        for (const DataElementView* element : view.GetComponentsInChildren<DataElementView>())
            if (element->IsHighlighted()) lit.push_back(element);
        return lit;
    }

    DataViz::Data::DataSetPtr data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {4});
    SceneObject& view = SceneObject::Create("Stage").CreateChild("Bar Chart");
    DesktopSelectFallback& fallback = SceneObject::Create("VisualizationStage").AddComponent<DesktopSelectFallback>();
    Engine::Camera* camera = nullptr;
    std::vector<DataElementView*> bars;
    DataElementView* pie = nullptr;
    std::vector<DataElementView*> selections;
    Engine::Subscription any =
        DataElementView::AnySelected().Subscribe([this](DataElementView& element) { selections.push_back(&element); });
};

TEST_F(DesktopSelectFallbackTest, TheElementUnderTheMouseIsHovered) {
    MouseAt({0, 0.3f, 0});
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[1]}));
    MouseAt({1, 0.2f, 0});
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[2]}));
    MouseAt({0.1f, 1.35f, 0});
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{pie}));
    MouseAt({0.5f, 2.5f, 0});
    EXPECT_TRUE(Highlighted().empty()) << "nothing under the mouse";
    EXPECT_TRUE(selections.empty()) << "hovering selects nothing";
}

TEST_F(DesktopSelectFallbackTest, AnElementAnotherPointerLeftStaysLitWhileTheMouseIsOnIt) {
    MouseAt({0, 0.3f, 0});
    Engine::PointerEventData exit(nullptr);
    bars[1]->OnPointerExit(exit);  // a hand's ray that crossed it moves on
    MouseAt({0, 0.3f, 0});
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[1]}));
    MouseAt({0.5f, 2.5f, 0});
    EXPECT_TRUE(Highlighted().empty());
}

TEST_F(DesktopSelectFallbackTest, AClickSelectsTheRightElement) {
    ClickAt({1, 0.3f, 0});
    ASSERT_EQ(selections, (std::vector<DataElementView*>{bars[2]}));
    EXPECT_EQ(DataElementView::Current(), bars[2]);

    // A press selects once, however long the button is held; a click on the slice selects it.
    MouseAt({1, 0.3f, 0}, true);
    MouseAt({1, 0.3f, 0}, true);
    MouseAt({1, 0.3f, 0}, false);
    EXPECT_EQ(selections.size(), 2u);
    ClickAt({0.1f, 1.3f, 0});
    EXPECT_EQ(selections.back(), pie);
    EXPECT_EQ(selections.size(), 3u);
    EXPECT_EQ(DataElementView::Current(), pie);

    // Moving away keeps the current element lit; the hovered one it left goes out.
    MouseAt({-1, 0.3f, 0});
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[0], bars[2], pie}))
        << "the bar selected before stays lit until the presenter un-highlights it";
    MouseAt({-1, 2.5f, 0});
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[2], pie}));

    // A click on empty space selects nothing and keeps the current selection.
    ClickAt({0.5f, 2.5f, 0});
    EXPECT_EQ(selections.size(), 3u);
    EXPECT_EQ(DataElementView::Current(), pie);
}

TEST_F(DesktopSelectFallbackTest, AClickOnAPieceOfAnElementSelectsTheElement) {
    SceneObject& cap = PrimitiveFactory::CreateSphere({0, 0.7f, 0}, 0.5f, Engine::Color::Green,
                                                      &bars[0]->GetTransform(), "Cap");
    ClickAt(cap.GetTransform().GetPosition());
    EXPECT_EQ(selections, (std::vector<DataElementView*>{bars[0]}));
}

TEST_F(DesktopSelectFallbackTest, TheRayHasItsCameraAndItsLength) {
    // Too short to reach the bars.
    fallback.maxDistance = 3;
    ClickAt({0, 0.3f, 0});
    EXPECT_TRUE(selections.empty());
    fallback.maxDistance = 100;

    // Its own camera, looking at the bars from the side: the mouse point picks what that camera sees.
    SceneObject& side = SceneObject::Create("Side Camera");
    side.GetTransform().SetPosition({6, 0.3f, 0});
    side.GetTransform().SetLocalEulerAngles({0, -90, 0});
    fallback.rayCamera = side.AddComponent<Engine::Camera>();
    const Vector3 screen = fallback.rayCamera->WorldToScreenPoint({1, 0.3f, 0});
    InputDriver::SetMousePosition({screen.x, screen.y});
    InputDriver::SetMouseButton(Engine::MouseButton::Left, true);
    Step();
    InputDriver::SetMouseButton(Engine::MouseButton::Left, false);
    EXPECT_EQ(selections, (std::vector<DataElementView*>{bars[2]})) << "the nearest bar seen from the side";

    // Without any camera nothing is hovered or selected.
    const Vector3 middle = camera->WorldToScreenPoint({0, 0.3f, 0});
    Engine::DestroyImmediate(&side);
    Engine::DestroyImmediate(&camera->GetSceneObject());
    InputDriver::SetMousePosition({middle.x, middle.y});
    InputDriver::SetMouseButton(Engine::MouseButton::Left, true);
    Step();
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[2]})) << "only the current one";
}

TEST_F(DesktopSelectFallbackTest, WithoutAMouseOrWhenDisabledNothingStaysHovered) {
    MouseAt({0, 0.3f, 0});
    ASSERT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[1]}));
    fallback.SetEnabled(false);
    EXPECT_TRUE(Highlighted().empty());

    // The current element stays lit when the fallback is disabled.
    fallback.SetEnabled(true);
    ClickAt({0, 0.3f, 0});
    fallback.SetEnabled(false);
    EXPECT_EQ(Highlighted(), (std::vector<const DataElementView*>{bars[1]}));
    fallback.SetEnabled(true);

    InputDriver::SetMousePresent(false);
    Step();
    ClickAt({1, 0.3f, 0});
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(DesktopSelectFallbackTest, NothingIsPointedAtThroughWorldSpaceUi) {
    // A panel of 1 m by 1 m a metre in front of the middle bar.
    SceneObject& system = SceneObject::Create("EventSystem");
    system.AddComponent<Engine::EventSystem>();
    SceneObject& panel = SceneObject::Create("Panel");
    auto& canvas = panel.AddComponent<Engine::Canvas>();
    panel.AddComponent<Engine::GraphicRaycaster>();
    canvas.GetRectTransform().SetSizeDelta({100, 100});
    canvas.GetRectTransform().SetPosition({0, 0.3f, -1});
    canvas.GetRectTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    panel.CreateChild("Background").AddComponent<Engine::Image>().GetRectTransform().SetSizeDelta({100, 100});

    MouseAt({0, 0.3f, 0});
    EXPECT_TRUE(Highlighted().empty()) << "the panel covers the bar";
    ClickAt({0, 0.3f, 0});
    EXPECT_TRUE(selections.empty());

    // Beside the panel the bars are pointed at as before.
    ClickAt({1, 0.3f, 0});
    EXPECT_EQ(selections, (std::vector<DataElementView*>{bars[2]}));

    // Without an event system there is no UI to be over.
    Engine::DestroyImmediate(&system);
    ClickAt({0, 0.3f, 0});
    EXPECT_EQ(selections.back(), bars[1]);
}

// A stage bar in use takes the mouse: the press that started the drag, and every click during it,
// selects nothing, and nothing lights up under the moving pointer.
TEST_F(DesktopSelectFallbackTest, NothingIsPointedAtWhileAStageBarIsInUse) {
    using DataViz::Visualization::VisualizationResizeHandle;
    VisualizationResizeHandle::SetAnyBarDragging(true);
    MouseAt({0, 0.3f, 0});
    EXPECT_TRUE(Highlighted().empty());
    ClickAt({1, 0.3f, 0});
    EXPECT_TRUE(selections.empty());

    VisualizationResizeHandle::SetAnyBarDragging(false);
    ClickAt({1, 0.3f, 0});
    EXPECT_EQ(selections, (std::vector<DataElementView*>{bars[2]}));
}

// A grab bar (or the drill-down handle, or a piece below either) in front of an element hides it
// from the mouse; beside the bar the element is pointed at as before.
TEST_F(DesktopSelectFallbackTest, AGrabBarInFrontOfAnElementTakesNoClick) {
    using DataViz::Visualization::VisualizationResizeHandle;
    SceneObject& bar = PrimitiveFactory::CreateCylinder({0, 0.3f, -0.5f}, {0.1f, 0.5f, 0.1f}, Engine::Color::Yellow,
                                                        nullptr, "ResizeHandle_0");
    bar.AddComponent<VisualizationResizeHandle>().EdgeIndex = VisualizationResizeHandle::DrilldownEdge;
    // On the ray to the left bar, where it crosses the handle's depth.
    SceneObject& grip = PrimitiveFactory::CreateBox({-0.875f, 0.3f, -0.5f}, {0.2f, 0.2f, 0.2f}, Engine::Color::Yellow,
                                                    nullptr, "Grip");
    grip.GetTransform().SetParent(&bar.GetTransform(), Engine::ParentPose::KeepWorld);

    for (const Vector3 point : {Vector3{0, 0.3f, 0}, Vector3{-1, 0.3f, 0}}) {
        MouseAt(point);
        EXPECT_TRUE(Highlighted().empty()) << point;
        ClickAt(point);
        EXPECT_TRUE(selections.empty()) << point;
    }
    ClickAt({1, 0.3f, 0});
    EXPECT_EQ(selections, (std::vector<DataElementView*>{bars[2]}));
}

}  // namespace
