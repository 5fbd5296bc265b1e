/*
 * Checks vector arithmetic, angles and damped motion against values worked out by hand. Exact
 * comparison is used where the inputs give exact floats, and a tolerance where roots, trigonometry
 * or many small steps are involved. The angle cases fix a sign convention: yaw is measured from +z
 * and grows towards +x. The damping blocks feed position and velocity from one step into the next,
 * so they check the path as well as its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Math/Vector3.h"

using Engine::Vector3;

TEST(Vector3, BasicsAndNormalisingZero) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right, Vector3::Up), Vector3::Forward);
    EXPECT_EQ(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector3::Zero.Normalized(), Vector3::Zero);
    // A vector this short counts as having no direction, so the result is exactly zero and not a
    // unit vector built from rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero);
    EXPECT_TRUE(Vector3::Approximately(Vector3(0, 0, 7).Normalized(), Vector3::Forward));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 40), Vector3(10, 0, 0));
    // The normal has length 5, so the projection must divide by its squared length: the dot
    // product is 10, 10 / 25 * (0, 5, 0) = (0, 2, 0), and taking that away leaves (1, 0, 3).
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero), Vector3(1, 2, 3));
    EXPECT_FALSE(Vector3(0, NAN, 0).IsFinite());
    EXPECT_FALSE(Vector3(INFINITY, 0, 0).IsFinite());
}

TEST(Vector3, SignedAnglesFollowTheYawSign) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    // Turning from +z to +x about +y is positive, so swapping the two vectors or flipping the axis
    // flips the sign. A zero vector has no direction and gives 0.
    const Case cases[] = {
        {Vector3::Forward, Vector3::Right, Vector3::Up, 90},
        {Vector3::Forward, Vector3::Left, Vector3::Up, -90},
        {Vector3::Right, Vector3::Forward, Vector3::Up, -90},
        {Vector3::Forward, Vector3::Right, Vector3::Down, -90},
        {Vector3::Forward, {1, 0, 1}, Vector3::Up, 45},
        {Vector3::Forward, Vector3::Forward, Vector3::Up, 0},
        {Vector3::Forward, Vector3::Zero, Vector3::Up, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " about " << c.axis);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
    }
    // About +y the vertical parts are ignored.
    EXPECT_NEAR(Vector3::SignedAngleAboutUp({0, 5, 1}, {1, -3, 0}), 90.0f, 1e-3f);
    // Up has no horizontal part left, so there is no angle to measure.
    EXPECT_NEAR(Vector3::SignedAngleAboutUp(Vector3::Up, Vector3::Right), 0.0f, 1e-6f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward, Vector3::Back), 180.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Yaw(Vector3::Right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Yaw({-1, 0, -1}), -135.0f, 1e-4f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershootAndCapsSpeed) {
    const float dt = 1.0f / 60.0f;
    {
        Vector3 position{0, 0, 0};
        Vector3 velocity;
        const Vector3 target{1, 0, 0};
        for (int frame = 0; frame < 120; ++frame) {
            // The velocity is updated by the call and must be handed back in the next frame.
            position = Vector3::SmoothDamp(position, target, velocity, 0.3f, INFINITY, dt);
            ASSERT_LE(position.x, target.x) << "overshoot at frame " << frame;
        }
        EXPECT_NEAR(position.x, 1.0f, 1e-3f);
        // A critically damped spring with omega = 2 / smoothTime covers 1 - 3/e^2 of the way in
        // smoothTime.
        Vector3 p{0, 0, 0}, v;
        // 18 frames of 1/60 s make 0.3 s, exactly smoothTime, where 1 - 3/e^2 is about 0.594.
        for (int frame = 0; frame < 18; ++frame) p = Vector3::SmoothDamp(p, target, v, 0.3f, INFINITY, dt);
        EXPECT_NEAR(p.x, 1.0f - 3.0f * std::exp(-2.0f), 0.01f);
    }
    {
        // Far target, capped speed: no step moves faster than the cap, and the cap is reached.
        const float maxSpeed = 2.0f;
        Vector3 position;
        Vector3 velocity;
        const Vector3 target{100, 0, 0};
        float fastest = 0;
        for (int frame = 0; frame < 600; ++frame) {
            const Vector3 next = Vector3::SmoothDamp(position, target, velocity, 0.2f, maxSpeed, dt);
            // Speed is measured from the distance really moved, not from the reported velocity. At
            // 2 units per second, 600 frames cover at most 20 of the 100 units, so the target
            // never slows the motion.
            fastest = std::max(fastest, Vector3::Distance(next, position) / dt);
            position = next;
        }
        EXPECT_LE(fastest, maxSpeed * 1.001f);
        EXPECT_GT(fastest, maxSpeed * 0.95f);
    }
    {
        // A step larger than the remaining way stops on the target.
        Vector3 velocity{50, 0, 0};
        EXPECT_EQ(Vector3::SmoothDamp({0.99f, 0, 0}, {1, 0, 0}, velocity, 0.1f, INFINITY, 0.5f), Vector3(1, 0, 0));
        EXPECT_EQ(velocity, Vector3::Zero);
        // No time, no change.
        Vector3 still{1, 0, 0};
        EXPECT_EQ(Vector3::SmoothDamp({0, 0, 0}, {1, 0, 0}, still, 0.1f, INFINITY, 0.0f), Vector3::Zero);
        EXPECT_EQ(still, Vector3(1, 0, 0));
    }
}
