#pragma once

#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization::Elements {

// One text cell of a table row, as wide as its column.
class TableCellElement : public Engine::Component {
public:
    using RequiredComponents = Engine::ComponentList<Engine::RectTransform, Engine::LayoutElement>;

    // Authored; filled in by the wiring when empty (background is not).
    Engine::Ref<Engine::UiTextLabel> label;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::LayoutElement> layoutElement;

    // Finds what is missing (the label: the first text below, inactive ones included) and fits the
    // label into the cell: inset, auto-sized, cut with an ellipsis.
    void EnsureWiring();
    // Fits the label again, whatever was fitted before: a cell fitted before it is copied hands its
    // copies a label that is fitted already.
    void FitLabel();
    void Apply(std::string_view text);
    // Takes part in the row's layout at max(minWidth, 0) to at least that, and hardly grows.
    void ApplyWidth(float preferredWidth, float minWidth);

    Engine::RectTransform& Rect() const { return static_cast<Engine::RectTransform&>(GetTransform()); }
    Engine::LayoutElement* Layout() const { return layoutElement.Get(); }
    Engine::UiTextLabel* Label() const { return label.Get(); }

protected:
    void Awake() override { EnsureWiring(); }
    void OnValidate() override {
        FitLabel();
        EnsureWiring();
    }

private:
    // The label the wiring last fitted into the cell. A copy takes it over, pointing at its own copy
    // of that label, which came fitted.
    Engine::Ref<Engine::UiTextLabel> fittedLabel;
};

}  // namespace DataViz::Visualization::Elements
