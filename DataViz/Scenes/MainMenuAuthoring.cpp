#include "DataViz/Scenes/MainMenuAuthoring.h"

#include "DataViz/Core/SceneSettings.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Scenes/ApplicationAssets.h"
#include "DataViz/Scenes/ControlPanelTemplate.h"
#include "DataViz/Scenes/PictographIcons.h"
#include "DataViz/Scenes/SceneLayout.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Scenes {

MainMenuAuthoring::Parts MainMenuAuthoring::Author(Engine::Vector3 position, Engine::Vector3 spawn) {
    Engine::SceneObject& root = Engine::SceneObject::Create("MainMenu");
    root.GetTransform().SetPositionAndRotation(position, SceneLayout::Facing(position, spawn));
    root.AddComponent<SceneSettings>();

    ControlPanelTemplate::Settings settings;
    settings.source = &ApplicationAssets::DataSource();
    settings.configs = ApplicationAssets::Configurations();
    ControlPanelTemplate::Menu menu = ControlPanelTemplate::Build(&root, settings);
    menu.catalog->pictographs = PictographIcons::Author(menu.catalog->GetSceneObject());
    // Woken with the scene, the panel hands the menu to the stage.
    menu.root.SetActive(true);
    return {root, menu.panel, *menu.catalog, *menu.host, *menu.playground};
}

}  // namespace DataViz::Scenes
