#include "DataViz/Scenes/CommonScene.h"

#include "DataViz/Scenes/EnvironmentMenuAuthoring.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/HandUiInputModule.h"

namespace DataViz::Scenes {

CommonScene::Parts CommonScene::Author(const Surroundings::Look& look, const ApplicationSettings& settings) {
    Engine::SceneObject& ground = Surroundings::Author(look);
    PlayerRigAuthoring::Parts rig = PlayerRigAuthoring::Author(Spawn, 0, settings.controls);
    Engine::SceneObject& events = Engine::SceneObject::Create("EventSystem");
    auto& eventSystem = events.AddComponent<Engine::EventSystem>();
    events.AddComponent<Engine::HandUiInputModule>();
    StageAuthoring::Parts stage = StageAuthoring::Author();
    const Engine::Vector3 eye = Spawn + Engine::Vector3{0, PlayerRigAuthoring::EyeHeight, 0};
    MainMenuAuthoring::Parts menu = MainMenuAuthoring::Author(MainMenuPosition, eye);
    OtherSelectionsAuthoring::Parts otherSelections = OtherSelectionsAuthoring::Author(OtherSelectionsPosition, eye);
    EnvironmentMenuAuthoring::Author(EnvironmentMenuPosition, eye);
    return {ground, rig, eventSystem, stage, menu, otherSelections};
}

}  // namespace DataViz::Scenes
