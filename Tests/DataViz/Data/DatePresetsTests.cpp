/*
 * Checks how a preset number becomes a pair of date strings on the filters. Parse reads the number
 * from an option's text, and Apply then writes both dates or clears both. The yearly ranges are
 * constant, while the last three months are counted back from the clock, which each case replaces
 * with a fake one.
 */
#include <gtest/gtest.h>

#include "DataViz/Data/DatePresets.h"
#include "Tests/Support/FakeClock.h"

using namespace DataViz::Data;
using Engine::Clock;

// The whole text must be one integer, with spaces around it and a single sign allowed. Anything
// else, overflow included, gives 0, the number of the "All time" option.
TEST(DatePresets, Parse) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"4", 4},   {" 2 ", 2}, {"+3", 3},  {"-1", -1}, {"abc", 0}, {"", 0},
        {"2.5", 0}, {"4x", 0},  {"+-1", 0}, {"+", 0},   {"99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DatePresets::Parse(c.text), c.expected) << c.text;
}

TEST(DatePresets, Options) {
    const auto& options = DatePresets::Options();
    ASSERT_EQ(options.size(), 5u);
    const char* labels[] = {"All time", "2025", "2025 H1", "2025 H2", "Last 3 months"};
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].label, labels[i]);
        // Each option's value is its own position, so reordering the list would change what a
        // preset number means.
        EXPECT_EQ(DatePresets::Parse(options[i].value), static_cast<int>(i));
    }
}

TEST(DatePresets, FixedRanges) {
    struct Case {
        int preset;
        std::optional<std::string> from, to;
    } cases[] = {
        {DatePresets::Year2025, "2025-01-01", "2025-12-31"},
        {DatePresets::Year2025H1, "2025-01-01", "2025-06-30"},
        {DatePresets::Year2025H2, "2025-07-01", "2025-12-31"},
        {DatePresets::AllTime, std::nullopt, std::nullopt},
        {17, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        DataQueryFilters filters;
        // Both dates are filled beforehand to show that AllTime and the unknown preset 17 clear
        // them and do not leave old ones behind.
        filters.dateFrom = "2020-01-01";
        filters.dateTo = "2020-02-01";
        DatePresets::Apply(c.preset, &filters);
        EXPECT_EQ(filters.dateFrom, c.from) << c.preset;
        EXPECT_EQ(filters.dateTo, c.to) << c.preset;
    }
    DatePresets::Apply(DatePresets::Year2025, nullptr);
}

// The start is the same day three months earlier, or the last day of that month if it is shorter:
// 31 May goes back to 28 February, or to the 29th in 2024.
TEST(DatePresets, LastThreeMonthsClampsTheDayInUtc) {
    struct Case {
        Engine::UtcTime now;
        const char* from;
        const char* to;
    } cases[] = {
        {Clock::FromDate(2025, 5, 31), "2025-02-28", "2025-05-31"},
        {Clock::FromDate(2024, 5, 31), "2024-02-29", "2024-05-31"},  // leap year
        {Clock::FromDate(2025, 2, 15), "2024-11-15", "2025-02-15"},  // across the year boundary
        {Clock::FromDate(2026, 1, 1), "2025-10-01", "2026-01-01"},
        {Clock::FromDate(2025, 12, 31), "2025-09-30", "2025-12-31"},
        // Late in the UTC day: the time of day is dropped.
        {Clock::AddSeconds(Clock::FromDate(2025, 8, 31), 86399.9), "2025-05-31", "2025-08-31"},
    };
    for (const auto& c : cases) {
        // The fake clock has to be in place before Apply reads the time, and it lasts for one
        // case.
        TestSupport::FakeClock clock(c.now);
        DataQueryFilters filters;
        DatePresets::Apply(DatePresets::Last3Months, &filters);
        EXPECT_EQ(filters.dateFrom, c.from) << c.to;
        EXPECT_EQ(filters.dateTo, c.to);
    }
}
