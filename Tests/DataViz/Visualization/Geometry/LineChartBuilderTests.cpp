#include <gtest/gtest.h>

#include <vector>

#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Geometry/LineChartBuilder.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::LineChartConfig;
using DataViz::Visualization::PaletteUtility;
using DataViz::Visualization::Geometry::LineChartBuilder;
using DataViz::Visualization::Geometry::LineMark;
using DataViz::Visualization::Geometry::LineStrip;
using Engine::Vector3;
using TestSupport::Near;
using VisualizationTesting::MakeValues;

class LineChartBuilderTest : public ::testing::Test {
protected:
    LineChartBuilderTest() { config.plotDepth = 0.4f; }

    void Build(const DataViz::Data::DataSet* data) { LineChartBuilder::Build(data, &config, 0.03f, 0.08f, strips, marks); }

    LineChartConfig config;  // 2.4 x 1.4
    std::vector<LineStrip> strips;
    std::vector<LineMark> marks;
};

TEST_F(LineChartBuilderTest, EachSeriesSpansTheWidthAndStandsBehindTheOneBefore) {
    // Axis 0 to 10 by 2; the empty series gets nothing but keeps its colour and depth.
    const auto data = MakeValues({{0, 5, 10, -2}, {}, {4, 8}, {6}});
    // Points are spread over the width of 2.4, so four stand 0.8 apart and a single one goes to
    // the middle at 1.2. Heights are value / 10 x 1.4: 5 gives 0.7, and -2 is held at 0. Depth
    // grows by 0.14 per series index, so series 2 lies at 0.28 although it is only the second
    // strip.
    Build(data.get());
    ASSERT_EQ(strips.size(), 3u);
    const struct {
        std::size_t series;
        std::vector<Vector3> positions;
    } expected[] = {
        {0, {{0, 0, 0}, {0.8f, 0.7f, 0}, {1.6f, 1.4f, 0}, {2.4f, 0, 0}}},
        {2, {{0, 0.56f, 0.28f}, {2.4f, 1.12f, 0.28f}}},
        {3, {{1.2f, 0.84f, 0.42f}}},
    };
    // Not reset between strips: 4 + 2 + 1 points make 7 marks.
    std::size_t mark = 0;
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const auto& e = expected[k];
        const LineStrip& strip = strips[k];
        const auto colour = PaletteUtility::ColorAt(static_cast<int>(e.series));
        EXPECT_EQ(strip.series, &data->series[e.series]);
        EXPECT_EQ(strip.color, colour);
        EXPECT_EQ(strip.width, 0.03f);
        ASSERT_EQ(strip.positions.size(), e.positions.size()) << k;
        for (std::size_t i = 0; i < e.positions.size(); ++i, ++mark) {
            EXPECT_TRUE(Near(strip.positions[i], e.positions[i])) << k << "," << i;
            ASSERT_LT(mark, marks.size());
            EXPECT_EQ(marks[mark].point, &data->series[e.series].points[i]);
            EXPECT_EQ(marks[mark].series, &data->series[e.series]);
            EXPECT_EQ(marks[mark].position, strip.positions[i]);
            EXPECT_EQ(marks[mark].color, colour);
            EXPECT_EQ(marks[mark].markerSize, 0.08f);
        }
    }
    EXPECT_EQ(marks.size(), mark);
}

TEST_F(LineChartBuilderTest, ListsAreRefilledAndEmptiedWithoutData) {
    const auto data = MakeValues({{0, 0, 0}});
    Build(data.get());
    Build(data.get());
    ASSERT_EQ(strips.size(), 1u);
    ASSERT_EQ(marks.size(), 3u);
    for (const auto& m : marks) EXPECT_EQ(m.position.y, 0.0f) << "all zero: a line along the axis";

    Build(nullptr);
    EXPECT_TRUE(strips.empty());
    EXPECT_TRUE(marks.empty());
    // Fills the lists again, so that the call without a configuration has something to empty.
    Build(data.get());
    LineChartBuilder::Build(data.get(), nullptr, 0.03f, 0.08f, strips, marks);
    EXPECT_TRUE(strips.empty());
    EXPECT_TRUE(marks.empty());
}

}  // namespace
