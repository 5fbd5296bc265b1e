#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Interaction/Drilldown/DrilldownPanel.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "Desktop/GlRenderer.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/Desktop/RenderTestSupport.h"

namespace {

using namespace DesktopTests;
using DataViz::Interaction::DataElementView;
using DataViz::Visualization::PaletteUtility;
using DataViz::Visualization::VisualizationKind;
using Engine::Color;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int Width = 960;
constexpr int Height = 600;
const Color Sky{0.55f, 0.72f, 0.90f};

DataViz::Data::DataSetPtr Requests() {
    auto set = std::make_shared<DataViz::Data::DataSet>();
    set->id = "food-security-geography";
    set->title = "Requests by location";
    set->SetExtra("country", "Kenya");
    set->SetExtra("date_from", "2026-01-01");
    set->SetExtra("date_to", "2026-03-31");
    auto& series = set->series.emplace_back();
    series.name = "Requests";
    series.unit = "requests";
    const char* cities[] = {"Nairobi", "Mombasa", "Kisumu", "Nakuru", "Eldoret", "Thika"};
    const float counts[] = {420, 260, 180, 150, 95, 70};
    for (int i = 0; i < 6; ++i) {
        auto& point = series.points.emplace_back("c" + std::to_string(i), cities[i], counts[i]);
        point.SetExtra("city", cities[i]);
        point.SetExtra("country", "Kenya");
    }
    return set;
}

// The stage in front of the player rig's head on a plaza, drawn from the head as the desktop host
// draws a frame, and kept under the build folder.
class StageScreenshotTest : public StageTesting::StageFixture {
protected:
    StageScreenshotTest() {
        Engine::Screen::SetSize(Width, Height);
        Engine::RenderSettings::SetBackground(Sky);
    }

    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "StageScreenshotTest");
        LoadStageSceneWithRig(&source, [](Engine::Scene&, SceneObject&) {
            DataViz::Visualization::PrimitiveFactory::CreateBox({0, -0.05f, 2}, {12, 0.1f, 12}, Color(0.38f, 0.50f, 0.34f), nullptr,
                                                                "Ground");
        });
        stage->ResetInFrontOfPlayer();
        Step();
    }

    Desktop::Image Draw(const std::string& keepAs) {
        Step(2);
        Engine::Camera* camera = Engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        gl->renderer.Render(Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *camera), Width, Height);
        Desktop::Image image = gl->renderer.ReadPixels();
        Keep(image, keepAs);
        return image;
    }

    // Pixels of the colour under any brightness of the lighting: the same mix of channels.
    static int PixelsOfColour(const Desktop::Image& image, Color colour, int minTotal = 120) {
        const float sum = colour.r + colour.g + colour.b;
        int found = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto p = image.At(x, y);
                const float total = static_cast<float>(p[0] + p[1] + p[2]);
                if (total < static_cast<float>(minTotal)) continue;
                const float dr = static_cast<float>(p[0]) / total - colour.r / sum;
                const float dg = static_cast<float>(p[1]) / total - colour.g / sum;
                if (dr * dr + dg * dg < 0.012f * 0.012f) ++found;
            }
        }
        return found;
    }
    // Pixels within tolerance of the colour exactly (UI is drawn unlit).
    static int Count(const Desktop::Image& image, Color colour, int tolerance) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Distance(image.At(x, y), Bytes(colour)) <= tolerance) ++count;
        return count;
    }
    std::array<std::uint8_t, 4> Seen(const Desktop::Image& image, Vector3 world) const {
        const Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }

    std::optional<GlTarget> gl;
    CatalogTesting::ListSource& source = CatalogTesting::CatalogFixture::NewListSource("Sets", {Requests()});
};

TEST_F(StageScreenshotTest, TheEmptyStageShowsItsPlaceholder) {
    const Desktop::Image image = Draw("stage-placeholder");
    const auto centre = Seen(image, stage->GetTransform().GetPosition());
    EXPECT_GT(Distance(centre, Bytes(Sky)), 6) << "the translucent box tints what lies behind it";
    EXPECT_GT(centre[2], 150);
}

TEST_F(StageScreenshotTest, ABarChartUnderItsHeaderInFrontOfThePlayer) {
    stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Bar);
    const Desktop::Image image = Draw("stage-bar-chart");
    for (int index = 0; index < 6; ++index)
        EXPECT_GT(PixelsOfColour(image, PaletteUtility::ColorAt(index)), 150) << "bar " << index;
    EXPECT_GT(Count(image, DataViz::Scenes::UiAuthoring::HeaderColor, 6), 10000) << "the header";
    EXPECT_GT(Count(image, Color::White, 60), 400) << "the title";
}

