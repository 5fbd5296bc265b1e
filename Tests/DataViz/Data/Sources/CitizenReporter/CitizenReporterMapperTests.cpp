#include <gtest/gtest.h>

#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"
#include "Tests/DataViz/Data/Sources/MapperTesting.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/Fixture.h"

using namespace DataViz::Data;
using namespace MapperTesting;
using DataViz::Data::Sources::CitizenReporterMapper;

namespace {

constexpr std::string_view Source = "Quorvex API";

std::vector<DataSetPtr> Map(std::string_view fixture, const DataQueryFilters* filters = nullptr) {
    return CitizenReporterMapper::FromSummaryJson(TestSupport::Fixture(fixture), Source, filters);
}

}  // namespace

TEST(CitizenReporterMapper, FullReplyGivesFourSetsByLocation) {
    TestSupport::CapturedLog log;
    const auto sets = Map("citizen-reporter/summary.json");
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"citizen-reporter-geography", "citizen-reporter-participants",
                                                    "citizen-reporter-status", "citizen-reporter-trends"}));
    for (const auto& set : sets) EXPECT_EQ(set->tags, std::vector<std::string>{"citizen-reporter"});

    // The rows disagree on province and city, and agree on the country ignoring case; the blank
    // row is the only one without a country, so only it gets the inferred one, appended last.
    const DataSet& geography = SetById(sets, "citizen-reporter-geography");
    EXPECT_EQ(geography.title, "Citizen Reporter: Reports by Location");
    EXPECT_EQ(geography.series[0].name, "Reports");
    EXPECT_EQ(geography.series[0].unit, "reports");
    EXPECT_EQ(geography.extra, (std::vector<DataAttribute>{{"data_type", "citizen-reporter"},
                                                           {"source", "Quorvex API"},
                                                           {"participants", "31"},
                                                           {"reports", "57"},
                                                           {"group_by", "city"}}));
    ExpectPoints(geography,
                 {{"geo-0-North York", "North York", 30,
                   {{"country", "CA"}, {"province", "ON"}, {"city", "north york"}, {"reports", "30"}, {"participants", "17"}}},
                  {"geo-1-Montréal", "Montréal", 25,
                   {{"country", "ca"}, {"province", "QC"}, {"city", "Montréal"}, {"status", "placed"},
                    {"reports", "25"}, {"participants", "13"}}},
                  {"geo-2-CA", "CA", 2, {{"country", "CA"}, {"reports", "2"}, {"participants", "1"}}},
                  {"geo-3-Unknown", "Unknown", 0,
                   {{"province", " "}, {"reports", "0"}, {"participants", "0"}, {"country", "CA"}}}});

    const DataSet& participants = SetById(sets, "citizen-reporter-participants");
    EXPECT_EQ(participants.extra, (std::vector<DataAttribute>{
                                      {"data_type", "citizen-reporter"}, {"source", "Quorvex API"}, {"participants", "31"}}));
    ASSERT_EQ(participants.series.size(), 1u);
    ASSERT_EQ(participants.series[0].points.size(), 4u);
    EXPECT_EQ(participants.series[0].points[1].id, "part-1-Montréal");
    EXPECT_FLOAT_EQ(participants.series[0].points[1].value, 13);

    const DataSet& status = SetById(sets, "citizen-reporter-status");
    EXPECT_EQ(status.extra, (std::vector<DataAttribute>{{"data_type", "citizen-reporter"},
                                                       {"source", "Quorvex API"},
                                                       {"group_by", "status"},
                                                       {"reports", "57"}}));
    ExpectPoints(status, {{"acknowledged", "Acknowledged", 20, {{"status", "acknowledged"}, {"country", "CA"}}},
                          {"placed", "Placed", 0, {{"status", "placed"}, {"country", "CA"}}},
                          {"received", "Received", 37, {{"status", "received"}, {"country", "CA"}}}});

    const DataSet& trends = SetById(sets, "citizen-reporter-trends");
    EXPECT_EQ(trends.extra, (std::vector<DataAttribute>{
                                {"data_type", "citizen-reporter"}, {"source", "Quorvex API"}, {"period", "month"}}));
    ExpectPoints(trends,
                 {{"trend-0", "", 4, {{"period", ""}, {"reports", "4"}, {"participants", "3"}, {"country", "CA"}}},
                  {"2025-02", "2025-02", 21,
                   {{"period", "2025-02"}, {"reports", "21"}, {"participants", "12"}, {"country", "CA"}}},
                  {"2025-03", "2025-03", 32,
                   {{"period", "2025-03"}, {"reports", "32"}, {"participants", "16"}, {"country", "CA"}}}});
}

