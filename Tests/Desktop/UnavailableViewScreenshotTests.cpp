#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdownWidget.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/HeaderTemplate.h"
#include "DataViz/Scenes/ModeBarTemplate.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DesktopTests;
using namespace Engine;
using DataViz::Interaction::WorldSpaceDropdown;
using DataViz::Interaction::WorldSpaceDropdownWidget;
using DataViz::Visualization::Elements::DrilldownModeElement;
using DataViz::Visualization::Elements::VizHeaderElement;

constexpr int Width = 960;
constexpr int Height = 720;
// The rejected line configuration's plot box, smaller than the default one.
constexpr float PlotWidth = 2.0f;
constexpr float PlotHeight = 1.0f;
constexpr float MetresPerPixel = PlotWidth / 720;
const Color Row = DataViz::Scenes::UiAuthoring::ControlColor;

// What the stage shows for a choice the configuration cannot show: the header with the data set's
// title, the amber reason in the plot box's frame, and a drill-down mode bar with its list open.
class UnavailableViewScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    UnavailableViewScreenshotTest() {
        Screen::SetSize(Width, Height);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({PlotWidth / 2, 0.45f, -2.4f});
        RenderSettings::SetBackground(Color(0.05f, 0.06f, 0.08f));

        auto& style = DataViz::Scenes::ChartStyleTemplate::Author(stage);
        WorldTextLabel& reasonTemplate = *style.WorldText;
        reasonTemplate.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
        reasonTemplate.verticalAlignment = TextLabel::VerticalAlignment::Middle;
        reasonTemplate.enableWordWrapping = false;
        reasonTemplate.fontSize = 6;
        reasonTemplate.GetRectTransform().SetSizeDelta({40, 4});
    }

    void Frame() const {
        // The first corner is repeated at the end: five points make four edges and close the
        // outline.
        const std::vector<Vector3> corners{{0, 0, 0}, {PlotWidth, 0, 0}, {PlotWidth, PlotHeight, 0}, {0, PlotHeight, 0}, {0, 0, 0}};
        DataViz::Visualization::PrimitiveFactory::CreateLine(corners, 0.01f, Color(0.5f, 0.55f, 0.6f), &stage.GetTransform(),
                                                             "PlotFrame");
    }

    // The scene's header and mode bar, placed above and below the frame at the chart's scale.
    void Header() const {
        VizHeaderElement& header = DataViz::Scenes::HeaderTemplate::Author(nullptr, "VizHeader", MetresPerPixel);
        header.GetTransform().SetPosition({PlotWidth / 2, PlotHeight + 0.25f, 0});
        header.Apply("Food by country", "Food security · Kenya · 2024", true);
    }

    WorldSpaceDropdown& ModeBar() const {
        DrilldownModeElement& bar = DataViz::Scenes::ModeBarTemplate::Author(nullptr, "DrilldownModeBar", MetresPerPixel);
        bar.GetTransform().SetPosition({PlotWidth / 2, -0.16f, 0});
        bar.Show();
        WorldSpaceDropdown& dropdown = *bar.Dropdown();
        dropdown.SetOptions({{"Additional data", ""}, {"By region", "region"}, {"By month", "month"}});
        return dropdown;
    }

    Desktop::Image Draw(const std::string& keepAs) {
        gl->renderer.Render(RenderRecord::Collect(SceneManager::GetActiveScene(), *camera), Width, Height);
        Desktop::Image image = gl->renderer.ReadPixels();
        Keep(image, keepAs);
        return image;
    }

    // Where the camera sees a world point, x from the left and y from the top.
    Vector2 Pixel(Vector3 world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // Only y is flipped and the fractions are kept, as the results serve as region borders and
        // not as image indexes.
        return {screen.x, Height - 1 - screen.y};
    }

    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "UnavailableViewScreenshotTest");
    }

    // Empty until SetUp has found a display, which is why it is an optional and not a plain
    // member.
    std::optional<GlTarget> gl;
    Camera* camera = nullptr;
    SceneObject& stage = SceneObject::Create("VisualizationStage");
};

