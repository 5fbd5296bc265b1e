#pragma once

#include <string>

namespace Engine {
class RectTransform;
class SceneObject;
class UiTextLabel;
}  // namespace Engine

namespace DataViz::Scenes {

// A dropdown's list template as a menu authors it, inactive: "DropdownList" (as wide as its
// dropdown, 120 high, hanging below it) / "Viewport" / "Content" / "Item" (an image and a toggle,
// rowHeight high) / "Item Label". The world-space dropdown clones it when its control has none.
class DropdownListTemplate {
public:
    enum class ItemLabel { With, Without };

    static Engine::RectTransform& Author(Engine::SceneObject& dropdown, float rowHeight, ItemLabel label = ItemLabel::With);
    // A label filling its parent's rectangle.
    static Engine::UiTextLabel& AddLabel(Engine::SceneObject& parent, const std::string& name, float fontSize = 14);
};

}  // namespace DataViz::Scenes