TEST_F(StageScreenshotTest, TheLoadingIndicator) {
    stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Bar);
    Host().ShowLoading("Loading API data...");
    const Desktop::Image image = Draw("stage-loading");
    EXPECT_TRUE(stage->loadingIndicator->IsActiveSelf());
    EXPECT_GT(Count(image, Color::White, 60), 300) << "the loading text";
    EXPECT_LT(PixelsOfColour(image, PaletteUtility::ColorAt(0)), 50) << "no chart";
}

TEST_F(StageScreenshotTest, TheGrabBarsShowToAViewerNearby) {
    stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Bar);
    // A step towards the stage's right bar, looking at the stage.
    const Vector3 bar = stage->GetComponent<DataViz::Visualization::VisualizationResizer>()->Handle(1)->GetTransform().GetPosition();
    const Vector3 head = bar + Vector3{-0.3f, 0.1f, -1.0f};
    Engine::XRDriver::SetHeadPose(head, Quaternion::LookRotation(stage->GetTransform().GetPosition() - head));
    Step();
    ASSERT_TRUE(stage->GetComponent<DataViz::Visualization::VisualizationResizer>()->HandlesShown());
    const Desktop::Image image = Draw("stage-bars-near");
    EXPECT_GT(PixelsOfColour(image, DataViz::Visualization::VisualizationResizer::HandleColor), 2000) << "the bars";
}

// The drill-down panel hinged beside the stage, showing an element's details and a drill-down chart.
class DrilldownScreenshotTest : public StageScreenshotTest {
protected:
    void SetUp() override {
        StageScreenshotTest::SetUp();
        if (IsSkipped()) return;
        stage->SubmitRequest(nullptr, "food-security-geography", VisualizationKind::Bar);
        // Across from the stage and the panel together.
        Engine::XRDriver::SetHeadPose({0.45f, 1.65f, 0.3f}, Quaternion::Euler(3, 0, 0));
        Step();
        for (DataElementView* element : Host().CurrentView()->GetComponentsInChildren<DataElementView>())
            if (element->Point() != nullptr && element->Point()->label == "Mombasa") selected = element;
        ASSERT_NE(selected, nullptr);
        selected->NotifySelected();
        ASSERT_TRUE(stage->Drilldown()->IsOpen());
    }
    DataElementView* selected = nullptr;
};

TEST_F(DrilldownScreenshotTest, TheDetailsOfASelectedElement) {
    const Desktop::Image image = Draw("drilldown-details");
    EXPECT_TRUE(stage->Drilldown()->DetailsRoot()->IsActiveSelf());
    const Color panel = DataViz::Interaction::DrilldownPanel::PanelColor;
    const Color seen{panel.r * panel.a + Sky.r * (1 - panel.a), panel.g * panel.a + Sky.g * (1 - panel.a),
                     panel.b * panel.a + Sky.b * (1 - panel.a)};
    EXPECT_GT(Count(image, seen, 8), 15000) << "the panel over the sky";
    EXPECT_GT(Count(image, DataViz::Interaction::DrilldownPanel::BodyColor, 50), 200) << "the body text";
    EXPECT_GT(PixelsOfColour(image, DataViz::Visualization::VisualizationResizer::HandleColor), 300) << "the handle";
}

TEST_F(DrilldownScreenshotTest, ADrilldownChartBesideTheStage) {
    auto byGender = std::make_shared<DataViz::Data::DataSet>();
    byGender->id = "food-security-geography-drilldown";
    byGender->title = "Mombasa by gender";
    auto& series = byGender->series.emplace_back();
    series.unit = "requests";
    series.points.emplace_back("f", "Female", 150.0f);
    series.points.emplace_back("m", "Male", 95.0f);
    series.points.emplace_back("u", "Unknown", 15.0f);
    const DataViz::Data::Sources::DrilldownDimension gender("gender", "Gender", DataViz::Data::Sources::DrilldownStrategy::GroupBy);
    // As the mode bar leaves it after the user chose Gender, with the load's result arrived.
    stage->SetDrilldownBy("gender");
    stage->Drilldown()->RefreshModeOptions(stage, selected);
    ASSERT_EQ(stage->Drilldown()->ActiveModeBar()->Dropdown()->Value(), "gender");
    stage->Drilldown()->ShowChart(&bars, byGender, selected, &gender);
    ASSERT_NE(stage->Drilldown()->ChartView(), nullptr);
    const Desktop::Image image = Draw("drilldown-chart");
    EXPECT_GT(Count(image, DataViz::Scenes::UiAuthoring::HeaderColor, 6), 16000) << "both headers";
    // Both charts use the palette's first colours; the panel's makes more of them.
    EXPECT_GT(PixelsOfColour(image, PaletteUtility::ColorAt(0)), 400);
    EXPECT_GT(PixelsOfColour(image, PaletteUtility::ColorAt(2)), 150);
}

}  // namespace
