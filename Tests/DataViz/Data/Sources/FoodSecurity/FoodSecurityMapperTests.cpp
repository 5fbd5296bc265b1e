#include <gtest/gtest.h>

#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "Tests/DataViz/Data/Sources/MapperTesting.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/Fixture.h"

using namespace DataViz::Data;
using namespace MapperTesting;
using DataViz::Data::Sources::FoodSecurityMapper;

namespace {

constexpr std::string_view Source = "Quorvex API";

std::vector<DataSetPtr> Map(std::string_view fixture, const DataQueryFilters* filters = nullptr) {
    return FoodSecurityMapper::FromSummaryJson(TestSupport::Fixture(fixture), Source, filters);
}

std::vector<DataAttribute> SetExtras(std::vector<DataAttribute> own) {
    std::vector<DataAttribute> extras = {{"data_type", "food-security"}, {"source", "Quorvex API"}};
    extras.insert(extras.end(), own.begin(), own.end());
    return extras;
}

// The points' ids, in order.
std::vector<std::string> PointIds(const DataSet& set) {
    std::vector<std::string> ids;
    if (set.series.empty()) return ids;
    for (const auto& point : set.series[0].points) ids.push_back(point.id);
    return ids;
}

}  // namespace

TEST(FoodSecurityMapper, FullReplyGivesNineSetsInOutputOrder) {
    TestSupport::CapturedLog log;
    const auto sets = Map("food-security/summary.json");
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{
                             "food-security-geography", "food-security-households", "food-security-status",
                             "food-security-by-status", "food-security-trends", "food-security-supported",
                             "food-security-turnaround", "food-security-sample-sizes", "food-security-programme"}));
    for (const auto& set : sets) {
        EXPECT_EQ(set->tags, (std::vector<std::string>{"food-security", "demographics"})) << set->id;
        EXPECT_TRUE(FoodSecurityMapper::IsFoodSecurityId(set->id));
    }

    // Location sets are not stamped; the rows' own extras stand.
    const DataSet& geography = SetById(sets, "food-security-geography");
    EXPECT_EQ(geography.title, "Food Security: Requests by Location");
    EXPECT_EQ(geography.series[0].name, "Requests");
    EXPECT_EQ(geography.extra, SetExtras({{"unique_households", "412"}, {"group_by", "city"}}));
    ExpectPoints(geography, {{"geo-0-North York", "North York", 214,
                              {{"country", "CA"}, {"province", "ON"}, {"city", "North York"},
                               {"unique_households", "158"}, {"requests", "214"}}},
                             {"geo-1-Scarborough", "Scarborough", 187,
                              {{"country", "CA"}, {"province", "ON"}, {"city", "Scarborough"},
                               {"unique_households", "131"}, {"requests", "187"}}},
                             {"geo-2-Etobicoke", "Etobicoke", 159,
                              {{"country", "CA"}, {"province", "ON"}, {"city", "Etobicoke"},
                               {"unique_households", "114"}, {"requests", "159"}}},
                             {"geo-3-Montréal", "Montréal", 12,
                              {{"country", "CA"}, {"province", "QC"}, {"city", "Montréal"},
                               {"unique_households", "9"}, {"requests", "12"}}}});

    const DataSet& households = SetById(sets, "food-security-households");
    EXPECT_EQ(households.series[0].name, "Households");
    EXPECT_EQ(households.series[0].unit, "households");
    EXPECT_EQ(households.extra, SetExtras({{"unique_households", "412"}}));
    EXPECT_EQ(PointIds(households), (std::vector<std::string>{"hh-0-North York", "hh-1-Scarborough", "hh-2-Etobicoke",
                                                              "hh-3-Montréal"}));
    EXPECT_FLOAT_EQ(households.series[0].points[0].value, 158);

    // Every location row is in CA, so the stamped sets get that country; provinces and cities differ.
    const DataSet& status = SetById(sets, "food-security-status");
    EXPECT_EQ(status.extra, SetExtras({{"group_by", "status"}}));
    ExpectPoints(status, {{"awaiting_review", "Awaiting review", 37, {{"status", "RECEIVED"}, {"country", "CA"}}},
                          {"placed", "Placed", 58, {{"status", "PLACED"}, {"country", "CA"}}},
                          {"approved", "Approved", 121, {{"status", "PROCESSING"}, {"country", "CA"}}},
                          {"declined", "Declined", 9, {{"status", "DECLINED"}, {"country", "CA"}}},
                          {"dispatches_issued", "Dispatches issued", 96, {{"status", "ONITSWAY"}, {"country", "CA"}}},
                          {"deliveries_completed", "Deliveries completed", 233,
                           {{"status", "DELIVERED"}, {"country", "CA"}}},
                          {"deliveries_pending", "Deliveries pending", 18, {{"status", "PENDING"}, {"country", "CA"}}}});

    const DataSet& byStatus = SetById(sets, "food-security-by-status");
    EXPECT_EQ(byStatus.extra, SetExtras({{"group_by", "status"}}));
    ASSERT_EQ(byStatus.series[0].points.size(), 7u);
    ExpectPoints(byStatus, {{"status-status-0-RECEIVED", "RECEIVED", 37,
                             {{"status", "RECEIVED"}, {"unique_households", "30"}, {"requests", "37"}, {"country", "CA"}}},
                            {"status-status-1-PLACED", "PLACED", 58,
                             {{"status", "PLACED"}, {"unique_households", "49"}, {"requests", "58"}, {"country", "CA"}}},
                            {"status-status-2-PROCESSING", "PROCESSING", 121,
                             {{"status", "PROCESSING"}, {"unique_households", "97"}, {"requests", "121"}, {"country", "CA"}}},
                            {"status-status-3-DECLINED", "DECLINED", 9,
                             {{"status", "DECLINED"}, {"unique_households", "9"}, {"requests", "9"}, {"country", "CA"}}},
                            {"status-status-4-ONITSWAY", "ONITSWAY", 96,
                             {{"status", "ONITSWAY"}, {"unique_households", "71"}, {"requests", "96"}, {"country", "CA"}}},
                            {"status-status-5-DELIVERED", "DELIVERED", 233,
                             {{"status", "DELIVERED"}, {"unique_households", "142"}, {"requests", "233"}, {"country", "CA"}}},
                            {"status-status-6-PENDING", "PENDING", 18,
                             {{"status", "PENDING"}, {"unique_households", "14"}, {"requests", "18"}, {"country", "CA"}}}});

    const DataSet& trends = SetById(sets, "food-security-trends");
    EXPECT_EQ(trends.title, "Food Security: Monthly Trends");
    EXPECT_EQ(trends.extra, SetExtras({{"period", "month"}}));
    EXPECT_EQ(PointIds(trends),
              (std::vector<std::string>{"2025-01", "2025-02", "2025-03", "2025-04", "2025-05", "2025-06"}));
    ExpectPoints(trends, {{"2025-01", "2025-01", 81,
                           {{"period", "2025-01"}, {"unique_households", "64"}, {"individuals", "190"}, {"country", "CA"}}},
                          {"2025-02", "2025-02", 77,
                           {{"period", "2025-02"}, {"unique_households", "60"}, {"individuals", "183"}, {"country", "CA"}}},
                          {"2025-03", "2025-03", 95,
                           {{"period", "2025-03"}, {"unique_households", "71"}, {"individuals", "229"}, {"country", "CA"}}},
                          {"2025-04", "2025-04", 102,
                           {{"period", "2025-04"}, {"unique_households", "78"}, {"individuals", "241"}, {"country", "CA"}}},
                          {"2025-05", "2025-05", 110,
                           {{"period", "2025-05"}, {"unique_households", "83"}, {"individuals", "262"}, {"country", "CA"}}},
                          {"2025-06", "2025-06", 107,
                           {{"period", "2025-06"}, {"unique_households", "80"}, {"individuals", "244"}, {"country", "CA"}}}});

    const DataSet& supported = SetById(sets, "food-security-supported");
    EXPECT_EQ(supported.series[0].name, "People");
    EXPECT_EQ(supported.series[0].unit, "people");
    EXPECT_EQ(supported.extra, SetExtras({}));
    ExpectPoints(supported, {{"households", "Households", 142, {{"unique_households", "142"}, {"country", "CA"}}},
                             {"individuals", "Individuals", 461, {{"individuals", "461"}, {"country", "CA"}}},
                             {"children", "Children", 178, {{"children", "178"}, {"country", "CA"}}}});

    // "sample_sizes" sits inside "turnaround" here; the scan finds it wherever it stands.
    const DataSet& turnaround = SetById(sets, "food-security-turnaround");
    EXPECT_EQ(turnaround.series[0].name, "Average days");
    EXPECT_EQ(turnaround.series[0].unit, "days");
    ExpectPoints(turnaround,
                 {{"request_to_process", "Request to process", 1.8f,
                   {{"period", "days"}, {"sample_size", "535"}, {"country", "CA"}}},
                  {"process_to_action", "Process to action", 2.25f,
                   {{"period", "days"}, {"sample_size", "447"}, {"country", "CA"}}},
                  {"action_to_delivery", "Action to delivery", 3.4f,
                   {{"period", "days"}, {"sample_size", "233"}, {"country", "CA"}}},
                  {"request_to_delivery", "Request to delivery", 7.45f,
                   {{"period", "days"}, {"sample_size", "233"}, {"country", "CA"}}}});

    ExpectPoints(SetById(sets, "food-security-sample-sizes"),
                 {{"request_to_process", "Request To Process", 535, {{"sample_size", "535"}, {"country", "CA"}}},
                  {"process_to_action", "Process To Action", 447, {{"sample_size", "447"}, {"country", "CA"}}},
                  {"action_to_delivery", "Action To Delivery", 233, {{"sample_size", "233"}, {"country", "CA"}}},
                  {"request_to_delivery", "Request To Delivery", 233, {{"sample_size", "233"}, {"country", "CA"}}}});

    // Leaves only: three districts of ON, and QC, whose district list is empty.
    ExpectPoints(SetById(sets, "food-security-programme"),
                 {{"prog-0-North York", "North York", 214,
                   {{"country", "CA"}, {"province", "ON"}, {"city", "North York"}, {"requests", "214"},
                    {"unique_households", "158"}, {"individuals", "520"}}},
                  {"prog-1-Scarborough", "Scarborough", 187,
                   {{"country", "CA"}, {"province", "ON"}, {"city", "Scarborough"}, {"requests", "187"},
                    {"unique_households", "131"}, {"individuals", "430"}}},
                  {"prog-2-Etobicoke", "Etobicoke", 159,
                   {{"country", "CA"}, {"province", "ON"}, {"city", "Etobicoke"}, {"requests", "159"},
                    {"unique_households", "114"}, {"individuals", "370"}}},
                  {"prog-3-QC", "QC", 12,
                   {{"country", "CA"}, {"province", "QC"}, {"requests", "12"}, {"unique_households", "9"},
                    {"individuals", "29"}}}});
}

