#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/FunnelChartConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Host/GlyphKind.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Tests/DataViz/Visualization/ScopedViewFactory.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Data::AggregateMode;
using DataViz::Data::DataPoint;
using DataViz::Data::DataSeries;
using Strings = std::vector<std::string>;
using TestSupport::Probe;
using VisualizationTesting::MakeSet;
using VisualizationTesting::StandInTargets;

// One of each kind, in the order of the kinds' values.
std::vector<std::unique_ptr<VisualizationConfig>> OneOfEach() {
    // The position in this list must equal the numeric value of the kind, because
    // NamesAreTheOptionValues indexes it with that number. A new kind belongs at the place its
    // value dictates.
    std::vector<std::unique_ptr<VisualizationConfig>> configs;
    configs.push_back(std::make_unique<LineChartConfig>());
    configs.push_back(std::make_unique<BarChartConfig>());
    configs.push_back(std::make_unique<PieChartConfig>());
    configs.push_back(std::make_unique<FunnelChartConfig>());
    configs.push_back(std::make_unique<TableConfig>());
    configs.push_back(std::make_unique<SummaryConfig>());
    configs.push_back(std::make_unique<EnvironmentConfig>());
    configs.push_back(std::make_unique<PictographConfig>());
    return configs;
}

// Points share one id and label, so results depend on the values and their order alone. An empty
// list gives a series without points.
DataSeries Series(std::vector<float> values) {
    DataSeries series;
    for (float value : values) series.points.emplace_back("id", "label", value);
    return series;
}

TEST(VisualizationKind, NamesAreTheOptionValues) {
    // The index is the numeric value of the kind, so this list pins the numbering as well as the
    // spelling: index 2 must be "Pie" in both directions.
    const Strings names = {"Line", "Bar", "Pie", "Funnel", "Table", "Summary", "Environment", "Pictograph"};
    auto configs = OneOfEach();
    for (std::size_t value = 0; value < names.size(); ++value) {
        const auto kind = static_cast<VisualizationKind>(value);
        EXPECT_EQ(configs[value]->Kind(), kind) << names[value];
        EXPECT_EQ(VisualizationKindName(kind), names[value]);
        EXPECT_EQ(ParseVisualizationKind(names[value]), kind);
    }
    // Parsing wants the exact name. Other case, surrounding spaces, a number or a longer word
    // gives no kind at all, and never a default one.
    for (const char* other : {"bar", "BAR", " Bar", "Bar ", "", "1", "Lines"}) EXPECT_EQ(ParseVisualizationKind(other), std::nullopt) << other;
    // Pictograph is 7, so 8 is the first value past the end. Values without a name are written as
    // their number, which keeps them readable in messages but does not parse back, as "1" above
    // shows.
    EXPECT_EQ(VisualizationKindName(static_cast<VisualizationKind>(8)), "8");
    EXPECT_EQ(VisualizationKindName(static_cast<VisualizationKind>(-1)), "-1");
    // The numbers themselves are fixed here, so inserting or reordering members of either enum
    // fails the test.
    EXPECT_EQ(static_cast<int>(GlyphKind::Cylinder), 0);
    EXPECT_EQ(static_cast<int>(GlyphKind::Cube), 1);
    EXPECT_EQ(static_cast<int>(GlyphKind::Sphere), 2);
    EXPECT_EQ(static_cast<int>(SpawnMode::OnePerPoint), 0);
    EXPECT_EQ(static_cast<int>(SpawnMode::ValueAsCount), 1);
}

