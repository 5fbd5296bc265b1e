#include <gtest/gtest.h>

#include <string>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Selection/InfoPopup.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Camera.h"
#include "Tests/DataViz/Visualization/ChartStyleTesting.h"
#include "Tests/DataViz/Visualization/Views/StandInView.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

using DataViz::Interaction::DataElementView;
using DataViz::Interaction::InfoPopup;
using DataViz::Visualization::PrimitiveFactory;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

namespace {

// The chart style, a viewer at eye height looking along +z, and a data set of one point with many
// details, shown by elements that are plain markers (no renderers) or boxes.
class InfoPopupTest : public TestSupport::RuntimeFixture {
protected:
    InfoPopupTest() {
        eye.SetTag("MainCamera");
        eye.AddComponent<Engine::Camera>();
        eye.GetTransform().SetPosition({0, 1.6f, -3});
        auto& point = data->series[0].points[0];
        point.label = "kenya";
        for (int i = 0; i < 12; ++i) point.extra.push_back({"detail_" + std::to_string(i), "value " + std::to_string(i)});
    }

    DataElementView& Marker(Vector3 at, Quaternion rotation = Quaternion::Identity) {
        SceneObject& object = SceneObject::Create("Marker");
        object.GetTransform().SetPositionAndRotation(at, rotation);
        return object.AddComponent<DataElementView>();
    }
    DataElementView& Element(DataElementView& view) {
        view.Initialize(data, &data->series[0], &data->series[0].points[0]);
        return view;
    }
    DataElementView& Box(Vector3 at, Engine::Transform* parent = nullptr) {
        SceneObject& box = PrimitiveFactory::CreateBox(at, {1, 1, 1}, Engine::Color::Red, parent, "Box");
        return *PrimitiveFactory::MakeSelectable(&box, data, &data->series[0], &data->series[0].points[0]);
    }
    float CanvasHeight() const { return popup.CanvasRect()->GetSizeDelta().y; }

    DataViz::Visualization::ChartStyle& style = VisualizationTesting::AuthorChartStyle();
    SceneObject& eye = SceneObject::Create("Main Camera");
    DataViz::Data::DataSetPtr data = VisualizationTesting::MakeSet("food-security-geography", "Food", {}, {1});
    InfoPopup& popup = InfoPopup::Create(nullptr);
};

}  // namespace

TEST_F(InfoPopupTest, ItIsBuiltHiddenFromTheChartStyleAndDrawnOverOtherCanvases) {
    EXPECT_EQ(popup.GetName(), "InfoPopup");
    EXPECT_FALSE(popup.IsOpen());
    const SceneObject* canvas = popup.GetSceneObject().FindChild("InfoCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_EQ(canvas->GetComponent<Engine::Canvas>()->sortingOrder, 80);
    for (const char* part : {"Background", "Title", "Body", "Close", "Close/Label"}) EXPECT_NE(canvas->FindChild(part), nullptr) << part;
    EXPECT_EQ(popup.TitleText()->text.Get(), "Title");
    EXPECT_EQ(popup.BodyText()->text.Get(), "Body");
    EXPECT_EQ(CanvasHeight(), 32 + 92 + 18 + 48 + 24) << "a short body keeps 32 px";
    EXPECT_NEAR(popup.CanvasRect()->GetLocalScale().x, 1.6f / 560, 1e-7f) << "1.6 m wide";
    const auto* close = canvas->FindChild("Close")->GetComponent<Engine::Button>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->colors.pressedColor, (Engine::Color{0.75f, 0.75f, 0.75f, 1}));
    EXPECT_EQ(close->colors.highlightedColor, (Engine::Color{1, 0.85f, 0.85f, 1}));
}

TEST_F(InfoPopupTest, ALongBodyGrowsTheCardDownwardsAndCloseStaysAtTheBottom) {
    popup.Show(&Element(Marker({0, 1, 2})));
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.TitleText()->text.Get(), "Kenya");
    EXPECT_NE(popup.BodyText()->text.Get().find("Detail 11"), std::string::npos) << popup.BodyText()->text.Get();
    const float body = popup.BodyText()->GetRectTransform().GetSizeDelta().y;
    EXPECT_GT(body, 200) << "thirteen lines and more";
    EXPECT_EQ(CanvasHeight(), body + 182);

    const auto canvasCorners = popup.CanvasRect()->GetWorldCorners();
    const auto closeCorners =
        Engine::RectTransform::Of(*popup.GetSceneObject().FindChild("InfoCanvas/Close"))->GetWorldCorners();
    const float pixel = 1.6f / 560;
    EXPECT_NEAR(closeCorners[0].y - canvasCorners[0].y, 24 * pixel, 1e-4f) << "24 px above the bottom edge";
    const auto titleCorners = Engine::RectTransform::Of(*popup.GetSceneObject().FindChild("InfoCanvas/Title"))->GetWorldCorners();
    EXPECT_NEAR(canvasCorners[1].y - titleCorners[1].y, 24 * pixel, 1e-4f) << "the title 24 px below the top";
    EXPECT_EQ(popup.GetSceneObject().FindChild("InfoCanvas")->GetComponent<Engine::Canvas>()->worldCamera.Get(),
              Engine::Camera::Main());
}

