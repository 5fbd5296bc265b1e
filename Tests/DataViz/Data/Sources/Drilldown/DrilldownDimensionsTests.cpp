#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Drilldown/DrilldownDimensions.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterHook.h"

namespace DataViz::Data::Sources {

inline void PrintTo(const DrilldownDimension& dim, std::ostream* out) {
    *out << '{' << dim.Id() << ", " << dim.Label() << ", " << static_cast<int>(dim.Strategy()) << ", "
         << dim.AspectDatasetId().value_or("<none>") << '}';
}

}  // namespace DataViz::Data::Sources

namespace {

using namespace DataViz::Data;
using namespace DataViz::Data::Sources;
using S = DrilldownStrategy;

TEST(DrilldownDimensionTests, EmptyLabelFallsBackToTheId) {
    const DrilldownDimension none({}, "", S::GroupBy);
    EXPECT_EQ(none.Id(), "");
    EXPECT_EQ(none.Label(), "");
    const DrilldownDimension unlabelled("city", "", S::FilterSeries, "x");
    EXPECT_EQ(unlabelled.Label(), "city");
    EXPECT_EQ(unlabelled.AspectDatasetId(), "x");
}

TEST(DrilldownDimensionsTests, TablesAndDetailsEntry) {
    EXPECT_EQ(DrilldownDimensions::DetailsOption(), std::make_pair(std::string("Additional data"), std::string()));
    EXPECT_EQ(DrilldownDimensions::DetailsId, "");
    const std::vector<DrilldownDimension> location = {
        {"country", "Country", S::GroupBy}, {"province", "Province", S::GroupBy},
        {"city", "City", S::GroupBy},       {"status", "Status", S::GroupBy}};
    std::vector<DrilldownDimension> food = location;
    food.emplace_back("gender", "Gender", S::GroupBy);
    EXPECT_EQ(DrilldownDimensions::FoodSecurityOptions(), food);
    EXPECT_EQ(DrilldownDimensions::CitizenReporterOptions(), location);
}

TEST(DrilldownDimensionsTests, BuildEventRollupFromTheDefinitions) {
    const std::vector<DrilldownDimension> series = {
        {"age", "Age", S::FilterSeries},
        {"proximity", "Proximity", S::FilterSeries},
        {"city", "City", S::FilterSeries},
        {"period", "Period", S::FilterSeries}};
    EXPECT_EQ(DrilldownDimensions::BuildEventRollup(nullptr), series);

    auto climate = series;
    climate.emplace_back("aspect:climate-health", "Health outcomes", S::Aspect, "climate-health");
    climate.emplace_back("aspect:climate-vulnerability", "Vulnerabilities", S::Aspect, "climate-vulnerability");
    const auto climateDefinition = EventRollupDefinition::Climate();
    EXPECT_EQ(DrilldownDimensions::BuildEventRollup(&climateDefinition), climate);

    auto deforestation = series;
    deforestation.emplace_back("aspect:deforestation-health", "Health outcomes", S::Aspect, "deforestation-health");
    deforestation.emplace_back("aspect:deforestation-vulnerability", "Vulnerabilities", S::Aspect,
                               "deforestation-vulnerability");
    deforestation.emplace_back("aspect:deforestation-landscape", "Landscape features", S::Aspect,
                               "deforestation-landscape");
    const auto deforestationDefinition = EventRollupDefinition::Deforestation();
    EXPECT_EQ(DrilldownDimensions::BuildEventRollup(&deforestationDefinition), deforestation);

    // An empty id leaves its row out; a landscape id counts only with landscape data.
    auto partial = EventRollupDefinition::Deforestation();
    partial.healthId.clear();
    partial.includeLandscape = false;
    auto expected = series;
    expected.push_back(deforestation[5]);
    EXPECT_EQ(DrilldownDimensions::BuildEventRollup(&partial), expected);
}

TEST(DrilldownDimensionsTests, ForHookAndFind) {
    const CitizenReporterHook hook;
    EXPECT_EQ(&DrilldownDimensions::ForHook(&hook), &DrilldownDimensions::CitizenReporter());
    EXPECT_TRUE(DrilldownDimensions::ForHook(nullptr).empty());

    const DrilldownDimension* city = DrilldownDimensions::Find(&hook, "CITY");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->Id(), "city");
    EXPECT_EQ(DrilldownDimensions::Find(&hook, " \t"), nullptr);
    EXPECT_EQ(DrilldownDimensions::Find(&hook, "gender"), nullptr);
    EXPECT_EQ(DrilldownDimensions::Find(nullptr, "city"), nullptr);
}