TEST(VisualizationConfig, DefaultsOfEveryKind) {
    for (const auto& config : OneOfEach()) {
        SCOPED_TRACE(VisualizationKindName(config->Kind()));
        EXPECT_EQ(config->displayName, "");
        EXPECT_TRUE(config->RequiredDataTags().empty());
        EXPECT_TRUE(config->RequiredSceneCapabilities().empty());
        EXPECT_TRUE(config->ShowTitle());
        EXPECT_EQ(config->WorldScale(), 1.0f);
        // The plot defaults are checked for configurations derived from ChartVisualizationConfig.
        // For the others the cast gives null and the block is skipped.
        if (auto* chart = dynamic_cast<ChartVisualizationConfig*>(config.get())) {
            EXPECT_EQ(chart->plotWidth, 2.4f);
            EXPECT_EQ(chart->plotHeight, 1.4f);
            EXPECT_EQ(chart->plotDepth, 0.45f);
            EXPECT_EQ(chart->ResolvedDepth(), 0.45f);
            EXPECT_TRUE(chart->showLabels);
            EXPECT_TRUE(chart->showGrid);
            EXPECT_EQ(chart->labelSize, 0.07f);
        }
    }

    LineChartConfig line;
    EXPECT_EQ(line.lineWidth, 0.03f);
    EXPECT_EQ(line.markerSize, 0.08f);
    EXPECT_TRUE(line.showMarkers);
    PieChartConfig pie;
    EXPECT_EQ(pie.innerRadiusPercent, 0.0f);
    EXPECT_EQ(pie.explodeAmount, 0.04f);
    EXPECT_EQ(FunnelChartConfig().segmentGap, 0.03f);

    TableConfig table;
    EXPECT_EQ(table.fontSize, 22.0f);
    EXPECT_EQ(table.maxRows, 100);
    EXPECT_EQ(table.worldWidth, 1.8f);

    SummaryConfig summary;
    EXPECT_TRUE(summary.showCount);
    EXPECT_TRUE(summary.showSum);
    EXPECT_FALSE(summary.showAverage);
    EXPECT_TRUE(summary.showMin);
    EXPECT_TRUE(summary.showMax);
    EXPECT_EQ(summary.worldWidth, 1.6f);

    PictographConfig pictograph;
    EXPECT_EQ(pictograph.valuePerIcon, 0.0f);
    EXPECT_EQ(pictograph.maxIconsPerPoint, 12);
    EXPECT_EQ(pictograph.stackHeight, 6);
    EXPECT_EQ(pictograph.iconSize.x, 0.16f);
    EXPECT_EQ(pictograph.iconSize.y, 0.28f);
    EXPECT_EQ(pictograph.iconSize.z, 0.16f);
    EXPECT_EQ(pictograph.plotWidth, 2.4f);
    EXPECT_EQ(pictograph.columnGap, 0.08f);
    EXPECT_EQ(pictograph.stackGap, 0.04f);
    EXPECT_EQ(pictograph.depthGap, 0.06f);
    EXPECT_TRUE(pictograph.showLabels);
    EXPECT_EQ(pictograph.labelSize, 0.06f);

    EnvironmentConfig environment;
    EXPECT_EQ(environment.valueMode, AggregateMode::Latest);
    EXPECT_TRUE(environment.autoRange);
    EXPECT_EQ(environment.minValue, 0.0f);
    EXPECT_EQ(environment.maxValue, 10.0f);
    // No template is assigned by default, and IsAlive answers false for that.
    EXPECT_FALSE(Engine::IsAlive(environment.spawnTemplate));
    EXPECT_EQ(environment.spawnMode, SpawnMode::ValueAsCount);
    EXPECT_EQ(environment.countMultiplier, 0.02f);
    EXPECT_EQ(environment.maxPerPoint, 25);
    EXPECT_TRUE(environment.scaleByValue);
    EXPECT_EQ(environment.minScale, 0.15f);
    EXPECT_EQ(environment.maxScale, 0.45f);
}

TEST(VisualizationConfig, DisplayNameFallsBackToTheAssetName) {
    BarChartConfig bar;
    bar.SetName("BarChart");
    // A display name made only of whitespace counts as missing and gives way to the asset name.
    // Otherwise it is shown as written: "  Bars " keeps its spaces, so the blank test must not
    // trim the stored text.
    struct Case {
        std::string authored;
        std::string shown;
    } cases[] = {{"", "BarChart"}, {" \t ", "BarChart"}, {"Bars", "Bars"}, {"  Bars ", "  Bars "}};
    for (const auto& c : cases) {
        bar.displayName = c.authored;
        EXPECT_EQ(bar.DisplayName(), c.shown) << '"' << c.authored << '"';
    }
}

