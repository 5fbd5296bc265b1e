#pragma once

#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/Core/SceneObject.h"

namespace VisualizationTesting {

// The production chart style (DataViz::Scenes::ChartStyleTemplate), under a new
// "VisualizationStage" when no stage is given.
inline DataViz::Visualization::ChartStyle& AuthorChartStyle(Engine::SceneObject* stage = nullptr) {
    return DataViz::Scenes::ChartStyleTemplate::Author(stage != nullptr ? *stage : Engine::SceneObject::Create("VisualizationStage"));
}

}  // namespace VisualizationTesting
