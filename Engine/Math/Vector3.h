#pragma once

#include <ostream>

namespace Engine {

struct Vector2;

// Left-handed, y up, the viewer looking along +z: Right is +x, Up is +y, Forward is +z.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // z = 0.
    explicit Vector3(const Vector2& v);

    static const Vector3 Zero;
    static const Vector3 One;
    static const Vector3 Up;
    static const Vector3 Down;
    static const Vector3 Left;
    static const Vector3 Right;
    static const Vector3 Forward;
    static const Vector3 Back;

    // Vectors shorter than this normalise to zero.
    static constexpr float NormalizeThreshold = 1e-5f;

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // A zero (or nearly zero) vector stays zero.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    bool IsFinite() const;

    float& operator[](int index);
    float operator[](int index) const;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    // t is clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Moves current toward target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    // The part of v along onNormal (zero for a zero normal).
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // v with its component along planeNormal removed (v itself for a zero normal).
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle(from, to) with the sign of Dot(axis, Cross(from, to)): about +y, turning from +z toward
    // +x is positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // SignedAngle about +y of the horizontal parts of both vectors; 0 when either has none.
    static float SignedAngleAboutUp(Vector3 from, Vector3 to);
    // The yaw of a direction in degrees, in (-180, 180]: 0 for +z, 90 for +x; 0 for a vertical one.
    static float Yaw(Vector3 direction);
    // One step of a critically damped spring toward target that reaches it in about smoothTime
    // seconds, never overshoots it and moves no faster than maxSpeed. velocity carries the
    // spring's state between calls. A non-positive or non-finite deltaTime leaves everything as
    // it is.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    // Exact comparison; use Approximately for a tolerance.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    // Every component within tolerance.
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }

constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::Back{0.0f, 0.0f, -1.0f};

// For test failure messages.
std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace Engine
