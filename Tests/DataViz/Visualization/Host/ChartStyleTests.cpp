#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataViz/Visualization/Host/ChartFrame.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Host/WorldSpaceUiFactory.h"
#include "Engine/Core/Scene.h"
#include "Engine/Math/Rect.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/UI/RectTransform.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* NoStyle = "ChartStyle is required in the scene (VisualizationStage/VisualizationTemplate).";

// The message of the invalid-operation error the call raises; "no error" when it raises none.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Engine::InvalidOperationException& error) {
        return error.what();
    }
    return "no error";
}

class ChartStyleTest : public TestSupport::RuntimeFixture {
protected:
    Engine::SceneObject& parent = Engine::SceneObject::Create("Panel");
    Engine::Transform* at = &parent.GetTransform();

    // Every call that needs the style or one of its templates.
    std::vector<std::pair<std::string, std::function<void()>>> StyleCalls() {
        return {
            {"Instance", [] { ChartStyle::Instance(); }},
            {"CanvasTemplate", [] { ChartStyle::CanvasTemplate(); }},
            {"ImageTemplate", [] { ChartStyle::ImageTemplate(); }},
            {"TextTemplate", [] { ChartStyle::TextTemplate(); }},
            {"WorldTextTemplate", [] { ChartStyle::WorldTextTemplate(); }},
            {"GridDivisions", [] { ChartFrame::GridDivisions(); }},
            {"CaptionColor", [] { ChartFrame::CaptionColor(); }},
            {"LabelColor", [] { ChartFrame::LabelColor(); }},
            {"AxisColor", [] { ChartFrame::AxisColor(); }},
            {"WorldAxisColor", [] { ChartFrame::WorldAxisColor(); }},
            {"GridColor", [] { ChartFrame::GridColor(); }},
            {"CreateCanvas", [this] { WorldSpaceUiFactory::CreateCanvas(at, {640, 180}, 1.2f, "Canvas"); }},
            {"CreateImage", [this] { WorldSpaceUiFactory::CreateImage(at, "Image", Engine::Color::Red, {10, 10}, {}); }},
            {"CreateText", [this] { WorldSpaceUiFactory::CreateText(at, "Text", "hi", 20, Engine::Color::White, {90, 20}, {}); }},
            {"CreateLabel", [this] { PrimitiveFactory::CreateLabel(at, "hi", {}, 0.05f, Engine::Color::White, "Label"); }},
        };
    }
};

TEST_F(ChartStyleTest, WithoutAStyleEveryCallFailsAndCreatesNothing) {
    for (const auto& [name, call] : StyleCalls()) {
        EXPECT_EQ(ErrorOf(call), NoStyle) << name;
        EXPECT_EQ(parent.GetChildCount(), 0u) << name;
    }
    // A failed search is not remembered: the style authored next is found.
    ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    EXPECT_EQ(&ChartStyle::Instance(), &style);
}

TEST_F(ChartStyleTest, AMissingTemplateFailsOnlyTheCallsThatNeedIt) {
    struct Case {
        const char* field;
        std::function<void(ChartStyle&)> remove;
        const char* message;
        std::vector<std::string> failing;
    };
    const auto canvas = "ChartStyle.Canvas is required (VisualizationStage/VisualizationTemplate/CreateCanvas).";
    const auto image = "ChartStyle.Image is required (VisualizationStage/VisualizationTemplate/CreateImage).";
    const auto text = "ChartStyle.Text is required (VisualizationStage/VisualizationTemplate/CreateText).";
    const auto world = "ChartStyle.WorldText is required (VisualizationStage/VisualizationTemplate/CreateWorldText).";
    const std::vector<Case> cases{
        {"Canvas empty", [](ChartStyle& s) { s.Canvas = nullptr; }, canvas, {"CanvasTemplate", "CreateCanvas"}},
        {"Image empty", [](ChartStyle& s) { s.Image = nullptr; }, image, {"ImageTemplate", "CreateImage"}},
        {"Text empty", [](ChartStyle& s) { s.Text = nullptr; }, text, {"TextTemplate", "CreateText"}},
        {"WorldText empty", [](ChartStyle& s) { s.WorldText = nullptr; }, world, {"WorldTextTemplate", "CreateLabel"}},
        // A template whose object was destroyed counts as missing.
        {"Canvas destroyed", [](ChartStyle& s) { Engine::DestroyImmediate(&s.Canvas->GetSceneObject()); }, canvas,
         {"CanvasTemplate", "CreateCanvas"}},
        {"WorldText destroyed", [](ChartStyle& s) { Engine::DestroyImmediate(&s.WorldText->GetSceneObject()); }, world,
         {"WorldTextTemplate", "CreateLabel"}},
    };
    for (const Case& c : cases) {
        Engine::SceneObject& stage = Engine::SceneObject::Create("VisualizationStage");
        ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(stage);
        c.remove(style);
        for (const auto& [name, call] : StyleCalls()) {
            const bool fails = std::find(c.failing.begin(), c.failing.end(), name) != c.failing.end();
            const std::size_t before = parent.GetChildCount();
            EXPECT_EQ(ErrorOf(call), fails ? c.message : "no error") << c.field << ": " << name;
            if (fails) {
                EXPECT_EQ(parent.GetChildCount(), before) << c.field << ": " << name << " created nothing";
            }
        }
        Engine::DestroyImmediate(&stage);
    }
}

