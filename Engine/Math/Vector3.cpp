/*
 * Implements the 3D vector's lengths, interpolation, projection, angles and damped motion. The
 * angle functions build on each other: SignedAngleAboutUp flattens its inputs for SignedAngle,
 * which takes its size from Angle. Nothing is stored between calls; SmoothDamp relies on the
 * caller to hand back the same velocity each step.
 */
#include "Engine/Math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > NormalizeThreshold ? *this / m : Zero;
}

bool Vector3::IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// Indexes 0 and 1 give x and y; any other index gives z.
float& Vector3::operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }

float Vector3::operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters for a negative step: at the target it would otherwise divide by a zero
    // distance.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }

Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    // Compares the squared length, which is also the divisor below.
    if (sqr < Mathf::Epsilon * 8.0f) return Zero;
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }

float Vector3::Angle(Vector3 from, Vector3 to) {
    // In double, since the product of two squared lengths can leave float's range: lengths of 1e10
    // give 1e40, above the float maximum of about 3.4e38.
    const double denominator = std::sqrt(static_cast<double>(from.SqrMagnitude()) * to.SqrMagnitude());
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, for which acos returns NaN.
    const double cosine = std::clamp(static_cast<double>(Dot(from, to)) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // Parallel and opposite vectors have a zero cross product and keep the positive sign, so
    // opposite ones give 180.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

float Vector3::SignedAngleAboutUp(Vector3 from, Vector3 to) {
    return SignedAngle({from.x, 0.0f, from.z}, {to.x, 0.0f, to.z}, Up);
}

float Vector3::Yaw(Vector3 direction) {
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    // x comes first because the angle is measured from +z: (1, 0, 0) gives atan2(1, 0), which is
    // 90 degrees.
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Written as a negation so that NaN is turned away too.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return current;
    // Keeps omega finite for a zero or negative smoothTime.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A close fit of exp(-omega * dt).
    const float k = omega * deltaTime;
    // With smoothTime 0.5 and deltaTime 0.1, omega is 4 and k is 0.4, so decay is 1 / 1.4918 =
    // 0.670, as is exp(-0.4).
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);

    Vector3 change = current - target;
    // The real target is kept for the overshoot test, as target is moved below when the distance
    // was limited.
    const Vector3 goal = target;
    // Limiting how far ahead the spring sees caps its speed near maxSpeed.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.SqrMagnitude();
    // At maxSpeed 10 and smoothTime 0.5 the limit is 5, so a target 20 away is treated as one 5
    // away in the same direction.
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;

    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Never step past the goal.
    if (Dot(goal - current, output - goal) > 0.0f) {
        // Clearing the velocity as well keeps the next step from carrying on past the goal.
        output = goal;
        velocity = Zero;
    }
    return output;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
