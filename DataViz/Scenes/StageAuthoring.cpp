#include "DataViz/Scenes/StageAuthoring.h"

#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/HeaderTemplate.h"
#include "DataViz/Scenes/ModeBarTemplate.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Quaternion.h"

namespace DataViz::Scenes {

StageAuthoring::Parts StageAuthoring::Author(Engine::Vector3 position, float yaw) {
    Engine::SceneObject& object = Engine::SceneObject::Create("VisualizationStage");
    object.GetTransform().SetPositionAndRotation(position, Engine::Quaternion::Euler(0, yaw, 0));
    auto& stage = object.AddComponent<Visualization::VisualizationStage>();
    stage.fallbackWorldPosition = position;
    Visualization::ChartStyle& style = AuthorTemplates(stage);
    return {object, stage, style};
}

Visualization::ChartStyle& StageAuthoring::AuthorTemplates(Visualization::VisualizationStage& stage) {
    Engine::SceneObject& object = stage.GetSceneObject();
    Visualization::ChartStyle& style = ChartStyleTemplate::Author(object);
    stage.vizHeaderTemplate = &HeaderTemplate::Author(&object, "VizHeader");
    stage.drilldownHeaderTemplate = &HeaderTemplate::Author(&object, "DrilldownHeader");
    stage.drilldownModeTemplate = &ModeBarTemplate::Author(&object);
    stage.tableTemplate = &TableTemplate::Author(&object).view;
    stage.summaryTemplate = &SummaryTemplate::Author(&object);
    return style;
}

}  // namespace DataViz::Scenes
