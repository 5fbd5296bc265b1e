#include "DataViz/Scenes/StageAuthoring.h"

#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/HeaderTemplate.h"
#include "DataViz/Scenes/ModeBarTemplate.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"

namespace DataViz::Scenes {

StageAuthoring::Parts StageAuthoring::Author(Engine::Vector3 position, float yaw) {
    Engine::SceneObject& stage = Engine::SceneObject::Create("VisualizationStage");
    stage.GetTransform().SetPositionAndRotation(position, Engine::Quaternion::Euler(0, yaw, 0));
    Visualization::ChartStyle& style = ChartStyleTemplate::Author(stage);
    HeaderTemplate::Author(&stage, "VizHeader");
    HeaderTemplate::Author(&stage, "DrilldownHeader");
    ModeBarTemplate::Author(&stage);
    TableTemplate::Author(&stage);
    SummaryTemplate::Author(&stage);
    return {stage, style};
}

}  // namespace DataViz::Scenes
