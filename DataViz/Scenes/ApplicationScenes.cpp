#include "DataViz/Scenes/ApplicationScenes.h"

#include <string>

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Scenes/ApplicationAssets.h"
#include "DataViz/Scenes/ForestScene.h"
#include "DataViz/Scenes/LakesideScene.h"
#include "DataViz/Scenes/MainScene.h"
#include "Engine/Platform/SceneManager.h"

namespace DataViz::Scenes {

void ApplicationScenes::Register(const ApplicationSettings& settings) {
    ProjectLayers::Define();
    ApplicationAssets::Ensure(settings);
    Engine::SceneManager::RegisterScene(std::string(Main), [settings](Engine::Scene&) { MainScene::Author(settings); });
    Engine::SceneManager::RegisterScene(std::string(Forest), [settings](Engine::Scene&) { ForestScene::Author(settings); });
    Engine::SceneManager::RegisterScene(std::string(Lakeside),
                                        [settings](Engine::Scene&) { LakesideScene::Author(settings); });
}

}  // namespace DataViz::Scenes
