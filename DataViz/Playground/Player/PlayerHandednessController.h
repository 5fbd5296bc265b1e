#pragma once

#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/XR/TeleporterLink.h"

namespace DataViz::Playground {

// On the player rig: applies the player's handedness (PlayerHandedness) to the rig when it is created
// and whenever the choice is set. The objects for one hand only are shown for the chosen hand and
// hidden for the other; the teleport pointer moves under the chosen hand's teleport parent at zero
// local pose (a teleport under way is cancelled first); and the first binding of the teleport's start
// and finish actions is overridden with that hand's primary button, so the aim starts when it goes
// down and the teleport happens when it comes up.
//
// A link or pointer left unauthored is found below the rig when created: the teleporter link beside
// the right-hand teleport parent (a sibling of it), else the first one.
//
// Runs before the components of default order, so the stored choice is in place when they start.
class PlayerHandednessController : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -50;
    static constexpr std::string_view RightHandTeleportPath = "<XRController>{RightHand}/primaryButton";
    static constexpr std::string_view LeftHandTeleportPath = "<XRController>{LeftHand}/primaryButton";

    // Active only for a right-handed player; absent entries are skipped.
    std::vector<Engine::Ref<Engine::SceneObject>> rightHandedObjects;
    // Active only for a left-handed player.
    std::vector<Engine::Ref<Engine::SceneObject>> leftHandedObjects;
    Engine::Ref<Engine::Transform> teleporterParentRight;
    Engine::Ref<Engine::Transform> teleporterParentLeft;
    // What carries the teleport ray.
    Engine::Ref<Engine::Transform> teleportPointer;
    Engine::Ref<Engine::TeleporterLink> teleporterLink;

    // The controller created last; none once that one is disabled.
    static PlayerHandednessController* Instance();

    void Apply(bool leftHanded);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindTeleportParts();
    void MovePointerTo(Engine::Transform* parent);
    void ApplyTeleportBindings(bool leftHanded);

    Engine::Subscription onChanged;
};

}  // namespace DataViz::Playground
