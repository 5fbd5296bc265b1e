#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Visualization {
class ChartStyle;
}

namespace DataViz::Scenes {

// The stage as every scene authors it: "VisualizationStage" in front of the player's spawn, holding
// the inactive chart style "VisualizationTemplate" with its four templates and the stage's own
// inactive templates: the header "VizHeader", the drill-down header "DrilldownHeader", the mode bar
// "DrilldownModeBar", "TableTemplate" and "SummaryTemplate".
class StageAuthoring {
public:
    static constexpr Engine::Vector3 DefaultPosition{0, 1.25f, 2};

    struct Parts {
        Engine::SceneObject& stage;
        Visualization::ChartStyle& style;
    };

    static Parts Author(Engine::Vector3 position = DefaultPosition, float yaw = 0);
};

}  // namespace DataViz::Scenes
