#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Spatial/SpawnVolume.h"
#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "DataViz/Visualization/Views/ViewFactories.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DesktopTests;
using namespace Engine;
using namespace DataViz::Visualization;

constexpr int Width = 960;
constexpr int Height = 720;
const Color HeaderRow(0.16f, 0.22f, 0.32f, 1);
const Color DataRow(0.12f, 0.15f, 0.20f, 1);

// Makes predictable points with scattered values. Beyond ten points the month labels repeat while
// the ids go on: point 10 is "m10" and January again.
DataViz::Data::DataSetPtr Reports(int count) {
    auto set = std::make_shared<DataViz::Data::DataSet>();
    set->id = "citizen-reporter-trends";
    set->title = "Citizen reports";
    set->SetExtra("unique_households", "1,240");
    set->SetExtra("individuals", "5,310");
    auto& series = set->series.emplace_back();
    series.unit = "reports";
    const char* months[] = {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October"};
    for (int i = 0; i < count; ++i) {
        // 7 and 11 share no factor, so the first eleven values are all different, between 40 and
        // 410: 40, 299, 151, 410 and so on.
        auto& point = series.points.emplace_back("m" + std::to_string(i), months[i % 10], float(40 + 37 * ((i * 7) % 11)));
        // Every third point from the first is open; of five points these are 0 and 3.
        point.SetExtra("status", i % 3 == 0 ? "open" : "closed");
        point.SetExtra("period", "monthly");
    }
    return set;
}

// The three views that are not charts, built as the host builds them and drawn as the desktop host
// draws a frame.
class ViewScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    ViewScreenshotTest() {
        Screen::SetSize(Width, Height);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        RenderSettings::SetBackground(Color(0.05f, 0.06f, 0.08f));
        // The views' factories have to be registered before a test asks a configuration for its
        // view.
        Views::ViewFactories::RegisterAll();
    }

    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "ViewScreenshotTest");
    }

    // The two points must differ, because the rotation is taken from the direction between them.
    void LookFrom(Vector3 position, Vector3 at) const {
        camera->GetTransform().SetPosition(position);
        camera->GetTransform().SetRotation(Quaternion::LookRotation(at - position));
    }

    Desktop::Image Draw(const std::string& keepAs) {
        Step();
        return DrawAndKeep(*gl, *camera, Width, Height, keepAs);
    }

    static int Count(const Desktop::Image& image, Color color, int tolerance) { return CountNear(image, color, tolerance); }

    // Fixes the culture so that formatted numbers do not depend on the machine. Declared first, it
    // is in force before the stage is created and outlives the other members of this class.
    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    std::optional<GlTarget> gl;
    Camera* camera = nullptr;
    SceneObject& stage = SceneObject::Create("VisualizationStage");
};

TEST_F(ViewScreenshotTest, ATableOfRowsUnderItsHeaderWithTheNotice) {
    auto parts = DataViz::Scenes::TableTemplate::Author(&stage);
    TableConfig config;
    config.SetIdentity("Table");
    config.maxRows = 8;
    auto& view = config.InstantiateTemplateOrView<Views::TableView>(&stage.GetTransform(), &parts.view);
    view.Bind(Reports(12), &config);
    LookFrom({0, 0, -1.6f}, {0, 0, 0});

    const Desktop::Image image = Draw("table-view");
    EXPECT_GT(Count(image, HeaderRow, 4), 10000) << "the header row";
    EXPECT_GT(Count(image, DataRow, 4), 60000) << "the data rows and the notice";
    EXPECT_GT(Count(image, Color::White, 60), 500) << "the header texts";
}

TEST_F(ViewScreenshotTest, SummaryCardsInAGrid) {
    auto& authored = DataViz::Scenes::SummaryTemplate::Author(&stage);
    SummaryConfig config;
    config.SetIdentity("Summary");
    config.showAverage = true;
    auto& view = config.InstantiateTemplateOrView<Views::SummaryView>(&stage.GetTransform(), &authored);
    view.Bind(Reports(10), &config);
    LookFrom({0, 0, -1.3f}, {0, 0, 0});

    const Desktop::Image image = Draw("summary-view");
    // Seven cards of 176 x 96 pixels, each a good part of that on the screen.
    EXPECT_GT(Count(image, HeaderRow, 4), 7 * 8000) << "the cards";
    EXPECT_GT(Count(image, Color::White, 60), 1000) << "the values";
}

TEST_F(ViewScreenshotTest, TreesSpawnedInTheForestAndTheWaterRaised) {
    // The centre lies half the thickness of 0.06 below zero, which puts the ground's top at y = 0.
    SceneObject& ground = PrimitiveFactory::CreateBox({0, -0.03f, 1}, {7, 0.06f, 5}, Color(0.32f, 0.30f, 0.26f, 1), nullptr, "Ground");
    (void)ground;
    SceneObject& forest = SceneObject::Create("Forest");
    forest.GetTransform().SetPosition({-1.4f, 0.1f, 1.2f});
    forest.AddComponent<Spatial::SpawnVolume>().size = {2.6f, 0.2f, 2.6f};
    const Color blue(0.15f, 0.40f, 0.85f, 1);
    // Centred at 0.02 and 0.04 thick, the water starts out resting on the ground, from y = 0 to
    // 0.04.
    SceneObject& lake = PrimitiveFactory::CreateBox({1.9f, 0.02f, 1.2f}, {2.2f, 0.04f, 2.6f}, blue, nullptr, "Lake");
    auto& water = lake.AddComponent<Spatial::WaterLevelTarget>();

    EnvironmentConfig config;
    config.SetIdentity("Environment Change");
    auto data = Reports(5);
    // Set before Bind, as the view receives the tags along with the data.
    data->tags = {"trees", "water"};
    auto* view = config.CreateView(&stage.GetTransform());
    ASSERT_NE(view, nullptr);
    // The view is handed neither the forest nor the lake, so both have to stand in the scene with
    // their components before this call.
    view->Bind(data, &config);
    // Checks the rise on the transform itself; the picture alone would show blue water at its
    // lowest level too.
    ASSERT_GT(lake.GetTransform().GetPosition().y, water.minY);
    LookFrom({0, 2.6f, -3.6f}, {0, 0.3f, 1.2f});

    const Desktop::Image image = Draw("environment-view");
    int palette = 0;
    // Adds one for each of the five points' colours that covers more than 200 pixels. Three are
    // enough below, which leaves room for trees that hide one another or are shaded away from
    // their colour.
    for (int i = 0; i < 5; ++i) palette += Count(image, PaletteUtility::ColorAt(i), 40) > 200 ? 1 : 0;
    EXPECT_GE(palette, 3) << "trees in the colours of their points";
    EXPECT_GT(Count(image, blue, 60), 5000) << "the water";
}

}  // namespace
