#pragma once

#include "DataViz/Visualization/Views/SummaryView.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// The summary view's template as a scene authors it under its stage, inactive: "SummaryTemplate" /
// "Canvas" (640 x 420 pixels) holding "Content" with "CardsRoot" / "Viewport" / "Content" (a grid of
// 3 columns) and, inside the last, the inactive card template (176 x 96 pixels) with its "Title"
// and "Value" labels. The view and the elements find every part themselves.
class SummaryTemplate {
public:
    static Visualization::Views::SummaryView& Author(Engine::SceneObject* parent);
};

}  // namespace DataViz::Scenes