TEST(VisualizationConfig, CodeBuiltConfigurations) {
    PieChartConfig pie;
    // One call sets both names, so a configuration built in code needs no separate SetName.
    pie.SetIdentity("Share of Requests");
    EXPECT_EQ(pie.GetName(), "Share of Requests");
    EXPECT_EQ(pie.DisplayName(), "Share of Requests");

    std::vector<std::string> tags = {"food-security", "demographics"};
    pie.SetRequirements(tags, {"water"});
    // Changing the caller's list afterwards must not show in the configuration, which therefore
    // has to hold its own copy.
    tags.push_back("later");
    EXPECT_EQ(pie.RequiredDataTags(), (Strings{"food-security", "demographics"}));
    EXPECT_EQ(pie.RequiredSceneCapabilities(), (Strings{"water"}));
    // A second call replaces the requirements. If it appended, the earlier tags would still be
    // there.
    pie.SetRequirements({}, {});
    EXPECT_TRUE(pie.RequiredDataTags().empty());
    EXPECT_TRUE(pie.RequiredSceneCapabilities().empty());

    pie.SetLook(false, 0.5f);
    EXPECT_FALSE(pie.ShowTitle());
    EXPECT_EQ(pie.WorldScale(), 0.5f);
}

TEST(VisualizationConfig, ResolvedDepthIsNeverThinnerThanFiveCentimetres) {
    FunnelChartConfig funnel;
    // The depth is the larger of the authored value and 0.05, so 0.051 passes unchanged while 0
    // and -2 are raised. For not-a-number the operand order matters: std::max(0.05f, depth) yields
    // 0.05, but std::max(depth, 0.05f) would hand the bad value on, since comparisons with it are
    // false.
    struct Case {
        float authored, resolved;
    } cases[] = {{0.45f, 0.45f}, {0.0f, 0.05f}, {0.05f, 0.05f}, {0.051f, 0.051f}, {-2.0f, 0.05f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.05f}};
    for (const auto& c : cases) {
        funnel.plotDepth = c.authored;
        EXPECT_EQ(funnel.ResolvedDepth(), c.resolved) << c.authored;
    }
}

TEST(VisualizationConfig, MenuAndRuntimeDefaultsOfTheBase) {
    const auto set = MakeSet("food-security-geography", "Requests");
    for (const auto& config : OneOfEach()) {
        const auto kind = config->Kind();
        // These two kinds restrict their data and have tests of their own below. The remaining
        // kinds accept whatever they are given.
        if (kind == VisualizationKind::Line || kind == VisualizationKind::Environment) continue;
        SCOPED_TRACE(VisualizationKindName(kind));
        EXPECT_TRUE(config->OfferInMenu());
        EXPECT_TRUE(config->OffersForDataId("anything"));
        EXPECT_TRUE(config->IsRuntimeCompatible(set.get()));
        // No data set at all is also acceptable to these kinds, while Line and Environment refuse
        // it.
        EXPECT_TRUE(config->IsRuntimeCompatible(nullptr));
        EXPECT_EQ(config->RuntimeIncompatibilityReason(set.get(), "Requests"), std::nullopt);
    }
}