TEST(FoodSecurityMapper, GroupByChoosesGenderStatusOrLocationPoints) {
    DataQueryFilters filters;
    filters.groupBy = "Gender";
    auto sets = Map("food-security/summary.json", &filters);
    const DataSet& geography = SetById(sets, "food-security-geography");
    EXPECT_EQ(geography.GetExtra("group_by"), "Gender");
    ExpectPoints(geography,
                 {{"geo-gender-0-female", "Female", 331, {{"gender", "female"}, {"unique_households", "236"}, {"requests", "331"}}},
                  {"geo-gender-1-male", "Male", 229, {{"gender", "male"}, {"unique_households", "168"}, {"requests", "229"}}},
                  {"geo-gender-2-unspecified", "Unspecified", 12,
                   {{"gender", "unspecified"}, {"unique_households", "8"}, {"requests", "12"}}}});
    EXPECT_EQ(PointIds(SetById(sets, "food-security-households")),
              (std::vector<std::string>{"hh-gender-0-female", "hh-gender-1-male", "hh-gender-2-unspecified"}));
    EXPECT_FLOAT_EQ(SetById(sets, "food-security-households").series[0].points[0].value, 236);
    // The raw status codes do not follow the grouping.
    EXPECT_EQ(PointIds(SetById(sets, "food-security-by-status"))[0], "status-status-0-RECEIVED");

    filters.groupBy = "status";
    sets = Map("food-security/summary.json", &filters);
    EXPECT_EQ(PointIds(SetById(sets, "food-security-geography"))[1], "geo-status-1-PLACED");
    EXPECT_EQ(PointIds(SetById(sets, "food-security-households"))[1], "hh-status-1-PLACED");

    filters.groupBy = "  province ";
    sets = Map("food-security/summary.json", &filters);
    EXPECT_EQ(SetById(sets, "food-security-geography").GetExtra("group_by"), "province");
    EXPECT_EQ(PointIds(SetById(sets, "food-security-geography"))[0], "geo-0-North York");
}

