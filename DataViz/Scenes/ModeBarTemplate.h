#pragma once

#include <string>

#include "DataViz/Visualization/Elements/DrilldownModeElement.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// The drill-down panel's mode bar as a scene authors it, inactive: a canvas of 560 x 56 pixels with
// its "Background", the "Label" "Drill down" on the left and, on the right, the "Mode" dropdown with
// its "Value" caption and its list template of 28-pixel rows. The panel clones it.
class ModeBarTemplate {
public:
    static constexpr float DefaultMetresPerPixel = 0.0025f;
    static constexpr float RowHeight = 28;

    static Visualization::Elements::DrilldownModeElement& Author(Engine::SceneObject* parent,
                                                                 const std::string& name = "DrilldownModeBar",
                                                                 float metresPerPixel = DefaultMetresPerPixel);
};

}  // namespace DataViz::Scenes
