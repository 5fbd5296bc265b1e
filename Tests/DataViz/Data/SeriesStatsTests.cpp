/*
 * Checks the aggregates, value range and extreme points of a series. The helper builds a series
 * from bare values in the order given, which decides the first and latest value and which of two
 * equal extremes wins. Empty and null series are treated alike throughout: aggregates give 0, the
 * range is 0 to 1, and there is no extreme point.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "DataViz/Data/SeriesStats.h"

using namespace DataViz::Data;

namespace {

DataSeries Series(std::initializer_list<float> values) {
    DataSeries series;
    int i = 0;
    for (float value : values) series.points.emplace_back("p" + std::to_string(i++), "", value);
    return series;
}

}  // namespace

TEST(SeriesStats, AggregatesByMode) {
    // The sum is 4 - 2 + 6 + 1 = 9, and over four points the average is 2.25. An unknown mode
    // falls back to the first value.
    const DataSeries values = Series({4, -2, 6, 1});
    struct Case {
        AggregateMode mode;
        float expected;
    } cases[] = {
        {AggregateMode::First, 4},   {AggregateMode::Latest, 1}, {AggregateMode::Average, 2.25f},
        {AggregateMode::Sum, 9},     {AggregateMode::Min, -2},   {AggregateMode::Max, 6},
        {static_cast<AggregateMode>(42), 4},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SeriesStats::Aggregate(&values, c.mode), c.expected) << static_cast<int>(c.mode);
    }
    const DataSeries oneTwoSix = Series({1, 2, 6});
    EXPECT_FLOAT_EQ(SeriesStats::Average(&oneTwoSix), 3.0f);
    EXPECT_FLOAT_EQ(SeriesStats::Sum(&oneTwoSix), 9.0f);
}

TEST(SeriesStats, EmptyOrAbsentSeriesAggregatesToZero) {
    const DataSeries empty;
    for (int mode = 0; mode <= 5; ++mode) {
        EXPECT_EQ(SeriesStats::Aggregate(&empty, static_cast<AggregateMode>(mode)), 0.0f);
        EXPECT_EQ(SeriesStats::Aggregate(nullptr, static_cast<AggregateMode>(mode)), 0.0f);
    }
}

// A flat series has its maximum set to the minimum plus 1, so the span is not zero. The two values
// near 100 are different floats but count as equal, while 1e-30 and 2e-30 do not, so closeness is
// judged relative to their size.
TEST(SeriesStats, RangeIsNeverEmpty) {
    struct Case {
        DataSeries series;
        float min, max;
    } cases[] = {
        {Series({}), 0, 1},
        {Series({4, 4, 4}), 4, 5},
        {Series({100, 100.00001f}), 100, 101},
        {Series({0, 0}), 0, 1},
        {Series({3, -1, 8}), -1, 8},
        {Series({1e-30f, 2e-30f}), 1e-30f, 2e-30f},
    };
    for (const auto& c : cases) {
        // The odd starting values show that both outputs are written, even for an empty series.
        float min = -99, max = -99;
        SeriesStats::GetRange(&c.series, min, max);
        EXPECT_FLOAT_EQ(min, c.min);
        EXPECT_FLOAT_EQ(max, c.max);
    }
    float min = -99, max = -99;
    SeriesStats::GetRange(nullptr, min, max);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(0.0f, 1.0f));
}

TEST(SeriesStats, ExtremeKeepsTheEarliestOfEqualValues) {
    const DataSeries series = Series({3, 7, 7, 3});
    // The flag picks the smallest when true and the largest when false. The result points into the
    // series itself, so it is valid only as long as those points stay where they are.
    EXPECT_EQ(SeriesStats::FindExtreme(&series, false), &series.points[1]);
    EXPECT_EQ(SeriesStats::FindExtreme(&series, true), &series.points[0]);
    const DataSeries empty;
    EXPECT_EQ(SeriesStats::FindExtreme(&empty, true), nullptr);
    EXPECT_EQ(SeriesStats::FindExtreme(nullptr, false), nullptr);
}