TEST(DrilldownDimensionsTests, AspectSupportsStrategy) {
    struct Case {
        const char* aspect;
        S strategy;
        bool supported;
    };
    const Case cases[] = {
        {"", S::GroupBy, true},
        {"  ", S::GroupBy, true},
        {"food-security-geography", S::GroupBy, true},
        {"FOOD-SECURITY-HOUSEHOLDS", S::GroupBy, true},
        {"citizen-reporter-geography", S::GroupBy, true},
        {"citizen-reporter-participants", S::GroupBy, true},
        {"food-security-trends", S::GroupBy, false},
        {"Citizen-Reporter-Status", S::GroupBy, false},
        {"climate-events", S::GroupBy, true},
        {"food-security-trends", S::FilterSeries, true},
        {"food-security-trends", S::Aspect, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.aspect) + " / " + std::to_string(static_cast<int>(c.strategy)));
        EXPECT_EQ(DrilldownDimensions::AspectSupportsStrategy(c.aspect, c.strategy), c.supported);
    }
}

struct BlockCase {
    const char* name;
    const std::vector<DrilldownDimension>* table;
    const char* dimensionId;
    DataQueryFilters filters;
    const char* aspect;
    bool withCities;
    bool blocked;
};

DataQueryFilters With(std::optional<std::string> DataQueryFilters::*field, const char* value,
                      DataQueryFilters filters = {}) {
    filters.*field = value;
    return filters;
}

DataQueryFilters Located(const char* country, const char* province, const char* city = nullptr) {
    DataQueryFilters filters;
    if (country) filters.country = country;
    if (province) filters.province = province;
    if (city) filters.city = city;
    return filters;
}

const std::vector<DrilldownDimension>& ClimateTable() {
    static const std::vector<DrilldownDimension> table = [] {
        const auto definition = EventRollupDefinition::Climate();
        return DrilldownDimensions::BuildEventRollup(&definition);
    }();
    return table;
}

const DrilldownDimension* ById(const std::vector<DrilldownDimension>& table, std::string_view id) {
    for (const auto& dim : table)
        if (dim.Id() == id) return &dim;
    ADD_FAILURE() << "no dimension " << id;
    return nullptr;
}

