#include <gtest/gtest.h>

#include <vector>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Geometry/BarChartBuilder.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::BarChartConfig;
using DataViz::Visualization::PaletteUtility;
using DataViz::Visualization::Geometry::BarChartBuilder;
using DataViz::Visualization::Geometry::BarPrimitive;
using Engine::Vector3;
using TestSupport::Near;
using VisualizationTesting::MakeValues;

class BarChartBuilderTest : public ::testing::Test {
protected:
    BarChartConfig config;  // 2.4 x 1.4, 0.45 deep
};

TEST_F(BarChartBuilderTest, OneSeriesGivesEveryCategoryASlotAndAColourOfItsOwn) {
    const auto data = MakeValues({{1, 2, 3, 4}});  // axis 0 to 4
    const std::vector<BarPrimitive> bars = BarChartBuilder::Build(data.get(), &config);
    ASSERT_EQ(bars.size(), 4u);
    // Four categories share 2.4, so a slot is 0.6 wide and the first centre is at 0.3. A lone
    // series fills 0.72 of its slot, which gives the width of 0.432.
    const float centres[] = {0.3f, 0.9f, 1.5f, 2.1f};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const BarPrimitive& bar = bars[i];
        const float height = 1.4f * static_cast<float>(i + 1) / 4;
        // The bar holds the address of the point inside data, not a copy, so data has to outlive
        // the bars.
        EXPECT_EQ(bar.point, &data->series[0].points[i]);
        EXPECT_EQ(bar.series, &data->series[0]);
        EXPECT_EQ(bar.color, PaletteUtility::ColorAt(static_cast<int>(i)));
        EXPECT_TRUE(Near(bar.center, {centres[i], height / 2, 0})) << i;
        EXPECT_TRUE(Near(bar.size, {0.432f, height, 0.45f})) << i;
    }
}

TEST_F(BarChartBuilderTest, SeriesStandSideBySideInTheSlotAndFurtherBack) {
    config.plotDepth = 0.4f;
    const auto data = MakeValues({{2, 4, 8}, {8, 2, 4}});  // slots of 0.8; axis 0 to 8
    const std::vector<BarPrimitive> bars = BarChartBuilder::Build(data.get(), &config);
    ASSERT_EQ(bars.size(), 6u);
    for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t i = 0; i < 3; ++i) {
            // Both series have three points, so series s starts at index s * 3.
            const BarPrimitive& bar = bars[s * 3 + i];
            const float height = 1.4f * data->series[s].points[i].value / 8;
            EXPECT_EQ(bar.point, &data->series[s].points[i]);
            EXPECT_EQ(bar.color, PaletteUtility::ColorAt(static_cast<int>(s))) << "coloured by series";
            // In a slot of 0.8 the two bars stand 0.32 apart, 0.16 to each side of the slot's
            // centre. Each is 0.288 wide, which leaves 0.032 between them. The second series also
            // sits 0.06 further back.
            const float x = 0.8f * (static_cast<float>(i) + 0.5f) + (s == 0 ? -0.16f : 0.16f);
            EXPECT_TRUE(Near(bar.center, {x, height / 2, s == 0 ? 0.0f : 0.06f})) << s << "," << i;
            EXPECT_TRUE(Near(bar.size, {0.288f, height, 0.4f})) << s << "," << i;
        }
    }
}

TEST_F(BarChartBuilderTest, TheLongestSeriesSetsTheSlotsAndAPointKeepsItsOwnIndex) {
    const auto data = MakeValues({{5, 5}, {5, 5, 5, 5}});  // slots of 0.6, bars 0.24 wide
    const auto bars = BarChartBuilder::Build(data.get(), &config);
    ASSERT_EQ(bars.size(), 6u);
    // Series 0 has two points and fills bars 0 and 1, so series 1 takes bars 2 to 5. Slot 1 is
    // centred at 0.9 and slot 3 at 2.1, even though series 0 has nothing in the last two slots.
    EXPECT_NEAR(bars[1].center.x, 0.9f - 0.12f, 1e-5f) << "series 0, point 1";
    EXPECT_NEAR(bars[5].center.x, 2.1f + 0.12f, 1e-5f) << "series 1, point 3";
    EXPECT_NEAR(bars[5].size.x, 0.216f, 1e-5f);
}

TEST_F(BarChartBuilderTest, BarsNeverDropBelowTheMinimumHeight) {
    // Heights bottom out at 0.02. In the last row 0.001 of 100 would give 0.000014 on a plot 1.4
    // high, too thin to see, so the minimum replaces it. The all-zero row has no largest value to
    // scale by, hence the axis of 0 to 1.
    const struct {
        const char* name;
        std::vector<float> values;
        std::vector<float> heights;
    } cases[] = {
        {"all zero: axis 0 to 1", {0, 0}, {0.02f, 0.02f}},
        {"negative values draw as zero", {-3, 10}, {0.02f, 1.4f}},
        {"tiny against the largest", {0.001f, 100}, {0.02f, 1.4f}},
    };
    for (const auto& c : cases) {
        const auto data = MakeValues({c.values});
        const auto bars = BarChartBuilder::Build(data.get(), &config);
        ASSERT_EQ(bars.size(), c.heights.size()) << c.name;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i].size.y, c.heights[i], 1e-5f) << c.name;
            // The centre follows the raised height, so a bar at the minimum still rests on the
            // base line instead of sinking through it.
            EXPECT_NEAR(bars[i].center.y, c.heights[i] / 2, 1e-5f) << c.name << ": stands on y = 0";
        }
    }
}

// Missing input gives an empty result rather than a failure, including series that exist but hold
// no points.
TEST_F(BarChartBuilderTest, NothingWithoutDataPointsOrConfiguration) {
    const auto data = MakeValues({{1, 2}});
    EXPECT_TRUE(BarChartBuilder::Build(nullptr, &config).empty());
    EXPECT_TRUE(BarChartBuilder::Build(data.get(), nullptr).empty());
    EXPECT_TRUE(BarChartBuilder::Build(MakeValues({}).get(), &config).empty()) << "no series";
    EXPECT_TRUE(BarChartBuilder::Build(MakeValues({{}, {}}).get(), &config).empty()) << "no points";
}

}  // namespace
