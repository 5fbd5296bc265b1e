#pragma once

#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/TextLabel.h"

namespace Engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class Toggle;
class UiTextLabel;
}  // namespace Engine

namespace DataViz::Scenes {

// The small steps every authored canvas is made of: rectangles, filled panels, labels, world-space
// canvases and inactive template roots. What they make is plain engine UI, as an editor would save
// it; nothing here stays behind at run time.
class UiAuthoring {
public:
    // The menus' and templates' shared colours.
    static constexpr Engine::Color PanelColor{0.08f, 0.10f, 0.14f, 0.94f};
    static constexpr Engine::Color RowColor{0.16f, 0.22f, 0.32f, 1};
    static constexpr Engine::Color CellColor{0.12f, 0.15f, 0.20f, 1};
    static constexpr Engine::Color TextColor{0.90f, 0.92f, 0.95f, 1};
    static constexpr Engine::Color CaptionColor{0.82f, 0.86f, 0.90f, 1};
    // Headers and bars above and beside a chart.
    static constexpr Engine::Color HeaderColor{0.12f, 0.15f, 0.22f, 1};
    // Dropdowns, buttons and fields.
    static constexpr Engine::Color ControlColor{0.22f, 0.27f, 0.36f, 1};
    // The check of a toggle that is on.
    static constexpr Engine::Color CheckColor{0.35f, 0.78f, 0.45f, 1};

    // The object's rectangle, added when it has none.
    static Engine::RectTransform& Rect(Engine::SceneObject& object);
    // Fills the parent's rectangle less inset on every side.
    static Engine::RectTransform& Stretch(Engine::SceneObject& object, float inset = 0);
    // Anchors the rectangle to a share of its parent's, less inset.x on the left and right and
    // inset.y at the bottom and top.
    static Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                        Engine::Vector2 inset = {0, 0});
    // An image of this colour on the object itself.
    static Engine::Image& Panel(Engine::SceneObject& object, Engine::Color color);
    // A child image filling the parent.
    static Engine::Image& Fill(Engine::SceneObject& parent, const std::string& name, Engine::Color color);
    // A one-line label, vertically centred, as a child of parent.
    static Engine::UiTextLabel& Text(Engine::SceneObject& parent, const std::string& name, float size, Engine::Color color,
                                     Engine::TextLabel::FontStyle style = Engine::TextLabel::FontStyle::Normal);
    // A button on a new child of parent: a control-coloured panel tinted by its state, with a centred
    // caption "Label" that lets the pointer through to it. Placed by the caller.
    static Engine::Button& LabelledButton(Engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                          float fontSize);
    // A toggle on a new child of parent that flips when clicked: a control-coloured panel with a
    // "Box" at its left holding a "Check" while it is on, then its caption "Label". Placed by the caller.
    static Engine::Toggle& CheckToggle(Engine::SceneObject& parent, const std::string& name, const std::string& caption,
                                       float fontSize);
    // A child world-space canvas "Canvas" of pixels, each metresPerPixel wide, with a graphic ray
    // caster and a "Background" panel filling it.
    static Engine::Canvas& WorldCanvas(Engine::SceneObject& parent, Engine::Vector2 pixels, float metresPerPixel,
                                       Engine::Color background = PanelColor);
    // A world-space canvas of pixels, named name, at the root of the scene or under parent, with a
    // graphic ray caster.
    static Engine::Canvas& CanvasObject(const std::string& name, Engine::Vector2 pixels, float metresPerPixel,
                                        Engine::SceneObject* parent = nullptr);
    // An inactive object: templates are inactive children, their clones are activated.
    static Engine::SceneObject& TemplateRoot(const std::string& name, Engine::SceneObject* parent);
};

}  // namespace DataViz::Scenes
