#include "DataViz/Scenes/ChartStyleTemplate.h"

#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"

namespace DataViz::Scenes {

Visualization::ChartStyle& ChartStyleTemplate::Author(Engine::SceneObject& stage) {
    Engine::SceneObject& holder = stage.CreateChild("VisualizationTemplate");
    holder.SetActive(false);
    auto& style = holder.AddComponent<Visualization::ChartStyle>();
    Engine::SceneObject& canvas = holder.CreateChild("CreateCanvas");
    style.Canvas = canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::GraphicRaycaster>();
    style.Image = holder.CreateChild("CreateImage").AddComponent<Engine::Image>();
    style.Text = holder.CreateChild("CreateText").AddComponent<Engine::UiTextLabel>();
    auto& worldText = holder.CreateChild("CreateWorldText").AddComponent<Engine::WorldTextLabel>();
    worldText.fontSize = WorldTextFontSize;
    worldText.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    worldText.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    worldText.enableWordWrapping = false;
    style.WorldText = worldText;
    return style;
}

}  // namespace DataViz::Scenes
