/*
 * Checks boxes, planes, 4x4 matrices and colors against results worked out by hand. Boxes are
 * given as center and size, and ray tests report through a bool plus an output distance. The
 * matrix tests build transforms from position, rotation and scale, then compare them with the same
 * steps done on vectors, with inverses and with products. Degenerate input such as a flat scale or
 * a zero rotation must give a defined result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Plane.h"

using namespace Engine;

TEST(Bounds, EncapsulateCornersAndContains) {
    // A box of size zero is the single point (1, 2, 3). Adding (-1, 0, 5) widens it to x -1..1, y
    // 0..2, z 3..5, hence center (0, 1, 4).
    Bounds b({1, 2, 3}, Vector3::Zero);
    b.Encapsulate(Vector3{-1, 0, 5});
    EXPECT_EQ(b.Min(), Vector3(-1, 0, 3));
    EXPECT_EQ(b.Max(), Vector3(1, 2, 5));
    EXPECT_EQ(b.center, Vector3(0, 1, 4));
    EXPECT_EQ(b.Size(), Vector3(2, 2, 2));

    // This box spans y 9.5 to 10.5 and lies within the other on x and z, so just the upper y may
    // move.
    b.Encapsulate(Bounds({0, 10, 4}, {1, 1, 1}));
    EXPECT_EQ(b.Max(), Vector3(1, 10.5f, 5));
    EXPECT_EQ(b.Min(), Vector3(-1, 0, 3));

    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 2, 3});
    // The checked indexes follow a bit pattern: bit 0 selects the larger x, bit 1 y, bit 2 z.
    // Index 5 is binary 101, so it has the large x and z and the small y.
    const auto corners = box.Corners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[7], Vector3(1, 2, 3));
    EXPECT_EQ(corners[5], Vector3(1, 0, 3));
    // Starts on a corner, because starting from a point outside the box would stretch the rebuilt
    // one.
    Bounds rebuilt(corners[3], Vector3::Zero);
    for (const Vector3& c : corners) {
        EXPECT_TRUE(box.Contains(c));
        rebuilt.Encapsulate(c);
    }
    EXPECT_EQ(rebuilt, box);
    EXPECT_FALSE(box.Contains({0.5f, 2.01f, 1}));
    // This box begins at x = 1, exactly on the face of the other, so touching counts as
    // intersecting. The next one begins at x = 2.1 and misses.
    EXPECT_TRUE(box.Intersects(Bounds({1.5f, 1, 1}, {1, 1, 1})));
    EXPECT_FALSE(box.Intersects(Bounds({2.6f, 1, 1}, {1, 1, 1})));
    EXPECT_EQ(box.ClosestPoint({5, -1, 1}), Vector3(1, 0, 1));

    // A hit cannot give a negative distance, so -1 would reveal an output that was never set.
    float distance = -1;
    EXPECT_TRUE(box.IntersectRay(Ray({0.5f, 1, -4}, Vector3::Forward), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    // A ray that starts inside reports 0, not the distance to where it leaves.
    EXPECT_TRUE(box.IntersectRay(Ray({0.5f, 1, 1}, Vector3::Back), distance));
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_FALSE(box.IntersectRay(Ray({0.5f, 1, -4}, Vector3::Back), distance));
    EXPECT_FALSE(box.IntersectRay(Ray({5, 1, -4}, Vector3::Forward), distance));
}

TEST(Plane, RaycastClosestPointAndSignedDistance) {
    const Plane floor(Vector3::Up, Vector3{0, 1, 0});
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({3, 4, 5}), 3.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({3, -1, 5}), -2.0f);
    EXPECT_EQ(floor.ClosestPointOnPlane({3, 4, 5}), Vector3(3, 1, 5));
    EXPECT_TRUE(floor.GetSide({0, 2, 0}));

    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The direction (0, -1, 1) has length √2 but the ray travels in unit steps: dropping 4 at 45
    // degrees takes 4√2. A plane behind the origin is no hit, yet enter still receives the
    // negative distance.
    const Case cases[] = {
        {Ray({0, 5, 0}, Vector3::Down), true, 4},
        {Ray({0, 5, 0}, {0, -1, 1}), true, 4 * std::sqrt(2.0f)},
        {Ray({0, 5, 0}, Vector3::Up), false, -4},       // behind the origin
        {Ray({0, 5, 0}, Vector3::Forward), false, 0},   // parallel
        {Ray({0, -3, 0}, Vector3::Up), true, 4},        // from below
    };
    for (const auto& c : cases) {
        // The output is checked for misses as well, so 99 must be overwritten in every case.
        float enter = 99;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.ray.origin << " " << c.ray.direction;
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }

    // The order of the points sets the side the normal faces: x cross y gives +z. Swapping the
    // last two points would flip it and the sign of the distance.
    const Plane fromPoints(Vector3{0, 0, 2}, Vector3{1, 0, 2}, Vector3{0, 1, 2});
    EXPECT_TRUE(Vector3::Approximately(fromPoints.normal, Vector3::Forward));
    EXPECT_FLOAT_EQ(fromPoints.GetDistanceToPoint({7, 7, 5}), 3.0f);
}

TEST(Matrix4x4, TrsInverseRoundTrip) {
    const Vector3 position{1, -2, 3};
    const Quaternion rotation = Quaternion::Euler(20, 130, -40);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Matrix4x4 inverse = m.Inverse();

    const Vector3 local{0.3f, 4, -1};
    const Vector3 world = m.MultiplyPoint3x4(local);
    // Fixes the order within TRS: scale first, then rotation, then position.
    EXPECT_TRUE(Vector3::Approximately(world, position + rotation * Vector3::Scale(scale, local), 1e-4f)) << world;
    EXPECT_TRUE(Vector3::Approximately(m.MultiplyPoint(local), world, 1e-4f));
    EXPECT_TRUE(Vector3::Approximately(inverse.MultiplyPoint3x4(world), local, 1e-4f));
    // A vector is a direction, so the position must not enter; just the z scale of 3 and the
    // rotation do.
    EXPECT_TRUE(Vector3::Approximately(m.MultiplyVector(Vector3::Forward), rotation * Vector3{0, 0, 3}, 1e-4f));

    const Matrix4x4 product = m * inverse;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    // A rotation has determinant 1, leaving the product of the scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-4f);
    // A flat scale cannot be undone, and the answer is the zero matrix rather than infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero);
    // Composition applies the right-hand matrix first.
    const Matrix4x4 moveThenTurn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) * Matrix4x4::Translate({0, 0, 1});
    // The origin moves to (0, 0, 1) and then turns to +x. In the other order it would stay at (0,
    // 0, 1).
    EXPECT_TRUE(Vector3::Approximately(moveThenTurn.MultiplyPoint3x4(Vector3::Zero), Vector3::Right));
}

// A rotation of any length gives the matrix of its unit rotation; one of no direction (zero, NaN,
// infinite) gives none, never a matrix of NaNs.
TEST(Matrix4x4, TrsTakesARotationOfAnyLength) {
    const Vector3 position{1, -2, 3};
    const Vector3 scale{2, 0.5f, 3};
    const Quaternion r = Quaternion::Euler(20, 130, -40);
    // Multiplying the four components by one factor changes the length but not the rotation meant;
    // -1 is included because q and -q turn alike.
    const auto scaled = [&r](float k) { return Quaternion(r.x * k, r.y * k, r.z * k, r.w * k); };
    const float nan = std::nanf("");
    const float infinity = INFINITY;
    const Matrix4x4 turned = Matrix4x4::TRS(position, r, scale);
    const Matrix4x4 unturned = Matrix4x4::TRS(position, Quaternion::Identity, scale);
    const struct {
        const char* what;
        Quaternion rotation;
        const Matrix4x4& expected;
    } cases[] = {
        {"three times as long", scaled(3), turned},
        {"a thousandth as long", scaled(1e-3f), turned},
        {"negated", scaled(-1), turned},
        {"zero", {0, 0, 0, 0}, unturned},
        {"not a number", {nan, 0, 0, 1}, unturned},
        {"infinite", {infinity, 0, 0, 1}, unturned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix4x4 m = Matrix4x4::TRS(position, c.rotation, scale);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_NEAR(m(row, column), c.expected(row, column), 1e-5f) << row << "," << column;
    }
    EXPECT_TRUE(Vector3::Approximately(unturned.MultiplyPoint3x4({1, 1, 1}), position + scale));
}

// The product of two general matrices, bottom rows included, is the one that applies the right one
// first.
TEST(Matrix4x4, TheProductAppliesTheRightHandMatrixFirst) {
    Matrix4x4 a = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(20, 130, -40), {2, 0.5f, 3});
    // TRS leaves the bottom row at 0, 0, 0, 1. These edits fill it, so a product that assumes that
    // row fails here though it would pass with plain transforms.
    a.SetColumn(0, a.GetColumn(0) + Vector4(0, 0, 0, 0.25f));
    a(3, 2) = -0.5f;
    Matrix4x4 b = Matrix4x4::TRS({-0.5f, 4, 1}, Quaternion::Euler(-70, 15, 60), {0.75f, 1.5f, 1});
    b.SetColumn(1, b.GetColumn(1) + Vector4(0, 0, 0, -0.125f));
    b(3, 3) = 2.0f;
    const Matrix4x4 product = a * b;
    // The unit vectors test one column of the product each, and the last vector mixes them.
    const Vector4 vectors[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0.3f, -4, 2.5f, 0.5f}};
    for (const Vector4 v : vectors) {
        const Vector4 expected = a * (b * v);
        const Vector4 got = product * v;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-4f) << v.x << " " << v.y << " " << v.z << " " << v.w << ": " << i;
    }
}

TEST(Color, LightenAndLerp) {
    const Color c(0.2f, 0.6f, 1.0f, 0.5f);
    // A channel moves 35 percent of its way to 1, alpha included: 0.2 + 0.8 * 0.35 = 0.48, and
    // alpha 0.5 becomes 0.675.
    EXPECT_TRUE(Color::Approximately(c.Lightened(0.35f), Color(0.48f, 0.74f, 1.0f, 0.675f)));
    EXPECT_EQ(c.Lightened(0), c);
    EXPECT_EQ(c.Lightened(1), Color::White);
    EXPECT_TRUE(Color::Approximately(Color::Lerp(Color::Black, Color::White, 0.25f), Color(0.25f, 0.25f, 0.25f, 1)));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 4), Color::White);
}
