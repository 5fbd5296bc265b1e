#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DesktopTests;
using namespace Engine;

constexpr int Width = 800;
constexpr int Height = 320;
const Color ButtonColour(0.28f, 0.48f, 0.86f);

// World-space UI as a person sees it: controls in their states and images showing their sprites,
// walked and drawn as the desktop host does it.
class ControlScreenshotTest : public TestSupport::RuntimeFixture {
protected:
    ControlScreenshotTest() {
        Screen::SetSize(Width, Height);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({0, 0, -4});
        RenderSettings::SetBackground(Color(0.1f, 0.1f, 0.14f));
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.GetRectTransform().SetSizeDelta({800, 320});
        canvas.GetRectTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    }

    Image& Panel(const std::string& name, Vector2 position, Vector2 size, Color colour) {
        SceneObject& object = SceneObject::Create(name, &canvasObject);
        auto& image = object.AddComponent<Image>();
        image.color = colour;
        image.GetRectTransform().SetSizeDelta(size);
        image.GetRectTransform().SetAnchoredPosition(position);
        return image;
    }

    static UiTextLabel& Caption(SceneObject& parent, const std::string& text, float size, Color colour) {
        auto& label = SceneObject::Create("Label", &parent).AddComponent<UiTextLabel>();
        label.text = text;
        label.fontSize = size;
        label.color = colour;
        label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
        label.verticalAlignment = TextLabel::VerticalAlignment::Bottom;
        label.GetRectTransform().SetSizeDelta(parent.GetComponent<Image>()->GetRectTransform().GetSize());
        return label;
    }

    Desktop::Image Draw(const std::string& keepAs) {
        gl->renderer.Render(RenderRecord::Collect(SceneManager::GetActiveScene(), *camera), Width, Height);
        Desktop::Image image = gl->renderer.ReadPixels();
        Keep(image, keepAs);
        return image;
    }

    // The pixel where the camera sees a point of the canvas (canvas pixels from its centre).
    std::array<std::uint8_t, 4> Seen(const Desktop::Image& image, Vector2 onCanvas) const {
        const Vector3 screen = camera->WorldToScreenPoint({onCanvas.x * 0.01f, onCanvas.y * 0.01f, 0});
        return image.At(static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }

    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        gl.emplace(Width, Height, "ControlScreenshotTest");
    }

    std::optional<GlTarget> gl;
    Camera* camera = nullptr;
    SceneObject& canvasObject = SceneObject::Create("Canvas");
};

TEST_F(ControlScreenshotTest, AButtonInEachState) {
    ColorBlock colours;
    colours.normalColor = Color::White;
    colours.highlightedColor = Color(1.25f, 1.25f, 1.1f);
    colours.pressedColor = Color(0.55f, 0.55f, 0.6f);
    colours.selectedColor = Color(0.75f, 1.3f, 0.8f);
    colours.disabledColor = Color(0.6f, 0.6f, 0.6f, 0.45f);
    const char* names[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
    std::vector<Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        Image& image = Panel(names[i], {-300.0f + 150.0f * i, 20}, {130, 90}, ButtonColour);
        Button& button = image.GetSceneObject().AddComponent<Button>();
        button.colors = colours;
        Caption(image.GetSceneObject(), names[i], 20, Color::White);
        buttons.push_back(&button);
    }
    PointerEventData pointer(EventSystem::Current());
    buttons[1]->OnPointerEnter(pointer);
    buttons[2]->OnPointerEnter(pointer);
    buttons[2]->OnPointerDown(pointer);
    buttons[3]->Select();
    buttons[4]->interactable = false;

    const Desktop::Image image = Draw("controls-button-states");

    const Color tints[] = {colours.normalColor, colours.highlightedColor, colours.pressedColor, colours.selectedColor};
    for (int i = 0; i < 4; ++i) {
        const Color expected = ButtonColour * tints[i];
        EXPECT_LE(Distance(Seen(image, {-300.0f + 150.0f * i, 50}), Bytes(expected)), 3) << names[i];
    }
    const Color disabled = Color::Lerp(RenderSettings::GetBackground(), ButtonColour * colours.disabledColor, 0.45f);
    EXPECT_LE(Distance(Seen(image, {300, 50}), Bytes(disabled.WithAlpha(1))), 3) << "disabled: faded";
}

TEST_F(ControlScreenshotTest, AnImageShowsItsSpritesPicture) {
    const auto meadow = Texture2D::Load(std::string(DATAVIZ_FIXTURES_DIR) + "/images/meadow.png");
    const Rect whole(0, 0, static_cast<float>(meadow->GetWidth()), static_cast<float>(meadow->GetHeight()));
    // An option of the environment menu: its scene's picture above its name.
    Image& frame = Panel("Meadow", {-150, 0}, {300, 240}, Color(0.2f, 0.22f, 0.28f));
    Image& picture = Panel("Picture", {-150, 20}, {270, 180}, Color::White);
    picture.sprite = Sprite::Create(meadow, whole, {0.5f, 0.5f});
    Caption(frame.GetSceneObject(), "Meadow", 24, Color::White);
    // The sun alone, tinted: a sprite of part of the texture.
    Image& sun = Panel("Sun", {200, 0}, {180, 180}, Color(1, 0.6f, 0.6f));
    sun.sprite = Sprite::Create(meadow, Rect(30, 17, 12, 12), {0.5f, 0.5f});

    const Desktop::Image image = Draw("controls-sprite-image");

    // Sky above, meadow below, the sun's yellow at the top right of the picture.
    EXPECT_LE(Distance(Seen(image, {-270, 100}), {90, 150, 230, 255}), 12) << "sky";
    EXPECT_LE(Distance(Seen(image, {-270, -60}), {40, 140, 60, 255}), 6) << "meadow";
    EXPECT_LE(Distance(Seen(image, {-150 + 135 * 0.5f, 20 + 90 * 0.56f}), {250, 215, 60, 255}), 12) << "sun";
    // The sun's sprite fills its image, tinted.
    EXPECT_LE(Distance(Seen(image, {200, 0}), {250, 129, 36, 255}), 8) << "tinted sun";
}

}  // namespace
