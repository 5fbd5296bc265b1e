#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Interaction {

// Makes its object trail a target smoothly after every frame's updates: the position follows with
// a critically damped spring (about smoothTime to catch up, never overshooting, at most maxSpeed),
// the rotation turns towards the target's (its yaw only, with keepUpright) by an exponential approach
// that does not depend on the frame rate. A follower enabled again starts from rest. Nothing
// without a target.
class MenuFollower : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> target;
    // Only the target's yaw, so head pitch and roll do not tilt the menu.
    bool keepUpright = true;
    // Roughly how long it takes to catch up, in seconds; larger is lazier. At least 0.01.
    float smoothTime = 0.35f;
    // Top speed in metres per second; at least 0.01.
    float maxSpeed = 4;
    // The time constant of the turn, in seconds; at least 0.01.
    float rotationSmoothTime = 0.25f;

protected:
    void OnEnable() override { *velocity = Engine::Vector3::Zero; }
    void LateUpdate() override;

private:
    Engine::Transient<Engine::Vector3> velocity;
};

}  // namespace DataViz::Interaction
