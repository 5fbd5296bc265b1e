#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Geometry/PictographBuilder.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::PaletteUtility;
using DataViz::Visualization::PictographConfig;
using DataViz::Visualization::Geometry::PictographBuilder;
using DataViz::Visualization::Geometry::PictographColumn;
using DataViz::Visualization::Geometry::PictographIcon;
using Engine::Vector3;
using TestSupport::Near;
using VisualizationTesting::MakeValues;

class PictographBuilderTest : public ::testing::Test {
protected:
    // The icons of each point, in order.
    std::vector<int> Counts(const std::vector<float>& values) {
        // Kept in a member because the icons and columns still point into the data set after this
        // function has returned.
        data = MakeValues({values});
        PictographBuilder::Build(&data->series[0], &config, icons, columns, valuePerIcon);
        std::vector<int> counts(values.size(), 0);
        // The distance from the first point is the point's index. A point without icons keeps its
        // 0.
        for (const auto& icon : icons) ++counts[static_cast<std::size_t>(icon.point - data->series[0].points.data())];
        return counts;
    }

    PictographConfig config;  // 12 icons at most, rows of 6, icons 0.16 x 0.28 x 0.16 on 2.4 m
    DataViz::Data::DataSetPtr data;
    std::vector<PictographIcon> icons;
    std::vector<PictographColumn> columns;
    float valuePerIcon = 0;
};

TEST_F(PictographBuilderTest, IconsStackInRowsAndFurtherLayersComeNearer) {
    EXPECT_EQ(Counts({12, 6, 3}), (std::vector<int>{12, 6, 3}));
    EXPECT_FLOAT_EQ(valuePerIcon, 1) << "the largest value over 12 icons";
    const auto& points = data->series[0].points;
    ASSERT_EQ(columns.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(columns[i].point, &points[i]);
        // Slots are 2.4 / 3 = 0.8 wide, so the labels stand at their centres 0.4, 1.2 and 2.0.
        EXPECT_TRUE(Near(columns[i].labelPosition, {0.8f * (static_cast<float>(i) + 0.5f), -0.12f, 0}));
    }
    // The first column: two layers of six, the second nearer the viewer by an icon and the gap.
    for (int j = 0; j < 12; ++j) {
        const PictographIcon& icon = icons[static_cast<std::size_t>(j)];
        EXPECT_EQ(icon.point, &points[0]);
        EXPECT_EQ(icon.series, &data->series[0]);
        EXPECT_EQ(icon.color, PaletteUtility::ColorAt(0));
        // Icon 7, for example, is in row 1 of layer 1: y = 0.14 + 0.32 = 0.46 and z = -0.22. The
        // 0.14 is half an icon's height, which rests the bottom row on y = 0.
        const auto row = static_cast<float>(j % 6);
        const auto layer = static_cast<float>(j / 6);
        EXPECT_TRUE(Near(icon.position, {0.4f, 0.14f + 0.32f * row, -0.22f * layer})) << j;
        EXPECT_TRUE(Near(icon.size, {0.16f, 0.28f, 0.16f}));
    }
    // Icons 12 to 17 belong to the second point, so 17 is its top one, in row 5. Icon 18 is the
    // first of the third point and takes its colour from that point's index, 2.
    EXPECT_TRUE(Near(icons[17].position, {1.2f, 0.14f + 0.32f * 5, 0})) << "the second column fills one layer";
    EXPECT_EQ(icons[18].color, PaletteUtility::ColorAt(2));
}

TEST_F(PictographBuilderTest, CountsAreRoundedAndHeldToTheColumn) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::vector<float> values;
        // 0 asks for the automatic value, the largest one divided by the icon limit.
        float configured;
        int maxIcons;
        float valuePerIcon;
        std::vector<int> counts;
    } cases[] = {
        {"automatic: 30 over 12 icons", {30, 10}, 0, 12, 2.5f, {12, 4}},
        {"capped", {100}, 1, 12, 1, {12}},
        {"halves go to the even neighbour", {2.5f, 3.5f}, 1, 12, 1, {2, 4}},
        {"a negative value has no icons", {-4, 2}, 1, 12, 1, {0, 2}},
        {"a huge quotient is a full column", {1e30f, 5}, 1, 12, 1, {12, 5}},
        {"a tiny value per icon is a full column", {5}, 1e-30f, 12, 1e-30f, {12}},
        {"an infinite value is a full column", {Infinity}, 1, 12, 1, {12}},
        {"a value that is not a number has no icons", {NaN, 3}, 1, 12, 1, {0, 3}},
        {"no positive value: one per icon", {-1, 0}, 0, 12, 1, {0, 0}},
        {"no icons allowed", {12, 6}, 0, 0, 12, {0, 0}},
    };
    // Every case sets both fields, so none depends on the one before. Quotients such as 1e30 or
    // infinity do not fit an integer and have to be limited before they are converted. With a
    // limit of 0 the automatic value is the largest value itself, 12, and not a division by 0.
    for (const auto& c : cases) {
        config.valuePerIcon = c.configured;
        config.maxIconsPerPoint = c.maxIcons;
        EXPECT_EQ(Counts(c.values), c.counts) << c.name;
        EXPECT_FLOAT_EQ(valuePerIcon, c.valuePerIcon) << c.name;
        EXPECT_EQ(columns.size(), c.values.size()) << c.name << ": every point has a column";
    }
}

TEST_F(PictographBuilderTest, NarrowSlotsNarrowTheIconsDownToAMinimum) {
    const struct {
        int points;
        float width;
    } cases[] = {{3, 0.16f}, {20, 0.04f}, {80, 0.04f}};  // slots 0.8, 0.12 (less the gap 0.08), 0.03
    // With one per icon and values of 1 each point gets exactly one icon, so the last icon is that
    // of the last point.
    config.valuePerIcon = 1;
    for (const auto& c : cases) {
        Counts(std::vector<float>(static_cast<std::size_t>(c.points), 1.0f));
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(c.points));
        // For 80 points the slot less the gap would be 0.03 - 0.08, below zero, and the minimum of
        // 0.04 takes over.
        EXPECT_FLOAT_EQ(icons.back().size.x, c.width) << c.points;
        // Half a slot in from the right edge: 2.4 - 1.2 / 3 = 2.0 for three points.
        EXPECT_NEAR(icons.back().position.x, 2.4f - 1.2f / static_cast<float>(c.points), 1e-5f) << c.points;
    }
}

TEST_F(PictographBuilderTest, NothingWithoutPointsOrConfiguration) {
    // Leaves icons behind, so that the empty lists below show they were cleared.
    Counts({5});
    const auto empty = MakeValues({{}});
    PictographBuilder::Build(&empty->series[0], &config, icons, columns, valuePerIcon);
    EXPECT_TRUE(icons.empty());
    EXPECT_TRUE(columns.empty());
    EXPECT_EQ(valuePerIcon, 1);
    Counts({5});
    PictographBuilder::Build(&data->series[0], nullptr, icons, columns, valuePerIcon);
    EXPECT_TRUE(icons.empty());
    EXPECT_EQ(valuePerIcon, 1);
}

}  // namespace
