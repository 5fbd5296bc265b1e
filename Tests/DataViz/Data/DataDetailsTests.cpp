#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DataViz/Data/DataDetails.h"
#include "Engine/Text/Text.h"
#include "Tests/Support/CultureScope.h"

using namespace DataViz::Data;
using TestSupport::CultureScope;

namespace {

// The id and label are fixed, so the tests differ only in extras and value.
DataPoint Point(std::vector<DataAttribute> extras, float value = 0) {
    DataPoint point("p", "P", value);
    point.extra = std::move(extras);
    return point;
}

DataSet Set(std::vector<DataAttribute> extras) {
    DataSet set;
    set.extra = std::move(extras);
    return set;
}

// Lowercasing both sides makes "STATUS" and "status" equivalent, so a std::set ordered this way
// finds a key in either spelling.
struct IgnoreCaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return Engine::Text::ToLowerInvariant(a) < Engine::Text::ToLowerInvariant(b);
    }
};

}  // namespace

// Some keys have a label of their own, found after trimming and without regard to case:
// "PROXIMITY_DISTANCE" gives "Proximity (km)". Others are split into capitalised words at
// underscores, hyphens and inner capitals, as "householdSize" shows. "HTTPCode" has no capital
// after a small letter and stays whole.
TEST(DataDetails, FriendlyKey) {
    struct Case {
        const char* key;
        const char* label;
    } cases[] = {
        {" Date_From ", "Date from"},   {"PROXIMITY_DISTANCE", "Proximity (km)"}, {"event_occurrence", "Occurrences"},
        {"water_level", "Water Level"}, {"householdSize", "Household Size"},     {"", ""},
        {"   ", ""},                    {"note", "Note"},                        {"feature_name", "Landscape feature"},
        {"ward", "Ward"},               {"HTTPCode", "HTTPCode"},                {"flood-risk zone", "Flood Risk Zone"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataDetails::FriendlyKey(c.key), c.label) << c.key;
    // The size is pinned, so adding a schema key means changing this number, and the loop then
    // demands a label for the new key.
    EXPECT_EQ(DataDetails::SchemaKeys().size(), 30u);
    for (std::string_view key : DataDetails::SchemaKeys()) EXPECT_NE(DataDetails::FriendlyKey(key), "") << key;
}

// The city gets the first line, and province and country share the second. A country that repeats
// the province is dropped even in another case, so "ON" and "on" give one "ON". Blank parts leave
// no empty line or separator. A city standing alone keeps its outer spaces, while the province is
// trimmed when joined.
TEST(DataDetails, Location) {
    struct Case {
        std::vector<DataAttribute> extras;
        const char* expected;
    } cases[] = {
        {{{"city", "Toronto"}, {"province", "Ontario"}, {"country", "Canada"}}, "Toronto\nOntario \u00B7 Canada"},
        {{{"city", "Toronto"}, {"province", "ON"}, {"country", "on"}}, "Toronto\nON"},
        {{{"country", "Canada"}}, "Canada"},
        {{{"city", " Toronto "}}, " Toronto "},
        {{{"city", " "}, {"province", " Ontario "}, {"country", "CA"}}, "Ontario \u00B7 CA"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const DataPoint point = Point(c.extras);
        EXPECT_EQ(DataDetails::Location(&point, nullptr), c.expected);
    }
}

TEST(DataDetails, ResolveTakesTheSetWhenThePointIsBlank) {
    const DataSet set = Set({{"city", "Ottawa"}, {"country", "CA"}, {"status", ""}});
    const DataPoint own = Point({{"city", "Toronto"}});
    const DataPoint blank = Point({{"city", "  "}});
    EXPECT_EQ(DataDetails::Location(&own, &set), "Toronto\nCA");
    EXPECT_EQ(DataDetails::Location(&blank, &set), "Ottawa\nCA");
    EXPECT_EQ(DataDetails::Resolve(&blank, &set, "CITY"), "Ottawa");
    // The set holds this key with an empty value, which comes back as "" and so differs from a key
    // found nowhere.
    EXPECT_EQ(DataDetails::Resolve(&own, &set, "status"), "");
    EXPECT_EQ(DataDetails::Resolve(&own, &set, "ward"), std::nullopt);
    // The point's city is only spaces and counts as absent, so without a set the answer is nullopt
    // and not the spaces.
    EXPECT_EQ(DataDetails::Resolve(&blank, nullptr, "city"), std::nullopt);
    EXPECT_EQ(DataDetails::Resolve(nullptr, nullptr, "city"), std::nullopt);
}

TEST(DataDetails, ContextCaption) {
    const DataSet set = Set({{"city", "toronto"},
                             {"country", "CA"},
                             {"gender", "female"},
                             {"date_from", "2025-01-01"},
                             {"group_by", "city"},
                             {"data_type", "food-security"},
                             {"source", " Quorvex API "}});
    // Parts come in a fixed order, each set off by a dot with two spaces on both sides, while the
    // location keeps its own line break. A range with one end missing shows an ellipsis there.
    EXPECT_EQ(DataDetails::ContextCaption(&set),
              "Toronto\nCA  \u00B7  Gender Female  \u00B7  2025-01-01 to \u2026  \u00B7  Grouped by City  \u00B7  "
              "Food-Security  \u00B7  Quorvex API");
    const DataSet rest = Set({{"date_to", "2025-06-30"}, {"date_from", " "}, {"period", "month"}, {"status", "placed"},
                              {"event_name", "heat wave"}});
    // Period stands before status in the extras but after it in the caption, so the order is the
    // caption's own. The blank date_from counts as a missing start.
    EXPECT_EQ(DataDetails::ContextCaption(&rest),
              "\u2026 to 2025-06-30  \u00B7  Placed  \u00B7  Period Month  \u00B7  Heat Wave");
    const DataSet empty;
    EXPECT_EQ(DataDetails::ContextCaption(&empty), "");
    EXPECT_EQ(DataDetails::ContextCaption(nullptr), "");
}

TEST(DataDetails, FieldsPutKnownKeysFirst) {
    const DataSet set = Set({{"ward", "5"}, {"City", "Ottawa"}, {"Country", "CA"}, {"note", "  "}});
    const DataPoint point = Point({{"CITY", "Toronto"}, {"zone", "b"}, {" ", "x"}});
    // Country and city move to the front under their lowercase names, though the set lists ward
    // first. The point's "CITY" replaces the set's "City" instead of adding a second entry. The
    // blank note and the entry with a blank key are dropped.
    EXPECT_EQ(DataDetails::Fields(&set, nullptr, &point),
              (std::vector<DataAttribute>{{"country", "CA"}, {"city", "Toronto"}, {"ward", "5"}, {"zone", "b"}}));
    EXPECT_TRUE(DataDetails::Fields(nullptr, nullptr, nullptr).empty());
}

TEST(DataDetails, PopupBody) {
    CultureScope culture(CultureScope::English());
    DataSet set = Set({{"city", "Toronto"}});
    set.title = "Requests by Location";
    DataSeries series;
    series.name = "Requests";
    const DataPoint point = Point({{"requests", "12"}}, 12);
    // The first line is the series name with the value, then the set's title, then the remaining
    // fields. The requests extra equals the value 12 and is not repeated.
    EXPECT_EQ(DataDetails::PopupBody(&set, &series, &point), "Requests: 12\nRequests by Location\nCity: Toronto");

    // A request count is left out when it reads as the value once formatted, and kept otherwise.
    series.unit = "kg";
    set.description = "Counted weekly.";
    // 1,234.2 is shown without decimals as 1,234, the same text as the value 1234, so the extra is
    // dropped.
    const DataPoint formatted = Point({{"requests", "1,234.2"}}, 1234);
    EXPECT_EQ(DataDetails::PopupBody(&set, &series, &formatted),
              "Requests: 1,234 kg\nRequests by Location\nCounted weekly.\nCity: Toronto");
    const DataPoint other = Point({{"Requests", "7"}}, 1234);
    EXPECT_EQ(DataDetails::PopupBody(nullptr, &series, &other), "Requests: 1,234 kg\nRequests: 7");
    // 1e300 does not fit in a float. It must neither fail nor match the value 1, and is printed as
    // it was written.
    const DataPoint huge = Point({{"requests", "1e300"}}, 1);
    EXPECT_EQ(DataDetails::PopupBody(nullptr, nullptr, &huge), "1\nRequests: 1e300");
    // Without a point the value reads as 0, and without a series it has no name in front.
    EXPECT_EQ(DataDetails::PopupBody(nullptr, nullptr, nullptr), "0");
}

TEST(DataDetails, RemainingDetails) {
    const DataPoint point = Point({{"country", "CA"}, {"city", "Toronto"}, {"status", "placed"}, {"note", "late"}});
    // The word "location" uses up country and city together, although neither key is named here.
    const std::set<std::string> used = {"location", "status"};
    EXPECT_EQ(DataDetails::RemainingDetails(&point, nullptr, &used), "Note: late");
    // Naming city alone removes just the city, and the country stays.
    const std::set<std::string> usedCity = {"city"};
    EXPECT_EQ(DataDetails::RemainingDetails(&point, nullptr, &usedCity), "Country: CA; Status: placed; Note: late");
    // The caller's set decides how keys compare.
    const std::set<std::string, IgnoreCaseLess> usedIgnoringCase = {"STATUS", "Note"};
    EXPECT_EQ(DataDetails::RemainingDetails(&point, nullptr, &usedIgnoringCase), "Country: CA; City: Toronto");
    // A bare nullptr carries no set type, so the cast names one. A null set leaves nothing out.
    EXPECT_EQ(DataDetails::RemainingDetails(&point, nullptr, static_cast<const std::set<std::string>*>(nullptr)),
              "Country: CA; City: Toronto; Status: placed; Note: late");
    // The set's extras are not the row's own details.
    const DataSet set = Set({{"gender", "female"}});
    EXPECT_EQ(DataDetails::RemainingDetails(nullptr, &set), "");
}

// Whether any details remain is what the remaining details' text tells, for every way of using keys.
TEST(DataDetails, HasRemainingDetailsTellsWhatTheTextTells) {
    const std::vector<DataPoint> points = {
        Point({{"country", "CA"}, {"city", "Toronto"}, {"status", "placed"}, {"note", "late"}}),
        Point({{"country", "CA"}, {"City", "Toronto"}}),
        Point({{"note", " "}, {" ", "value"}, {"status", ""}}),
        Point({{"NOTE", "late"}, {"note", "early"}}),
        Point({}),
    };
    const std::vector<std::set<std::string, IgnoreCaseLess>> usedSets = {
        {}, {"location"}, {"location", "status"}, {"note"}, {"location", "status", "note"}, {"city", "country"}};
    for (std::size_t p = 0; p < points.size(); ++p) {
        EXPECT_EQ(DataDetails::HasRemainingDetails(&points[p]), !Engine::Text::IsBlank(DataDetails::RemainingDetails(&points[p], nullptr)))
            << p;
        for (const auto& used : usedSets) {
            const DataDetails::UsedKeyTest isUsed = [&used](std::string_view key) { return used.count(std::string(key)) > 0; };
            EXPECT_EQ(DataDetails::HasRemainingDetails(&points[p], isUsed),
                      !Engine::Text::IsBlank(DataDetails::RemainingDetails(&points[p], nullptr, isUsed)))
                << p << " with " << used.size() << " used";
        }
    }
    EXPECT_FALSE(DataDetails::HasRemainingDetails(nullptr));
}

TEST(DataDetails, SeriesKeys) {
    DataSeries series;
    series.points = {Point({{"city", " "}}), Point({{"status", "placed"}})};
    EXPECT_FALSE(DataDetails::SeriesHasLocation(&series));
    // One point with the key is enough: only the second has a status.
    EXPECT_TRUE(DataDetails::SeriesHasKey(&series, "STATUS"));
    // The blank city did not count as a location, so this province is what turns the answer to
    // true.
    series.points[0].SetExtra("Province", "ON");
    EXPECT_TRUE(DataDetails::SeriesHasLocation(&series));
    // An empty key list matches nothing, even though the points have extras.
    EXPECT_FALSE(DataDetails::SeriesHasKey(&series, std::span<const std::string_view>()));
    EXPECT_FALSE(DataDetails::SeriesHasLocation(nullptr));
    EXPECT_TRUE(DataDetails::IsLocationKey("Country"));
    EXPECT_FALSE(DataDetails::IsLocationKey("location"));
}

TEST(DataDetails, DatasetMetrics) {
    const DataSet set = Set({{"requests", "40"}, {"unique_households", "12"}, {"children", " "}});
    // The order is that of the metrics, not of the extras, where requests comes first. The blank
    // children entry is left out.
    EXPECT_EQ(DataDetails::DatasetMetrics(&set),
              (std::vector<std::pair<std::string, std::string>>{{"Unique households", "12"}, {"Requests", "40"}}));
    EXPECT_TRUE(DataDetails::DatasetMetrics(nullptr).empty());
}

TEST(DataDetails, DetailPointKeepsEarlierValues) {
    const DataSet set = Set({{"country", "CA"}, {"city", ""}});
    const DataPoint source = Point({{"Country", "US"}, {"CITY", "Toronto"}, {"", "dropped"}});
    // The set's extras take precedence over the source point's: country stays "CA" against "US".
    // The set's city is empty, so the source may fill it, and the entry without a key is dropped.
    // The name serves as both id and label.
    const DataPoint point = DataDetails::DetailPoint("Sum", 15, &set, &source);
    EXPECT_EQ(point.id, "Sum");
    EXPECT_EQ(point.label, "Sum");
    EXPECT_EQ(point.value, 15.0f);
    EXPECT_EQ(point.extra, (std::vector<DataAttribute>{{"country", "CA"}, {"city", "Toronto"}}));
    EXPECT_TRUE(DataDetails::DetailPoint("Min", 0, nullptr, nullptr).extra.empty());
    // A null target has to be accepted; the test passes if the call returns.
    DataDetails::Stamp(nullptr, &set.extra);
}
