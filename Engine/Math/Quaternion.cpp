/*
 * Builds rotations from angles, axes and directions, converts them back, and blends between them.
 * Most inputs are normalised on entry, and Normalized turns an unusable quaternion into Identity,
 * so the later maths can rely on unit length. Trigonometry runs in double and is narrowed to float
 * at the end. Euler and EulerAngles depend on the same axis order, and RotateTowards combines
 * Angle with SlerpUnclamped.
 */
#include "Engine/Math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Mathf.h"

namespace Engine {

namespace {

constexpr double DegreesPerRadian = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360) as a float; a value that rounds up to 360 becomes 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270. A
    // tiny negative such as -1e-9 lands so close to 360 that the float rounds up to it, which the
    // last line catches.
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has the columns right, up and forward (an orthonormal basis).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    double x, y, z, w;
    const double trace = m00 + m11 + m22;
    // Each branch takes a square root for a component that is well away from zero, with s four
    // times that component, and divides by s for the other three. Dividing by a small component
    // would magnify rounding errors. A half turn about +x has trace -1 and m00 = 1, so the second
    // branch gets s = 4, x = 1 and the rest 0.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = s / 4.0;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = s / 4.0;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = s / 4.0;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = s / 4.0;
    }
    return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w))
        .Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first. EulerAngles reads its angles from the matrix of this exact
    // product, so a new order here needs new formulas there.
    return AngleAxis(y, Vector3::Up) * AngleAxis(x, Vector3::Right) * AngleAxis(z, Vector3::Forward);
}

Vector3 Quaternion::EulerAngles() const {
    // Entries of the rotation matrix Ry * Rx * Rz, in double so the round trip stays tight.
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (!(norm > 0.0) || !std::isfinite(norm)) return Vector3::Zero;
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;
    const double m12 = 2.0 * (qy * qz - qw * qx);  // = -sin(pitch)
    // Rounding can push -m12 just past 1, where asin would return NaN.
    const double pitch = std::asin(std::clamp(-m12, -1.0, 1.0));
    double yaw, roll;
    // Close to straight up or down, both arguments of each atan2 below shrink toward 0 and the
    // angles would be mostly rounding noise.
    if (std::fabs(m12) < 0.9999999) {
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        roll = 0.0;
    }
    return {WrapDegrees(pitch * DegreesPerRadian), WrapDegrees(yaw * DegreesPerRadian),
            WrapDegrees(roll * DegreesPerRadian)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero) return Identity;
    // A quaternion holds half the angle: 90 degrees about +y uses 45 and gives about (0, 0.7071,
    // 0, 0.7071).
    const double half = static_cast<double>(degrees) / DegreesPerRadian / 2.0;
    const auto s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    // q and -q are the same rotation. Choosing w >= 0 keeps the angle within 180: 270 about +y
    // comes out as 90 about -y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const Vector3 v{q.x, q.y, q.z};
    const float length = v.Magnitude();
    degrees = static_cast<float>(2.0 * std::atan2(static_cast<double>(length), q.w) * DegreesPerRadian);
    // For a very small turn the vector part is too short to give a dependable direction, so a
    // fixed axis stands in.
    axis = length > 1e-7f ? v / length : Vector3::Right;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero) return Identity;
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    // With up parallel to f the cross product has almost no length and cannot define a right axis.
    if (right.Magnitude() < 1e-6f) return FromToRotation(Vector3::Forward, f);
    right.Normalize();
    // f and right are perpendicular unit vectors, so their cross product is already unit length.
    // It replaces the given up, which may lean toward f.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero || b == Vector3::Zero) return Identity;
    const float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity;
    // Here both the cross product and 1 + d are close to 0, so the general formula below would
    // normalise rounding noise.
    if (d < -1.0f + 1e-6f) {
        // Opposite: any axis perpendicular to a serves.
        Vector3 axis = Vector3::Cross(Vector3::Right, a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + d is the wanted quaternion scaled by twice the cosine of half the
    // angle, so normalising is enough and no trigonometry is needed. At 90 degrees the vector part
    // and w both have length 1, giving 0.7071 each.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    // Written as a negation so that NaN also ends up as Identity.
    if (!(n > 0.0f)) return Identity;
    // Dividing by the squared length makes this a true inverse for non-unit input: (0, 0, 0, 2)
    // gives w = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (!(n > 1e-12f) || !std::isfinite(n)) return Identity;
    return {x / n, y / n, z / n, w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The angle of the relative rotation, from atan2 so that small angles stay precise.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const double v = std::sqrt(static_cast<double>(r.x) * r.x + static_cast<double>(r.y) * r.y +
                               static_cast<double>(r.z) * r.z);
    // Taking the absolute w treats q and -q alike, which keeps the result at or below 180.
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(static_cast<double>(r.w))) * DegreesPerRadian);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    double d = Dot(a, b);
    // A negative dot product means b's sign choice leads the long way round; negating b keeps the
    // rotation but shortens the arc.
    if (d < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    double wa, wb;
    // theta near 0 would make the division by sin(theta) unstable. Above this limit plain weights
    // are close enough, and the final normalisation restores unit length.
    if (d > 0.9995) {
        // Nearly equal: the arc is a straight line.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. The cap at 1 stops it overshooting to.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

bool Quaternion::IsFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // Rotates without building a matrix and expects a unit q, since nothing here divides by its
    // length. For 90 degrees about +y and v = +z, t is (1.4142, 0, 0), q.w * t is (1, 0, 0) and
    // the last cross product is (0, 0, -1), which sums to +x.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace Engine