TEST(CitizenReporterMapper, GroupByStatusUsesStatusBucketsAndFiltersStampEveryPoint) {
    DataQueryFilters filters;
    filters.groupBy = " status ";
    filters.country = " ZA ";
    filters.status = " received";
    filters.period = "week";
    const auto sets = Map("citizen-reporter/summary.json", &filters);
    ASSERT_EQ(sets.size(), 4u);

    // The blank bucket is skipped but keeps its index; the id keeps the status as sent.
    const DataSet& geography = SetById(sets, "citizen-reporter-geography");
    ExpectPoints(geography, {{"geo-status-0-open", "Open", 20,
                              {{"status", "received"}, {"reports", "20"}, {"participants", "11"}, {"country", "ZA"}}},
                             {"geo-status-2-in_review ", "In_Review", 37,
                              {{"status", "received"}, {"reports", "37"}, {"participants", "20"}, {"country", "ZA"}}}});
    EXPECT_EQ(geography.extra, (std::vector<DataAttribute>{{"data_type", "citizen-reporter"},
                                                           {"source", "Quorvex API"},
                                                           {"participants", "31"},
                                                           {"reports", "57"},
                                                           {"group_by", "status"},
                                                           {"country", "ZA"},
                                                           {"status", "received"},
                                                           {"period", "week"}}));
    const DataSet& participants = SetById(sets, "citizen-reporter-participants");
    ASSERT_EQ(participants.series[0].points.size(), 2u);
    EXPECT_EQ(participants.series[0].points[0].id, "part-status-0-open");
    EXPECT_FLOAT_EQ(participants.series[0].points[0].value, 11);

    // The status filter replaces the pipeline points' own status.
    ExpectPoints(SetById(sets, "citizen-reporter-status"),
                 {{"acknowledged", "Acknowledged", 20, {{"status", "received"}, {"country", "ZA"}}},
                  {"placed", "Placed", 0, {{"status", "received"}, {"country", "ZA"}}},
                  {"received", "Received", 37, {{"status", "received"}, {"country", "ZA"}}}});
    EXPECT_EQ(SetById(sets, "citizen-reporter-trends").GetExtra("period"), "week");
}

TEST(CitizenReporterMapper, AnyOtherGroupByGivesLocationPointsAndIsStamped) {
    DataQueryFilters filters;
    filters.groupBy = "gender";
    const auto sets = Map("citizen-reporter/summary.json", &filters);
    const DataSet& geography = SetById(sets, "citizen-reporter-geography");
    EXPECT_EQ(geography.GetExtra("group_by"), "gender");
    ASSERT_EQ(geography.series[0].points.size(), 4u);
    EXPECT_EQ(geography.series[0].points[0].id, "geo-0-North York");
    EXPECT_EQ(SetById(sets, "citizen-reporter-status").GetExtra("group_by"), "gender");
}

TEST(CitizenReporterMapper, StatusOnlyReplyGivesThePipelineWithZeros) {
    const auto sets = Map("citizen-reporter/status-only.json");
    ASSERT_EQ(Ids(sets), std::vector<std::string>{"citizen-reporter-status"});
    EXPECT_EQ(sets[0]->GetExtra("reports"), "3");
    ExpectPoints(*sets[0], {{"acknowledged", "Acknowledged", 3, {{"status", "acknowledged"}}},
                            {"placed", "Placed", 0, {{"status", "placed"}}},
                            {"received", "Received", 0, {{"status", "received"}}}});
}

TEST(CitizenReporterMapper, OnlyValuesAllRowsShareAreInferred) {
    const auto sets = Map("citizen-reporter/two-countries.json");
    // Two countries infer none; province and city agree ignoring case and take the first row's text.
    ExpectPoints(SetById(sets, "citizen-reporter-status"),
                 {{"acknowledged", "Acknowledged", 5, {{"status", "acknowledged"}, {"province", "ON"}, {"city", "Toronto"}}},
                  {"placed", "Placed", 4, {{"status", "placed"}, {"province", "ON"}, {"city", "Toronto"}}},
                  {"received", "Received", 0, {{"status", "received"}, {"province", "ON"}, {"city", "Toronto"}}}});

    DataQueryFilters filters;
    filters.city = "  Ottawa ";
    const auto filtered = Map("citizen-reporter/two-countries.json", &filters);
    for (const auto& point : SetById(filtered, "citizen-reporter-geography").series[0].points)
        EXPECT_EQ(point.GetExtra("city"), "Ottawa") << point.id;
}

TEST(CitizenReporterMapper, UnreadableOrEmptyRepliesGiveNoSets) {
    const struct {
        const char* json;
        bool warns;
    } cases[] = {
        {"", false},
        {" \r\n\t ", false},
        {"null", false},
        {"{}", false},
        {R"({"total_reports": 3, "status": )", true},
        {R"({"status": {"acknowledged": 1},})", true},
        {"[1, 2]", true},
        {"<html>502 Bad Gateway</html>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TestSupport::CapturedLog log;
        EXPECT_TRUE(CitizenReporterMapper::FromSummaryJson(c.json, Source, nullptr).empty());
        const auto warnings = log.Warnings();
        if (c.warns) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings[0].starts_with("CitizenReporterMapper: failed to parse summary JSON. "));
            EXPECT_GT(warnings[0].size(), std::string_view("CitizenReporterMapper: failed to parse summary JSON. ").size());
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST(CitizenReporterMapper, WholeCountsArePlainIntegersInACommaDecimalCulture) {
    TestSupport::CultureScope culture(Engine::Culture("de-DE", ",", "."));
    const auto sets = Map("citizen-reporter/large-counts.json");
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"citizen-reporter-status", "citizen-reporter-trends"}));
    EXPECT_EQ(sets[0]->GetExtra("reports"), "1234567");
    ExpectPoints(*sets[1], {{"2025-W05", "2025-W05", 1234567,
                             {{"period", "2025-W05"}, {"reports", "1234567"}, {"participants", "98765"}}}});
}

TEST(CitizenReporterMapper, AspectsAreInMenuOrder) {
    const auto& aspects = CitizenReporterMapper::Aspects();
    ASSERT_EQ(aspects.size(), 4u);
    EXPECT_EQ(aspects[0], (std::pair<std::string, std::string>{"citizen-reporter-geography", "Reports by location"}));
    EXPECT_EQ(aspects[3], (std::pair<std::string, std::string>{"citizen-reporter-trends", "Trends"}));
}
