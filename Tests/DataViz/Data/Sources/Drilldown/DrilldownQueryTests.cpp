#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/Sources/Drilldown/DrilldownQuery.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/Support/Fixture.h"

namespace {

using namespace CatalogTesting;
using DataViz::Data::DataPoint;
using DataViz::Data::Sources::DrilldownDimension;
using DataViz::Data::Sources::DrilldownQuery;
using DataViz::Data::Sources::DrilldownStrategy;
using DataViz::Data::Sources::ApiHookRegistry;
using TestSupport::ReceivedRequest;
using TestSupport::ScriptedReply;
using namespace std::chrono_literals;

const std::string ClimatePath = "/api/v1/climate/events";
const std::string FoodPath = "/api/v1/food-security/summary";

using F = DataQueryFilters;

DataQueryFilters Make(std::initializer_list<std::pair<std::optional<std::string> F::*, const char*>> fields) {
    DataQueryFilters filters;
    for (const auto& [field, value] : fields) filters.*field = value;
    return filters;
}

DataPoint Point(std::string label, std::vector<std::pair<std::string, std::string>> extras = {}) {
    DataPoint point("p", std::move(label), 1.0f);
    for (const auto& [key, value] : extras) point.SetExtra(key, value);
    return point;
}

TEST(DrilldownSegmentContext, NarrowsTheQueryToThePoint) {
    struct Case {
        std::string name;
        DataQueryFilters base;
        std::optional<DataPoint> point;
        std::optional<std::string> groupBy;
        DataQueryFilters expected;
    };
    DataQueryFilters withDrilldown;
    withDrilldown.country = " CA ";
    withDrilldown.drilldownBy = "gender";
    DataQueryFilters canada;
    canada.country = "CA";
    DataQueryFilters inCity;
    inCity.country = "CA";
    inCity.province = "ON";
    inCity.city = "Toronto";
    const std::vector<Case> cases = {
        {"no point: a plain copy, drill-down included", withDrilldown, std::nullopt, "city", withDrilldown},
        {"city grouping reads the place before the comma",
         canada,
         Point(" North York , Canada", {{"province", "ON"}}),
         std::nullopt,
         Make({{&F::country, "CA"}, {&F::province, "ON"}, {&F::city, "North York"}})},
        {"an event point scopes no city from its label",
         canada,
         Point("Heat wave, Kenya", {{"province", "ON"}, {"event_name", "Heat wave"}}),
         "city",
         Make({{&F::country, "CA"}, {&F::province, "ON"}, {&F::eventName, "Heat wave"}})},
        {"status grouping takes the label trimmed and in lower case",
         canada,
         Point("  Pending Review "),
         "status",
         Make({{&F::country, "CA"}, {&F::status, "pending review"}})},
        {"the point's extras win over the filters",
         inCity,
         Point("x", {{"city", "Ottawa"}, {"gender", " female "}}),
         "gender",
         Make({{&F::country, "CA"}, {&F::province, "ON"}, {&F::city, "Ottawa"}, {&F::gender, "female"}})},
        {"a label naming a province without a country is dropped by the location rule",
         {},
         Point("Ontario"),
         "province",
         {}},
        {"the record's grouping applies without a primary one",
         Make({{&F::groupBy, "country"}}),
         Point("Kenya"),
         std::nullopt,
         Make({{&F::country, "Kenya"}, {&F::groupBy, "country"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string_view> groupBy =
            c.groupBy ? std::optional<std::string_view>(*c.groupBy) : std::nullopt;
        EXPECT_EQ(DrilldownQuery::ApplySegmentContext(&c.base, c.point ? &*c.point : nullptr, groupBy), c.expected);
    }
    // No base record counts as an empty one.
    const DataPoint city = Point("Toronto, Canada", {{"country", "CA"}, {"province", "ON"}});
    EXPECT_EQ(DrilldownQuery::ApplySegmentContext(nullptr, &city, std::nullopt),
              Make({{&F::country, "CA"}, {&F::province, "ON"}, {&F::city, "Toronto"}}));
}

DataSetPtr PickById(const std::vector<DataSetPtr>& sets, const std::string& id) {
    for (const DataSetPtr& data : sets)
        if (data && data->id == id) return data;
    return nullptr;
}

class DrilldownQueryTest : public CatalogFixture {
protected:
    DrilldownQueryTest() {
        SignIn();
        // Additional only, so the catalog does not load by itself.
        catalog->additionalSources = {api};
        host = &services->AddComponent<RoutineHost>();
    }

    struct Result {
        DataSetPtr data;
        std::optional<std::string> error;
        int calls = 0;
    };

    // Starts the drill-down on the host and steps until it has called back.
    Result Run(const DataQueryFilters* base, const DataPoint* point, std::optional<DrilldownDimension> dimension,
               std::optional<std::string> preferredId) {
        Result result;
        loading = host->StartRoutine(DrilldownQuery::Load(
            catalog, base, point, dimension ? &*dimension : nullptr, std::move(preferredId),
            [&result](const DataSetPtr& data) {
                result.data = data;
                ++result.calls;
            },
            [&result](const std::string& error) {
                result.error = error;
                ++result.calls;
            }));
        EXPECT_TRUE(StepUntil([this] { return !loading.IsRunning(); }));
        return result;
    }

    std::vector<std::string> Queries(const std::string& path) const {
        std::vector<std::string> queries;
        for (const ReceivedRequest& request : server.Received())
            if (request.path == path) queries.push_back(request.query);
        return queries;
    }

    RoutineHost* host = nullptr;
    Engine::RoutineHandle loading;
};

const DrilldownDimension Proximity{"proximity", "Proximity", DrilldownStrategy::FilterSeries};

DataQueryFilters Climate() { return Make({{&F::country, "Kenya"}, {&F::dataType, "climate"}}); }

TEST_F(DrilldownQueryTest, FilterSeriesSendsOneQueryPerChoiceInOrder) {
    server.Reply("GET", ClimatePath, Reply(200, TestSupport::Fixture("event-rollup/climate-events.json")));
    const DataQueryFilters base = Climate();
    const Result result = Run(&base, nullptr, Proximity, "climate-events");

    EXPECT_EQ(Queries(ClimatePath),
              (std::vector<std::string>{"country=Kenya&proximity_distance=1", "country=Kenya&proximity_distance=5",
                                        "country=Kenya&proximity_distance=10", "country=Kenya&proximity_distance=25",
                                        "country=Kenya&proximity_distance=50"}));
    ASSERT_EQ(result.calls, 1);
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->id, "climate-events-by-proximity");
    EXPECT_EQ(result.data->title, "Drilldown by Proximity");
    EXPECT_EQ(result.data->description, "Segment split by proximity.");
    EXPECT_EQ(result.data->GetExtra("country"), "Kenya");
    ASSERT_EQ(result.data->series.size(), 1u);
    // Name and unit come from the queried set's series.
    const DataSetPtr queried = PickById(ApiHookRegistry::Find("climate")->Map(
        TestSupport::Fixture("event-rollup/climate-events.json"), ApiDataSource::SourceLabel, nullptr),
        "climate-events");
    ASSERT_TRUE(queried);
    ASSERT_FALSE(queried->series[0].name.empty());
    EXPECT_EQ(result.data->series[0].name, queried->series[0].name);
    EXPECT_EQ(result.data->series[0].unit, queried->series[0].unit);
    const auto& points = result.data->series[0].points;
    ASSERT_EQ(points.size(), 5u);
    const std::vector<std::string> labels = {"Within 1 km", "Within 5 km", "Within 10 km", "Within 25 km",
                                             "Within 50 km"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].id, "drill-proximity-" + std::to_string(i));
        EXPECT_EQ(points[i].label, labels[i]);
        // Heat wave 14 and flooding 6: no event filter, so the sum.
        EXPECT_FLOAT_EQ(points[i].value, 20.0f);
    }
}

TEST_F(DrilldownQueryTest, AgeSeriesSendsBandsAndAFailedChoiceCountsZero) {
    server.Reply("GET", ClimatePath, [](const ReceivedRequest& request) {
        if (request.query.find("age_min=18") != std::string::npos) return Reply(500, R"({"detail": "No adults."})");
        return Reply(200, TestSupport::Fixture("event-rollup/climate-events.json"));
    });
    DataQueryFilters base = Climate();
    base.age = "30";
    base.eventName = "Flooding";
    const Result result = Run(&base, nullptr, DrilldownDimension{"age", "Age", DrilldownStrategy::FilterSeries},
                              std::nullopt);

    EXPECT_EQ(Queries(ClimatePath),
              (std::vector<std::string>{"country=Kenya&age_min=0&age_max=17&event_name=Flooding",
                                        "country=Kenya&age_min=18&age_max=64&event_name=Flooding",
                                        "country=Kenya&age_min=65&age_max=120&event_name=Flooding"}));
    ASSERT_TRUE(result.data);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.data->id, "drilldown-by-age");
    const auto& points = result.data->series[0].points;
    ASSERT_EQ(points.size(), 3u);
    // The event filter picks its own point.
    EXPECT_FLOAT_EQ(points[0].value, 6.0f);
    EXPECT_FLOAT_EQ(points[1].value, 0.0f);
    EXPECT_FLOAT_EQ(points[2].value, 6.0f);
    EXPECT_EQ(points[1].label, "Adults (18-64)");
}

TEST_F(DrilldownQueryTest, FilterSeriesWhoseEveryQueryFailsReportsTheFirstError) {
    int calls = 0;
    server.Reply("GET", ClimatePath, [&calls](const ReceivedRequest&) {
        return Reply(503, R"({"detail": "Outage )" + std::to_string(++calls) + R"(."})");
    });
    const DataQueryFilters base = Climate();
    const Result result = Run(&base, nullptr, Proximity, "climate-events");
    EXPECT_EQ(server.ReceivedCount(), 5u);
    EXPECT_EQ(result.calls, 1);
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error, "Outage 1.");
}

