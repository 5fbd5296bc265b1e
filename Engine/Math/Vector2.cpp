/*
 * Holds the parts of the 2D vector that need a square root, the float classification functions,
 * Mathf or the full Vector3 type; the plain arithmetic stays inline in the header. Lengths all go
 * through Magnitude.
 */
#include "Engine/Math/Vector2.h"

#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    // Shares Vector3's threshold, so both types treat the same lengths as zero.
    return m > Vector3::NormalizeThreshold ? *this / m : Zero;
}

bool Vector2::IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

bool Vector2::Approximately(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace Engine
