#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Interaction/Menus/MenuSpawner.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Selection/InfoPopup.h"
#include "DataViz/Playground/Environment/EnvironmentMenu.h"
#include "DataViz/SceneScripts/SimpleOpenClose.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/PlayerRigAuthoring.h"
#include "DataViz/Scenes/Surroundings.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Desktop/DesktopUser.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/PlayerRig.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/DataViz/Visualization/Views/StandInView.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DesktopTests;
using namespace Engine;
using DataViz::Scenes::UiAuthoring;

constexpr int Width = 960;
constexpr int Height = 720;
const Color Sky(0.55f, 0.72f, 0.90f);

// A place to stand in, the player rig at the origin facing +z with the desktop controls on, and a
// desktop user at its mouse and keyboard; each picture is what the head camera sees.
class PeripheryScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "PeripheryScreenshotTest");
        Screen::SetSize(Width, Height);
    }

    // Loads a scene of that name: the surroundings, the rig, the event system, then what furnish adds.
    void Stand(const std::string& name, const std::function<void()>& furnish) {
        LoadScene(
            [this, furnish](Scene&) {
                DataViz::ProjectLayers::Define();
                DataViz::Scenes::Surroundings::Author({.sky = Sky, .ground = Color(0.38f, 0.50f, 0.34f)});
                rig.emplace(DataViz::Scenes::PlayerRigAuthoring::Author(
                    {0, 0, 0}, 0, DataViz::Scenes::ApplicationSettings::Controls::Desktop));
                SceneObject::Create("EventSystem").AddComponent<EventSystem>();
                stage = &SceneObject::Create("Stage").AddComponent<VisualizationTesting::StageStandIn>();
                furnish();
            },
            name);
        user.Wait();
    }

    Desktop::Image Draw(const std::string& keepAs) {
        Step();
        gl->renderer.Render(RenderRecord::Collect(SceneManager::GetActiveScene(), rig->head), Width, Height);
        Desktop::Image image = gl->renderer.ReadPixels();
        Keep(image, keepAs);
        return image;
    }
    // A row of the menus: a control-coloured bar with its label.
    static SceneObject& Row(SceneObject& canvas, const std::string& name, const std::string& text, float top, float bottom,
                            Color color = UiAuthoring::ControlColor) {
        SceneObject& row = canvas.CreateChild(name);
        UiAuthoring::Place(row, {0.06f, bottom}, {0.94f, top});
        UiAuthoring::Panel(row, color);
        auto& label = UiAuthoring::Text(row, "Label", 30, UiAuthoring::TextColor);
        label.text = text;
        label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
        UiAuthoring::Stretch(label.GetSceneObject());
        return row;
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    VisualizationTesting::StageStandIn* stage = nullptr;
    std::optional<GlTarget> gl;
    std::optional<DataViz::Scenes::PlayerRigAuthoring::Parts> rig;
    Desktop::DesktopUser user{[this] { Step(); }};
};

}  // namespace

TEST_F(PeripheryScreenshotTest, TheMainMenuIsSummonedLevelInFrontOfThePlayer) {
    DataViz::Interaction::MenuSpawner* spawner = nullptr;
    Stand("Main", [&] {
        SceneObject& menu = UiAuthoring::TemplateRoot("Main Menu", nullptr);
        SceneObject& canvas = UiAuthoring::WorldCanvas(menu, {600, 460}, 0.0015f).GetSceneObject();
        Row(canvas, "Title", "Data Visualization", 0.96f, 0.80f, UiAuthoring::HeaderColor);
        Row(canvas, "SignIn", "Sign in", 0.74f, 0.60f);
        Row(canvas, "DataType", "Food security", 0.54f, 0.40f);
        Row(canvas, "Kind", "Bar chart", 0.34f, 0.20f);
        Row(canvas, "Go", "Go", 0.14f, 0.04f, Color(0.20f, 0.45f, 0.30f));
        SceneObject& point = rig->head.GetSceneObject().CreateChild("MenuSpawnPoint");
        point.GetTransform().SetLocalPosition({0, 0, 1.1f});
        spawner = &rig->rig.GetSceneObject().AddComponent<DataViz::Interaction::MenuSpawner>();
        spawner->menuTemplate = menu;
        spawner->spawnPoint = point.GetTransform();
    });
    // The player looks down and to the right a little: the menu comes level, facing their heading.
    rig->head.GetTransform().SetLocalRotation(Quaternion::Euler(20, 15, 0));
    EXPECT_EQ(CountNear(Draw("menu-before"), UiAuthoring::PanelColor, 6), 0);

    user.Press(Key::Tab);
    SceneObject* shown = spawner->SpawnedMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsActiveInHierarchy());
    EXPECT_LT(Quaternion::Angle(shown->GetTransform().GetRotation(), Quaternion::Euler(0, 15, 0)), 0.01f);
    const Desktop::Image image = Draw("main-menu-summoned");
    EXPECT_GT(CountNear(image, UiAuthoring::ControlColor, 6), 30000) << "the rows";
    EXPECT_GT(CountNear(image, Color::White, 90) + CountNear(image, UiAuthoring::TextColor, 30), 300) << "their labels";
    EXPECT_EQ(stage->adoptions.size(), 1u) << "handed to the stage";

    user.Press(Key::Tab);
    EXPECT_LT(CountNear(Draw("main-menu-hidden"), UiAuthoring::ControlColor, 6), 100);
}

