#pragma once

#include "Engine/Math/Color.h"

namespace DataViz::Visualization {

// Read-only access to the scene's chart style; each getter raises the style's error when the scene
// has none.
class ChartFrame {
public:
    static int GridDivisions();
    static Engine::Color CaptionColor();
    static Engine::Color LabelColor();
    static Engine::Color AxisColor();
    static Engine::Color WorldAxisColor();
    static Engine::Color GridColor();
};

}  // namespace DataViz::Visualization
