#include "DataViz/Visualization/Elements/TableCellElement.h"

#include <algorithm>
#include <string>

#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization::Elements {

namespace {

// The label keeps this far inside the cell, in canvas pixels.
constexpr Engine::Vector2 LabelInset{6.0f, 2.0f};

}  // namespace

void TableCellElement::EnsureWiring() {
    if (!layoutElement) layoutElement = GetSceneObject().GetOrAddComponent<Engine::LayoutElement>();
    if (!label) label = GetComponentInChildren<Engine::UiTextLabel>(true);
    // Fitted once per label: the wiring runs before every operation of every cell.
    if (label.Get() != fittedLabel.Get()) FitLabel();
}

void TableCellElement::FitLabel() {
    if (!label) label = GetComponentInChildren<Engine::UiTextLabel>(true);
    Engine::UiTextLabel* text = label.Get();
    if (text == nullptr) return;
    Engine::RectTransform& rect = text->GetRectTransform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin(LabelInset);
    rect.SetOffsetMax(-LabelInset);
    text->enableAutoSizing = true;
    if (text->fontSizeMax < 1) text->fontSizeMax = std::max(text->fontSize.Get(), 24.0f);
    if (text->fontSizeMin < 1) text->fontSizeMin = 10;
    text->overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
    fittedLabel = label;
}

void TableCellElement::Apply(std::string_view text) {
    EnsureWiring();
    if (Engine::UiTextLabel* shown = label.Get()) shown->text = std::string(text);
}

void TableCellElement::ApplyWidth(float preferredWidth, float minWidth) {
    EnsureWiring();
    Engine::LayoutElement* layout = layoutElement.Get();
    if (layout == nullptr) return;
    layout->ignoreLayout = false;
    layout->minWidth = std::max(minWidth, 0.0f);
    // Reads the minimum just written, so the order counts: a preferred 50 with a minimum of 80
    // gives 80 for both.
    layout->preferredWidth = std::max(preferredWidth, layout->minWidth.Get());
    layout->flexibleWidth = 0.01f;
}

}  // namespace DataViz::Visualization::Elements
