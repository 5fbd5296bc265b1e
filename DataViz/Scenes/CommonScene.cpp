#include "DataViz/Scenes/CommonScene.h"

#include "DataViz/Interaction/Menus/MenuFollower.h"
#include "DataViz/Scenes/EnvironmentMenuAuthoring.h"
#include "DataViz/Scenes/WristMenuAuthoring.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Engine/XR/PlayerRig.h"

namespace DataViz::Scenes {

namespace {

// The menu trails a place beside the player where it stands now, kept in the rig: where the player
// teleports to, or goes back to with the menu's own reset, the menu with the way back comes along.
void FollowThePlayer(Engine::SceneObject& menu, const PlayerRigAuthoring::Parts& rig) {
    Engine::Transform& anchor = rig.rig.GetSceneObject().CreateChild(menu.GetName() + "Anchor").GetTransform();
    anchor.SetPositionAndRotation(menu.GetTransform().GetPosition(), menu.GetTransform().GetRotation());
    menu.AddComponent<Interaction::MenuFollower>().target = anchor;
}

}  // namespace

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
    FollowThePlayer(otherSelections.root, rig);
    EnvironmentMenuAuthoring::Author(EnvironmentMenuPosition, eye);
    WristMenuAuthoring::Author(rig);
    return {ground, rig, eventSystem, stage, menu, otherSelections};
}

}  // namespace DataViz::Scenes
