/*
 * Gives a 4D float vector whose arithmetic treats w like the other three components. It converts
 * from a Vector3 plus an explicit w, and back by dropping w without dividing by it.
 */
#pragma once

namespace Engine {

// A declaration is enough for a reference parameter and a return type; callers of XYZ need the
// full Vector3 header.
struct Vector3;

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A point (w = 1) or a direction (w = 0).
    Vector4(const Vector3& v, float w_);

    // Defined after the type, which is incomplete at this point and so cannot have constexpr
    // members of itself.
    static const Vector4 Zero;
    static const Vector4 One;

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    bool IsFinite() const;
    // Drops w.
    Vector3 XYZ() const;

    float& operator[](int index);
    float operator[](int index) const;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // t is clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    // Exact, component by component; a vector holding NaN is not equal to itself.
    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

inline constexpr Vector4 Vector4::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::One{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace Engine