TEST_F(UnavailableViewScreenshotTest, TheReasonStandsInsideTheFrameUnderTheHeader) {
    Frame();
    Header();
    WorldSpaceDropdown& mode = ModeBar();
    auto& host = stage.CreateChild("VisualizationServices").AddComponent<DataViz::Visualization::VisualizationHost>();
    host.SetViewParent(&stage.GetTransform());
    DataViz::Visualization::LineChartConfig line;
    line.SetIdentity("Lines");
    // The configuration takes the same plot size that Frame outlines; otherwise the reason would
    // be placed for a different box than the one checked below.
    line.plotWidth = PlotWidth;
    line.plotHeight = PlotHeight;
    host.SetDataSet(VisualizationTesting::MakeSet("food-security-geography", "Food by country"));
    host.SetVisualization(&line);
    // Stops the test if the host chose another view, since the pixel counts below would then mean
    // nothing.
    ASSERT_NE(dynamic_cast<DataViz::Visualization::Views::UnavailableVisualizationView*>(host.CurrentView()), nullptr);
    // Relies on the widget being present on the dropdown's object, although ModeBar adds just the
    // dropdown itself.
    mode.GetComponent<WorldSpaceDropdownWidget>()->ToggleOpen();
    ASSERT_TRUE(mode.IsExpanded());
    // Runs a frame before drawing, so that the freshly bound view and the opened list have had
    // their callbacks.
    Step();

    const Desktop::Image image = Draw("unavailable-view");

    const auto background = Bytes(RenderSettings::GetBackground());
    const auto amber = Bytes(DataViz::Visualization::Views::UnavailableVisualizationView::LabelColor);
    // Image rows grow downwards, so the plot's top left corner gives the smallest x and y and its
    // bottom right corner the largest.
    const Vector2 frameMin = Pixel({0, PlotHeight, 0});
    const Vector2 frameMax = Pixel({PlotWidth, 0, 0});
    // 55 is half the header's 110 pixels: 1.25 + 55 * 0.00278 gives a top edge at about y = 1.40.
    const Vector2 headerTop = Pixel({0, PlotHeight + 0.25f + 55 * MetresPerPixel, 0});
    // Goes from the bar's centre down half its 56 pixels to its lower edge at about -0.24, then
    // 0.45 further for the list, to about -0.69.
    const Vector2 listBottom = Pixel({0, -0.16f - 28 * MetresPerPixel - 0.45f, 0});
    int drawn = 0, amberInside = 0, amberOutside = 0, headerInk = 0, listRows = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const auto pixel = image.At(x, y);
            if (Distance(pixel, background) > 8) ++drawn;
            const bool inFrame = x > frameMin.x && x < frameMax.x && y > frameMin.y && y < frameMax.y;
            // The conditional yields one of the two counters itself, so each amber pixel is
            // counted once, inside or outside. Pixels exactly on the border count as outside.
            if (IsInk(pixel, amber, background)) ++(inFrame ? amberInside : amberOutside);
            if (y > headerTop.y && y < frameMin.y && Distance(pixel, Bytes(Color::White)) < 40) ++headerInk;
            if (y > frameMax.y && y < listBottom.y && Distance(pixel, Bytes(Row)) < 6) ++listRows;
        }
    }
    // The threshold is a tenth of the image, 69120 of its 691200 pixels.
    EXPECT_GT(drawn, Width * Height / 10) << "not a blank image";
    EXPECT_GT(amberInside, 100) << "the reason is drawn in amber inside the plot box's frame";
    EXPECT_EQ(amberOutside, 0) << "and nowhere outside it";
    EXPECT_GT(headerInk, 100) << "the header's title above the frame";
    EXPECT_GT(listRows, 2000) << "the mode bar's open list below the frame";
}

}  // namespace
