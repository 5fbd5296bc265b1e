#pragma once

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Visualization/Elements/AuthoredCanvasElement.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization::Elements {

// The authored mode bar of the drill-down panel: a background, a label and the dropdown that picks
// the details or a drill-down dimension, on its canvas. The panel clones it.
class DrilldownModeElement : public AuthoredCanvasElement {
public:
    static constexpr float DefaultWidth = 560;
    static constexpr float DefaultHeight = 56;

    // Authored.
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::UiTextLabel> label;
    Engine::Ref<Interaction::WorldSpaceDropdown> dropdown;

    DrilldownModeElement() : AuthoredCanvasElement(DefaultWidth, DefaultHeight) {}

    Interaction::WorldSpaceDropdown* Dropdown() const { return dropdown.Get(); }
    // The canvas component on canvas; none without a canvas.
    Engine::Canvas* CanvasComponent() const;

    void Show();
    void Hide();
};

}  // namespace DataViz::Visualization::Elements