TEST(FoodSecurityMapper, SkippedRowsKeepTheirIndexAndLevelsWithChildrenMakeNoPoint) {
    const auto sets = Map("food-security/sparse-rows.json");
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"food-security-geography", "food-security-households",
                                                    "food-security-trends", "food-security-turnaround",
                                                    "food-security-sample-sizes", "food-security-programme"}));
    ExpectPoints(SetById(sets, "food-security-geography"),
                 {{"geo-1-Unknown", "Unknown", 3, {{"country", " "}, {"unique_households", "2"}, {"requests", "3"}}},
                  {"geo-2-Toronto (East End)", "Toronto (East End)", 5,
                   {{"country", "CA"}, {"province", "ON"}, {"city", "toronto (east end)"}, {"unique_households", "4"},
                    {"requests", "5"}}}});
    EXPECT_EQ(SetById(sets, "food-security-geography").GetExtra("unique_households"), "7");

    const std::vector<DataAttribute> inferred = {
        {"country", "CA"}, {"province", "ON"}, {"city", "toronto (east end)"}};
    const auto with = [&](std::vector<DataAttribute> own) {
        own.insert(own.end(), inferred.begin(), inferred.end());
        return own;
    };
    ExpectPoints(SetById(sets, "food-security-trends"),
                 {{"2025-W01", "2025-W01", 6, with({{"period", "2025-W01"}, {"unique_households", "5"}, {"individuals", "14"}})},
                  {"trend-2", "", 2, with({{"period", ""}, {"unique_households", "2"}, {"individuals", "3"}})}});

    // Only a sample above 0 is given to a stage; the sample-size set keeps every pair.
    ExpectPoints(SetById(sets, "food-security-turnaround"),
                 {{"request_to_process", "Request to process", 1.5f, with({{"period", "days"}, {"sample_size", "40"}})},
                  {"process_to_action", "Process to action", 0, with({{"period", "days"}})},
                  {"action_to_delivery", "Action to delivery", 2.75f, with({{"period", "days"}})},
                  {"request_to_delivery", "Request to delivery", 4.25f, with({{"period", "days"}})}});
    ExpectPoints(SetById(sets, "food-security-sample-sizes"),
                 {{"request_to_process", "Request To Process", 40, with({{"sample_size", "40"}})},
                  {"process_to_action", "Process To Action", 0, with({{"sample_size", "0"}})}});

    EXPECT_EQ(PointIds(SetById(sets, "food-security-programme")),
              (std::vector<std::string>{"prog-0-Toronto", "prog-1-Ottawa", "prog-2-Hamilton", "prog-3-QC", "prog-4-US"}));
    EXPECT_EQ(SetById(sets, "food-security-programme").series[0].points[4].extra,
              (std::vector<DataAttribute>{{"country", "US"}, {"requests", "1"}, {"unique_households", "1"}, {"individuals", "1"}}));

    DataQueryFilters filters;
    filters.groupBy = "gender";
    const auto byGender = Map("food-security/sparse-rows.json", &filters);
    EXPECT_EQ(PointIds(SetById(byGender, "food-security-geography")),
              (std::vector<std::string>{"geo-gender-0-female", "geo-gender-2-non-binary "}));
    EXPECT_EQ(SetById(byGender, "food-security-geography").series[0].points[1].label, "Non-Binary");
    EXPECT_EQ(SetById(byGender, "food-security-geography").series[0].points[1].GetExtra("gender"), "non-binary");
}