TEST(DrilldownDimensionsTests, IsBlockedByFilters) {
    const auto* food = &DrilldownDimensions::FoodSecurity();
    const auto* climate = &ClimateTable();
    using F = DataQueryFilters;
    const BlockCase cases[] = {
        // Food security, grouped by nothing (so by city), no filters.
        {"current grouping city", food, "city", {}, "food-security-geography", false, true},
        {"country offered", food, "country", {}, "food-security-geography", false, false},
        {"province offered", food, "province", {}, "food-security-geography", false, false},
        {"status offered", food, "status", {}, "food-security-geography", false, false},
        {"gender offered", food, "gender", {}, "food-security-geography", false, false},
        {"trends refuse group-by", food, "country", {}, "food-security-trends", false, true},
        {"trends refuse gender", food, "gender", {}, "food-security-trends", false, true},
        {"explicit grouping, trimmed", food, "country", With(&F::groupBy, " Country "), "", false, true},
        {"explicit grouping frees city", food, "city", With(&F::groupBy, "country"), "", false, false},
        {"gender filter", food, "gender", With(&F::gender, "female"), "", false, true},
        {"blank gender filter", food, "gender", With(&F::gender, "  "), "", false, false},
        {"status filter", food, "status", With(&F::status, "placed"), "", false, true},
        {"province point", food, "province", Located("CA", "ON"), "", false, true},
        {"city point frees province", food, "province", With(&F::groupBy, "country", Located("CA", "ON", "Ottawa")),
         "", false, false},
        {"city point blocks city", food, "city", With(&F::groupBy, "country", Located("CA", "ON", "Ottawa")), "",
         false, true},

        // Climate, shown as health outcomes.
        {"aspect on show", climate, "aspect:climate-health", {}, "CLIMATE-HEALTH", false, true},
        {"other aspect", climate, "aspect:climate-vulnerability", {}, "climate-health", false, false},
        {"aspect with no aspect on show", climate, "aspect:climate-health", {}, "", false, false},
        {"age offered", climate, "age", {}, "climate-health", false, false},
        {"age filter", climate, "age", With(&F::age, "18-30"), "climate-health", false, true},
        {"age min filter", climate, "age", With(&F::ageMin, "5"), "climate-health", false, true},
        {"age max filter", climate, "age", With(&F::ageMax, "9"), "climate-health", false, true},
        {"proximity offered", climate, "proximity", With(&F::age, "1"), "climate-events", false, false},
        {"proximity filter", climate, "proximity", With(&F::proximityDistance, "5"), "climate-events", false, true},
        {"period offered", climate, "period", With(&F::period, " "), "climate-events", false, false},
        {"period filter", climate, "period", With(&F::period, "month"), "climate-events", false, true},

        // The city series queries one city after another under the point's location.
        {"city series offered", climate, "city", Located("CA", "ON"), "climate-events", true, false},
        {"city series without country", climate, "city", {}, "climate-events", true, true},
        {"city series without province", climate, "city", Located("CA", nullptr), "climate-events", true, true},
        {"city series with blank province", climate, "city", Located("CA", " "), "climate-events", true, true},
        {"city series without cities", climate, "city", Located("CA", "ON"), "climate-events", false, true},
        {"city series on a city", climate, "city", Located("CA", "ON", "Ottawa"), "climate-events", true, true},
    };
    FilterOptions withCities = FilterOptions::Empty();
    withCities.cities = {"Ottawa", "Toronto"};
    const FilterOptions noCities = FilterOptions::Empty();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrilldownDimension* dim = ById(*c.table, c.dimensionId);
        ASSERT_NE(dim, nullptr);
        const FilterOptions* options = c.withCities ? &withCities : &noCities;
        EXPECT_EQ(DrilldownDimensions::IsBlockedByFilters(dim, &c.filters, c.aspect, options), c.blocked);
    }
}

TEST(DrilldownDimensionsTests, IsBlockedByFiltersWithMissingArguments) {
    EXPECT_TRUE(DrilldownDimensions::IsBlockedByFilters(nullptr, nullptr, "", nullptr));
    // Null filters read as empty ones.
    EXPECT_FALSE(DrilldownDimensions::IsBlockedByFilters(ById(ClimateTable(), "age"), nullptr, "", nullptr));
    const DataQueryFilters located = Located("CA", "ON");
    EXPECT_TRUE(
        DrilldownDimensions::IsBlockedByFilters(ById(ClimateTable(), "city"), &located, "climate-events", nullptr));
    // Ids the rules do not name are offered.
    const DrilldownDimension other("weather", "Weather", S::FilterSeries);
    EXPECT_FALSE(DrilldownDimensions::IsBlockedByFilters(&other, nullptr, "climate-events", nullptr));
    const DrilldownDimension bare("aspect:none", "", S::Aspect);
    EXPECT_FALSE(DrilldownDimensions::IsBlockedByFilters(&bare, nullptr, "climate-events", nullptr));
    const DrilldownDimension unknown("x", "", static_cast<S>(7));
    EXPECT_FALSE(DrilldownDimensions::IsBlockedByFilters(&unknown, nullptr, "", nullptr));
}

}  // namespace