TEST_F(PeripheryScreenshotTest, TheEnvironmentMenuNamesTheLoadedEnvironment) {
    SceneManager::RegisterScene("Lakeside", [](Scene&) {});
    Stand("Forest", [&] {
        SceneObject& root = SceneObject::Create("EnvironmentMenu");
        root.GetTransform().SetPosition({0, 1.45f, 1.4f});
        SceneObject& canvas = UiAuthoring::WorldCanvas(root, {720, 480}, 0.0015f).GetSceneObject();
        Row(canvas, "Title", "Environments", 0.95f, 0.82f, UiAuthoring::HeaderColor);
        auto& menu = root.AddComponent<DataViz::Playground::EnvironmentMenu>();
        const Color pictures[] = {Color(0.25f, 0.50f, 0.25f), Color(0.25f, 0.45f, 0.70f), Color(0.62f, 0.60f, 0.56f)};
        const char* names[] = {"Forest", "Lakeside", "Plaza"};
        const char* scenes[] = {"Forest", "Lakeside", "Main"};
        for (int i = 0; i < 3; ++i) {
            SceneObject& option = canvas.CreateChild(std::string(names[i]) + "Button");
            UiAuthoring::Place(option, {0.05f + 0.31f * i, 0.30f}, {0.33f + 0.31f * i, 0.76f});
            UiAuthoring::Panel(option, pictures[i]);
            auto& label = UiAuthoring::Text(option, "Name", 30, Color::White, TextLabel::FontStyle::Bold);
            label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
            UiAuthoring::Place(label.GetSceneObject(), {0, 0}, {1, 0.3f});
            menu.environments.push_back({names[i], nullptr, scenes[i], &option.AddComponent<Button>()});
        }
        SceneObject& selected = canvas.CreateChild("Selected");
        UiAuthoring::Place(selected, {0.05f, 0.04f}, {0.95f, 0.26f});
        auto& label = selected.AddComponent<UiTextLabel>();
        label.fontSize = 30;
        label.color = UiAuthoring::TextColor;
        label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
        label.verticalAlignment = TextLabel::VerticalAlignment::Middle;
        menu.currentlySelectedLabel = label;
    });
    auto* menu = SceneManager::GetActiveScene().FindFirst<DataViz::Playground::EnvironmentMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentlySelectedLabel->text.Get(), "<size=125%>Currently Selected:</size><br>Forest");
    EXPECT_EQ(menu->environments[1].button->GetComponentInChildren<UiTextLabel>()->text.Get(), "Lakeside");

    // The mouse over the lakeside: the button shows it is under the pointer.
    user.MoveTo(Desktop::DesktopUser::ScreenPointOf(menu->environments[1].button->GetSceneObject()));
    const Desktop::Image image = Draw("environment-menu");
    EXPECT_GT(CountNear(image, Color(0.25f, 0.50f, 0.25f), 8), 10000) << "the forest's picture";
    EXPECT_GT(CountNear(image, UiAuthoring::HeaderColor, 6), 5000) << "the title row";
}