TEST(FoodSecurityMapper, EmptyRootListsFallBackToTheHouseholdsLists) {
    // The root's gender list is empty and its "by_status" is an object, so the households' rows
    // are used, and the object is not read while they give points.
    constexpr std::string_view Json = R"({
        "households_requesting": {
            "by_gender": [{"gender": "Female", "requests": 5, "unique_households": 4}],
            "by_status": [null, {"status": " PLACED ", "requests": 3, "unique_households": 2}]
        },
        "by_gender": [],
        "by_status": {"RECEIVED": 7}
    })";
    DataQueryFilters filters;
    filters.groupBy = "gender";
    auto sets = FoodSecurityMapper::FromSummaryJson(Json, Source, &filters);
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"food-security-geography", "food-security-households",
                                                    "food-security-by-status"}));
    ExpectPoints(SetById(sets, "food-security-geography"),
                 {{"geo-gender-0-Female", "Female", 5, {{"gender", "Female"}, {"unique_households", "4"}, {"requests", "5"}}}});
    ExpectPoints(SetById(sets, "food-security-by-status"),
                 {{"status-status-1-PLACED", "PLACED", 3,
                   {{"status", "PLACED"}, {"unique_households", "2"}, {"requests", "3"}}}});

    // Status rows that give no point (blank codes) leave the raw codes to the first "by_status" object.
    sets = FoodSecurityMapper::FromSummaryJson(
        R"({"households_requesting": {"by_status": {"ONITSWAY": 2}}, "by_status": [{"status": " ", "requests": 1}]})",
        Source, nullptr);
    ASSERT_EQ(Ids(sets), std::vector<std::string>{"food-security-by-status"});
    ExpectPoints(*sets[0], {{"ONITSWAY", "ONITSWAY", 2, {{"status", "ONITSWAY"}}}});
}