TEST_F(ChartStyleTest, TheFirstStyleFoundServesWhileItLives) {
    Engine::SceneObject& firstStage = Engine::SceneObject::Create("VisualizationStage");
    ChartStyle& first = DataViz::Scenes::ChartStyleTemplate::Author(firstStage);
    ASSERT_FALSE(first.GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(&ChartStyle::Instance(), &first) << "found on an inactive object";

    // Another style that a fresh search would find first does not replace it.
    Engine::SceneObject& secondStage = Engine::SceneObject::Create("VisualizationStage");
    ChartStyle& second = DataViz::Scenes::ChartStyleTemplate::Author(secondStage);
    secondStage.SetSiblingIndex(0);
    EXPECT_EQ(&ChartStyle::Instance(), &first);

    Engine::Destroy(&firstStage);
    Step();
    EXPECT_EQ(&ChartStyle::Instance(), &second);
}

TEST_F(ChartStyleTest, ANewSceneBringsItsOwnStyle) {
    const auto sceneWithStyle = [](float pixelsPerMeter) {
        return [pixelsPerMeter](Engine::Scene& scene) {
            DataViz::Scenes::ChartStyleTemplate::Author(scene.CreateObject("VisualizationStage")).pixelsPerMeter = pixelsPerMeter;
        };
    };
    LoadScene(sceneWithStyle(100), "First");
    EXPECT_EQ(ChartStyle::Instance().pixelsPerMeter, 100);
    LoadScene(sceneWithStyle(200), "Second");
    EXPECT_EQ(ChartStyle::Instance().pixelsPerMeter, 200);
    LoadScene([](Engine::Scene&) {}, "Bare");
    EXPECT_EQ(ErrorOf([] { ChartStyle::Instance(); }), NoStyle);
}

TEST_F(ChartStyleTest, ChartFrameReadsTheStyle) {
    ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
    style.gridDivisions = 7;
    style.captionColor = {0.1f, 0.2f, 0.3f, 1};
    style.labelColor = {0.2f, 0.3f, 0.4f, 1};
    style.axisColor = {0.3f, 0.4f, 0.5f, 1};
    style.worldAxisColor = {0.4f, 0.5f, 0.6f, 1};
    style.gridColor = {0.5f, 0.6f, 0.7f, 1};
    EXPECT_EQ(ChartFrame::GridDivisions(), 7);
    EXPECT_EQ(ChartFrame::CaptionColor(), style.captionColor);
    EXPECT_EQ(ChartFrame::LabelColor(), style.labelColor);
    EXPECT_EQ(ChartFrame::AxisColor(), style.axisColor);
    EXPECT_EQ(ChartFrame::WorldAxisColor(), style.worldAxisColor);
    EXPECT_EQ(ChartFrame::GridColor(), style.gridColor);
}

class WorldSpaceUiFactoryTest : public ChartStyleTest {
protected:
    WorldSpaceUiFactoryTest() {
        parent.GetTransform().SetPosition({1, 2, 3});
        parent.GetTransform().SetLocalEulerAngles({0, 30, 0});
    }

    ChartStyle& style = DataViz::Scenes::ChartStyleTemplate::Author(Engine::SceneObject::Create("VisualizationStage"));
};

TEST_F(WorldSpaceUiFactoryTest, CanvasesAreScaledToTheirWorldWidthAtTheParentsOrigin) {
    style.Canvas->GetTransform().SetLocalPosition({5, 6, 7});
    style.Canvas->GetTransform().SetLocalEulerAngles({10, 20, 30});
    style.Canvas->sortingOrder = 12;
    const struct {
        Vector2 pixels;
        float worldWidth;
        float scale;
    } cases[] = {{{640, 180}, 1.2f, 0.001875f}, {{0, 180}, 1.2f, 1.2f}, {{0.5f, 180}, 1.2f, 1.2f}, {{400, 400}, 2, 0.005f}};
    for (const auto& c : cases) {
        Engine::Canvas& canvas = WorldSpaceUiFactory::CreateCanvas(at, c.pixels, c.worldWidth, "LoadingCanvas");
        const auto& rect = canvas.GetRectTransform();
        EXPECT_EQ(canvas.GetName(), "LoadingCanvas");
        EXPECT_EQ(rect.GetParent(), at);
        EXPECT_TRUE(canvas.GetSceneObject().IsActiveInHierarchy());
        EXPECT_EQ(rect.GetLocalPosition(), Vector3::Zero) << c.pixels.x;
        EXPECT_EQ(rect.GetLocalRotation(), Engine::Quaternion::Identity);
        EXPECT_TRUE(Vector2::Approximately(rect.GetSize(), c.pixels)) << c.pixels.x;
        EXPECT_FLOAT_EQ(rect.GetLocalScale().x, c.scale) << c.pixels.x;
        const Vector3 scale = rect.GetLocalScale();
        EXPECT_TRUE(scale.y == scale.x && scale.z == scale.x) << "uniform";
        EXPECT_EQ(canvas.sortingOrder, 12) << "the rest comes from the template";
    }
    // 640 pixels at 0.001875 m each make 1.2 m in the world.
    Engine::Canvas& canvas = WorldSpaceUiFactory::CreateCanvas(at, {640, 180}, 1.2f, "Wide");
    const auto corners = canvas.GetRectTransform().GetWorldCorners();
    EXPECT_NEAR(Vector3::Distance(corners[0], corners[3]), 1.2f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(corners[0], corners[1]), 0.3375f, 1e-4f);
    EXPECT_TRUE(TestSupport::Near(style.Canvas->GetTransform().GetLocalPosition(), {5, 6, 7})) << "the template is untouched";
}

TEST_F(WorldSpaceUiFactoryTest, ImagesAreCentredAndShowTheSharedWhiteSpriteWhenTheyHaveNone) {
    Engine::RectTransform& templateRect = style.Image->GetRectTransform();
    templateRect.SetAnchors({0, 0}, {1, 1});
    templateRect.SetPivot({0, 1});
    Engine::Image& image = WorldSpaceUiFactory::CreateImage(at, "Background", Engine::Color::Red, {300, 120}, {10, -20});
    const auto& rect = image.GetRectTransform();
    EXPECT_EQ(image.GetName(), "Background");
    EXPECT_EQ(rect.GetParent(), at);
    EXPECT_EQ(rect.GetAnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.GetAnchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.GetPivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.GetSize(), Vector2(300, 120));
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(10, -20));
    EXPECT_EQ(image.color, Engine::Color::Red);
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->GetName(), "UiWhite");
    EXPECT_EQ(image.sprite->GetTexture(), Engine::Texture2D::White());
    EXPECT_EQ(image.sprite->GetRect(), Engine::Rect(0, 0, 4, 4));
    EXPECT_EQ(image.sprite->GetPivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(image.sprite->GetPixelsPerUnit(), 100);
    EXPECT_EQ(style.Image->sprite, nullptr) << "the template keeps no sprite";

    const auto white = image.sprite;
    EXPECT_EQ(WorldSpaceUiFactory::CreateImage(at, "Second", Engine::Color::Blue, {1, 1}, {}).sprite, white) << "shared";

    // Once the shared sprite is destroyed, the next image gets a new one.
    Engine::Destroy(const_cast<Engine::Sprite*>(white.get()));
    Step();
    const auto renewed = WorldSpaceUiFactory::CreateImage(at, "Third", Engine::Color::Blue, {1, 1}, {}).sprite;
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, white);
    EXPECT_TRUE(renewed->IsAlive());
    EXPECT_EQ(renewed->GetName(), "UiWhite");

    // An image template with a sprite of its own keeps it.
    const std::shared_ptr<const Engine::Sprite> own =
        Engine::Sprite::Create(Engine::Texture2D::White(), Engine::Rect(0, 0, 2, 2), {0, 0}, 50);
    style.Image->sprite = own;
    EXPECT_EQ(WorldSpaceUiFactory::CreateImage(at, "Icon", Engine::Color::White, {8, 8}, {}).sprite, own);
}

