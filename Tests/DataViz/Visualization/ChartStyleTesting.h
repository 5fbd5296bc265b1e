#pragma once

#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"

namespace VisualizationTesting {

// The chart style as a scene authors it: "VisualizationStage/VisualizationTemplate", kept inactive,
// with the four templates as its children "CreateCanvas", "CreateImage", "CreateText" and
// "CreateWorldText".
inline DataViz::Visualization::ChartStyle& AuthorChartStyle(Engine::SceneObject* stage = nullptr) {
    if (stage == nullptr) stage = &Engine::SceneObject::Create("VisualizationStage");
    Engine::SceneObject& holder = stage->CreateChild("VisualizationTemplate");
    holder.SetActive(false);
    auto& style = holder.AddComponent<DataViz::Visualization::ChartStyle>();
    style.Canvas = holder.CreateChild("CreateCanvas").AddComponent<Engine::Canvas>();
    style.Image = holder.CreateChild("CreateImage").AddComponent<Engine::Image>();
    style.Text = holder.CreateChild("CreateText").AddComponent<Engine::UiTextLabel>();
    auto& worldText = holder.CreateChild("CreateWorldText").AddComponent<Engine::WorldTextLabel>();
    worldText.fontSize = 4;
    style.WorldText = worldText;
    return style;
}

}  // namespace VisualizationTesting