TEST(FoodSecurityMapper, RequestStatusAloneGivesThePipelineWithZeros) {
    const auto sets = Map("food-security/request-status-only.json");
    ASSERT_EQ(Ids(sets), std::vector<std::string>{"food-security-status"});
    ExpectPoints(*sets[0], {{"awaiting_review", "Awaiting review", 4, {{"status", "RECEIVED"}}},
                            {"placed", "Placed", 0, {{"status", "PLACED"}}},
                            {"approved", "Approved", 0, {{"status", "PROCESSING"}}},
                            {"declined", "Declined", 0, {{"status", "DECLINED"}}},
                            {"dispatches_issued", "Dispatches issued", 0, {{"status", "ONITSWAY"}}},
                            {"deliveries_completed", "Deliveries completed", 0, {{"status", "DELIVERED"}}},
                            {"deliveries_pending", "Deliveries pending", 0, {{"status", "PENDING"}}}});
}

TEST(FoodSecurityMapper, RawStatusCodesFallBackToTheStatusObject) {
    const auto sets = Map("food-security/summary-status-object.json");
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"food-security-geography", "food-security-households",
                                                    "food-security-status", "food-security-by-status",
                                                    "food-security-trends", "food-security-turnaround",
                                                    "food-security-sample-sizes"}));
    // The one location row is the households' own; all of it is inferred.
    const std::vector<DataAttribute> north = {{"country", "CA"}, {"province", "ON"}, {"city", "North York"}};
    const auto with = [&](std::string_view status) {
        std::vector<DataAttribute> extras = {{"status", std::string(status)}};
        extras.insert(extras.end(), north.begin(), north.end());
        return extras;
    };
    ExpectPoints(SetById(sets, "food-security-by-status"), {{"RECEIVED", "RECEIVED", 6, with("RECEIVED")},
                                                            {"PLACED", "PLACED", 12, with("PLACED")},
                                                            {"PROCESSING", "PROCESSING", 20, with("PROCESSING")},
                                                            {"DELIVERED", "DELIVERED", 42, with("DELIVERED")}});
    EXPECT_EQ(SetById(sets, "food-security-turnaround").series[0].points[1].GetExtra("sample_size"), "62");
    EXPECT_EQ(PointIds(SetById(sets, "food-security-geography")), std::vector<std::string>{"geo-0-North York"});
}

