#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Json/JsonNumericMap.h"
#include "Tests/Support/Fixture.h"

using DataViz::Data::Sources::JsonNumericMap;
using Entries = std::vector<JsonNumericMap::Entry>;

namespace DataViz::Data::Sources {
void PrintTo(const JsonNumericMap::Entry& entry, std::ostream* out) {
    *out << "(" << entry.name << ", " << entry.value << ")";
}
}  // namespace DataViz::Data::Sources

namespace {

struct Case {
    const char* what;
    std::string json;
    std::string name;
    Entries expected;
};

void ExpectCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(JsonNumericMap::ParseObject(c.json, c.name), c.expected) << c.what;
}

}  // namespace

TEST(JsonNumericMap, ReadsTheNamedObjectsNumbers) {
    ExpectCases({
        {"status codes", R"({"by_status": {"PLACED": 12, "DELIVERED": 3.5}})", "by_status",
         {{"PLACED", 12}, {"DELIVERED", 3.5f}}},
        {"compact, anywhere in the text", R"({"a":{"b":[1,{"sample_sizes":{"x":1,"y":-2.25}}]}})", "sample_sizes",
         {{"x", 1}, {"y", -2.25f}}},
        {"white space around the colon", "{\"s\" \n:\t {\"a\":\u00a0 7 , \"b\" :8}}", "s", {{"a", 7}, {"b", 8}}},
        {"repeated name gives a second pair", R"({"s":{"a":1,"a":2}})", "s", {{"a", 1}, {"a", 2}}},
        {"empty object", R"({"s":{}})", "s", {}},
        {"names are exact", R"({"S":{"a":1}})", "s", {}},
        {"name must be whole", R"({"sample_sizes_v2":{"a":1}})", "sample_sizes", {}},
        {"no such member", R"({"turnaround":{"a":1}})", "sample_sizes", {}},
        {"empty text", "", "s", {}},
        {"empty name", R"({"":{"a":1}})", "", {}},
        {"unbalanced braces", R"({"s":{"a":1,"b":{"c":2})", "s", {}},
    });
}

TEST(JsonNumericMap, NumberRunsOfDigitsPointsAndMinus) {
    ExpectCases({
        {"exponent ends the number", R"({"s":{"a":2e3,"b":4}})", "s", {{"a", 2}, {"b", 4}}},
        {"leading plus is no number", R"({"s":{"a":+5,"b":4}})", "s", {{"b", 4}}},
        {"lone minus, two points, inner minus", R"({"s":{"a":-,"b":1.2.3,"c":1-2,"d":.5,"e":-0.75}})", "s",
         {{"d", 0.5f}, {"e", -0.75f}}},
        {"other decimal digits fail", "{\"s\":{\"a\":1\u0663,\"b\":4}}", "s", {{"b", 4}}},
        {"beyond a float is skipped", R"({"s":{"a":)" + std::string(40, '9') + R"(,"b":4}})", "s", {{"b", 4}}},
        {"names are not unescaped", R"({"s":{"a\u00e9":1}})", "s", {{"a\\u00e9", 1}}},
        {"a string value throws the pairing out of step", R"({"s":{"a":"x","b":2}})", "s", {{",", 2}}},
        {"a nested object's members count", R"({"s":{"a":{"x":1},"b":2}})", "s", {{"x", 1}, {"b", 2}}},
    });
}

// The first occurrence of the quoted name decides; unless it is a member whose value is an object,
// nothing is read, and in particular no later object's numbers.
TEST(JsonNumericMap, ReadsNothingWhenTheNamedMemberIsNoObject) {
    const std::string later = R"(, "supported": {"households": 5, "children": 2}})";
    ExpectCases({
        {"empty array", R"({"by_status": [])" + later, "by_status", {}},
        {"array of rows", R"({"by_status": [{"status": "PLACED", "requests": 3}]})", "by_status", {}},
        {"null", R"({"sample_sizes": null)" + later, "sample_sizes", {}},
        {"number", R"({"sample_sizes": 12)" + later, "sample_sizes", {}},
        {"string value", R"({"sample_sizes": "n/a")" + later, "sample_sizes", {}},
        {"name as a string value", R"({"note": "sample_sizes")" + later, "sample_sizes", {}},
        {"same name nested elsewhere first",
         R"({"meta": {"sample_sizes": "none"}, "sample_sizes": {"request_to_process": 40}})", "sample_sizes", {}},
        {"name after the last brace", R"({"a": {"b": 1}, "sample_sizes": 3})", "sample_sizes", {}},
    });
}

TEST(JsonNumericMap, MatchingBrace) {
    const std::string json = R"({"a":{"b":{}},"c":"}"})";
    EXPECT_EQ(JsonNumericMap::MatchingBrace(json, 0), 19);  // the brace inside the string closes it
    EXPECT_EQ(JsonNumericMap::MatchingBrace(json, 5), 12);
    EXPECT_EQ(JsonNumericMap::MatchingBrace(json, 10), 11);
    EXPECT_EQ(JsonNumericMap::MatchingBrace("{{}", 0), -1);
    EXPECT_EQ(JsonNumericMap::MatchingBrace(json, -1), -1);
    EXPECT_EQ(JsonNumericMap::MatchingBrace(json, 99), -1);
    EXPECT_EQ(JsonNumericMap::MatchingBrace("", 0), -1);
}

TEST(JsonNumericMap, SummaryReplies) {
    const auto listReply = TestSupport::Fixture("food-security/summary.json");
    const Entries stages = {{"request_to_process", 535},
                            {"process_to_action", 447},
                            {"action_to_delivery", 233},
                            {"request_to_delivery", 233}};
    EXPECT_EQ(JsonNumericMap::ParseObject(listReply, "sample_sizes"), stages);
    // Its "by_status" members are lists: their rows are not status counts.
    EXPECT_EQ(JsonNumericMap::ParseObject(listReply, "by_status"), Entries{});

    const auto objectReply = TestSupport::Fixture("food-security/summary-status-object.json");
    const Entries codes = {{"RECEIVED", 6}, {"PLACED", 12}, {"PROCESSING", 20}, {"DELIVERED", 42}};
    EXPECT_EQ(JsonNumericMap::ParseObject(objectReply, "by_status"), codes);
    EXPECT_EQ(JsonNumericMap::ParseObject(objectReply, "sample_sizes"),
              (Entries{{"request_to_process", 80},
                       {"process_to_action", 62},
                       {"action_to_delivery", 42},
                       {"request_to_delivery", 42}}));
}
