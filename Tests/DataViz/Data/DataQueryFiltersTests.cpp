#include <gtest/gtest.h>

#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/Sources/Hooks/ApiQuery.h"

using namespace DataViz::Data;
using DataViz::Data::Sources::ApiQuery;

namespace {

// The blank province between a set country and city serves two purposes: queries must skip it, and
// sanitizing must treat it as a missing parent.
DataQueryFilters TorontoFilters() {
    DataQueryFilters filters;
    filters.country = "CA";
    filters.province = "   ";
    filters.city = "North York";
    return filters;
}

}  // namespace

TEST(DataQueryFilters, QueryStringFollowsTheKeyTableOrder) {
    DataQueryFilters filters = TorontoFilters();
    // The city is sent although its province is blank, because ToQueryString does not sanitize.
    EXPECT_EQ(filters.ToQueryString(ApiQuery::FoodSecurity()), "?country=CA&city=North%20York");

    filters.eventName = "heat wave";
    filters.ageMin = "18";
    filters.gender = "female";       // not an event roll-up key
    filters.dataType = "climate";    // never sent
    filters.drilldownBy = "gender";  // never sent
    // The event name was assigned before the minimum age but follows it here, since the table sets
    // the order.
    EXPECT_EQ(filters.ToQueryString(ApiQuery::EventRollup()),
              "?country=CA&city=North%20York&age_min=18&event_name=heat%20wave");

    filters.status = " placed ";
    EXPECT_EQ(filters.ToQueryString(ApiQuery::CitizenReporterFilters()), "?country=CA&city=North%20York&status=placed");
}

// Letters, digits and the four marks - . _ ~ pass unchanged; everything else is escaped byte by
// byte from its UTF-8 form, so "ü" becomes %C3%BC. A value of only white space leaves no question
// mark behind.
TEST(DataQueryFilters, QueryStringValuesAreTrimmedAndEscaped) {
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {" ON ", "?country=ON"},
        {"a&b=c", "?country=a%26b%3Dc"},
        {"Zürich", "?country=Z%C3%BCrich"},
        {"-._~AZaz09", "?country=-._~AZaz09"},
        {"50%+/?#", "?country=50%25%2B%2F%3F%23"},
        {"東京", "?country=%E6%9D%B1%E4%BA%AC"},
        {"\xFF", "?country=%EF%BF%BD"},  // malformed input goes out as U+FFFD
        {" \t ", ""},
    };
    for (const auto& c : cases) {
        DataQueryFilters filters;
        filters.country = c.value;
        EXPECT_EQ(filters.ToQueryString(ApiQuery::Filters()), c.expected) << c.value;
    }
}

TEST(DataQueryFilters, QueryStringIsEmptyWithoutKeysOrValues) {
    const DataQueryFilters filters = TorontoFilters();
    EXPECT_EQ(filters.ToQueryString({}), "");
    EXPECT_EQ(DataQueryFilters().ToQueryString(ApiQuery::EventRollup()), "");
    // Values outside the enum are skipped without a stray separator, so the city still follows the
    // question mark directly.
    const std::vector<ApiQueryKey> odd = {static_cast<ApiQueryKey>(99), static_cast<ApiQueryKey>(-1), ApiQueryKey::City};
    EXPECT_EQ(filters.ToQueryString(odd), "?city=North%20York");
}

TEST(DataQueryFilters, KeyTables) {
    using K = ApiQueryKey;
    // The vectors are compared whole, so moving a key within a table fails here just as adding or
    // removing one does.
    EXPECT_EQ(ApiQuery::FoodSecurity(), (std::vector<K>{K::Country, K::Province, K::City, K::Gender, K::DateFrom,
                                                       K::DateTo, K::GroupBy, K::Period}));
    EXPECT_EQ(ApiQuery::EventRollup(), (std::vector<K>{K::Country, K::Province, K::City, K::DateFrom, K::DateTo,
                                                      K::Period, K::Age, K::AgeMin, K::AgeMax, K::Proximity,
                                                      K::EventName}));
    EXPECT_EQ(ApiQuery::Filters(),
              (std::vector<K>{K::Country, K::Province, K::City, K::Gender, K::DateFrom, K::DateTo, K::GroupBy}));
    EXPECT_EQ(ApiQuery::CitizenReporter(), (std::vector<K>{K::Country, K::Province, K::City, K::Status, K::DateFrom,
                                                          K::DateTo, K::GroupBy, K::Period}));
    EXPECT_EQ(ApiQuery::CitizenReporterFilters(),
              (std::vector<K>{K::Country, K::Province, K::City, K::Status, K::DateFrom, K::DateTo, K::GroupBy}));

    // Every key sends its own field under its own name.
    const char* names[] = {"country", "province", "city",    "gender",  "date_from", "date_to", "group_by",
                           "period",  "event_name", "age", "age_min", "age_max", "proximity_distance", "status"};
    // The names are listed in the enum's numeric order, 0 to 13. Inserting or moving an enumerator
    // shifts the pairs and fails the loop, and the bound must grow with the enum.
    for (int i = 0; i < 14; ++i) {
        DataQueryFilters filters;
        const auto key = static_cast<K>(i);
        *filters.Field(key) = "v";
        const K keys[] = {key};
        EXPECT_EQ(filters.ToQueryString(keys), std::string("?") + names[i] + "=v");
        EXPECT_EQ(QueryName(key), names[i]);
    }
    // One past the last key has an empty name.
    EXPECT_EQ(QueryName(static_cast<K>(14)), "");
}