TEST_F(InfoPopupTest, HideRaisesClosedOnlyForAShownCardAndTheCloseButtonHidesIt) {
    int closed = 0;
    const auto counted = popup.Closed.Subscribe([&] { ++closed; });
    popup.Hide();
    EXPECT_EQ(closed, 0);
    popup.Show(nullptr);
    EXPECT_FALSE(popup.IsOpen()) << "nothing for no element";
    popup.Show(&Element(Marker({0, 1, 2})));
    popup.GetSceneObject().FindChild("InfoCanvas/Close")->GetComponent<Engine::Button>()->onClick.Raise();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(closed, 1);
}

TEST_F(InfoPopupTest, ItStandsBesideTheVisualizationAsThatFaces) {
    struct Case {
        const char* name;
        float yaw;
        Vector3 expected;
    };
    // Without renderers: 2.2 m to the element's right and 0.45 m above it.
    const Case bare[] = {
        {"facing the viewer", 0, {2.2f, 1.45f, 2}},
        {"turned a quarter: its right is -z", 90, {0, 1.45f, -0.2f}},
    };
    for (const Case& c : bare) {
        SCOPED_TRACE(c.name);
        popup.Show(&Element(Marker({0, 1, 2}, Quaternion::Euler(0, c.yaw, 0))));
        EXPECT_TRUE(Near(popup.GetTransform().GetPosition(), c.expected));
    }
    // With renderers: beyond the bounds' side by the padding, at least 1.05 m high.
    popup.Show(&Box({1, 0.5f, 3}));
    EXPECT_TRUE(Near(popup.GetTransform().GetPosition(), {1 + 0.5f + 0.85f, 1.05f, 3}));
    popup.Show(&Box({1, 2, 3}));
    EXPECT_TRUE(Near(popup.GetTransform().GetPosition(), {2.35f, 2, 3}));
}

TEST_F(InfoPopupTest, TheCurrentViewIsTheTargetWhenThereIsOne) {
    VisualizationTesting::UseStandInViews({DataViz::Visualization::VisualizationKind::Bar});
    DataViz::Visualization::BarChartConfig bar;
    SceneObject& stage = SceneObject::Create("Stage");
    auto& host = stage.CreateChild("VisualizationServices").AddComponent<DataViz::Visualization::VisualizationHost>();
    host.configs = {&bar};
    host.SetDataSet(data);
    host.SetVisualization(&bar);
    ASSERT_NE(host.CurrentView(), nullptr);
    Engine::Transform& view = host.CurrentView()->GetTransform();
    Box({-1, 1.5f, 2}, &view);
    Box({0.5f, 1.5f, 2}, &view);
    popup.Show(&Element(Marker({0, 0, 0})));
    EXPECT_TRUE(Near(popup.GetTransform().GetPosition(), {1 + 0.85f, 1.5f, 2})) << "right of the whole chart";
}

TEST_F(InfoPopupTest, ItFacesTheViewerAndKeepsItsWayWithTheViewerStraightAboveOrBelow) {
    popup.Show(&Element(Marker({2, 1, 2})));
    Step();
    const Vector3 away = (popup.GetTransform().GetPosition() - eye.GetTransform().GetPosition()).Normalized();
    EXPECT_TRUE(Near(popup.GetTransform().Forward(), away)) << "its face towards the viewer, pitch included";

    const Quaternion before = popup.GetTransform().GetRotation();
    for (float height : {8.0f, -8.0f}) {
        SCOPED_TRACE(height);
        eye.GetTransform().SetPosition(popup.GetTransform().GetPosition() + Vector3{0, height, 0});
        Step();
        EXPECT_LT(Quaternion::Angle(popup.GetTransform().GetRotation(), before), 1e-3f);
    }
    popup.billboard = false;
    eye.GetTransform().SetPosition({-5, 1, 0});
    Step();
    EXPECT_LT(Quaternion::Angle(popup.GetTransform().GetRotation(), before), 1e-3f) << "billboard off";
}
