#pragma once

#include "DataViz/Visualization/Views/TableView.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Scenes {

// The table view's template as a scene authors it under its stage, inactive: "TableTemplate" /
// "Canvas" (canvasWidth x 560 pixels, 1.8 m wide at 720) holding "Content" with the "HeaderRow" (its
// inactive header-cell template inside) and "RowsRoot" / "Viewport" / "Content" with the inactive
// row template, whose inactive cell template sits inside it. The element components find the rest
// of their parts themselves.
class TableTemplate {
public:
    static constexpr float DefaultCanvasWidth = 720;

    struct Parts {
        Visualization::Views::TableView& view;
        // Where the row clones go.
        Engine::SceneObject& rowsContent;
    };

    static Parts Author(Engine::SceneObject* parent, float canvasWidth = DefaultCanvasWidth);
};

}  // namespace DataViz::Scenes
