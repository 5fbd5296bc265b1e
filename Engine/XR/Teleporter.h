#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// Takes the player rig where its object points. The aim is where the object's forward ray meets the
// floor: the horizontal plane through the rig's root, no farther than maxDistance. A teleport
// begins (usually from a start action, see TeleporterLink), then finishes, moving the rig so that the
// point on the floor under its head lands on the aim and keeping its yaw, or is cancelled. Disabling
// the teleporter cancels a teleport under way.
class Teleporter : public Component {
public:
    float maxDistance = 10;

    bool IsTeleporting() const { return *teleporting_; }
    // Nothing unless active and enabled.
    void BeginTeleport();
    // Moves the rig when a teleport is under way and there is a rig and an aim; true when it moved.
    // The teleport ends either way.
    bool FinishTeleport();
    void CancelTeleport() { teleporting_ = false; }

    // None without a rig, or when the ray meets the floor behind the object or too far away.
    std::optional<Vector3> Aim() const;

protected:
    void OnDisable() override { CancelTeleport(); }

private:
    // A copy is not teleporting.
    Transient<bool> teleporting_;
};

}  // namespace Engine
