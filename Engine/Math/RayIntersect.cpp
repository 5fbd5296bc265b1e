/*
 * Finds where a ray first enters a box, sphere, capsule or triangle, and the surface normal there.
 * t counts multiples of direction, which need not be unit length, and a hit at exactly maxT is
 * accepted. A ray that starts inside one of the solids reports no hit. Candidates pass through
 * Accept, and t and normal are written only on success, so a caller can keep its best hit in them
 * while passing the current t as maxT.
 */
#include "Engine/Math/RayIntersect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

namespace {

// The tests run in doubles: a collider's local space may be scaled far from unit size.
struct D3 {
    double x = 0, y = 0, z = 0;
    D3() = default;
    D3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit D3(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    Vector3 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 Cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The nearer root of a t^2 + 2 b t + c = 0 for a ray outside the quadric (c >= 0) coming toward it.
bool EnteringRoot(double a, double b, double c, double& t) {
    // a is 0 when the ray has no movement relative to the surface, and a positive b means it is
    // heading away.
    if (a <= 0 || b > 0) return false;
    const double disc = b * b - a * c;
    if (disc < 0) return false;
    // Using half of the linear term removes the usual factors 2 and 4. A unit sphere 5 ahead gives
    // a = 1, b = -5, c = 24, so disc = 1 and t = 4. The max removes a slightly negative root when
    // the ray starts on the surface.
    t = std::max((-b - std::sqrt(disc)) / a, 0.0);
    return true;
}

// Compared as the float it is reported as, so a hit at exactly the limit a nearer one set still counts.
bool Accept(double found, float maxT, float& t) {
    const auto reported = static_cast<float>(found);
    // Rejects NaN as well as values too large for a float. Capsule relies on this when it passes
    // infinity because no part was hit.
    if (!std::isfinite(reported) || !(reported <= maxT)) return false;
    t = reported;
    return true;
}

}  // namespace

bool RayIntersect::Box(Vector3 origin, Vector3 direction, Vector3 center, Vector3 halfSize, float maxT, float& t,
                       Vector3& normal) {
    // Each axis bounds t to the span between two parallel faces. The ray is in the box from the
    // latest entry to the earliest exit, and the axis with the latest entry tells which face was
    // hit. For faces at x = -1 and 1, starting at x = -3 along +x gives 2 and 4, so the hit is at
    // 2 with normal -x.
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    int enterAxis = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double o = origin[axis], d = direction[axis];
        const double lo = static_cast<double>(center[axis]) - halfSize[axis];
        const double hi = static_cast<double>(center[axis]) + halfSize[axis];
        if (!(o > lo && o < hi)) inside = false;
        // A ray parallel to these faces never crosses them, so it either misses outright or this
        // axis sets no bound. It also avoids dividing by zero.
        if (d == 0) {
            if (o < lo || o > hi) return false;
            continue;
        }
        double t0 = (lo - o) / d, t1 = (hi - o) / d;
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
    }
    // enterAxis stays -1 when direction is zero. A negative enter means the box was entered behind
    // the origin.
    if (inside || enterAxis < 0 || !(enter >= 0 && enter <= exit)) return false;
    if (!Accept(enter, maxT, t)) return false;
    normal = Vector3::Zero;
    normal[enterAxis] = direction[enterAxis] < 0 ? 1.0f : -1.0f;
    return true;
}

bool RayIntersect::Sphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float maxT, float& t,
                          Vector3& normal) {
    const D3 m = D3(origin) - D3(center), d(direction);
    const double r = std::abs(static_cast<double>(radius));
    const double c = Dot(m, m) - r * r;
    double found = 0;
    // A negative c puts the origin inside the sphere. c = 0 is on the surface and counts as a hit
    // at 0 when heading inward.
    if (!(c >= 0) || !EnteringRoot(Dot(d, d), Dot(m, d), c, found) || !Accept(found, maxT, t)) return false;
    // The hit point lies r from the centre, so scaling by 1 / r gives unit length without a square
    // root. A zero radius gives a zero normal.
    normal = ((m + d * found) * (r > 0 ? 1.0 / r : 0.0)).ToFloat();
    return true;
}

