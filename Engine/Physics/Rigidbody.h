#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// The physical settings of a body. Nothing here simulates: every body the application makes is
// kinematic or held by a hand, so these are kept for the hand-interaction rig and for tests.
class Rigidbody : public Component {
public:
    static constexpr bool AllowMultiple = false;

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    bool detectCollisions = true;
    Vector3 linearVelocity;
    // Radians per second about each axis.
    Vector3 angularVelocity;
};

}  // namespace Engine
