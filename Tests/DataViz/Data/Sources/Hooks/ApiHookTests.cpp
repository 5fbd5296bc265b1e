#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterHook.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"
#include "DataViz/Data/Sources/Drilldown/DrilldownDimensions.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupHook.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupMapper.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityHook.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "Tests/Support/CapturedLog.h"

namespace {

using namespace DataViz::Data;
using namespace DataViz::Data::Sources;

struct HookCase {
    const IApiHook* hook;
    const char* id;
    const char* label;
    const char* path;
    const char* defaultDatasetId;
    std::optional<std::string_view> defaultPeriod;
    std::optional<std::string_view> filtersPath;
    const std::vector<ApiQueryKey>* queryKeys;
    const std::vector<ApiQueryKey>* filterQueryKeys;
    // gender, status, group-by, event name, age, proximity
    std::vector<bool> shows;
    const std::vector<DrilldownDimension>* drilldown;
};

const IApiHook* Registered(const char* id) {
    const IApiHook* hook = ApiHookRegistry::Find(id);
    EXPECT_NE(hook, nullptr) << id;
    return hook;
}

TEST(ApiHookTests, MembersOfEachHook) {
    const auto climateDrilldown = [] {
        const auto definition = EventRollupDefinition::Climate();
        return DrilldownDimensions::BuildEventRollup(&definition);
    }();
    const auto deforestationDrilldown = [] {
        const auto definition = EventRollupDefinition::Deforestation();
        return DrilldownDimensions::BuildEventRollup(&definition);
    }();
    const HookCase cases[] = {
        {Registered("food-security"), "food-security", "Food Security", "/api/v1/food-security/summary",
         "food-security-geography", "month", std::nullopt, &ApiQuery::FoodSecurity(), &ApiQuery::Filters(),
         {true, false, true, false, false, false}, &DrilldownDimensions::FoodSecurity()},
        {Registered("climate"), "climate", "Climate Health", "/api/v1/climate/events", "climate-events",
         std::nullopt, std::nullopt, &ApiQuery::EventRollup(), &ApiQuery::Filters(),
         {false, false, false, true, true, true}, &climateDrilldown},
        {Registered("deforestation"), "deforestation", "Deforestation", "/api/v1/deforestation/events",
         "deforestation-events", std::nullopt, std::nullopt, &ApiQuery::EventRollup(), &ApiQuery::Filters(),
         {false, false, false, true, true, true}, &deforestationDrilldown},
        {Registered("citizen-reporter"), "citizen-reporter", "Citizen Reporter", "/api/v1/citizen-reporter/summary",
         "citizen-reporter-geography", "month", "/api/v1/citizen-reporter/filters", &ApiQuery::CitizenReporter(),
         &ApiQuery::CitizenReporterFilters(), {false, true, true, false, false, false},
         &DrilldownDimensions::CitizenReporter()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.hook, nullptr);
        const IApiHook& hook = *c.hook;
        EXPECT_EQ(hook.Id(), c.id);
        EXPECT_EQ(hook.Label(), c.label);
        EXPECT_EQ(hook.Path(), c.path);
        EXPECT_EQ(hook.DefaultDatasetId(), c.defaultDatasetId);
        EXPECT_EQ(hook.DefaultPeriod(), c.defaultPeriod);
        EXPECT_FALSE(hook.OmitPeriodWhenDatesSet());
        EXPECT_EQ(hook.FiltersPath(), c.filtersPath);
        EXPECT_EQ(hook.QueryKeys(), *c.queryKeys);
        EXPECT_EQ(hook.FilterQueryKeys(), *c.filterQueryKeys);
        EXPECT_EQ((std::vector<bool>{hook.ShowsGender(), hook.ShowsStatus(), hook.ShowsGroupBy(),
                                     hook.ShowsEventName(), hook.ShowsAge(), hook.ShowsProximity()}),
                  c.shows);
        EXPECT_EQ(hook.DrilldownOptions(), *c.drilldown);
        // The default set is one of the domain's aspects, and the domain owns it.
        ASSERT_FALSE(hook.Aspects().empty());
        EXPECT_EQ(hook.Aspects().front().first, c.defaultDatasetId);
        EXPECT_TRUE(hook.OwnsDatasetId(c.defaultDatasetId));
        EXPECT_FALSE(hook.OwnsDatasetId(std::string(c.id) + "x"));
    }
    EXPECT_EQ(&EventRollupHook::Climate(), Registered("climate"));
    EXPECT_EQ(&EventRollupHook::Deforestation(), Registered("deforestation"));
}

std::vector<std::string> AspectIds(const IApiHook& hook) {
    std::vector<std::string> ids;
    for (const auto& [id, label] : hook.Aspects()) ids.push_back(id);
    return ids;
}

TEST(ApiHookTests, AspectLists) {
    const FoodSecurityHook food;
    const CitizenReporterHook citizen;
    EXPECT_EQ(&food.Aspects(), &FoodSecurityMapper::Aspects());
    EXPECT_EQ(AspectIds(food), (std::vector<std::string>{
                                   "food-security-geography", "food-security-households", "food-security-status",
                                   "food-security-by-status", "food-security-supported", "food-security-turnaround",
                                   "food-security-sample-sizes", "food-security-trends", "food-security-programme"}));
    EXPECT_EQ(&citizen.Aspects(), &CitizenReporterMapper::Aspects());
    EXPECT_EQ(AspectIds(citizen),
              (std::vector<std::string>{"citizen-reporter-geography", "citizen-reporter-participants",
                                        "citizen-reporter-status", "citizen-reporter-trends"}));
    EXPECT_EQ(EventRollupHook::Climate().Aspects(),
              (std::vector<AspectEntry>{{"climate-events", "Event occurrences"},
                                        {"climate-health", "Health outcomes"},
                                        {"climate-vulnerability", "Vulnerabilities"}}));
    EXPECT_EQ(EventRollupHook::Deforestation().Aspects(),
              (std::vector<AspectEntry>{{"deforestation-events", "Condition occurrences"},
                                        {"deforestation-health", "Health outcomes"},
                                        {"deforestation-vulnerability", "Vulnerabilities"},
                                        {"deforestation-landscape", "Landscape features"}}));
}

TEST(ApiHookTests, ChoiceLists) {
    const FoodSecurityHook food;
    const CitizenReporterHook citizen;
    const auto& climate = EventRollupHook::Climate();
    const auto& deforestation = EventRollupHook::Deforestation();
    const std::vector<ChoiceEntry> summary = {{"Day", "day"}, {"Week", "week"}, {"Month", "month"}};
    std::vector<ChoiceEntry> rollup = {{"All", ""}};
    rollup.insert(rollup.end(), summary.begin(), summary.end());
    EXPECT_EQ(food.PeriodChoices(), summary);
    EXPECT_EQ(citizen.PeriodChoices(), summary);
    EXPECT_EQ(climate.PeriodChoices(), rollup);
    EXPECT_EQ(deforestation.PeriodChoices(), rollup);

    EXPECT_TRUE(food.EventNames().empty());
    EXPECT_TRUE(citizen.EventNames().empty());
    EXPECT_EQ(climate.EventNames(), (std::vector<ChoiceEntry>{{"All events", ""},
                                                              {"Wild fire smoke", "wild fire smoke"},
                                                              {"Heat wave", "heat wave"},
                                                              {"Flooding", "flooding"},
                                                              {"Extreme cold", "extreme cold"}}));
    EXPECT_EQ(deforestation.EventNames(),
              (std::vector<ChoiceEntry>{{"All conditions", ""},
                                        {"Deforested conditions", "deforested conditions"},
                                        {"Forested conditions", "forested conditions"},
                                        {"Restoration and intervention", "restoration and intervention"}}));
}

TEST(ApiHookTests, IsPeriodEnabled) {
    const FoodSecurityHook food;
    const CitizenReporterHook citizen;
    struct Case {
        const IApiHook* hook;
        const char* aspect;
        bool enabled;
    };
    const Case cases[] = {
        {&food, "food-security-geography", false},
        {&food, "FOOD-SECURITY-TRENDS", true},
        {&food, "", false},
        {&food, "citizen-reporter-trends", false},
        {&citizen, "citizen-reporter-trends", true},
        {&citizen, "citizen-reporter-status", false},
        {&EventRollupHook::Climate(), "climate-health", true},
        {&EventRollupHook::Climate(), "", true},
        {&EventRollupHook::Deforestation(), "anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hook->Id()) + " / " + c.aspect);
        EXPECT_EQ(c.hook->IsPeriodEnabled(c.aspect), c.enabled);
    }
}

TEST(ApiHookTests, EventRollupHookFollowsItsDefinition) {
    auto definition = EventRollupDefinition::Deforestation();
    definition.dataType = "forest";
    definition.includeLandscape = false;
    const EventRollupHook hook("Forest", "/forest", definition, {});
    EXPECT_EQ(hook.Id(), "forest");
    EXPECT_EQ(hook.Label(), "Forest");
    EXPECT_EQ(hook.Path(), "/forest");
    EXPECT_EQ(hook.DefaultDatasetId(), "deforestation-events");
    EXPECT_EQ(hook.Definition().dataType, "forest");
    EXPECT_EQ(AspectIds(hook), (std::vector<std::string>{"deforestation-events", "deforestation-health",
                                                         "deforestation-vulnerability"}));
    EXPECT_EQ(hook.DrilldownOptions(), DrilldownDimensions::BuildEventRollup(&definition));
    EXPECT_TRUE(hook.EventNames().empty());
    EXPECT_TRUE(hook.OwnsDatasetId("Forest-1"));
}

}  // namespace

namespace {

std::vector<std::string> Ids(const std::vector<DataSetPtr>& sets) {
    std::vector<std::string> ids;
    for (const auto& set : sets) ids.push_back(set->id);
    return ids;
}

// Each hook hands its reply to its own mapper (with its own definition for the roll-ups).
TEST(ApiHookTests, MapDelegatesToTheDomainsMapper) {
    struct Case {
        const char* hookId;
        const char* json;
        std::vector<DataSetPtr> direct;
        const char* firstSet;
    };
    const TestSupport::CapturedLog log;
    const char* rollup = R"({"events": [{"event_name": "Heat wave", "event_occurance": 4}]})";
    const char* food = R"({"households_requesting": {"unique_households": 57, "by_location": [
        {"country": "CA", "province": "ON", "city": "North York", "requests": 80, "unique_households": 57}]}})";
    const char* citizen = R"({"status": {"acknowledged": 3, "placed": 0, "received": 0, "total": 3}})";
    DataQueryFilters filters;
    filters.country = " CA ";
    const auto climate = EventRollupDefinition::Climate();
    const auto deforestation = EventRollupDefinition::Deforestation();
    const Case cases[] = {
        {"food-security", food, FoodSecurityMapper::FromSummaryJson(food, "Quorvex API", &filters),
         "food-security-geography"},
        {"climate", rollup, EventRollupMapper::FromEventsJson(rollup, &climate, "Quorvex API", &filters),
         "climate-events"},
        {"deforestation", rollup, EventRollupMapper::FromEventsJson(rollup, &deforestation, "Quorvex API", &filters),
         "deforestation-events"},
        {"citizen-reporter", citizen, CitizenReporterMapper::FromSummaryJson(citizen, "Quorvex API", &filters),
         "citizen-reporter-status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hookId);
        const IApiHook* hook = ApiHookRegistry::Find(c.hookId);
        ASSERT_NE(hook, nullptr);
        const auto sets = hook->Map(c.json, "Quorvex API", &filters);
        ASSERT_FALSE(sets.empty());
        EXPECT_EQ(Ids(sets), Ids(c.direct));
        EXPECT_EQ(sets.front()->id, c.firstSet);
        EXPECT_EQ(sets.front()->GetExtra("data_type"), c.hookId);
        EXPECT_EQ(sets.front()->GetExtra("source"), "Quorvex API");
        EXPECT_EQ(sets.front()->GetExtra("country"), "CA");
        EXPECT_TRUE(hook->Map("", "Quorvex API", nullptr).empty());
    }
}

}  // namespace
