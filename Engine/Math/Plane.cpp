/*
 * Builds planes with a normalised normal and intersects rays with them by solving for the distance
 * along the ray.
 */
#include "Engine/Math/Plane.h"

#include <cmath>

namespace Engine {

// distance uses the member normal, already normalised because it is declared first: normal (0, 2,
// 0) through (0, 5, 0) gives -5.
Plane::Plane(Vector3 normal_, Vector3 point) : normal(normal_.Normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(Vector3 normal_, float distance_) : normal(normal_.Normalized()), distance(distance_) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float facing = Vector3::Dot(ray.direction, normal);
    const float offset = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(facing) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // From (0, 10, 0) straight down onto y = 0, offset -10 over facing -1 gives 10.
    enter = offset / facing;
    return enter > 0.0f;
}

}  // namespace Engine
