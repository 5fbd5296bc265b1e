#pragma once

#include "DataViz/Visualization/Host/ChartStyle.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// The scene's chart style as it is authored under the stage: "VisualizationTemplate", inactive, with
// the four templates as its children "CreateCanvas", "CreateImage", "CreateText" and
// "CreateWorldText". The 3D text template writes one line, centred, its em one unit of its object's
// scale (font size 10), so a label made with a world size is that tall.
class ChartStyleTemplate {
public:
    static constexpr float WorldTextFontSize = 10;

    static Visualization::ChartStyle& Author(Engine::SceneObject& stage);
};

}  // namespace DataViz::Scenes