TEST_F(DrilldownQueryTest, CitySeriesUsesTheCatalogsCityOptions) {
    server.Reply("GET", "/api/v1/filters", Reply(200, R"({"cities": [" Nairobi ", "", "Mombasa"]})"));
    server.Reply("GET", ClimatePath, Reply(200, TestSupport::Fixture("event-rollup/climate-events.json")));
    catalog->RefreshFilterOptions({});
    ASSERT_TRUE(StepUntil([this] { return !catalog->IsLoadingFilters(); }));
    const DataQueryFilters base = Make({{&F::country, "Kenya"}, {&F::province, "Coast"}, {&F::dataType, "climate"}});
    const DrilldownDimension city{"city", "City", DrilldownStrategy::FilterSeries};
    const Result result = Run(&base, nullptr, city, "climate-events");
    EXPECT_EQ(Queries(ClimatePath), (std::vector<std::string>{"country=Kenya&province=Coast&city=Nairobi",
                                                              "country=Kenya&province=Coast&city=Mombasa"}));
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->series[0].points[0].label, "Nairobi");
}

TEST_F(DrilldownQueryTest, GroupByScopesThePointAndPicksThePreferredSet) {
    server.Reply("GET", FoodPath, Reply(200, TestSupport::Fixture("food-security/summary.json")));
    const DataQueryFilters base = Make({{&F::country, "CA"}, {&F::dataType, "food-security"}, {&F::drilldownBy, "gender"}});
    const DataPoint point = Point("North York, Canada", {{"province", "ON"}});
    const DrilldownDimension gender{"gender", "Gender", DrilldownStrategy::GroupBy};
    DataQueryFilters sent = base;
    sent.groupBy = "gender";
    const std::vector<DataSetPtr> mapped = ApiHookRegistry::Default()->Map(
        TestSupport::Fixture("food-security/summary.json"), ApiDataSource::SourceLabel, &sent);
    ASSERT_GE(mapped.size(), 2u);

    const Result preferred = Run(&base, &point, gender, mapped[1]->id);
    EXPECT_EQ(Queries(FoodPath),
              std::vector<std::string>{"country=CA&province=ON&city=North%20York&group_by=gender&period=month"});
    ASSERT_TRUE(preferred.data);
    EXPECT_EQ(preferred.data->id, mapped[1]->id);
    // Not added to the catalog.
    EXPECT_TRUE(catalog->Datasets().empty());

    const Result fallback = Run(&base, &point, gender, "not-in-the-reply");
    ASSERT_TRUE(fallback.data);
    EXPECT_EQ(fallback.data->id, mapped[0]->id);
}