// A blank parent clears what lies below it by resetting the field to nullopt. The blank parent
// itself is left as it was, so country stays " ".
TEST(DataQueryFilters, SanitizeLocationParents) {
    DataQueryFilters noCountry = TorontoFilters();
    noCountry.country = " ";
    noCountry.province = "ON";
    noCountry.SanitizeLocationParents();
    EXPECT_EQ(noCountry.province, std::nullopt);
    EXPECT_EQ(noCountry.city, std::nullopt);
    EXPECT_EQ(noCountry.country, " ");

    // With the country present, only the city under the blank province is cleared.
    DataQueryFilters noProvince = TorontoFilters();
    noProvince.SanitizeLocationParents();
    EXPECT_EQ(noProvince.country, "CA");
    EXPECT_EQ(noProvince.province, "   ");
    EXPECT_EQ(noProvince.city, std::nullopt);

    DataQueryFilters full = TorontoFilters();
    full.province = "ON";
    const DataQueryFilters before = full.Clone();
    full.SanitizeLocationParents();
    EXPECT_EQ(full, before);
}

// The fields are listed by hand, so one added to the filters is not covered until it is named here
// as well.
TEST(DataQueryFilters, CloneCopiesEveryField) {
    DataQueryFilters filters;
    for (auto* field : {&filters.country, &filters.province, &filters.city, &filters.gender, &filters.status,
                        &filters.dateFrom, &filters.dateTo, &filters.groupBy, &filters.dataType, &filters.period,
                        &filters.eventName, &filters.age, &filters.ageMin, &filters.ageMax,
                        &filters.proximityDistance, &filters.drilldownBy}) {
        *field = "x";
    }
    DataQueryFilters copy = filters.Clone();
    EXPECT_EQ(copy, filters);
    // Changing the copy must not reach the original, so the two may not share storage for their
    // values.
    copy.city = "other";
    EXPECT_EQ(filters.city, "x");
}

TEST(DataQueryFilters, CopyToDataSetStampsTrimmedNonBlankFilters) {
    DataQueryFilters filters;
    filters.gender = " female ";
    filters.country = "CA";
    filters.city = "  ";
    filters.dataType = "food-security";
    filters.drilldownBy = "gender";
    filters.proximityDistance = "5";
    filters.dateTo = "2025-05-31";

    // The set starts with one entry the filters never write, one in another spelling and one whose
    // filter is blank.
    DataSet set;
    set.SetExtra(DataKeys::DataType, "food-security");
    set.SetExtra("COUNTRY", "US");
    set.SetExtra(DataKeys::City, "Toronto");
    filters.CopyToDataSet(&set);
    // Existing entries keep their place and spelling, so "COUNTRY" only changes its value to "CA".
    // The blank city filter leaves "Toronto" alone. New entries are appended in a fixed order:
    // date_to comes before proximity_distance although it was assigned later.
    EXPECT_EQ(set.extra, (std::vector<DataAttribute>{{"data_type", "food-security"},
                                                     {"COUNTRY", "CA"},
                                                     {"city", "Toronto"},
                                                     {"gender", "female"},
                                                     {"date_to", "2025-05-31"},
                                                     {"proximity_distance", "5"}}));
    filters.CopyToDataSet(nullptr);

    // On the first set the data type was there beforehand. An empty one shows that neither it nor
    // the drilldown field is ever copied.
    DataSet fresh;
    filters.CopyToDataSet(&fresh);
    EXPECT_FALSE(fresh.GetExtra(DataKeys::DataType));
    EXPECT_FALSE(fresh.GetExtra("drilldown_by"));
}

TEST(DataQueryFilters, GroupByOptions) {
    // The comparison is ordered, so the empty choice has to stay first.
    EXPECT_EQ(DataQueryFilters::GroupByOptions(),
              (std::vector<std::string>{"", "country", "province", "city", "status", "gender"}));
}
