/*
 * Shows a title and a value on a card and reports the size a grid cell needs for it. The public
 * operations that touch the labels or the layout run the wiring first, so they also work before
 * the component has awoken. The wiring fills only empty references and can therefore run any
 * number of times. A clone is prepared for layout first and then given its name and texts.
 */
#include "DataViz/Visualization/Elements/SummaryCardElement.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization::Elements {

void SummaryCardElement::EnsureWiring() {
    Engine::SceneObject& object = GetSceneObject();
    if (!layoutElement) layoutElement = object.GetOrAddComponent<Engine::LayoutElement>();
    Engine::LayoutElement& layout = *layoutElement;
    const Engine::Vector2 size = Rect().GetSizeDelta();
    // A preferred size below 1 counts as not authored. A card 240 wide with a preferred width of 0
    // gets 240, while an authored 300 stays.
    if (layout.preferredWidth < 1 && size.x > 0) layout.preferredWidth = size.x;
    if (layout.preferredHeight < 1 && size.y > 0) layout.preferredHeight = size.y;
    if (!background) background = object.GetComponent<Engine::Image>();
    if (!title || !value) FindLabels();
}

void SummaryCardElement::FindLabels() {
    const std::vector<Engine::UiTextLabel*> labels = GetComponentsInChildren<Engine::UiTextLabel>(true);
    const auto named = [&labels](std::string_view name) -> Engine::UiTextLabel* {
        for (Engine::UiTextLabel* label : labels)
            if (label->GetSceneObject().GetName() == name) return label;
        return nullptr;
    };
    if (!title) title = named("Title");
    if (!value) value = named("Value");
    // One label serves one role: each takes the first the other has not.
    const auto firstOtherThan = [&labels](const Engine::UiTextLabel* taken) -> Engine::UiTextLabel* {
        for (Engine::UiTextLabel* label : labels)
            if (label != taken) return label;
        return nullptr;
    };
    // The title chooses first. With two unnamed labels A and B, the title takes A and the value B;
    // with a single unnamed label the title takes it and the value stays empty.
    if (!title) title = firstOtherThan(value.Get());
    if (!value) value = firstOtherThan(title.Get());
}

void SummaryCardElement::Apply(std::string_view objectName, std::string_view titleText, std::string_view valueText) {
    EnsureWiring();
    GetSceneObject().SetName(std::string(objectName));
    if (Engine::UiTextLabel* label = title.Get()) label->text = std::string(titleText);
    if (Engine::UiTextLabel* label = value.Get()) label->text = std::string(valueText);
}

void SummaryCardElement::PrepareAsInstance() {
    EnsureWiring();
    if (Engine::LayoutElement* layout = layoutElement.Get()) layout->ignoreLayout = false;
}

float SummaryCardElement::TemplateWidth() {
    EnsureWiring();
    // The outer limit matters for a preferred width between 0 and 1: PreferSize returns 0.5 as it
    // is, and the cell still becomes 1 wide.
    return std::max(PreferSize(layoutElement->preferredWidth, Rect().GetSizeDelta().x), 1.0f);
}

float SummaryCardElement::TemplateHeight() {
    EnsureWiring();
    return std::max(PreferSize(layoutElement->preferredHeight, Rect().GetSizeDelta().y), 1.0f);
}

float SummaryCardElement::PreferSize(float preferred, float fallback) { return preferred > 0 ? preferred : std::max(fallback, 1.0f); }

}  // namespace DataViz::Visualization::Elements
