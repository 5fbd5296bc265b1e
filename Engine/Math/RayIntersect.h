#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {

// Where a ray origin + t * direction first meets a shape, for t from 0 to maxT. The direction need
// not be unit length: t is in units of it, which lets a collider test a world ray in its own local
// space and keep the world distance. Each test gives t and the shape's outward normal there (not
// normalised for the triangle).
//
// The solid shapes (box, sphere, capsule) are not hit by a ray that starts inside them: it leaves them
// rather than meets them. A triangle is hit from either side; its normal then faces the ray's origin.
class RayIntersect {
public:
    // The box from center - halfSize to center + halfSize (halfSize not negative).
    static bool Box(Vector3 origin, Vector3 direction, Vector3 center, Vector3 halfSize, float maxT, float& t,
                    Vector3& normal);
    static bool Sphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float maxT, float& t,
                       Vector3& normal);
    // The points within radius of the segment from a to b.
    static bool Capsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius, float maxT, float& t,
                        Vector3& normal);
    static bool Triangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c, float maxT, float& t,
                         Vector3& normal);
};

}  // namespace Engine