TEST(LineChartConfig, OnlyTrendData) {
    LineChartConfig line;
    line.SetName("LineChart");
    // The match ignores case but not extra characters: "FOOD-SECURITY-TRENDS" counts, the same id
    // with a trailing space does not, and the bare word "trends" is not enough.
    struct Case {
        std::string id;
        bool trends;
    } cases[] = {
        {"food-security-trends", true},    {"FOOD-SECURITY-TRENDS", true}, {"Citizen-Reporter-Trends", true},
        {"food-security-geography", false}, {"food-security-trends ", false}, {"trends", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto set = MakeSet(c.id, "Requests");
        // The static test, the menu offer and the runtime check must agree for each id. Otherwise
        // a menu could offer a chart that is then refused.
        EXPECT_EQ(LineChartConfig::IsTrendsDataId(c.id), c.trends);
        EXPECT_EQ(line.OffersForDataId(c.id), c.trends);
        EXPECT_EQ(line.IsRuntimeCompatible(set.get()), c.trends);
        // The reason is empty exactly when the data fits. Otherwise it starts with the name passed
        // in, not one read from the data set, and then gives the configuration's name.
        const auto reason = line.RuntimeIncompatibilityReason(set.get(), "Requests");
        if (c.trends)
            EXPECT_EQ(reason, std::nullopt);
        else
            EXPECT_EQ(reason, "Requests cannot be visualized as LineChart. Line charts are only available for Trends data.");
    }
    EXPECT_TRUE(line.OfferInMenu());
    // A missing data set cannot be shown to hold trends, so it is refused, and the reason can
    // still be built because the subject is passed in separately.
    EXPECT_FALSE(line.IsRuntimeCompatible(nullptr));
    EXPECT_EQ(line.RuntimeIncompatibilityReason(nullptr, "This data set"),
              "This data set cannot be visualized as LineChart. Line charts are only available for Trends data.");
}

// Each test gets a fresh configuration with default values. SpawnScaleFor depends on that, as it
// uses the default scales 0.15 and 0.45 without setting them.
class EnvironmentConfigTest : public TestSupport::RuntimeFixture {
public:
    EnvironmentConfig config;
};

TEST_F(EnvironmentConfigTest, OfferedAndCompatibleOnlyWithAMatchingTarget) {
    config.SetName("EnvironmentChange");
    const auto food = MakeSet("food-security-geography", "Requests", {"food-security"});
    // The data is tagged "Water" and the target below "water", so the match has to ignore case.
    const auto flood = MakeSet("floods", "Floods", {"Water"});
    EXPECT_FALSE(config.OfferInMenu());
    EXPECT_FALSE(config.IsRuntimeCompatible(flood.get()));
    {
        // Lives only inside this block, so the water target is gone before the untagged one is
        // made. If it stayed, the last message would still list water.
        StandInTargets water({"water"});
        EXPECT_TRUE(config.OfferInMenu());
        EXPECT_TRUE(config.IsRuntimeCompatible(flood.get()));
        EXPECT_EQ(config.RuntimeIncompatibilityReason(flood.get(), "Floods"), std::nullopt);
        EXPECT_FALSE(config.IsRuntimeCompatible(food.get()));
        // With a target present, a missing data set still has no tag that could match.
        EXPECT_FALSE(config.IsRuntimeCompatible(nullptr));
        EXPECT_EQ(config.RuntimeIncompatibilityReason(food.get(), "Requests"),
                  "Requests cannot be visualized as EnvironmentChange. This view updates scene features for data tagged: water.");
    }
    // A target without a tag still counts as a target.
    StandInTargets untagged({""});
    EXPECT_TRUE(config.OfferInMenu());
    // There is no tag to list here, so the message falls back to its other wording, although
    // OfferInMenu has just answered true. The offer asks whether a target exists, the reason which
    // tags the targets have.
    EXPECT_EQ(config.RuntimeIncompatibilityReason(food.get(), "Requests"),
              "Requests cannot be visualized as EnvironmentChange. This scene has no environment features to change.");
}

TEST_F(EnvironmentConfigTest, NormalizedValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The series is aggregated by mode, then placed in the range as (value - min) / (max - min)
    // and limited to 0..1. Inside 0..10 the latest value 2.5 gives 0.25. Reversed, 10..0 gives
    // (2.5 - 10) / -10 = 0.75. A collapsed range is widened by 1, so 3.5 in 3..3 is read in 3..4
    // and gives 0.5. At 1e30 adding 1 changes nothing in a float, so the width stays zero and the
    // result is 0.
    struct Case {
        const char* what;
        AggregateMode mode;
        bool autoRange;
        float min, max;
        std::vector<float> values;
        float expected;
    } cases[] = {
        {"fixed range, above it", AggregateMode::Latest, false, 0, 10, {1, 12}, 1.0f},
        {"fixed range, inside", AggregateMode::Latest, false, 0, 10, {12, 2.5f}, 0.25f},
        {"fixed range, below it", AggregateMode::Latest, false, 0, 10, {-4}, 0.0f},
        {"fixed range collapsed", AggregateMode::Latest, false, 3, 3, {3.5f}, 0.5f},
        {"fixed range nearly collapsed", AggregateMode::Latest, false, 3, 3.000001f, {3.5f}, 0.5f},
        {"tiny fixed range counts as collapsed", AggregateMode::Latest, false, 0, 1e-38f, {0.5f}, 0.5f},
        {"reversed fixed range", AggregateMode::Latest, false, 10, 0, {2.5f}, 0.75f},
        {"fixed range of huge values cannot widen", AggregateMode::Latest, false, 1e30f, 1e30f, {1e30f}, 0.0f},
        {"fixed range not a number", AggregateMode::Latest, false, nan, nan, {1}, 0.0f},
        {"auto range, latest", AggregateMode::Latest, true, 0, 10, {2, 10, 4}, 0.25f},
        {"auto range, sum above the range", AggregateMode::Sum, true, 0, 10, {2, 10, 4}, 1.0f},
        {"auto range, average", AggregateMode::Average, true, 0, 10, {0, 4, 8}, 0.5f},
        {"auto range, flat series", AggregateMode::Max, true, 0, 10, {7, 7}, 0.0f},
        {"auto range, empty series", AggregateMode::Latest, true, 0, 10, {}, 0.0f},
    };
    // Auto range takes its limits from the points, not from minValue and maxValue: for 2, 10, 4
    // the range is 2..10, so the latest value gives (4 - 2) / 8 = 0.25. The sum 16 would give 1.75
    // and is cut to 1. The flat series 7, 7 is widened to 7..8 and its maximum lies at the bottom,
    // hence 0.
    for (const auto& c : cases) {
        config.valueMode = c.mode;
        config.autoRange = c.autoRange;
        config.minValue = c.min;
        config.maxValue = c.max;
        const DataSeries series = Series(c.values);
        EXPECT_FLOAT_EQ(config.NormalizedValue(&series), c.expected) << c.what;
    }
    // The maximum of 10 and the Latest mode remain from the last case, so 0 in -10..10 gives 10 /
    // 20 = 0.5.
    config.autoRange = false;
    config.minValue = -10;
    EXPECT_FLOAT_EQ(config.NormalizedValue(nullptr), 0.5f) << "a missing series aggregates to 0";
}

TEST_F(EnvironmentConfigTest, SpawnCountFor) {
    const float inf = std::numeric_limits<float>::infinity();
    // ValueAsCount multiplies, rounds to the nearest whole number with halves going to the even
    // one, and limits the result to 0..cap: 1149 * 0.02 = 22.98 gives 23. The limit has to apply
    // before the conversion to int, since 1e30 * 0.02 does not fit one and must still give 25.
    // Products that are not finite give 0, including infinity times 0. A negative cap also gives
    // 0. OnePerPoint ignores value, multiplier and cap.
    struct Case {
        SpawnMode mode;
        float multiplier;
        int cap;
        float value;
        int expected;
    } cases[] = {
        {SpawnMode::ValueAsCount, 0.5f, 25, 5, 2},  // 2.5 goes to the even neighbour
        {SpawnMode::ValueAsCount, 0.5f, 25, 7, 4},  // 3.5 too
        {SpawnMode::ValueAsCount, 0.5f, 25, 3, 2},
        {SpawnMode::ValueAsCount, 0.5f, 25, -5, 0},  // -2.5 gives -2, which spawns nothing
        {SpawnMode::ValueAsCount, 0.02f, 25, 5000, 25},
        {SpawnMode::ValueAsCount, 0.02f, 25, 1e30f, 25},
        {SpawnMode::ValueAsCount, 0.02f, 25, -40, 0},
        {SpawnMode::ValueAsCount, 0.02f, 25, 0, 0},
        {SpawnMode::ValueAsCount, 0.02f, 25, 1250, 25},
        {SpawnMode::ValueAsCount, 0.02f, 25, 1149, 23},
        {SpawnMode::ValueAsCount, 0.02f, -3, 500, 0},
        {SpawnMode::ValueAsCount, 0.02f, 25, inf, 0},
        {SpawnMode::ValueAsCount, 0.02f, 25, std::numeric_limits<float>::quiet_NaN(), 0},
        {SpawnMode::ValueAsCount, inf, 25, 0, 0},
        {SpawnMode::OnePerPoint, 0.02f, 25, 5000, 1},
        {SpawnMode::OnePerPoint, 0.02f, 0, -5, 1},
    };
    for (const auto& c : cases) {
        config.spawnMode = c.mode;
        config.countMultiplier = c.multiplier;
        config.maxPerPoint = c.cap;
        const DataPoint point("id", "label", c.value);
        EXPECT_EQ(config.SpawnCountFor(&point), c.expected) << c.value << " x " << c.multiplier << " capped at " << c.cap;
    }
    // The mode is still OnePerPoint from the last case, which gives 1 for a real point whatever
    // its value. A null point must therefore be handled before the mode is looked at.
    EXPECT_EQ(config.SpawnCountFor(nullptr), 0);
}

TEST_F(EnvironmentConfigTest, SpawnScaleFor) {
    // By value, the scale runs from 0.15 to 0.45 along the range: 5 in 0..10 gives 0.15 + 0.30 *
    // 0.5 = 0.30, and values outside stop at the ends. An empty range such as 4..4, or a reversed
    // one such as 5..2, has no usable position, so the middle scale 0.30 is taken. The same middle
    // serves when scaling by value is off.
    struct Case {
        bool byValue;
        float value, min, max;
        float expected;
    } cases[] = {
        {true, 0, 0, 10, 0.15f},    {true, 10, 0, 10, 0.45f},  {true, 5, 0, 10, 0.30f}, {true, -3, 0, 10, 0.15f},
        {true, 30, 0, 10, 0.45f},   {true, 99, 4, 4, 0.30f},   {true, 1, 5, 2, 0.30f},  {false, 10, 0, 10, 0.30f},
        {false, -1, 0, 10, 0.30f},
    };
    for (const auto& c : cases) {
        config.scaleByValue = c.byValue;
        EXPECT_FLOAT_EQ(config.SpawnScaleFor(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max << (c.byValue ? "" : " (not by value)");
    }
    // Shows that the middle is computed from the two fields: (1 + 3) / 2 = 2.
    config.minScale = 1;
    config.maxScale = 3;
    config.scaleByValue = false;
    EXPECT_FLOAT_EQ(config.SpawnScaleFor(0, 0, 1), 2.0f);
}

// Holds a table configuration and a parent under which views are made. Asset name and display name
// differ, so a test can tell which of them a view received.
class ViewCreationTest : public TestSupport::RuntimeFixture {
public:
    ViewCreationTest() {
        table.SetName("Table");
        table.displayName = "Requests Table";
        // The parent is moved, turned and scaled so that a view which kept its world placement
        // when attached would end up with a local transform other than the neutral one.
        parent.GetTransform().SetLocalPosition({1, 2, 3});
        parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
        parent.GetTransform().SetLocalScale({2, 2, 2});
        // Taking the journal empties it, so entries left from earlier do not mix with those a test
        // expects.
        TestSupport::TakeProbeJournal();
    }

    // Checks local values, so the parent's own transform plays no part in the result.
    static void ExpectAtLocalOrigin(const Engine::SceneObject& object) {
        const auto& transform = object.GetTransform();
        EXPECT_EQ(transform.GetLocalPosition(), Engine::Vector3::Zero);
        EXPECT_EQ(transform.GetLocalRotation(), Engine::Quaternion::Identity);
        EXPECT_EQ(transform.GetLocalScale(), Engine::Vector3::One);
    }

    TableConfig table;
    Engine::SceneObject& parent = Engine::SceneObject::Create("Stage");
};

TEST_F(ViewCreationTest, AKindWithoutAViewFactoryMakesNoView) {
    const VisualizationTesting::ScopedViewFactory none(VisualizationKind::Table, {});
    EXPECT_EQ(table.CreateView(&parent.GetTransform()), nullptr);
    EXPECT_EQ(log.Warnings(), (Strings{"VisualizationConfig 'Requests Table': no view is registered for Table."}));
    EXPECT_EQ(parent.GetChildCount(), 0u);
}

TEST_F(ViewCreationTest, CreateViewUsesTheFactoryOfItsKind) {
    std::vector<std::pair<const VisualizationConfig*, Engine::Transform*>> calls;
    const VisualizationTesting::ScopedViewFactory recorder(
        VisualizationKind::Table, [&calls](const VisualizationConfig& config, Engine::Transform* at) {
            calls.emplace_back(&config, at);
            return static_cast<Views::VisualizationBase*>(nullptr);
        });
    const VisualizationTesting::ScopedViewFactory bars(
        VisualizationKind::Bar, [](const VisualizationConfig&, Engine::Transform*) -> Views::VisualizationBase* {
            ADD_FAILURE() << "the bar factory ran for a table";
            return nullptr;
        });
    table.CreateView(&parent.GetTransform());
    table.CreateView(nullptr);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, &table);
    EXPECT_EQ(calls[0].second, &parent.GetTransform());
    EXPECT_EQ(calls[1].second, nullptr);
    EXPECT_TRUE(log.Warnings().empty());

    {
        const VisualizationTesting::ScopedViewFactory none(VisualizationKind::Table, {});
        EXPECT_EQ(table.CreateView(&parent.GetTransform()), nullptr);
        EXPECT_EQ(calls.size(), 2u);
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
    table.CreateView(nullptr);
    EXPECT_EQ(calls.size(), 3u) << "the factory it replaced is back";
}

// Which view a kind makes is the program's from its start: no reset forgets it.
TEST_F(ViewCreationTest, EveryKindHasItsViewWithoutRegistering) {
    const auto hasFactory = [](VisualizationKind kind) {
        const VisualizationConfig::ViewFactory factory = VisualizationConfig::SetViewFactory(kind, {});
        VisualizationConfig::SetViewFactory(kind, factory);
        return static_cast<bool>(factory);
    };
    for (int reset = 0; reset < 2; ++reset) {
        for (std::int32_t value = 0; value < 8; ++value) {
            const auto kind = static_cast<VisualizationKind>(value);
            EXPECT_TRUE(hasFactory(kind)) << VisualizationKindName(kind) << (reset != 0 ? " after a reset" : "");
        }
        Engine::Runtime::Reset();
    }
}

TEST_F(ViewCreationTest, InstantiateViewMakesANamedObjectAtTheParentsOrigin) {
    Probe& view = table.InstantiateView<Probe>(&parent.GetTransform());
    auto& object = view.GetSceneObject();
    EXPECT_EQ(object.GetName(), "Requests Table");
    EXPECT_EQ(object.GetParent(), &parent);
    ExpectAtLocalOrigin(object);
    EXPECT_EQ(object.GetComponents<Probe>().size(), 1u);
    // The journal entries carry the object's name at the time of the event. Seeing the display
    // name already in Awake proves that the object was named before the component was added.
    EXPECT_EQ(TestSupport::TakeProbeJournal(), (Strings{"Requests Table.Awake", "Requests Table.OnEnable"}));

    // A blank display name falls back to the asset name here too, and a null parent makes the view
    // a root object.
    table.displayName = " ";
    Probe& rootView = table.InstantiateView<Probe>(nullptr);
    EXPECT_EQ(rootView.GetName(), "Table");
    EXPECT_EQ(rootView.GetSceneObject().GetParent(), nullptr);
}

TEST_F(ViewCreationTest, InstantiateTemplateOrViewClonesTheTemplateActivated) {
    auto& templates = Engine::SceneObject::Create("Templates");
    templates.GetTransform().SetLocalPosition({5, 0, 0});
    auto& templateObject = templates.CreateChild("TableTemplate");
    // Position, scale and rotation all differ from the neutral values, so a clone at the local
    // origin must have been reset after copying.
    templateObject.GetTransform().SetLocalPosition({0, 1, 0});
    templateObject.GetTransform().SetLocalScale({3, 3, 3});
    templateObject.GetTransform().SetLocalEulerAngles({10, 20, 30});
    templateObject.CreateChild("Rows");
    // Deactivated before the Probe is added, so the template's own Awake and OnEnable do not run
    // and the journal later holds the clone's entries alone.
    templateObject.SetActive(false);
    Probe& templateView = templateObject.AddComponent<Probe>();

    Probe& view = table.InstantiateTemplateOrView<Probe>(&parent.GetTransform(), &templateView);
    auto& clone = view.GetSceneObject();
    EXPECT_NE(&view, &templateView);
    EXPECT_EQ(clone.GetName(), "Requests Table");
    EXPECT_EQ(clone.GetParent(), &parent);
    EXPECT_TRUE(clone.IsActiveSelf());
    ExpectAtLocalOrigin(clone);
    // The child came along, so the whole object was cloned and not just its view component.
    EXPECT_NE(clone.FindChild("Rows"), nullptr);
    // Named before it came alive.
    EXPECT_EQ(TestSupport::TakeProbeJournal(), (Strings{"Requests Table.Awake", "Requests Table.OnEnable"}));
    // The template stays as authored.
    EXPECT_FALSE(templateObject.IsActiveSelf());
    // Renaming, activating and resetting must happen on the clone. Done on the template, they
    // would carry over into each view made from it later.
    EXPECT_EQ(templateObject.GetName(), "TableTemplate");
    EXPECT_EQ(templateObject.GetTransform().GetLocalScale(), (Engine::Vector3{3, 3, 3}));

    // Without a template the view is built from nothing, with the same name and placement as the
    // clone but no children.
    Probe& bare = table.InstantiateTemplateOrView<Probe>(&parent.GetTransform(), nullptr);
    EXPECT_EQ(bare.GetName(), "Requests Table");
    EXPECT_EQ(bare.GetSceneObject().GetChildCount(), 0u);
    ExpectAtLocalOrigin(bare.GetSceneObject());
}

}  // namespace
