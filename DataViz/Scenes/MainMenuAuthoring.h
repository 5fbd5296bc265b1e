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
class VisualizationPlayground;
}

namespace DataViz::Scenes {

// The main menu as every scene authors it: "MainMenu", turned to face the player's spawn, holding
// the data services the stage adopts (the catalog reading the shared HTTP data source, with the
// pictograph icons; the host offering the eight configurations; the playground) and the scene's
// settings (food security first).
class MainMenuAuthoring {
public:
    struct Parts {
        Engine::SceneObject& root;
        Data::Sources::DataCatalog& catalog;
        Visualization::VisualizationHost& host;
        Playground::VisualizationPlayground& playground;
    };

    // At position, turned so that its readable side faces a viewer at the spawn point.
    static Parts Author(Engine::Vector3 position, Engine::Vector3 spawn);
};

}  // namespace DataViz::Scenes
