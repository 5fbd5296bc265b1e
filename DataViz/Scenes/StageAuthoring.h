#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Visualization {
class ChartStyle;
class VisualizationStage;
}  // namespace DataViz::Visualization

namespace DataViz::Scenes {

// The stage as every scene authors it: "VisualizationStage" in front of the player's spawn, the
// stage component holding the inactive chart style "VisualizationTemplate" with its four templates
// and its own inactive templates, each set on the stage: the header "VizHeader", the drill-down
// header "DrilldownHeader", the mode bar "DrilldownModeBar", "TableTemplate" and "SummaryTemplate".
// Until a menu's panel hands its menu over, the stage shows its empty-stage placeholder.
class StageAuthoring {
public:
    static constexpr Engine::Vector3 DefaultPosition{0, 1.25f, 2};

    struct Parts {
        Engine::SceneObject& object;
        Visualization::VisualizationStage& stage;
        Visualization::ChartStyle& style;
    };

    static Parts Author(Engine::Vector3 position = DefaultPosition, float yaw = 0);
    // Every template under the stage's object, set on the stage; the chart style is returned.
    static Visualization::ChartStyle& AuthorTemplates(Visualization::VisualizationStage& stage);
};

}  // namespace DataViz::Scenes