TEST_F(PeripheryScreenshotTest, ADoorClickedWithTheMouseSwingsOpen) {
    SceneObject* hinge = nullptr;
    SceneObject* leaf = nullptr;
    Suburb::SimpleOpenClose* script = nullptr;
    Stand("Main", [&] {
        const Color post(0.45f, 0.45f, 0.48f);
        DataViz::Scenes::Surroundings::Block("PostLeft", {-0.6f, 0, 3}, {0.12f, 2.2f, 0.12f}, post);
        DataViz::Scenes::Surroundings::Block("PostRight", {0.6f, 0, 3}, {0.12f, 2.2f, 0.12f}, post);
        DataViz::Scenes::Surroundings::Block("Lintel", {0, 2.2f, 3}, {1.32f, 0.12f, 0.12f}, post);
        DataViz::Scenes::Surroundings::Block("Beyond", {0, 0, 5}, {1.6f, 1.8f, 0.3f}, Color(0.95f, 0.80f, 0.20f));

        auto& swingOpen = AssetRegistry::Create<AnimationClip>("Door Open");
        auto& swingShut = AssetRegistry::Create<AnimationClip>("Door Close");
        AnimationClip::TransformCurves opening{"Hinge", {}, {{0, Quaternion::Identity}, {1, Quaternion::Euler(0, -80, 0)}}, {}};
        AnimationClip::TransformCurves closing{"Hinge", {}, {{0, Quaternion::Euler(0, -80, 0)}, {1, Quaternion::Identity}}, {}};
        swingOpen.curves = {opening};
        swingShut.curves = {closing};
        auto& controller = AssetRegistry::Create<AnimatorController>("Door");
        controller.layers = {{"Base", {{"Close", swingShut}, {"Open", swingOpen}}}};

        SceneObject& door = SceneObject::Create("Door");
        door.GetTransform().SetPosition({0, 0, 3});
        door.AddComponent<Animator>().controller = controller;
        door.AddComponent<HandPointerInteractable>();
        script = &door.AddComponent<Suburb::SimpleOpenClose>();
        hinge = &door.CreateChild("Hinge");
        hinge->GetTransform().SetLocalPosition({-0.54f, 0, 0});
        leaf = &DataViz::Visualization::PrimitiveFactory::CreateBox({0.54f, 1.07f, 0}, {1.06f, 2.12f, 0.06f},
                                                                    Color(0.55f, 0.35f, 0.20f), &hinge->GetTransform(), "Leaf");
    });
    rig->head.GetTransform().SetLocalRotation(Quaternion::Euler(8, 0, 0));
    const Desktop::Image shut = Draw("door-closed");

    user.ClickOn(*leaf);
    EXPECT_TRUE(script->IsOpen());
    user.Wait(70);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, hinge->GetTransform().GetLocalRotation()), 80, 0.5f);
    const Desktop::Image open = Draw("door-open");
    const Vector3 middle = rig->head.WorldToScreenPoint({0.1f, 1.0f, 3});
    const int x = static_cast<int>(middle.x), y = Height - 1 - static_cast<int>(middle.y);
    EXPECT_GT(Distance(open.At(x, y), {shut.At(x, y)[0], shut.At(x, y)[1], shut.At(x, y)[2], 255}), 40)
        << "the doorway shows what lies beyond it";
}

TEST_F(PeripheryScreenshotTest, TheInfoPopupStandsBesideTheChartFacingTheViewer) {
    DataViz::Interaction::InfoPopup* popup = nullptr;
    DataViz::Interaction::DataElementView* middle = nullptr;
    DataViz::Visualization::BarChartConfig barConfig;
    auto data = VisualizationTesting::MakeSet("food-security-geography", "Food insecurity by country", {}, {1});
    auto& point = data->series[0].points[0];
    point.label = "kenya";
    point.SetExtra("country", "Kenya");
    point.SetExtra("period", "2024-Q2");
    point.SetExtra("households", "1,240");
    Stand("Main", [&] {
        SceneObject& stageObject = SceneObject::Create("VisualizationStage");
        stageObject.GetTransform().SetPosition({-1.3f, 0.9f, 3});
        DataViz::Scenes::ChartStyleTemplate::Author(stageObject);
        // The host's current view is the chart the card stands beside.
        VisualizationTesting::UseStandInViews({DataViz::Visualization::VisualizationKind::Bar});
        auto& host = stageObject.CreateChild("VisualizationServices").AddComponent<DataViz::Visualization::VisualizationHost>();
        host.configs = {&barConfig};
        host.SetDataSet(data);
        host.SetVisualization(&barConfig);
        SceneObject& chart = host.CurrentView()->GetSceneObject();
        for (int i = 0; i < 4; ++i) {
            const float height = 0.3f + 0.25f * i;
            SceneObject& bar = DataViz::Visualization::PrimitiveFactory::CreateBox(
                {-0.45f + 0.3f * i, height / 2, 0}, {0.2f, height, 0.2f},
                DataViz::Visualization::PaletteUtility::ColorAt(i), &chart.GetTransform(), "Bar" + std::to_string(i));
            auto* element = DataViz::Visualization::PrimitiveFactory::MakeSelectable(&bar, data, &data->series[0], &point);
            if (i == 2) middle = element;
        }
        popup = &DataViz::Interaction::InfoPopup::Create(nullptr);
    });
    ASSERT_NE(middle, nullptr);
    popup->Show(middle);
    user.Wait();
    const Desktop::Image image = Draw("info-popup");
    EXPECT_GT(CountNear(image, DataViz::Interaction::InfoPopup::CloseColor, 6), 2000) << "the Close button";
    EXPECT_GT(CountNear(image, Color(0.08f, 0.10f, 0.14f), 12), 15000) << "the card, a little translucent";
    EXPECT_GT(popup->GetTransform().GetPosition().x, -1.3f + 0.5f) << "beyond the chart's right side";
    const Vector3 away = (popup->GetTransform().GetPosition() - rig->head.GetTransform().GetPosition()).Normalized();
    EXPECT_GT(Vector3::Dot(popup->GetTransform().Forward(), away), 0.999f) << "its face to the viewer";
}
