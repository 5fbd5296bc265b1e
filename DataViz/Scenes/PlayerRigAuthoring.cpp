#include "DataViz/Scenes/PlayerRigAuthoring.h"

#include "DataViz/Core/ProjectLayers.h"
#include "DataViz/Playground/Player/AlignPlayerFacingOnSpawn.h"
#include "DataViz/Playground/Player/PlayerHandednessController.h"
#include "DataViz/Scenes/ApplicationAssets.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputActionReference.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/GrabInteractor.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/Teleporter.h"
#include "Engine/XR/TeleporterLink.h"

namespace DataViz::Scenes {

namespace {

using Engine::SceneObject;

// A hand held in front of the body, pointing ahead and a little down, with its pointer and its grab
// interactor (a headset's grip button takes the grab bars with it).
Engine::Hand& MakeHand(SceneObject& offset, const char* name, Engine::Handedness handedness, float side) {
    SceneObject& object = offset.CreateChild(name);
    object.GetTransform().SetLocalPosition({side * 0.22f, 1.25f, 0.3f});
    object.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(10, 0, 0));
    auto& hand = object.AddComponent<Engine::Hand>();
    hand.handedness = handedness;
    object.AddComponent<Engine::HandPointer>();
    object.AddComponent<Engine::GrabInteractor>();
    return hand;
}

Engine::Transform& Anchor(Engine::Hand& hand, const char* name) {
    return hand.GetSceneObject().CreateChild(name).GetTransform();
}

}  // namespace

PlayerRigAuthoring::Parts PlayerRigAuthoring::Author(Engine::Vector3 position, float yaw,
                                                     ApplicationSettings::Controls controls) {
    SceneObject& root = SceneObject::Create("PlayerRig");
    root.GetTransform().SetPositionAndRotation(position, Engine::Quaternion::Euler(0, yaw, 0));
    auto& rig = root.AddComponent<Engine::PlayerRig>();
    rig.groundLayerMask = Engine::LayerMask::Of(ProjectLayers::Ground);

    SceneObject& offset = root.CreateChild("CameraOffset");
    rig.cameraOffset = offset.GetTransform();
    SceneObject& head = offset.CreateChild("Head");
    head.SetTag("MainCamera");
    // A headset poses the head; without one it stays at eye height.
    head.GetTransform().SetLocalPosition({0, EyeHeight, 0});
    auto& camera = head.AddComponent<Engine::Camera>();
    camera.nearClipPlane = 0.05f;
    camera.fieldOfView = 60;
    rig.head = head.GetTransform();

    Engine::Hand& left = MakeHand(offset, "LeftHand", Engine::Handedness::Left, -1);
    Engine::Hand& right = MakeHand(offset, "RightHand", Engine::Handedness::Right, 1);
    Engine::Transform& leftAnchor = Anchor(left, "TeleportAnchorLeft");
    Engine::Transform& rightAnchor = Anchor(right, "TeleportAnchorRight");

    SceneObject& pointer = right.GetSceneObject().CreateChild("TeleportPointer");
    auto& teleporter = pointer.AddComponent<Engine::Teleporter>();
    auto& link = pointer.AddComponent<Engine::TeleporterLink>();
    link.teleporter = teleporter;
    link.startTeleportAction = ApplicationAssets::Action(ApplicationAssets::TeleportStartName);
    link.finishTeleportAction = ApplicationAssets::Action(ApplicationAssets::TeleportFinishName);

    auto& handedness = root.AddComponent<Playground::PlayerHandednessController>();
    handedness.teleporterParentRight = rightAnchor;
    handedness.teleporterParentLeft = leftAnchor;
    handedness.teleportPointer = pointer.GetTransform();
    handedness.teleporterLink = link;
    auto& facing = root.AddComponent<Playground::AlignPlayerFacingOnSpawn>();
    facing.player = rig;

    auto& desktop = root.AddComponent<DebugMovement>();
    desktop.target = camera;
    desktop.enableDebugMovement = controls == ApplicationSettings::Controls::Desktop;
    return {rig, camera, left, right, leftAnchor, rightAnchor, teleporter, link, handedness, facing, desktop};
}

}  // namespace DataViz::Scenes