TEST(FoodSecurityMapper, LocationStampingPrefersFiltersThenASharedValue) {
    // "ca" and "CA" agree ignoring case and the first text is kept; provinces differ; blank cities
    // infer nothing.
    auto sets = Map("food-security/shared-country.json");
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"food-security-geography", "food-security-households",
                                                    "food-security-status"}));
    EXPECT_EQ(SetById(sets, "food-security-status").series[0].points[0].extra,
              (std::vector<DataAttribute>{{"status", "RECEIVED"}, {"country", "ca"}}));
    EXPECT_EQ(PointIds(SetById(sets, "food-security-geography")),
              (std::vector<std::string>{"geo-0-ON", "geo-2-Unknown", "geo-3-QC"}));

    DataQueryFilters filters;
    filters.country = " ZA ";
    filters.gender = " female ";
    filters.period = " week ";
    sets = Map("food-security/shared-country.json", &filters);
    for (const auto& point : SetById(sets, "food-security-status").series[0].points)
        EXPECT_EQ(point.extra, (std::vector<DataAttribute>{point.extra[0], {"country", "ZA"}, {"gender", "female"}}));
    EXPECT_EQ(SetById(sets, "food-security-status").extra,
              SetExtras({{"group_by", "status"}, {"country", "ZA"}, {"gender", "female"}, {"period", "week"}}));
    // Location sets carry their rows' own locations.
    EXPECT_EQ(SetById(sets, "food-security-geography").series[0].points[0].GetExtra("country"), "ca");

    // Two countries infer none; the cities agree ignoring case.
    sets = Map("food-security/two-countries.json");
    EXPECT_EQ(SetById(sets, "food-security-status").series[0].points[6].extra,
              (std::vector<DataAttribute>{{"status", "PENDING"}, {"city", "Windsor"}}));
}

TEST(FoodSecurityMapper, PeriodFilterReplacesTheTrendDefault) {
    DataQueryFilters filters;
    filters.period = "week";
    const auto sets = Map("food-security/summary.json", &filters);
    EXPECT_EQ(SetById(sets, "food-security-trends").extra, SetExtras({{"period", "week"}}));
    EXPECT_EQ(SetById(sets, "food-security-geography").extra,
              SetExtras({{"unique_households", "412"}, {"group_by", "city"}, {"period", "week"}}));
}

