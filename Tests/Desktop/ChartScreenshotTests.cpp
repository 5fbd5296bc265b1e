#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using namespace DesktopTests;
using Engine::Color;
using Engine::SceneObject;
using VisualizationTesting::MakeValues;

constexpr int Width = 640;
constexpr int Height = 400;
// Used both to clear the picture and to recognise undrawn pixels, so the two cannot drift apart.
const Color Background{0.08f, 0.09f, 0.12f};

// Each chart as the host shows it on a stage, seen from in front by the main camera, drawn as the
// desktop host draws it and kept as a PNG under the build folder.
class ChartScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    ChartScreenshotTest() {
        Engine::Screen::SetSize(Width, Height);
        Engine::RenderSettings::SetBackground(Background);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Engine::Camera>();
        // The plot box (2.4 x 1.4 m), the labels below it and a pictograph's columns fill the picture.
        eye.GetTransform().SetPosition({1.2f, 0.6f, -2.7f});
        // The scene's own style: labels centred on one line, their em their world size.
        DataViz::Scenes::ChartStyleTemplate::Author(stage);
    }

    // The host keeps a pointer to the configuration, so it has to outlive the drawing; the tests
    // hold it as a local. A missing view is reported without stopping, so the picture is still
    // kept for inspection.
    Desktop::Image Show(VisualizationConfig& config, DataViz::Data::DataSetPtr data, const std::string& keepAs) {
        host.SetDataSet(std::move(data));
        host.SetVisualization(&config);
        EXPECT_NE(host.CurrentView(), nullptr);
        gl->renderer.Render(Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *camera), Width, Height);
        Desktop::Image image = gl->renderer.ReadPixels();
        Keep(image, keepAs);
        return image;
    }

    // The share of pixels that are not the background.
    static double Drawn(const Desktop::Image& image) {
        // A pixel has to differ from the background by more than 6 to count, which leaves out
        // slight deviations in colour.
        int drawn = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Distance(image.At(x, y), Bytes(Background)) > 6) ++drawn;
        // The cast comes before the division, which would otherwise give 0 in whole numbers. Of
        // 640 x 400 = 256000 pixels, a share of 0.01 is 2560.
        return static_cast<double>(drawn) / (image.width * image.height);
    }

    // Pixels of the colour under any brightness of the lighting: the same mix of channels.
    static int PixelsOfColour(const Desktop::Image& image, Color colour) {
        // The colour must not be black, since its channels are divided by this sum.
        const float sum = colour.r + colour.g + colour.b;
        int found = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const auto p = image.At(x, y);
                const float total = static_cast<float>(p[0] + p[1] + p[2]);
                // Dark pixels have unreliable ratios, and black would divide by zero. The
                // background adds up to about 74 at 255 per channel, so it is left out here too.
                if (total < 120) continue;
                // Shares of the total stay the same when light scales all channels: (200, 100, 50)
                // and (100, 50, 25) both have a red share of 0.571 and a green one of 0.286. Blue
                // needs no test, as the three shares add up to 1.
                const float dr = static_cast<float>(p[0]) / total - colour.r / sum;
                const float dg = static_cast<float>(p[1]) / total - colour.g / sum;
                // Compares squares, which avoids a root; 0.012 is the allowed distance between the
                // two mixes.
                if (dr * dr + dg * dg < 0.012f * 0.012f) ++found;
            }
        }
        return found;
    }

    static void ExpectPalette(const Desktop::Image& image, std::initializer_list<int> indices) {
        for (const int index : indices) {
            // More than 200 pixels, so a few stray edge pixels of a similar mix do not pass for a
            // drawn part.
            EXPECT_GT(PixelsOfColour(image, PaletteUtility::ColorAt(index)), 200) << "palette colour " << index;
        }
    }

    void SetUp() override {
        // Comes first, so that no window is opened where there is no display.
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "ChartScreenshotTest");
    }

    // Empty until SetUp fills it; Show uses it without checking.
    std::optional<GlTarget> gl;
    Engine::Camera* camera = nullptr;
    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    // Declared after the culture and before the host, and ready when the constructor authors the
    // chart style on it. The host gets no view parent, so its views go below this object.
    SceneObject& stage = SceneObject::Create("VisualizationStage");
    VisualizationHost& host = stage.AddComponent<VisualizationHost>();
};

TEST_F(ChartScreenshotTest, BarChart) {
    BarChartConfig config;
    config.SetIdentity("Bar Chart");
    const Desktop::Image image = Show(config, MakeValues({{12, 30, 21, 8, 17}}), "chart-bar");
    EXPECT_GT(Drawn(image), 0.01);
    // One series of five values takes five colours: bars are coloured by point.
    ExpectPalette(image, {0, 1, 2, 3, 4});
}

