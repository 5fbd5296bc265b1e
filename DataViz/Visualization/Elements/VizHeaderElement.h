#pragma once

#include <string_view>

#include "DataViz/Visualization/Elements/AuthoredCanvasElement.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization::Elements {

// The authored header above a visualization: a title and a caption on its canvas. The stage and
// the drill-down panel clone it.
class VizHeaderElement : public AuthoredCanvasElement {
public:
    static constexpr float DefaultWidth = 720;
    static constexpr float DefaultHeight = 110;

    // Authored.
    Engine::Ref<Engine::UiTextLabel> title;
    Engine::Ref<Engine::UiTextLabel> caption;

    VizHeaderElement() : AuthoredCanvasElement(DefaultWidth, DefaultHeight) {}

    // Shows the header with these texts; a blank text, or the title with showTitle off, hides its
    // label.
    void Apply(std::string_view titleText, std::string_view captionText, bool showTitle);
    void Hide();
};

}  // namespace DataViz::Visualization::Elements
