#include <gtest/gtest.h>

#include <vector>

#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Geometry/PieChartBuilder.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::PaletteUtility;
using DataViz::Visualization::PieChartConfig;
using DataViz::Visualization::Geometry::PieChartBuilder;
using DataViz::Visualization::Geometry::SlicePrimitive;
using TestSupport::Near;
using VisualizationTesting::MakeValues;

class PieChartBuilderTest : public ::testing::Test {
protected:
    PieChartConfig config;  // 2.4 x 1.4, 0.45 deep
};

TEST_F(PieChartBuilderTest, SlicesStartAtTwelveOClockAndCloseTheCircle) {
    const auto data = MakeValues({{1, 1, 2}});
    const auto& series = data->series[0];
    const std::vector<SlicePrimitive> slices = PieChartBuilder::Build(&series, &config, 0);
    ASSERT_EQ(slices.size(), 3u);
    // The total is 4, so a value of 1 sweeps 360 / 4 = 90 degrees and a value of 2 sweeps 180. The
    // last slice ends at 270 + 180 = 450, one full turn after the start at 90.
    const float starts[] = {90, 180, 270};
    const float sweeps[] = {90, 90, 180};
    for (std::size_t i = 0; i < 3; ++i) {
        const SlicePrimitive& slice = slices[i];
        EXPECT_EQ(slice.point, &series.points[i]);
        EXPECT_EQ(slice.series, &series);
        EXPECT_EQ(slice.color, PaletteUtility::ColorAt(static_cast<int>(i)));
        EXPECT_FLOAT_EQ(slice.startAngle, starts[i]);
        EXPECT_FLOAT_EQ(slice.sweepAngle, sweeps[i]);
        EXPECT_FLOAT_EQ(slice.innerRadius, 0);
        EXPECT_FLOAT_EQ(slice.outerRadius, 0.7f) << "half the shorter side";
        EXPECT_FLOAT_EQ(slice.depth, 0.45f);
        EXPECT_TRUE(Near(slice.origin, {1.2f, 0.7f, 0})) << "the plot box's centre";
    }
}

TEST_F(PieChartBuilderTest, OnlyPositiveValuesGetSlicesButEveryPointUsesUpItsColour) {
    // Only the two fives enter the total: 5 / 10 of the circle is 180 degrees. If -3 were added
    // in, the total would be 7 and the slices would overrun the circle.
    const auto data = MakeValues({{5, 0, -3, 5}});
    const auto& series = data->series[0];
    const auto slices = PieChartBuilder::Build(&series, &config, 0);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].point, &series.points[0]);
    EXPECT_EQ(slices[1].point, &series.points[3]);
    EXPECT_EQ(slices[0].color, PaletteUtility::ColorAt(0));
    EXPECT_EQ(slices[1].color, PaletteUtility::ColorAt(3));
    EXPECT_FLOAT_EQ(slices[0].sweepAngle, 180);
    EXPECT_FLOAT_EQ(slices[1].startAngle, 270);
    EXPECT_FLOAT_EQ(slices[1].sweepAngle, 180);
}

TEST_F(PieChartBuilderTest, TheInnerRadiusIsAShareOfTheRadius) {
    const auto data = MakeValues({{3}});
    const struct {
        float percent, inner;
    } cases[] = {{0.5f, 0.35f}, {0, 0}, {-1, 0}, {1.5f, 0.7f}};
    // The share is held between 0 and 1 before it multiplies the outer radius of 0.7: 0.5 gives
    // 0.35, and 1.5 gives 0.7 and not 1.05. A lone point takes the whole circle whatever its
    // value.
    for (const auto& c : cases) {
        const auto slices = PieChartBuilder::Build(&data->series[0], &config, c.percent);
        ASSERT_EQ(slices.size(), 1u);
        EXPECT_FLOAT_EQ(slices[0].innerRadius, c.inner) << c.percent;
        EXPECT_FLOAT_EQ(slices[0].sweepAngle, 360);
    }
}

TEST_F(PieChartBuilderTest, NothingWithoutAPositiveValue) {
    const auto none = MakeValues({{0, -2}, {}});
    EXPECT_TRUE(PieChartBuilder::Build(&none->series[0], &config, 0).empty());
    EXPECT_TRUE(PieChartBuilder::Build(&none->series[1], &config, 0).empty()) << "no points";
    EXPECT_TRUE(PieChartBuilder::Build(nullptr, &config, 0).empty());
    // Has a positive value, so the missing configuration alone accounts for the empty result.
    const auto some = MakeValues({{1}});
    EXPECT_TRUE(PieChartBuilder::Build(&some->series[0], nullptr, 0).empty());
}

}  // namespace
