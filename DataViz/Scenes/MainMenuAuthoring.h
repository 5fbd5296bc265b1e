#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace DataViz::Data::Sources {
class DataCatalog;
}

namespace DataViz::Visualization {
class VisualizationHost;
}

namespace DataViz::Playground {
class DataControlPanel;
class VisualizationPlayground;
}  // namespace DataViz::Playground

namespace DataViz::Scenes {

// The main menu as every scene authors it: "MainMenu", turned to face the player's spawn, holding
// the control panel "ControlPanel" (its login canvas with the in-world keyboard, its data canvas)
// and the data services the stage adopts when the panel wakes (the catalog reading the shared HTTP
// data source, with the pictograph icons; the host offering the eight configurations; the
// playground), and the scene's settings (food security first).
class MainMenuAuthoring {
public:
    struct Parts {
        Engine::SceneObject& root;
        Playground::DataControlPanel& panel;
        Data::Sources::DataCatalog& catalog;
        Visualization::VisualizationHost& host;
        Playground::VisualizationPlayground& playground;
    };

    // At position, turned so that its readable side faces a viewer at the spawn point.
    static Parts Author(Engine::Vector3 position, Engine::Vector3 spawn);
};

}  // namespace DataViz::Scenes
