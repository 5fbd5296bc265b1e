#pragma once

#include "DataViz/Scenes/ApplicationSettings.h"
#include "Engine/Math/Vector3.h"

namespace Engine {
class Camera;
class Hand;
class PlayerRig;
class SceneObject;
class Teleporter;
class TeleporterLink;
class Transform;
}  // namespace Engine

class DebugMovement;

namespace DataViz::Playground {
class AlignPlayerFacingOnSpawn;
class PlayerHandednessController;
}  // namespace DataViz::Playground

namespace DataViz::Scenes {

// The player as every scene authors it: "PlayerRig" standing on the ground layer at a position,
// turned to a yaw, with its "CameraOffset", the "Head" camera tagged "MainCamera" at eye height, and
// "LeftHand" and "RightHand", each a tracked hand with its hand pointer and an anchor for the
// teleport pointer ("TeleportAnchorLeft", "TeleportAnchorRight"). The "TeleportPointer" (teleporter
// and its link to the shared teleport actions) starts beside the right hand's anchor. The rig carries
// the handedness controller, which moves the pointer under the chosen hand's anchor and rebinds the
// teleport to that hand; the spawn-facing alignment, which turns the player to the rig's authored yaw
// once the head is tracked; and the desktop debug controller flying the head camera, switched on for
// desktop controls.
class PlayerRigAuthoring {
public:
    static constexpr float EyeHeight = 1.6f;

    struct Parts {
        Engine::PlayerRig& rig;
        Engine::Camera& head;
        Engine::Hand& leftHand;
        Engine::Hand& rightHand;
        Engine::Transform& teleportAnchorLeft;
        Engine::Transform& teleportAnchorRight;
        Engine::Teleporter& teleporter;
        Engine::TeleporterLink& teleporterLink;
        Playground::PlayerHandednessController& handedness;
        Playground::AlignPlayerFacingOnSpawn& facing;
        DebugMovement& desktopControls;
    };

    static Parts Author(Engine::Vector3 position, float yaw, ApplicationSettings::Controls controls);
};

}  // namespace DataViz::Scenes