TEST(FoodSecurityMapper, UnreadableOrEmptyRepliesGiveNoSets) {
    constexpr std::string_view Prefix = "FoodSecurityMapper: failed to parse summary JSON. ";
    const struct {
        const char* json;
        bool warns;
    } cases[] = {
        {"", false},
        {"  \n\t ", false},
        {"null", false},
        {R"({"unrelated": [1, 2, 3]})", false},
        {R"({"request_status": {"awaiting_review": 4)", true},
        {R"({"trends": [{"period": "2025-01",}]})", true},
        {R"("just a string")", true},
        {"Internal Server Error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TestSupport::CapturedLog log;
        EXPECT_TRUE(FoodSecurityMapper::FromSummaryJson(c.json, Source, nullptr).empty());
        const auto warnings = log.Warnings();
        if (c.warns) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings[0].starts_with(Prefix));
            EXPECT_GT(warnings[0].size(), Prefix.size());
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST(FoodSecurityMapper, NumberTextsUseTheCurrentCultureWithoutGrouping) {
    TestSupport::CultureScope culture(Engine::Culture("de-DE", ",", "."));
    const auto sets = Map("food-security/large-counts.json");
    ASSERT_EQ(Ids(sets), (std::vector<std::string>{"food-security-supported", "food-security-turnaround",
                                                    "food-security-sample-sizes"}));
    ExpectPoints(SetById(sets, "food-security-supported"),
                 {{"households", "Households", 1234567, {{"unique_households", "1234567"}}},
                  {"individuals", "Individuals", 4567890, {{"individuals", "4567890"}}},
                  {"children", "Children", 1500, {{"children", "1500"}}}});
    // Samples are rounded to whole numbers.
    ExpectPoints(SetById(sets, "food-security-sample-sizes"),
                 {{"request_to_process", "Request To Process", 1234.6f, {{"sample_size", "1235"}}},
                  {"process_to_action", "Process To Action", 2.5f, {{"sample_size", "3"}}}});
    EXPECT_EQ(SetById(sets, "food-security-turnaround").series[0].points[0].GetExtra("sample_size"), "1235");
}

TEST(FoodSecurityMapper, ALongTextStampedOnEveryPointIsHeldOnce) {
    // One location row with a long country, which every stamped point infers, and many trend rows.
    const std::string country = LongName(64 * 1024);
    std::string reply = R"({"by_location":[{"country":")" + country +
                        R"(","city":"Toronto","requests":4,"unique_households":2}],"trends":[)";
    for (int i = 0; i < 4000; ++i) {
        reply += (i > 0 ? "," : "") + std::string(R"({"period":"2024-)") + std::to_string(i) +
                 R"(","requests":7,"unique_households":3,"individuals":9})";
    }
    reply += "]}";
    DataQueryFilters longFilter;
    longFilter.province = LongName(64 * 1024);

    const std::size_t inferred = BytesHeldBy([&] { return FoodSecurityMapper::FromSummaryJson(reply, Source, nullptr); });
    const std::size_t filtered =
        BytesHeldBy([&] { return FoodSecurityMapper::FromSummaryJson(reply, Source, &longFilter); });
    EXPECT_LT(inferred, 8 * reply.size());
    EXPECT_LT(filtered, 8 * (reply.size() + longFilter.province->size()));
}

TEST(FoodSecurityMapper, IdTestAndAspects) {
    EXPECT_TRUE(FoodSecurityMapper::IsFoodSecurityId("FOOD-SECURITY-TRENDS"));
    EXPECT_TRUE(FoodSecurityMapper::IsFoodSecurityId("food-security"));
    EXPECT_FALSE(FoodSecurityMapper::IsFoodSecurityId(""));
    EXPECT_FALSE(FoodSecurityMapper::IsFoodSecurityId(" food-security"));
    EXPECT_FALSE(FoodSecurityMapper::IsFoodSecurityId("citizen-reporter-status"));

    const auto& aspects = FoodSecurityMapper::Aspects();
    ASSERT_EQ(aspects.size(), 9u);
    EXPECT_EQ(aspects[3], (std::pair<std::string, std::string>{"food-security-by-status", "Raw status codes"}));
    EXPECT_EQ(aspects[7], (std::pair<std::string, std::string>{"food-security-trends", "Trends"}));
    EXPECT_EQ(aspects[8], (std::pair<std::string, std::string>{"food-security-programme", "Programme stats"}));
}
