#include "DataViz/Scenes/ModeBarTemplate.h"

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Scenes/DropdownListTemplate.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

using Engine::SceneObject;
using UI = UiAuthoring;

Visualization::Elements::DrilldownModeElement& ModeBarTemplate::Author(SceneObject* parent, const std::string& name,
                                                                       float metresPerPixel) {
    using Visualization::Elements::DrilldownModeElement;
    Engine::Canvas& canvas = UI::CanvasObject(
        name, {DrilldownModeElement::DefaultWidth, DrilldownModeElement::DefaultHeight}, metresPerPixel, parent);
    SceneObject& object = canvas.GetSceneObject();
    object.SetActive(false);
    auto& bar = object.AddComponent<DrilldownModeElement>();
    bar.canvas = canvas.GetRectTransform();
    bar.background = UI::Fill(object, "Background", UI::HeaderColor);
    bar.label = UI::Text(object, "Label", 20, Engine::Color::White);
    UI::Place(bar.label->GetSceneObject(), {0, 0}, {0.4f, 1}, {12, 0});
    bar.label->text = "Drill down";

    SceneObject& choice = object.CreateChild("Mode");
    UI::Place(choice, {0.4f, 0.15f}, {0.97f, 0.85f});
    UI::Panel(choice, UI::ControlColor);
    UI::Place(UI::Text(choice, "Value", 18, Engine::Color::White).GetSceneObject(), {0, 0}, {1, 1}, {12, 0});

    Engine::RectTransform& list = DropdownListTemplate::Author(choice, RowHeight);
    SceneObject& item = *list.GetSceneObject().FindChild("Viewport/Content/Item");
    item.GetComponent<Engine::Image>()->color = UI::ControlColor;
    item.GetComponent<Engine::Image>()->GetRectTransform().SetSizeDelta({-4, RowHeight});
    Engine::UiTextLabel& itemLabel = *item.GetComponentInChildren<Engine::UiTextLabel>(true);
    itemLabel.GetRectTransform().SetSizeDelta({-24, 0});
    itemLabel.fontSize = 16;
    itemLabel.color = Engine::Color::White;

    auto& dropdown = choice.AddComponent<Interaction::WorldSpaceDropdown>();
    dropdown.listTemplate = &list;
    bar.dropdown = &dropdown;
    return bar;
}

}  // namespace DataViz::Scenes
