#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Core/SceneCapabilities.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Configs/LineChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::SceneCapabilities;
using DataViz::Data::DataSetPtr;
using Strings = std::vector<std::string>;
using VisualizationTesting::MakeSet;
using VisualizationTesting::StandInTargets;

// A kind whose own test always fails, with an authored reason.
class PickyConfig : public VisualizationConfig {
public:
    std::optional<std::string> reason;

    VisualizationKind Kind() const override { return VisualizationKind::Summary; }
    bool IsRuntimeCompatible(const DataViz::Data::DataSet*) const override { return false; }
    std::optional<std::string> RuntimeIncompatibilityReason(const DataViz::Data::DataSet*, std::string_view) const override {
        return reason;
    }
};

class VisualizationCompatibilityTest : public TestSupport::RuntimeFixture {
public:
    VisualizationCompatibilityTest() {
        bar.SetName("BarChart");
        bar.displayName = "Bar Chart";
        tagged.SetName("Tagged");
        tagged.displayName = "Demographic Bars";
        tagged.requiredDataTags = {"food-security", "", "trends"};
        scenic.SetName("Scenic");
        scenic.displayName = "Flood Bars";
        scenic.requiredDataTags = {"food-security"};
        scenic.requiredSceneCapabilities = {"water", " ", "forestSpawn", "FORESTSPAWN"};
        line.SetName("LineChart");
        line.displayName = "Line Chart";
        environment.SetName("EnvironmentChange");
        picky.SetName("Picky");
    }

    BarChartConfig bar, tagged, scenic;
    LineChartConfig line;
    EnvironmentConfig environment;
    PickyConfig picky;
};