TEST_F(DrilldownQueryTest, AspectTakesTheAspectSetAndQueryErrorsWin) {
    server.Reply("GET", ClimatePath, Reply(200, TestSupport::Fixture("event-rollup/climate-events.json")));
    const DataQueryFilters base = Climate();
    const DrilldownDimension health{"aspect:climate-health", "Health outcomes", DrilldownStrategy::Aspect,
                                    "climate-health"};
    const Result result = Run(&base, nullptr, health, "climate-events");
    EXPECT_EQ(Queries(ClimatePath), std::vector<std::string>{"country=Kenya"});
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->id, "climate-health");

    server.Reply("GET", ClimatePath, Reply(500, R"({"detail": "Aspect offline."})"));
    const Result failed = Run(&base, nullptr, health, "climate-events");
    EXPECT_EQ(failed.error, "Aspect offline.");
    EXPECT_EQ(failed.calls, 1);
}

TEST_F(DrilldownQueryTest, ReportsWhatItCannotDo) {
    const DataQueryFilters base = Climate();
    struct Case {
        std::string name;
        bool withCatalog;
        std::optional<DrilldownDimension> dimension;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no catalog", false, Proximity, "No data catalog."},
        {"no dimension", true, std::nullopt, "No drilldown dimension."},
        {"unknown strategy", true, DrilldownDimension{"x", "X", static_cast<DrilldownStrategy>(7)},
         "Unsupported drilldown strategy."},
        {"a series without a choice table", true, DrilldownDimension{"gender", "", DrilldownStrategy::FilterSeries},
         "No filter values available for this drilldown."},
        {"a city series without city options", true, DrilldownDimension{"city", "", DrilldownStrategy::FilterSeries},
         "No filter values available for this drilldown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result result;
        host->StartRoutine(DrilldownQuery::Load(
            c.withCatalog ? catalog : nullptr, &base, nullptr, c.dimension ? &*c.dimension : nullptr, std::nullopt,
            [&result](const DataSetPtr&) { ++result.calls; },
            [&result](const std::string& error) {
                result.error = error;
                ++result.calls;
            }));
        // All of these are known inside the call.
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.error, c.error);
    }
    EXPECT_EQ(server.ReceivedCount(), 0u);

    // Without an HTTP source the catalog's own error comes through.
    catalog->additionalSources.clear();
    const Result result =
        Run(&base, nullptr, DrilldownDimension{"gender", "", DrilldownStrategy::GroupBy}, std::nullopt);
    EXPECT_EQ(result.error, "No API data source is available.");
}

