#include "DataViz/Scenes/OtherSelectionsAuthoring.h"

#include <string>

#include "DataViz/Interaction/Menus/AlternateControlsToggle.h"
#include "DataViz/Playground/Player/OtherSelectionsMenu.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Scenes/SceneLayout.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

namespace {

using Engine::SceneObject;

constexpr float MetresPerPixel = 0.001f;
constexpr Engine::Vector2 CanvasPixels{440, 560};
constexpr float FontSize = 24;
// The title's share of the canvas's height at the top; the six rows share the rest.
constexpr float TitleShare = 0.12f;
constexpr int RowCount = 6;
constexpr float Margin = 20;
constexpr float Gap = 6;

// The row's band of the canvas, between the left and right shares of its width: the canvas's margin
// at its edges, a narrow gap between neighbours.
void PlaceInRow(SceneObject& object, int row, float left = 0, float right = 1) {
    const float share = (1 - TitleShare) / RowCount;
    const float top = 1 - TitleShare - share * static_cast<float>(row);
    Engine::RectTransform& rect = UiAuthoring::Place(object, {left, top - share}, {right, top});
    rect.SetOffsetMin({left > 0 ? Gap : Margin, Gap});
    rect.SetOffsetMax({-(right < 1 ? Gap : Margin), -Gap});
}

Engine::Button& ButtonInRow(SceneObject& canvas, const char* name, const char* caption, int row, float left = 0,
                            float right = 1) {
    Engine::Button& button = UiAuthoring::LabelledButton(canvas, name, caption, FontSize);
    PlaceInRow(button.GetSceneObject(), row, left, right);
    return button;
}

Engine::Toggle& ToggleInRow(SceneObject& canvas, const char* name, const char* caption, int row) {
    Engine::Toggle& toggle = UiAuthoring::CheckToggle(canvas, name, caption, FontSize);
    PlaceInRow(toggle.GetSceneObject(), row);
    return toggle;
}

void Title(SceneObject& canvas) {
    Engine::Image& bar = UiAuthoring::Fill(canvas, "Title", UiAuthoring::HeaderColor);
    UiAuthoring::Place(bar.GetSceneObject(), {0, 1 - TitleShare}, {1, 1});
    Engine::UiTextLabel& label =
        UiAuthoring::Text(bar.GetSceneObject(), "Label", 26, UiAuthoring::TextColor, Engine::TextLabel::FontStyle::Bold);
    label.text = "Other selections";
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.raycastTarget = false;
    UiAuthoring::Stretch(label.GetSceneObject());
}

// A caption at the left of a row whose buttons stand to its right.
void RowCaption(SceneObject& canvas, const char* name, const char* text, int row) {
    Engine::UiTextLabel& label = UiAuthoring::Text(canvas, name, FontSize, UiAuthoring::CaptionColor);
    label.text = text;
    label.raycastTarget = false;
    PlaceInRow(label.GetSceneObject(), row, 0, 0.3f);
}

}  // namespace

OtherSelectionsAuthoring::Parts OtherSelectionsAuthoring::Author(Engine::Vector3 position, Engine::Vector3 spawn) {
    SceneObject& root = SceneObject::Create("OtherSelectionsMenu");
    root.GetTransform().SetPositionAndRotation(position, SceneLayout::Facing(position, spawn));
    auto& menu = root.AddComponent<Playground::OtherSelectionsMenu>();
    SceneObject& canvas = UiAuthoring::WorldCanvas(root, CanvasPixels, MetresPerPixel, UiAuthoring::PanelColor).GetSceneObject();
    Title(canvas);

    menu.resetVisualizationButton = ButtonInRow(canvas, "ResetVisualization", "Reset visualization", 0);
    menu.followPlayerToggle = ToggleInRow(canvas, "FollowPlayer", "Follow player", 1);
    menu.resetPlayerLocationButton = ButtonInRow(canvas, "ResetLocation", "Reset location", 2);
    RowCaption(canvas, "HeightCaption", "Height", 3);
    menu.heightDownButton = ButtonInRow(canvas, "HeightDown", "Lower", 3, 0.3f, 0.65f);
    menu.heightUpButton = ButtonInRow(canvas, "HeightUp", "Raise", 3, 0.65f, 1);
    menu.leftHandedButton = ButtonInRow(canvas, "LeftHanded", "Left-handed", 4, 0, 0.5f);
    menu.rightHandedButton = ButtonInRow(canvas, "RightHanded", "Right-handed", 4, 0.5f, 1);

    Engine::Toggle& alternate = ToggleInRow(canvas, "AlternateControls", "Alternate controls", 5);
    auto& binding = alternate.GetSceneObject().AddComponent<Interaction::AlternateControlsToggle>();
    binding.toggle = alternate;
    return {root, menu, binding};
}

}  // namespace DataViz::Scenes
