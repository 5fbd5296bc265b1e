#include "DataViz/Scenes/UiAuthoring.h"

#include "DataViz/Interaction/Widgets/ToggleCheckmark.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

using Engine::SceneObject;

namespace {

// A control of type T on a new child of parent, its control-coloured panel the graphic its state tints.
template <typename T>
T& ControlOn(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.CreateChild(name);
    UiAuthoring::Rect(object);
    auto& control = object.AddComponent<T>();
    control.targetGraphic = UiAuthoring::Panel(object, UiAuthoring::ControlColor);
    return control;
}

}  // namespace

Engine::RectTransform& UiAuthoring::Rect(SceneObject& object) { return object.GetOrAddComponent<Engine::RectTransform>(); }

Engine::RectTransform& UiAuthoring::Stretch(SceneObject& object, float inset) {
    return Place(object, {0, 0}, {1, 1}, {inset, inset});
}

Engine::RectTransform& UiAuthoring::Place(SceneObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                          Engine::Vector2 inset) {
    Engine::RectTransform& rect = Rect(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(inset);
    rect.SetOffsetMax(-inset);
    return rect;
}

Engine::Image& UiAuthoring::Panel(SceneObject& object, Engine::Color color) {
    auto& image = object.AddComponent<Engine::Image>();
    image.color = color;
    return image;
}

Engine::Image& UiAuthoring::Fill(SceneObject& parent, const std::string& name, Engine::Color color) {
    SceneObject& object = parent.CreateChild(name);
    Stretch(object);
    return Panel(object, color);
}

Engine::UiTextLabel& UiAuthoring::Text(SceneObject& parent, const std::string& name, float size, Engine::Color color,
                                       Engine::TextLabel::FontStyle style) {
    auto& label = parent.CreateChild(name).AddComponent<Engine::UiTextLabel>();
    label.fontSize = size;
    label.color = color;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    label.enableWordWrapping = false;
    label.fontStyle = style;
    return label;
}

Engine::Button& UiAuthoring::LabelledButton(SceneObject& parent, const std::string& name, const std::string& caption,
                                            float fontSize) {
    auto& button = ControlOn<Engine::Button>(parent, name);
    Engine::UiTextLabel& label = Text(button.GetSceneObject(), "Label", fontSize, TextColor);
    label.text = caption;
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.raycastTarget = false;
    Stretch(label.GetSceneObject());
    return button;
}

Engine::Toggle& UiAuthoring::CheckToggle(SceneObject& parent, const std::string& name, const std::string& caption,
                                         float fontSize) {
    auto& toggle = ControlOn<Engine::Toggle>(parent, name);
    SceneObject& object = toggle.GetSceneObject();

    // A square box half as large again as the caption's letters, at the left, vertically centred.
    SceneObject& box = object.CreateChild("Box");
    const float side = fontSize * 1.5f;
    Engine::RectTransform& boxRect = Place(box, {0, 0.5f}, {0, 0.5f});
    boxRect.SetOffsetMin({12, -side / 2});
    boxRect.SetOffsetMax({12 + side, side / 2});
    Panel(box, CellColor).raycastTarget = false;
    Engine::Image& check = Fill(box, "Check", CheckColor);
    Stretch(check.GetSceneObject(), side * 0.2f);
    check.raycastTarget = false;
    auto& mark = object.AddComponent<Interaction::ToggleCheckmark>();
    mark.toggle = toggle;
    mark.checkmark = check.GetSceneObject();

    Engine::UiTextLabel& label = Text(object, "Label", fontSize, TextColor);
    label.text = caption;
    label.raycastTarget = false;
    Stretch(label.GetSceneObject()).SetOffsetMin({12 + side + 16, 0});
    return toggle;
}

Engine::Canvas& UiAuthoring::WorldCanvas(SceneObject& parent, Engine::Vector2 pixels, float metresPerPixel,
                                         Engine::Color background) {
    Engine::Canvas& canvas = CanvasObject("Canvas", pixels, metresPerPixel, &parent);
    Fill(canvas.GetSceneObject(), "Background", background);
    return canvas;
}

Engine::Canvas& UiAuthoring::CanvasObject(const std::string& name, Engine::Vector2 pixels, float metresPerPixel,
                                          SceneObject* parent) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::GraphicRaycaster>();
    canvas.GetRectTransform().SetSizeDelta(pixels);
    canvas.GetRectTransform().SetLocalScale({metresPerPixel, metresPerPixel, metresPerPixel});
    return canvas;
}

SceneObject& UiAuthoring::TemplateRoot(const std::string& name, SceneObject* parent) {
    SceneObject& root = SceneObject::Create(name, parent);
    root.SetActive(false);
    return root;
}

}  // namespace DataViz::Scenes
