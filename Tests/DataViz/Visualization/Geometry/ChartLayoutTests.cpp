#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DataViz/Visualization/Geometry/ChartLayout.h"
#include "Tests/Support/CultureScope.h"

namespace {

using DataViz::Data::DataSeries;
using DataViz::Data::DataSet;
using DataViz::Visualization::Views::ChartLayout;
using TestSupport::CultureScope;

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

DataSeries Series(std::vector<float> values) {
    DataSeries series;
    for (float value : values) series.points.emplace_back("id", "label", value);
    return series;
}

TEST(ChartLayout, NiceAxisOfARange) {
    const struct {
        float dataMax;
        int maxTicks;
        float axisMax;
        float step;
    } cases[] = {
        // The worked values.
        {0, 5, 1, 0.25f}, {0.5f, 5, 0.5f, 0.1f}, {1, 5, 1, 0.2f}, {3, 5, 3, 1}, {7, 5, 8, 2}, {10, 5, 10, 2},
        {25, 5, 25, 5}, {73, 5, 80, 20}, {100, 5, 100, 20}, {101, 5, 125, 25}, {1234, 5, 1250, 250},
        {0.07f, 5, 0.08f, 0.02f},
        // A quotient a rounding error above a whole number still counts as that number.
        {0.3f, 5, 0.3f, 0.1f}, {0.15f, 5, 0.15f, 0.05f}, {0.4f, 5, 0.4f, 0.1f},
        // Nothing to show: negative, at or below the threshold, not a number.
        {-5, 5, 1, 0.25f}, {0.0001f, 5, 1, 0.25f}, {Nan, 5, 1, 0.25f},
        // Tiny and huge.
        {0.0002f, 5, 0.0002f, 0.00005f}, {1e30f, 5, 1e30f, 2e29f}, {3.3e-3f, 5, 4e-3f, 1e-3f},
        // Tick counts: more ticks give finer steps; fewer than 2 count as 2.
        {7, 10, 7, 1}, {7, 1, 10, 5}, {7, 0, 10, 5}, {7, -4, 10, 5},
    };
    for (const auto& c : cases) {
        const auto axis = ChartLayout::ComputeNiceAxis(c.dataMax, c.maxTicks);
        EXPECT_FLOAT_EQ(axis.axisMax, c.axisMax) << c.dataMax << " with " << c.maxTicks << " ticks";
        EXPECT_FLOAT_EQ(axis.step, c.step) << c.dataMax << " with " << c.maxTicks << " ticks";
        // At most the ticks asked for (and at least 2), and the axis reaches the data (but for the
        // tolerance that keeps rounding errors from adding a step).
        const float ticks = std::round(axis.axisMax / axis.step);
        EXPECT_LE(ticks, std::max(c.maxTicks, 2)) << c.dataMax;
        if (c.dataMax > 0) {
            EXPECT_GE(axis.axisMax, c.dataMax - 0.0001f * axis.step) << c.dataMax;
        }
    }
    EXPECT_EQ(ChartLayout::ComputeNiceAxis(0.0f).step, 0.25f) << "five ticks by default";
    EXPECT_EQ(ChartLayout::ComputeNiceAxis(7.0f).axisMax, 8.0f) << "five ticks by default";
}

TEST(ChartLayout, NiceAxisOfAnInfiniteMaximumIsNoNumberTrouble) {
    const auto axis = ChartLayout::ComputeNiceAxis(Inf);
    EXPECT_FALSE(std::isnan(axis.axisMax));
    EXPECT_FALSE(std::isnan(axis.step));
}

TEST(ChartLayout, NiceAxisOfADataSetLooksAtEverySeries) {
    DataSet data;
    EXPECT_FLOAT_EQ(ChartLayout::ComputeNiceAxis(&data).axisMax, 1.0f) << "no series";
    EXPECT_FLOAT_EQ(ChartLayout::ComputeNiceAxis(nullptr).axisMax, 1.0f) << "no data";

    data.series = {Series({1, 2, 3}), Series({}), Series({7, -50, Nan})};
    auto axis = ChartLayout::ComputeNiceAxis(&data);
    EXPECT_FLOAT_EQ(axis.axisMax, 8.0f);
    EXPECT_FLOAT_EQ(axis.step, 2.0f);
    axis = ChartLayout::ComputeNiceAxis(&data, 10);
    EXPECT_FLOAT_EQ(axis.axisMax, 7.0f);

    data.series = {Series({-1, -0.5f}), Series({0})};
    axis = ChartLayout::ComputeNiceAxis(&data);
    EXPECT_FLOAT_EQ(axis.axisMax, 1.0f) << "only negative and zero values";
    EXPECT_FLOAT_EQ(axis.step, 0.25f);
}

TEST(ChartLayout, Normalize) {
    const struct {
        float value, min, max, expected;
    } cases[] = {
        {5, 0, 10, 0.5f}, {2, 1, 3, 0.5f}, {0, 0, 10, 0}, {10, 0, 10, 1},
        // Clamped.
        {-1, 0, 10, 0}, {11, 0, 10, 1},
        // No range: empty, too small, reversed.
        {5, 3, 3, 0}, {3.00005f, 3, 3.00009f, 0}, {5, 10, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ChartLayout::Normalize(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

TEST(ChartLayout, PlotRange) {
    EXPECT_FLOAT_EQ(ChartLayout::GetPlotRange(nullptr).max, 1.0f);
    const struct {
        std::vector<float> values;
        float max;
    } cases[] = {
        {{}, 1}, {{2, 10, 4}, 10.5f}, {{-3, -1}, 1}, {{0}, 1}, {{-1, 0.5f}, 0.525f}, {{Nan, 2}, 2.1f}, {{Nan}, 1},
    };
    for (const auto& c : cases) {
        const DataSeries series = Series(c.values);
        const auto range = ChartLayout::GetPlotRange(&series);
        EXPECT_EQ(range.min, 0.0f);
        EXPECT_FLOAT_EQ(range.max, c.max) << ::testing::PrintToString(c.values);
    }
}

TEST(ChartLayout, AxisValueTexts) {
    const struct {
        float value;
        const char* english;
        const char* german;
    } cases[] = {
        {0, "0", "0"},
        {0.07999999f, "0.08", "0,08"},
        {0.25f, "0.25", "0,25"},
        {0.1234567f, "0.123457", "0,123457"},
        {250, "250", "250"},
        {999.5f, "999.5", "999,5"},
        {1000, "1,000", "1.000"},
        {1250, "1,250", "1.250"},
        {1250.6f, "1,251", "1.251"},
        {1234567, "1,234,567", "1.234.567"},
        {-1500, "-1,500", "-1.500"},
        {-0.25f, "-0.25", "-0,25"},
        // Below the sixth decimal nothing is left, and no negative zero.
        {0.0000004f, "0", "0"},
        {-0.0000004f, "0", "0"},
    };
    for (const auto& c : cases) {
        {
            CultureScope english(CultureScope::English());
            EXPECT_EQ(ChartLayout::FormatAxisValue(c.value), c.english) << c.value;
        }
        CultureScope german(CultureScope::German());
        EXPECT_EQ(ChartLayout::FormatAxisValue(c.value), c.german) << c.value;
    }
}

TEST(ChartLayout, XAtSpacesPointsEvenly) {
    const struct {
        int index, count;
        float width, expected;
    } cases[] = {
        {0, 1, 2.4f, 1.2f}, {3, 4, 2.4f, 2.4f}, {0, 4, 2.4f, 0}, {1, 4, 2.4f, 0.8f},
        {1, 3, 2, 1}, {0, 0, 2, 1}, {5, -3, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ChartLayout::XAt(c.index, c.count, c.width), c.expected) << c.index << " of " << c.count;
}

}  // namespace
