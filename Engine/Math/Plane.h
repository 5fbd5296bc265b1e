#pragma once

#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// The points p with Dot(normal, p) + distance = 0; normal has unit length.
struct Plane {
    Vector3 normal = Vector3::Up;
    float distance = 0.0f;

    constexpr Plane() = default;
    // Through point, facing along normal (normalised).
    Plane(Vector3 normal_, Vector3 point);
    // normal is normalised; distance is taken as given.
    Plane(Vector3 normal_, float distance_);
    // Through three points, the normal following Cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    // Positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    Plane Flipped() const { return Plane(-normal, -distance); }

    // True when the ray meets the plane ahead of its origin; enter is then the distance along the
    // ray. A ray parallel to the plane gives false and enter 0; a plane behind the ray gives false
    // and a negative enter.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Engine
