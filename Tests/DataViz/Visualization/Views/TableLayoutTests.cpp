/*
 * Checks the arithmetic that gives table columns their widths. Texts are measured, the measures
 * become an ideal width per column, and Allocate divides the strip in proportion to the ideals
 * without going below the minimums; AssignWidths runs these steps together and stores the result
 * in the columns. The pure calculations use plain tests, while strip widths and font measuring
 * need a scene with a canvas or a label.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Visualization/Views/TableLayout.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Data::DataPoint;
using DataViz::Data::DataSeries;
using DataViz::Visualization::Views::TableColumn;
using DataViz::Visualization::Views::TableLayout;

TEST(TableLayoutTest, SharesFollowTheIdealsAndNeverFallBelowAMinimum) {
    struct Case {
        std::vector<float> ideals, mins;
        float available;
        std::vector<float> shares;
    };
    // In the first case 100 to 300 divides 200 into 50 and 150. As 50 is under the minimum of 72,
    // the first column gets 72 and the remaining 128 goes to the second. With 600 both
    // proportional shares clear their minimums.
    const std::vector<Case> cases = {
        {{100, 300}, {72, 52}, 200, {72, 128}},
        {{100, 300}, {72, 52}, 600, {150, 450}},
        // The minimums win even beyond the strip.
        {{80, 80, 80}, {140, 40, 40}, 200, {140, 40, 40}},
        {{100, 100}, {40, 40}, 0, {40, 40}},
        // A column without an ideal still gets a sliver of weight.
        {{0, 100}, {0, 0}, 100.01f, {0.01f, 100}},
        {{}, {}, 300, {}},
    };
    for (const auto& c : cases) {
        const auto shares = TableLayout::Allocate(c.ideals, c.mins, c.available);
        ASSERT_EQ(shares.size(), c.shares.size()) << c.available;
        for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], c.shares[i], 1e-3) << c.available << " #" << i;
    }
}

// A suite name of its own is needed because GoogleTest does not allow TEST and TEST_F to share
// one.
class TableLayoutSceneTest : public TestSupport::RuntimeFixture {};

TEST_F(TableLayoutSceneTest, TheStripIsTheCanvasLessMarginsAndSpacing) {
    auto& canvas = Engine::SceneObject::Create("Canvas").AddComponent<Engine::Canvas>();
    canvas.GetRectTransform().SetSizeDelta({720, 400});
    // 720 less 56 of margins leaves 664, and five columns have four gaps of 4 between them: 664 -
    // 16 = 648.
    EXPECT_FLOAT_EQ(TableLayout::StripWidth(&canvas, 5), 648);
    EXPECT_FLOAT_EQ(TableLayout::StripWidth(&canvas, 1), 664);
    // No columns count as no gaps; one gap fewer than none would wrongly add 4.
    EXPECT_FLOAT_EQ(TableLayout::StripWidth(&canvas, 0), 664);
    EXPECT_FLOAT_EQ(TableLayout::StripWidth(nullptr, 5), 648) << "720 is assumed without a canvas";
    canvas.GetRectTransform().SetSizeDelta({1, 400});
    EXPECT_FLOAT_EQ(TableLayout::StripWidth(&canvas, 2), 660) << "nor with a canvas 1 wide";
    canvas.GetRectTransform().SetSizeDelta({300, 400});
    // 199 gaps would need 796, far more than the canvas has, so the width stops at the floor of
    // 120.
    EXPECT_FLOAT_EQ(TableLayout::StripWidth(&canvas, 200), 120);
}

TEST_F(TableLayoutSceneTest, TextsMeasureAtTheLabelsLargestSizeOrByCharacters) {
    EXPECT_FLOAT_EQ(TableLayout::MeasureText("", nullptr), 0);
    EXPECT_FLOAT_EQ(TableLayout::MeasureText("Kenya", nullptr), 42.5f);
    // UTF-16 code units: "é" is one, an emoji two.
    EXPECT_FLOAT_EQ(TableLayout::MeasureText("Café \xF0\x9F\x8C\xB3", nullptr), 8.5f * 7);

    auto& label = Engine::SceneObject::Create("Label").AddComponent<Engine::UiTextLabel>();
    label.fontSize = 12;
    const float atTwelve = TableLayout::MeasureText("Households", &label);
    EXPECT_GT(atTwelve, 1);
    // 85 is what ten characters give at the fallback of 8.5 each.
    EXPECT_NE(atTwelve, 85) << "a label measures its font";
    label.enableAutoSizing = true;
    label.fontSizeMax = 24;
    EXPECT_NEAR(TableLayout::MeasureText("Households", &label), atTwelve * 2, 0.5f);
    EXPECT_FLOAT_EQ(label.fontSize, 12) << "the font size is restored";
    // A largest size of 1 does not count as a limit, so the label is measured at its own 12 again.
    label.fontSizeMax = 1;
    EXPECT_FLOAT_EQ(TableLayout::MeasureText("Households", &label), atTwelve);
}

TEST(TableLayoutTest, HeadersAndTextsAreClassedForTheirWidths) {
    for (const char* text : {"1,234", "12.5 %", "-3", "+4", "1 000", "\xD9\xA3"})
        EXPECT_TRUE(TableLayout::IsPlainNumber(text)) << text;
    // At least one digit is required, and a letter rules the text out, even in "1e5".
    for (const char* text : {"", "   ", "%", "12 days", "1e5", "N/A"}) EXPECT_FALSE(TableLayout::IsPlainNumber(text)) << text;

    struct Case {
        const char* header;
        bool numeric;
        float minimum, scale;
    };
    // Headers are compared without case and outer spaces, as " value " and "DAYS" show. Passing
    // true makes the scale 0.9 whatever the header is.
    for (const Case c : {Case{"Households", true, 40, 1}, Case{" value ", true, 40, 1.05f}, Case{"DAYS", true, 40, 1},
                         Case{"Label", false, 72, 1.1f}, Case{"details", false, 72, 1.1f}, Case{"Health outcome", false, 52, 1.1f},
                         Case{"Period", false, 52, 1}, Case{"", false, 52, 1}}) {
        EXPECT_EQ(TableLayout::IsNumericHeader(c.header), c.numeric) << c.header;
        EXPECT_FLOAT_EQ(TableLayout::BaseMinimum(c.header), c.minimum) << c.header;
        EXPECT_FLOAT_EQ(TableLayout::SemanticScale(c.header, false), c.scale) << c.header;
        EXPECT_FLOAT_EQ(TableLayout::SemanticScale(c.header, true), 0.9f) << c.header;
    }
}

// A column showing each point's label.
TableColumn LabelColumn(std::string header) {
    return {std::move(header), [](const DataPoint& point) { return point.label; }};
}

// A column showing the same text in every row.
TableColumn Fixed(std::string header, std::string text) {
    // The text is moved into the closure, so the column can still return it after Fixed has ended.
    return {std::move(header), [text = std::move(text)](const DataPoint&) { return text; }};
}

DataSeries SeriesOf(std::vector<std::string> labels) {
    DataSeries series;
    for (auto& label : labels) series.points.emplace_back("id", std::move(label), 1.0f);
    return series;
}

TEST(TableLayoutTest, IdealsComeFromTheWidestOfTheFirstRows) {
    // Without a label every character is 8.5 wide: a plain number is capped at 108 before its 0.9,
    // a numeric header over words needs 140, and long texts grow more slowly above 200.
    std::vector<TableColumn> columns = {Fixed("Count", "1,234,567,890,123"), Fixed("Households", "12 people"),
                                        Fixed("Note", std::string(40, 'x'))};
    const DataSeries series = SeriesOf({"a"});
    const float dampedLong = (200 + std::pow(40 * 8.5f + 18 - 200, 0.85f)) * 1.1f;
    // The first text is 17 characters, 144.5 wide, and is cut to 108, then scaled to 97.2.
    // "Households" would need only 85 + 18 = 103 and is raised to 140. The note's 340 + 18 = 358
    // shrinks to about 274 before its factor of 1.1.
    const std::vector<float> ideals = {108 * 0.9f, 140, dampedLong};
    float sum = 0;
    for (float ideal : ideals) sum += ideal;

    // The strip is exactly as wide as the ideals together, so each column's share equals its ideal
    // and can be compared directly.
    TableLayout::AssignWidths(columns, &series, 100, nullptr, sum);
    EXPECT_FLOAT_EQ(columns[0].MinWidth, 40);
    EXPECT_FLOAT_EQ(columns[1].MinWidth, 140);
    EXPECT_FLOAT_EQ(columns[2].MinWidth, 52);
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_NEAR(columns[i].PreferredWidth, ideals[i], 1e-3) << columns[i].Header;

    // Only the first maxRows, and never more than 24, are measured.
    for (const int maxRows : {1, 30}) {
        // The wide label is the 25th point. A cap of 1 stops long before it and a cap of 30 is cut
        // to 24, so neither may let it widen the column.
        DataSeries many = SeriesOf(std::vector<std::string>(24, "ab"));
        many.points.emplace_back("id", std::string(30, 'w'), 1.0f);
        std::vector<TableColumn> pair = {LabelColumn("Period"), {"Value", {}}};
        TableLayout::AssignWidths(pair, &many, maxRows, nullptr, 1000);
        // "Period" (51 + 18) against "Value" without cells, which is not a plain number: 140.
        EXPECT_NEAR(pair[0].PreferredWidth / pair[1].PreferredWidth, 69 / 140.0f, 1e-4) << maxRows;
    }
    std::vector<TableColumn> none;
    TableLayout::AssignWidths(none, &series, 100, nullptr, 500);
    EXPECT_TRUE(none.empty());
}

}  // namespace