// Pointing at a bar enlarges its label and adds the value below it at three quarters of the size.
TEST_F(ChartScreenshotTest, AHighlightedBarWithItsTwoSizeLabel) {
    BarChartConfig config;
    config.SetIdentity("Bar Chart");
    Show(config, MakeValues({{12, 30, 21, 8, 17}}), "chart-bar-before-highlight");
    auto elements = host.CurrentView()->GetComponentsInChildren<DataViz::Interaction::DataElementView>();
    ASSERT_GE(elements.size(), 3u);
    DataViz::Interaction::DataElementView& bar = *elements[1];
    bar.SetHighlighted(true);
    Step();
    gl->renderer.Render(Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *camera), Width, Height);
    const Desktop::Image image = gl->renderer.ReadPixels();
    Keep(image, "chart-bar-highlighted");

    // The label's lines: a small blank one, the label, the value smaller.
    const Engine::WorldTextLabel* label = nullptr;
    for (auto* each : host.CurrentView()->GetComponentsInChildren<Engine::WorldTextLabel>())
        if (each->text.Get().find("<size=75%>") != std::string::npos) label = each;
    ASSERT_NE(label, nullptr);
    const auto& shaped = label->GetTextLayout().shaped;
    ASSERT_EQ(shaped.lines.size(), 3u);
    EXPECT_FLOAT_EQ(shaped.lines[0].height, 0.75f * shaped.lineHeight);
    EXPECT_FLOAT_EQ(shaped.lines[2].height, 0.75f * shaped.lineHeight);
    ASSERT_FALSE(shaped.lines[2].glyphs.empty());
    for (const auto& glyph : shaped.lines[1].glyphs) EXPECT_EQ(glyph.scale, 1.0f);
    for (const auto& glyph : shaped.lines[2].glyphs) EXPECT_EQ(glyph.scale, 0.75f);
    EXPECT_GT(Drawn(image), 0.01);
}

TEST_F(ChartScreenshotTest, LineChart) {
    LineChartConfig config;
    config.SetIdentity("Line Chart");
    // The default id of MakeValues, "food-security-trends", is what makes this data acceptable to
    // a line chart.
    const Desktop::Image image = Show(config, MakeValues({{4, 9, 6, 12, 10}, {2, 5, 8, 7, 11}}), "chart-line");
    EXPECT_GT(Drawn(image), 0.01);
    // Ten points but two colours: lines are coloured by series.
    ExpectPalette(image, {0, 1});
}

TEST_F(ChartScreenshotTest, PieChart) {
    PieChartConfig config;
    config.SetIdentity("Pie Chart");
    config.innerRadiusPercent = 0.35f;
    const Desktop::Image image = Show(config, MakeValues({{40, 25, 20, 15}}), "chart-pie");
    EXPECT_GT(Drawn(image), 0.01);
    // One colour for each of the four slices.
    ExpectPalette(image, {0, 1, 2, 3});
}

TEST_F(ChartScreenshotTest, FunnelChart) {
    FunnelChartConfig config;
    config.SetIdentity("Funnel Chart");
    const Desktop::Image image = Show(config, MakeValues({{100, 62, 41, 23, 12}}), "chart-funnel");
    EXPECT_GT(Drawn(image), 0.01);
    ExpectPalette(image, {0, 1, 2, 3, 4});
}

TEST_F(ChartScreenshotTest, Pictograph) {
    // The icon keeps its authored look: here a tree-green cube, authored inactive.
    SceneObject& tree = Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Tree");
    PrimitiveFactory::ApplyColor(tree, PaletteUtility::ColorAt(4));
    // The template is in the same scene as the chart. While it is inactive, the green counted
    // below has to come from the icons the view makes.
    tree.SetActive(false);
    auto data = MakeValues({{12, 7, 3, 9}});
    // The icon belongs to the data set, not the configuration, and has to be set before the view
    // is built.
    data->pictographTemplate.Reset(&tree);
    PictographConfig config;
    config.SetIdentity("Pictograph");
    const Desktop::Image image = Show(config, data, "chart-pictograph");
    EXPECT_GT(Drawn(image), 0.01);
    // Four values but a single colour, since the icons are not recoloured by point.
    ExpectPalette(image, {4});
}

TEST_F(ChartScreenshotTest, UnavailableView) {
    LineChartConfig config;
    config.SetIdentity("Line Chart");
    // Line charts are for trend data only: the host shows why not.
    const Desktop::Image image = Show(config, MakeValues({{3, 4}}, "food-security-summary"), "chart-unavailable");
    // Stops here on failure, because the next line uses the view.
    ASSERT_NE(host.CurrentView(), nullptr);
    EXPECT_EQ(host.CurrentView()->GetName(), VisualizationHost::UnavailableObjectName);
    // A tenth of the share asked of the charts, about 256 pixels, since only thin text is drawn.
    EXPECT_GT(Drawn(image), 0.001);
    // Small anti-aliased text: its ink is counted as blends of amber over the background.
    int amber = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsInk(image.At(x, y), Bytes(Views::UnavailableVisualizationView::LabelColor), Bytes(Background))) ++amber;
    EXPECT_GT(amber, 50) << "the reason's amber text";
}

}  // namespace
