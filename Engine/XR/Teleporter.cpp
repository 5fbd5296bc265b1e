/*
 * Moves the rig to where a ray meets the floor. BeginTeleport only sets a flag; FinishTeleport
 * clears it and works out the aim at that moment, so where the object points at the finish decides
 * the landing.
 */
#include "Engine/XR/Teleporter.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/XR/PlayerRig.h"

namespace Engine {

void Teleporter::BeginTeleport() {
    if (IsActiveAndEnabled()) teleporting_ = true;
}

bool Teleporter::FinishTeleport() {
    if (!*teleporting_) return false;
    teleporting_ = false;
    PlayerRig* rig = PlayerRig::Instance();
    const std::optional<Vector3> aim = Aim();
    if (rig == nullptr || !aim) return false;
    const Vector3 root = rig->GetPosition();
    const Vector3 head = rig->Head().GetPosition();
    const Vector3 underHead(head.x, root.y, head.z);
    // With the root at (0, 0, 0), the head above (0.3, 0, 0.2) and the aim (2, 0, 3), the root
    // goes to (1.7, 0, 2.8).
    rig->MoveTo(root + (*aim - underHead), rig->GetTransform().GetRotation());
    return true;
}

std::optional<Vector3> Teleporter::Aim() const {
    const PlayerRig* rig = PlayerRig::Instance();
    if (rig == nullptr) return std::nullopt;
    const Vector3 origin = GetTransform().GetPosition();
    const Vector3 direction = GetTransform().Forward();
    const float floor = rig->GetPosition().y;
    // Only a ray that goes down meets the floor ahead of it.
    if (!(direction.y < -1e-6f)) return std::nullopt;
    // From 1.5 above the floor with direction.y -0.5 this is 3; an origin below the floor makes it
    // negative.
    const float distance = (floor - origin.y) / direction.y;
    if (distance < 0 || distance > maxDistance) return std::nullopt;
    return origin + direction * distance;
}

}  // namespace Engine
