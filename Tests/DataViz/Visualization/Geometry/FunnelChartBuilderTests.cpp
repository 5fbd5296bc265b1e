#include <gtest/gtest.h>

#include <vector>

#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Geometry/FunnelChartBuilder.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::FunnelChartConfig;
using DataViz::Visualization::PaletteUtility;
using DataViz::Visualization::Geometry::FunnelChartBuilder;
using DataViz::Visualization::Geometry::FunnelSegment;
using TestSupport::Near;
using VisualizationTesting::MakeValues;

class FunnelChartBuilderTest : public ::testing::Test {
protected:
    FunnelChartConfig config;  // 2.4 x 1.4, 0.45 deep, gap 0.03
};

TEST_F(FunnelChartBuilderTest, SegmentsRunFromTheLargestValueDownWithTheGapBetween) {
    // The largest value comes second, so ranking visits points 1, 2 and 0.
    const auto data = MakeValues({{10, 40, 20}});
    const auto& series = data->series[0];
    const std::vector<FunnelSegment> segments = FunnelChartBuilder::Build(&series, &config, 0.03f);
    ASSERT_EQ(segments.size(), 3u);
    // Three segments have two gaps of 0.03 between them, which leaves 1.34 of the height, or about
    // 0.447 each.
    const float h = (1.4f - 0.06f) / 3;
    const struct {
        std::size_t point;
        float top, bottom, y;
    } expected[] = {{1, 2.4f, 2.4f, 1.4f - h / 2}, {2, 2.4f, 1.2f, 0.7f}, {0, 1.2f, 0.6f, h / 2}};
    for (std::size_t k = 0; k < 3; ++k) {
        const FunnelSegment& segment = segments[k];
        EXPECT_EQ(segment.point, &series.points[expected[k].point]) << k;
        EXPECT_EQ(segment.series, &series);
        // Colour follows the rank k, not the point's place in the data: point 1 takes colour 0.
        EXPECT_EQ(segment.color, PaletteUtility::ColorAt(static_cast<int>(k))) << "coloured by rank";
        EXPECT_NEAR(segment.topWidth, expected[k].top, 1e-5f) << k;
        EXPECT_NEAR(segment.bottomWidth, expected[k].bottom, 1e-5f) << k;
        EXPECT_NEAR(segment.height, h, 1e-5f);
        EXPECT_FLOAT_EQ(segment.depth, 0.45f);
        EXPECT_TRUE(Near(segment.center, {1.2f, expected[k].y, 0})) << k;
    }
}

TEST_F(FunnelChartBuilderTest, EdgeShapes) {
    // Narrow edges have separate minimums, 0.08 for a top and 0.06 for a bottom. With 10, 0 and -5
    // the third top is therefore 0.08, although the bottom above it is 0.06.
    const struct {
        const char* name;
        std::vector<float> values;
        float gap;
        std::vector<float> tops, bottoms;
        float height;
    } cases[] = {
        {"a single point fills the plot", {7}, 0.03f, {2.4f}, {2.4f}, 1.4f},
        {"a negative gap counts as 0", {4, 2}, -0.5f, {2.4f, 2.4f}, {2.4f, 1.2f}, 0.7f},
        {"values down to zero and below keep the narrowest edges", {10, 0, -5}, 0, {2.4f, 2.4f, 0.08f}, {2.4f, 0.06f, 0.06f}, 1.4f / 3},
    };
    for (const auto& c : cases) {
        const auto data = MakeValues({c.values});
        const auto segments = FunnelChartBuilder::Build(&data->series[0], &config, c.gap);
        ASSERT_EQ(segments.size(), c.values.size()) << c.name;
        for (std::size_t k = 0; k < segments.size(); ++k) {
            EXPECT_NEAR(segments[k].topWidth, c.tops[k], 1e-5f) << c.name << " " << k;
            EXPECT_NEAR(segments[k].bottomWidth, c.bottoms[k], 1e-5f) << c.name << " " << k;
            EXPECT_NEAR(segments[k].height, c.height, 1e-5f) << c.name;
        }
    }
}

// With the default gap, 47 gaps alone would be taller than the plot: the gap gives way so that
// every segment keeps a positive height and the stack still fills the plot from the top down.
TEST_F(FunnelChartBuilderTest, ManySegmentsKeepAPositiveHeightAndDoNotOverlap) {
    // 48 is the first count whose gaps of 0.03 exceed the plot, since 47 * 0.03 is 1.41 against
    // 1.4. 200 goes far beyond it.
    for (const int n : {48, 200}) {
        SCOPED_TRACE(n);
        std::vector<float> values;
        // Values run from n down to 1, so the data is already in rank order and all of them are
        // positive.
        for (int i = 0; i < n; ++i) values.push_back(static_cast<float>(n - i));
        const auto data = MakeValues({values});
        const auto segments = FunnelChartBuilder::Build(&data->series[0], &config, config.segmentGap);
        ASSERT_EQ(segments.size(), static_cast<std::size_t>(n));
        const float h = segments[0].height;
        // For 48 segments an even share is about 0.0292, so each must keep at least 0.0146. The
        // small allowance covers float rounding.
        EXPECT_GE(h, 1.4f / (2.0f * static_cast<float>(n)) - 1e-6f) << "at least half a share of the height";
        EXPECT_NEAR(segments[0].center.y + h / 2, 1.4f, 1e-4f) << "the first top edge is the plot's top";
        EXPECT_NEAR(segments.back().center.y - h / 2, 0.0f, 1e-4f) << "the last bottom edge is the axis";
        for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
            EXPECT_EQ(segments[k].height, h);
            const float bottom = segments[k].center.y - h / 2;
            const float nextTop = segments[k + 1].center.y + h / 2;
            // The gap may shrink but must stay above zero, so neighbours neither touch nor
            // overlap. An assert ends the test at the first bad pair instead of reporting up to
            // 199 of them.
            ASSERT_GT(bottom - nextTop, 0.0f) << "segments " << k << " and " << k + 1 << " keep a gap";
        }
    }
}

// Widths are relative to the largest value, so a largest value of zero leaves nothing to scale by
// and the result is empty. This differs from a zero below a positive largest value, which still
// gets a narrow segment.
TEST_F(FunnelChartBuilderTest, NothingWithoutAPositiveLargestValue) {
    const auto none = MakeValues({{0, -2}, {}});
    EXPECT_TRUE(FunnelChartBuilder::Build(&none->series[0], &config, 0.03f).empty());
    EXPECT_TRUE(FunnelChartBuilder::Build(&none->series[1], &config, 0.03f).empty()) << "no points";
    EXPECT_TRUE(FunnelChartBuilder::Build(nullptr, &config, 0.03f).empty());
    const auto some = MakeValues({{1}});
    EXPECT_TRUE(FunnelChartBuilder::Build(&some->series[0], nullptr, 0.03f).empty());
}

}  // namespace
