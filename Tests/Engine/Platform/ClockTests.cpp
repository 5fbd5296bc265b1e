/*
 * Checks month arithmetic by formatting results back to text, and shows that UtcNow reads a source
 * a test can swap for a fake one that moves only when told.
 */
#include <gtest/gtest.h>

#include "Engine/Platform/Clock.h"
#include "Tests/Support/FakeClock.h"

using Engine::Clock;

TEST(Clock, MonthArithmeticClampsTheDay) {
    struct Case {
        int y;
        unsigned m, d;
        int months;
        const char* expected;
    };
    // A day past the end of the target month is cut back: Jan 31 plus one month is Feb 28 in 2026
    // but Feb 29 in leap year 2024.
    const Case cases[] = {
        {2026, 1, 31, 1, "2026-02-28"},  {2024, 1, 31, 1, "2024-02-29"}, {2024, 3, 31, -1, "2024-02-29"},
        {2026, 12, 15, 1, "2027-01-15"}, {2026, 1, 15, -1, "2025-12-15"}, {2026, 5, 31, -12, "2025-05-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clock::FormatDate(Clock::AddMonths(Clock::FromDate(c.y, c.m, c.d), c.months)), c.expected);
    }
}

TEST(Clock, FakeClockReplacesTheSource) {
    {
        TestSupport::FakeClock fake(Clock::FromDate(2026, 3, 15));
        EXPECT_EQ(Clock::FormatDate(Clock::UtcNow()), "2026-03-15");
        fake.AdvanceSeconds(86400);
        EXPECT_EQ(Clock::FormatDate(Clock::UtcNow()), "2026-03-16");
    }
    EXPECT_GT(Clock::UtcNow(), Clock::FromDate(2020, 1, 1));
    EXPECT_EQ(Clock::FormatDate(Clock::MinValue()), "0001-01-01");
}
