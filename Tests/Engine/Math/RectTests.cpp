/*
 * Checks a rectangle given by corner and size, including negative and zero sizes.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Rect.h"

using Engine::Rect;
using Engine::Vector2;

TEST(Rect, CornersCentreAndHalfOpenContains) {
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.Min(), Vector2(1, 2));
    EXPECT_EQ(r.Max(), Vector2(5, 8));
    EXPECT_EQ(r.Center(), Vector2(3, 5));
    EXPECT_EQ(r, Rect::MinMax({1, 2}, {5, 8}));
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);

    // The near edges belong to the rectangle and the far ones do not: x = 5 and y = 8 are outside.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {{{1, 2}, true}, {{4.99f, 7.99f}, true}, {{5, 5}, false}, {{3, 8}, false}, {{0.99f, 5}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // A negative size spans the same area from the other corner.
    const Rect flipped(5, 8, -4, -6);
    // Min is the smaller corner whatever the sign: 5 - 4 = 1, 8 - 6 = 2.
    EXPECT_EQ(flipped.Min(), r.Min());
    EXPECT_TRUE(flipped.Contains({3, 5}));
    EXPECT_FALSE(Rect(1, 1, 0, 5).Contains({1, 2}));
}
