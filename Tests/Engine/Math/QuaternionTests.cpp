/*
 * Fixes the rotation conventions: which way positive angles turn, the order in which Euler axes
 * apply, and that a product applies its right-hand side first. Rotations are judged by what they
 * do to vectors or by the angle between them, since equal rotations can have different components.
 * Conversions to and from Euler angles, axis and angle, and look directions are checked along with
 * interpolation and degenerate input.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The default tolerance suits unit vectors; comparisons of angles in degrees pass a wider one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual << " != " << expected;
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_LT(Quaternion::Angle(actual, expected), 1e-3f) << actual << " != " << expected;
}

}  // namespace

TEST(Quaternion, EulerTurnsTheAxesTheAgreedWay) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The combined cases tell the orders apart. With (90, 90, 0), pitching first sends forward to
    // down, which yaw leaves alone; yawing first would end at right. With (90, 90, 90), right goes
    // to up, then forward, then back to right.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward, Vector3::Right},   // yaw: +z toward +x
        {{0, -90, 0}, Vector3::Forward, Vector3::Left},
        {{0, 180, 0}, Vector3::Forward, Vector3::Back},
        {{90, 0, 0}, Vector3::Forward, Vector3::Down},    // positive pitch looks down
        {{90, 0, 0}, Vector3::Up, Vector3::Forward},
        {{0, 0, 90}, Vector3::Right, Vector3::Up},        // roll: +x toward +y
        // Applied z first, then x, then y.
        {{90, 90, 0}, Vector3::Forward, Vector3::Down},
        {{0, 90, 90}, Vector3::Right, Vector3::Up},
        {{90, 90, 90}, Vector3::Right, Vector3::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.euler << " * " << c.input);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // Pitches stay within 90 degrees of level (300 is -60). Past that, a different triple can
    // describe the same rotation and the angles could not be compared one by one.
    const Vector3 cases[] = {
        {0, 0, 0}, {0, 90, 0}, {0, 270, 0}, {30, 45, 60}, {350, 10, 5}, {10, 200, 300}, {80, 359, 1}, {300, 120, 180},
    };
    for (const Vector3 euler : cases) {
        SCOPED_TRACE(::testing::Message() << euler);
        const Vector3 back = Quaternion::Euler(euler).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Compares around the circle, so 359.9999 counts as close to 0.
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], euler[i]), 0.0f, 1e-3f);
        }
    }
    // Negative inputs come back wrapped.
    ExpectNear(Quaternion::Euler(-30, -90, 0).EulerAngles(), {330, 270, 0}, 1e-3f);
    // Straight down: any yaw and roll give the same rotation back.
    const Quaternion down = Quaternion::Euler(90, 40, 25);
    // At this pitch yaw and roll turn about the same line, so 40 and 25 cannot be recovered
    // separately. The rotations are compared instead of the angles.
    ExpectSameRotation(Quaternion::Euler(down.EulerAngles()), down);
}

TEST(Quaternion, LookRotationGivesYaw) {
    struct Case {
        Vector3 forward;
        float yaw;
    };
    // The last direction is not of unit length, so the result is compared with its normalized form
    // below.
    const Case cases[] = {{Vector3::Right, 90}, {Vector3::Left, 270}, {Vector3::Back, 180}, {{1, 0, 1}, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.forward);
        const Quaternion q = Quaternion::LookRotation(c.forward);
        ExpectNear(q.EulerAngles(), {0, c.yaw, 0}, 1e-3f);
        ExpectNear(q * Vector3::Forward, c.forward.Normalized());
    }
    // Up is kept as near as it goes: looking down-forward keeps y up-ish and x level.
    const Quaternion tilted = Quaternion::LookRotation({0, -1, 1});
    // The tilt must come from pitch alone: the right axis stays put, and looking down reads as
    // +45.
    ExpectNear(tilted * Vector3::Right, Vector3::Right);
    EXPECT_NEAR(tilted.EulerAngles().x, 45.0f, 1e-3f);
    // Degenerate inputs do not explode.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
    // Forward is parallel to up here, so up cannot settle the roll. The direction must still be
    // met, whatever roll is chosen.
    ExpectNear(Quaternion::LookRotation(Vector3::Up) * Vector3::Forward, Vector3::Up);
}

TEST(Quaternion, AngleAxisInverseAndProduct) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up);
    ExpectSameRotation(yaw, Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(yaw * Quaternion::Inverse(yaw), Quaternion::Identity);
    // a * b applies b first.
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right);
    ExpectNear((yaw * pitch) * Vector3::Up, yaw * (pitch * Vector3::Up));
    // Pitch takes up to forward, and yaw takes forward to right. In the other order yaw would
    // leave up alone and the result would be forward.
    ExpectNear((yaw * pitch) * Vector3::Up, Vector3::Right);
    // An axis without direction gives no turn.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero), Quaternion::Identity);

    float angle;
    Vector3 axis;
    // A negative angle comes back positive with the axis reversed, which is the same turn.
    Quaternion::AngleAxis(-60, Vector3::Up).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
    ExpectNear(axis, Vector3::Down);

    ExpectNear(Quaternion::FromToRotation(Vector3::Forward, Vector3::Right) * Vector3::Forward, Vector3::Right);
    // For opposite vectors many axes would do, so just the landing direction is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::Forward, Vector3::Back) * Vector3::Forward, Vector3::Back);
}

TEST(Quaternion, SlerpAndAngle) {
    const Quaternion a = Quaternion::Identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.0f), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    // The shorter arc: 350 from 10 passes through 0, not 180.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f),
                       Quaternion::Identity);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Measured the short way across 0: 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b, b), 0.0f, 1e-3f);
    // The cosine of half this angle is about 1 - 3.8e-9, which a float rounds to 1. An angle taken
    // from a float dot product by arccosine would come out as 0 and fail here.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0.01f, 0), Quaternion::Identity), 0.01f, 1e-4f);
    // The step is 30 degrees out of 90, an angle and not a fraction as in Slerp.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
}
