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

namespace DataViz::Scenes {

// The player as every scene authors it: "PlayerRig" standing on the ground layer at a position,
// turned to a yaw, with its "CameraOffset", the "Head" camera tagged "MainCamera" at eye height, and
// "LeftHand" and "RightHand", each a tracked hand with its hand pointer and an anchor for the
// teleport pointer ("TeleportAnchorLeft", "TeleportAnchorRight"). The "TeleportPointer" (teleporter
// and its link to the shared teleport actions) starts beside the right hand's anchor. The rig carries
// the desktop debug controller flying the head camera, switched on for desktop controls.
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
        DebugMovement& desktopControls;
    };

    static Parts Author(Engine::Vector3 position, float yaw, ApplicationSettings::Controls controls);
};

}  // namespace DataViz::Scenes