TEST_F(WorldSpaceUiFactoryTest, TextsKeepTheTemplatesAnchorsAndTypography) {
    Engine::UiTextLabel& textTemplate = *style.Text;
    textTemplate.GetRectTransform().SetAnchors({0, 1}, {0, 1});
    textTemplate.GetRectTransform().SetPivot({0, 1});
    textTemplate.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Right;
    textTemplate.enableWordWrapping = false;
    textTemplate.margin = {1, 2, 3, 4};
    Engine::UiTextLabel& label =
        WorldSpaceUiFactory::CreateText(at, "LoadingLabel", "Loading...", 36, Engine::Color::White, {600, 120}, {5, -6});
    const auto& rect = label.GetRectTransform();
    EXPECT_EQ(label.GetName(), "LoadingLabel");
    EXPECT_EQ(rect.GetParent(), at);
    EXPECT_EQ(rect.GetAnchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect.GetPivot(), Vector2(0, 1));
    EXPECT_EQ(rect.GetSize(), Vector2(600, 120));
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(5, -6));
    EXPECT_EQ(label.text, "Loading...");
    EXPECT_EQ(label.fontSize, 36);
    EXPECT_EQ(label.color, Engine::Color::White);
    EXPECT_EQ(label.horizontalAlignment, Engine::TextLabel::HorizontalAlignment::Right);
    EXPECT_FALSE(label.enableWordWrapping);
    EXPECT_EQ(label.margin, Engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(textTemplate.text, "") << "the template is untouched";
}

}  // namespace