TEST_F(DrilldownQueryTest, AnAbandonedDrilldownNeverCallsBack) {
    server.Reply("GET", ClimatePath,
                 Reply(200, TestSupport::Fixture("event-rollup/climate-events.json"), 50ms));
    const DataQueryFilters base = Climate();
    int calls = 0;
    Engine::SceneObject& panel = Engine::SceneObject::Create("Panel");
    auto& owner = panel.AddComponent<RoutineHost>();
    Engine::RoutineHandle first = owner.StartRoutine(DrilldownQuery::Load(
        catalog, &base, nullptr, &Proximity, "climate-events", [&calls](const DataSetPtr&) { ++calls; },
        [&calls](const std::string&) { ++calls; }));
    ASSERT_TRUE(StepUntil([this] { return server.ReceivedCount() == 1; }));
    first.Stop();

    // The same with an owner whose object goes away mid-query.
    Engine::RoutineHandle second = owner.StartRoutine(DrilldownQuery::Load(
        catalog, &base, nullptr, &Proximity, "climate-events", [&calls](const DataSetPtr&) { ++calls; },
        [&calls](const std::string&) { ++calls; }));
    ASSERT_TRUE(StepUntil([this] { return server.ReceivedCount() == 2; }));
    ASSERT_TRUE(second.IsRunning());
    panel.SetActive(false);
    EXPECT_FALSE(second.IsRunning());

    StepFor(150ms);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.ReceivedCount(), 2u);
}

}  // namespace