bool RayIntersect::Capsule(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius, float maxT, float& t,
                           Vector3& normal) {
    const D3 axis = D3(b) - D3(a);
    const double length2 = Dot(axis, axis);
    // With both ends at one point the divisions by length2 below would fail, and the shape is just
    // a sphere.
    if (length2 == 0) return Sphere(origin, direction, a, radius, maxT, t, normal);
    const D3 m = D3(origin) - D3(a), d(direction);
    const double r = std::abs(static_cast<double>(radius));
    // The clamp keeps the result on the segment: beyond an end it returns that end, so the
    // distance to it describes the round caps as well as the side.
    const auto closestOnAxis = [&](D3 p) { return D3(a) + axis * std::clamp(Dot(p - D3(a), axis) / length2, 0.0, 1.0); };
    const D3 fromAxis = D3(origin) - closestOnAxis(D3(origin));
    if (!(Dot(fromAxis, fromAxis) >= r * r)) return false;

    // The capsule is a cylinder with a sphere at each end; the ray, outside all three, enters the
    // union where it first enters one of them.
    double best = std::numeric_limits<double>::infinity();
    // Removing the parts along the axis turns the cylinder into a circle seen end on, which
    // EnteringRoot can solve. A ray along the axis has no part left, leaving the hit to the end
    // spheres.
    const D3 mPerp = m - axis * (Dot(m, axis) / length2), dPerp = d - axis * (Dot(d, axis) / length2);
    double side = 0;
    if (EnteringRoot(Dot(dPerp, dPerp), Dot(mPerp, dPerp), Dot(mPerp, mPerp) - r * r, side)) {
        const double along = Dot(m + d * side, axis);
        // The root belongs to an endless cylinder, so hits past the ends are dropped. axis is not
        // normalised, hence the range up to length2: on an axis of length 2 the middle is at 2 and
        // the far end at 4.
        if (along >= 0 && along <= length2) best = side;
    }
    for (Vector3 end : {a, b}) {
        float endT = 0;
        Vector3 unused;
        if (Sphere(origin, direction, end, radius, maxT, endT, unused)) best = std::min(best, static_cast<double>(endT));
    }
    if (!Accept(best, maxT, t)) return false;
    const D3 p = D3(origin) + d * best;
    // Measuring from the nearest axis point gives the right normal for both side and caps,
    // whichever part supplied best.
    normal = ((p - closestOnAxis(p)) * (r > 0 ? 1.0 / r : 0.0)).ToFloat();
    return true;
}

bool RayIntersect::Triangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c, float maxT, float& t,
                            Vector3& normal) {
    const D3 e1 = D3(b) - D3(a), e2 = D3(c) - D3(a), d(direction);
    const D3 p = Cross(d, e2);
    // det is, up to sign, the dot product of n and d. The test below compares it with the product
    // of their lengths, so the limit is on the angle and does not shift with the triangle's size
    // or the length of direction.
    const double det = Dot(e1, p);
    const D3 n = Cross(e1, e2);
    // Parallel to the plane, or a triangle without area.
    if (!(std::abs(det) > 1e-12 * std::sqrt(Dot(n, n) * Dot(d, d)))) return false;
    const double inv = 1.0 / det;
    const D3 s = D3(origin) - D3(a);
    // u and v are the weights of e1 and e2 at the crossing point, a + u * e1 + v * e2. The point
    // is in the triangle when neither is negative and their sum is at most 1, so edges count as
    // hits.
    const double u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const D3 q = Cross(s, e1);
    const double v = Dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    const double found = Dot(e2, q) * inv;
    if (!(found >= 0) || !Accept(found, maxT, t)) return false;
    // Both faces can be hit, so the normal is turned against the ray. Its length is twice the
    // triangle's area, not 1.
    normal = (Dot(n, d) > 0 ? n * -1.0 : n).ToFloat();
    return true;
}

}  // namespace Engine
