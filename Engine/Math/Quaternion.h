#pragma once

#include <ostream>

#include "Engine/Math/Vector3.h"

namespace Engine {

// A rotation as a unit quaternion (x, y, z, w). Left-handed, y up, the viewer looking along +z.
// Angles are in degrees; a positive angle about an axis turns the way that takes, about +y, +z
// toward +x (yaw), about +x, +y toward +z (pitch, so positive looks down), and about +z, +x
// toward +y (roll).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion Identity;

    // Rotates by z about +z, then by x about +x, then by y about +y (all about the fixed axes).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles (x, y, z) that Euler() turns back into this rotation, each in [0, 360). Near
    // straight up or down (x at 90 or 270) the roll is folded into the yaw and z is 0.
    Vector3 EulerAngles() const;

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The angle in [0, 180] degrees and the unit axis; the identity gives 0 about +x.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The rotation that turns +z onto forward and +y as near to up as it can go. A zero forward
    // gives the identity; an up parallel to forward gives the shortest turn from +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    // The shortest rotation that turns from onto to (identity for a zero vector).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    // A zero quaternion gives the identity.
    Quaternion Normalized() const;
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees, [0, 180], of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    bool IsFinite() const;

    // Exact comparison of the components; use Angle for a tolerance.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// a * b applies b first, then a. Inline: chains of transforms run it once per level.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vector3 operator*(Quaternion q, Vector3 v);

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace Engine
