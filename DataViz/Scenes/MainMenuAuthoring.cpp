#include "DataViz/Scenes/MainMenuAuthoring.h"

#include "DataViz/Core/SceneSettings.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Scenes/ApplicationAssets.h"
#include "DataViz/Scenes/PictographIcons.h"
#include "DataViz/Scenes/SceneLayout.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Scenes {

MainMenuAuthoring::Parts MainMenuAuthoring::Author(Engine::Vector3 position, Engine::Vector3 spawn) {
    Engine::SceneObject& root = Engine::SceneObject::Create("MainMenu");
    root.GetTransform().SetPositionAndRotation(position, SceneLayout::Facing(position, spawn));

    auto& catalog = root.AddComponent<Data::Sources::DataCatalog>();
    catalog.source = ApplicationAssets::DataSource();
    catalog.pictographs = PictographIcons::Author(root);
    auto& host = root.AddComponent<Visualization::VisualizationHost>();
    host.catalog = catalog;
    for (Visualization::VisualizationConfig* config : ApplicationAssets::Configurations()) host.configs.emplace_back(config);
    auto& playground = root.AddComponent<Playground::VisualizationPlayground>();
    playground.host = host;
    root.AddComponent<SceneSettings>();
    return {root, catalog, host, playground};
}

}  // namespace DataViz::Scenes