TEST_F(VisualizationCompatibilityTest, EveryReasonText) {
    const DataSetPtr requests = MakeSet("food-security-geography", "Requests", {"FOOD-SECURITY"});
    struct Case {
        const char* what;
        const VisualizationConfig* config;
        DataSetPtr data;
        Strings targets;       // the stand-in environment targets' tags
        Strings capabilities;  // registered for the case
        std::string reason;
    } cases[] = {
        {"no configuration", nullptr, requests, {}, {}, "No visualization is selected."},
        {"nothing at all", nullptr, nullptr, {}, {}, "No visualization is selected."},
        {"no data set", &bar, nullptr, {}, {}, "Bar Chart has no data set to show."},
        {"no series", &bar, MakeSet("x", "Requests", {}, {}), {}, {},
         "Requests cannot be visualized as Bar Chart. It has no graphable series."},
        {"only series without points", &bar, MakeSet("x", "Requests", {}, {0, 0}), {}, {},
         "Requests cannot be visualized as Bar Chart."},
        {"a missing tag, blank entry skipped", &tagged, requests, {}, {},
         "Requests cannot be visualized as Demographic Bars. This view is only available for data tagged: trends."},
        {"only the missing scene capabilities, duplicates kept", &scenic, requests, {}, {"Water"},
         "Requests cannot be visualized as Flood Bars. This scene does not support: forestSpawn, FORESTSPAWN."},
        {"a tag and a capability missing: the tag speaks", &scenic, MakeSet("x", "Requests", {"climate"}), {}, {},
         "Requests cannot be visualized as Flood Bars. This view is only available for data tagged: food-security."},
        {"line chart, not trend data", &line, requests, {}, {},
         "Requests cannot be visualized as Line Chart. Line charts are only available for Trends data."},
        {"line chart, blank title", &line, MakeSet("food-security-geography", " \t"), {}, {},
         "This data set cannot be visualized as Line Chart. Line charts are only available for Trends data."},
        {"environment without targets", &environment, requests, {}, {},
         "Requests cannot be visualized as EnvironmentChange. This scene has no environment features to change."},
        {"environment, a water target only", &environment, requests, {"water"}, {},
         "Requests cannot be visualized as EnvironmentChange. This view updates scene features for data tagged: water."},
        {"environment, targets with and without tags", &environment, requests, {"trees", "", "water"}, {},
         "Requests cannot be visualized as EnvironmentChange. This view updates scene features for data tagged: trees, "
         "water."},
        {"a blank reason of the kind's own", &picky, requests, {}, {}, "Requests cannot be visualized as Picky."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandInTargets targets(c.targets);
        for (const auto& id : c.capabilities) SceneCapabilities::Register(id);
        picky.reason = "  ";
        EXPECT_FALSE(VisualizationCompatibility::IsCompatible(c.config, c.data.get()));
        EXPECT_EQ(VisualizationCompatibility::Describe(c.config, c.data.get()), c.reason);
        for (const auto& id : c.capabilities) SceneCapabilities::Unregister(id);
    }
}

TEST_F(VisualizationCompatibilityTest, AKindsOwnReasonSpeaksAfterTheRequirements) {
    const DataSetPtr requests = MakeSet("x", "Requests");
    picky.reason = "Requests are never shown here.";
    EXPECT_EQ(VisualizationCompatibility::Describe(&picky, requests.get()), "Requests are never shown here.");
    picky.requiredDataTags = {"climate"};
    EXPECT_EQ(VisualizationCompatibility::Describe(&picky, requests.get()),
              "Requests cannot be visualized as Picky. This view is only available for data tagged: climate.");
}

TEST_F(VisualizationCompatibilityTest, CompatibleChoices) {
    StandInTargets targets({"water"});
    SceneCapabilities::Register("WATER");
    SceneCapabilities::Register("forestspawn");
    BarChartConfig blankRequirements;
    blankRequirements.SetRequirements({"", "  "}, {"\t"});
    struct Case {
        const char* what;
        const VisualizationConfig* config;
        DataSetPtr data;
    } cases[] = {
        {"no requirements, one point", &bar, MakeSet("x", "Requests")},
        {"an empty first series before one with points", &bar, MakeSet("x", "Requests", {}, {0, 2})},
        {"requirements of blank entries only", &blankRequirements, MakeSet("x", "")},
        {"tags and capabilities ignoring case", &scenic, MakeSet("x", "Requests", {"Food-Security"})},
        {"line chart on trend data", &line, MakeSet("Food-Security-TRENDS", "Trends")},
        {"line chart on citizen trends", &line, MakeSet("citizen-reporter-trends", "Trends")},
        {"environment with a matching target", &environment, MakeSet("x", "Flooding", {"water"})},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(VisualizationCompatibility::IsCompatible(c.config, c.data.get())) << c.what;
        EXPECT_TRUE(c.config->IsCompatible(c.data.get())) << c.what;
    }
    EXPECT_FALSE(bar.IsCompatible(nullptr));
}

TEST_F(VisualizationCompatibilityTest, RequirementListHelpers) {
    Strings asked;
    const VisualizationCompatibility::Predicate inAbc = [&asked](std::string_view entry) {
        asked.emplace_back(entry);
        return entry == "a" || entry == "c";
    };
    EXPECT_TRUE(VisualizationCompatibility::HasAll({}, inAbc));
    EXPECT_TRUE(VisualizationCompatibility::HasAll({"a", "", " ", "c"}, inAbc));
    EXPECT_EQ(asked, (Strings{"a", "c"}));
    asked.clear();
    EXPECT_FALSE(VisualizationCompatibility::HasAll({"a", "b", "c", "d"}, inAbc));
    EXPECT_EQ(asked, (Strings{"a", "b"}));

    EXPECT_EQ(VisualizationCompatibility::Missing({"d", "a", "", "b", "d"}, inAbc), (Strings{"d", "b", "d"}));
    EXPECT_TRUE(VisualizationCompatibility::Missing({}, inAbc).empty());

    EXPECT_EQ(VisualizationCompatibility::Join({}), "");
    EXPECT_EQ(VisualizationCompatibility::Join({"water"}), "water");
    EXPECT_EQ(VisualizationCompatibility::Join({"trees", "", "water"}), "trees, , water");
}

}  // namespace
