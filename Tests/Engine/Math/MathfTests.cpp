/*
 * Checks scalar helpers for rounding, comparison, interpolation and angles, mostly at ties, range
 * ends and NaN. Conversions to int must saturate, and interpolation and stepping must not pass
 * their ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "Engine/Math/Mathf.h"

using Engine::Mathf;

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        double value;
        int expected;
    };
    // Ties go to the even neighbor, so 1.5 and 2.5 both give 2. NaN gives 0 and values outside int
    // stop at its ends. 2147483647.5 rounds up to 2147483648, one too many, so it also has to stop
    // at INT_MAX.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},    {-0.5, 0},        {-1.5, -2},     {-2.5, -2},
        {0.49, 0},  {0.51, 1},  {2.4999, 2}, {-2.51, -3}, {1e9 + 0.5, 1000000000}, {7.0, 7},
        {NAN, 0},   {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}, {3e9, INT_MAX}, {-3e9, INT_MIN},
        {2147483647.4, INT_MAX}, {2147483647.5, INT_MAX}, {-2147483648.5, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Mathf::RoundHalfEven(0.0795 * 1e6), 79500.0);
    EXPECT_EQ(Mathf::RoundHalfEven(12.5), 12.0);
    EXPECT_TRUE(std::isnan(Mathf::RoundHalfEven(NAN)));
    EXPECT_EQ(Mathf::FloorToInt(-0.5), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5), 0);
    EXPECT_EQ(Mathf::FloorToInt(NAN), 0);
    EXPECT_EQ(Mathf::CeilToInt(1e300), INT_MAX);
}

TEST(Mathf, Approximately) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance grows with the values: 0.5 apart passes at 1e6, 2 apart does not. Near zero a
    // tiny fixed limit takes over, with 8 denormal steps already outside. Infinity minus itself is
    // NaN, so equal infinities do not match.
    const Case cases[] = {
        {1.0f, 1.0f, true},       {1.0f, 1.0000005f, true}, {1.0f, 1.000002f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 0.0f, true},     {0.0f, 7 * tiny, true},   {0.0f, 8 * tiny, false},
        {0.0f, 1e-30f, false},    {NAN, NAN, false},        {INFINITY, INFINITY, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(Mathf, ClampLerpAndAngles) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 2), 0);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 3.0f), 4.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0 instead of dividing by zero. In the reversed range below, (5 - 4) /
    // (2 - 4) is -0.5, which clamps to 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0.0f);

    struct Case {
        float current, target, delta;
    };
    // Results take the shorter way round: 10 to 350 is +340, so -20. A half turn comes out as
    // +180.
    const Case deltas[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-720, 45, 45}, {90, 90, 0}};
    for (const auto& c : deltas) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    // Adding 360 to so small a negative rounds to 360 in float, which has to become 0.
    EXPECT_EQ(Mathf::Repeat(-1e-10f, 360), 0.0f);  // never 360 itself
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 30), -10);
}
