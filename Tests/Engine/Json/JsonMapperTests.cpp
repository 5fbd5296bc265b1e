#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Json/JsonMapper.h"

using Engine::Json::FieldList;
using Engine::Json::JsonMapper;

namespace {

// Serves as the nested record and as the list element. A member missing from the JSON keeps its
// default here, so {"count":3} reads as an empty name with count 3.
struct Item {
    std::string name;
    std::int32_t count = 0;

    // Comparison covers the members in full, so a new member takes part in the expectations below
    // without further code.
    bool operator==(const Item&) const = default;
    static void DescribeFields(FieldList<Item>& fields) {
        // The order of the Add calls is the order in which Write puts out the members, and the
        // expected texts below depend on it.
        fields.Add("name", &Item::name).Add("count", &Item::count);
    }
};

// Several defaults differ from zero and empty, so a field that was left alone (number 7, ratio
// 0.5, text "default") can be told from one that was wrongly cleared.
struct Sample {
    std::int32_t number = 7;
    float ratio = 0.5f;
    double precise = 0;
    std::string text = "default";
    bool flag = false;
    // An absent item is left out of the written object, while the empty lists below it are written
    // as [].
    std::optional<Item> item;
    std::vector<Item> items;
    std::vector<std::string> tags;

    bool operator==(const Sample&) const = default;
    static void DescribeFields(FieldList<Sample>& fields) {
        fields.Add("number", &Sample::number)
            .Add("ratio", &Sample::ratio)
            .Add("precise", &Sample::precise)
            .Add("text", &Sample::text)
            .Add("flag", &Sample::flag)
            .Add("item", &Sample::item)
            .Add("items", &Sample::items)
            .Add("tags", &Sample::tags);
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sample. A failed comparison then shows both records as JSON.
void PrintTo(const Sample& sample, std::ostream* out) { *out << JsonMapper::Write(sample); }

// Starts from a default Sample, so an expectation states just the members that differ. If a
// default in Sample changes, these expectations move with it.
Sample With(const std::function<void(Sample&)>& change) {
    Sample sample;
    change(sample);
    return sample;
}

}  // namespace

TEST(JsonMapper, ReadsObjectsIntoRecords) {
    struct Case {
        const char* what;
        std::string json;
        Sample expected;
    };
    // Numbers are judged by value, not by spelling: 3.0 and 1e2 fit an integer field as 3 and 100,
    // while 3.5 and 2147483648 count as another kind and leave the 7 in place.
    const Case cases[] = {
        {"empty object keeps defaults", "{}", Sample{}},
        {"every field",
         R"({"number":-12,"ratio":2,"precise":0.125,"text":"hi","flag":true,"item":{"name":"a","count":1},)"
         R"("items":[{"name":"b","count":2},{"count":3}],"tags":["x","y"]})",
         With([](Sample& s) {
             // Commas join the assignments into one statement. The fractions chosen, such as
             // 0.125, are exact in binary, so the comparison needs no tolerance.
             s.number = -12, s.ratio = 2, s.precise = 0.125, s.text = "hi", s.flag = true;
             s.item = Item{"a", 1};
             s.items = {{"b", 2}, {"", 3}};
             s.tags = {"x", "y"};
         })},
        {"unknown members ignored, names exact",
         R"({"Number":1,"NUMBER":2,"extra":{"number":3},"more":[1,{"a":null}],"number":4})",
         With([](Sample& s) { s.number = 4; })},
        {"null counts as absent",
         R"({"number":null,"ratio":null,"text":null,"flag":null,"item":null,"items":null,"tags":null})", Sample{}},
        {"object where a list is expected",
         R"({"items":{"name":"b","count":2},"tags":{"0":"x"},"number":5})", With([](Sample& s) { s.number = 5; })},
        {"wrong kinds keep defaults",
         R"({"number":"5","ratio":"0.1","precise":true,"text":5,"flag":1,"item":[{"name":"a"}],"items":"b","tags":7})",
         Sample{}},
        {"whole numbers in integer fields", R"({"number":3.0})", With([](Sample& s) { s.number = 3; })},
        {"exponent that is whole", R"({"number":1e2})", With([](Sample& s) { s.number = 100; })},
        {"32-bit extremes", R"({"number":-2147483648,"items":[{"count":2147483647}]})", With([](Sample& s) {
             // The literal 2147483648 does not fit a 32-bit int, so it gets a wider type before
             // the minus applies. The result is in range and converts without loss.
             s.number = -2147483648;
             s.items = {{"", 2147483647}};
         })},
        {"fraction is another kind", R"({"number":3.5})", Sample{}},
        {"beyond 32 bits is another kind", R"({"number":2147483648,"items":[{"count":-2147483649}]})",
         With([](Sample& s) { s.items = {{"", 0}}; })},
        {"beyond 64 bits is another kind", R"({"number":18446744073709551616})", Sample{}},
        {"float out of range is another kind", R"({"ratio":1e39,"precise":1e39})",
         With([](Sample& s) { s.precise = 1e39; })},
        // The shortest text of FLT_MAX is a little above it, so the written largest float reads back.
        {"float at its largest", R"({"ratio":-3.4028235e38})", With([](Sample& s) { s.ratio = -FLT_MAX; })},
        {"list elements of another kind left out", R"({"items":[null,5,{"name":"c"},[]],"tags":[1,"a",null,"b"]})",
         With([](Sample& s) {
             // Of null, 5, {"name":"c"} and [], the object alone matches the element type. The
             // others are dropped rather than turned into default Items, so four elements become
             // one.
             s.items = {{"c", 0}};
             s.tags = {"a", "b"};
         })},
        {"nested record with its own defaults and wrong kinds", R"({"item":{"count":"x","other":1}})",
         With([](Sample& s) { s.item = Item{}; })},
        {"last of repeated members", R"({"number":1,"number":2})", With([](Sample& s) { s.number = 2; })},
        {"white space and escapes", " \n\t{ \"text\" : \"a\\u00e9\\n\\\"\" }\r\n",
         With([](Sample& s) { s.text = "a\u00e9\n\""; })},
    };
    for (const auto& c : cases) {
        const auto result = JsonMapper::Read<Sample>(c.json);
        // A member of the wrong kind is not an error: ok stays true in these cases, and just the
        // field shows the effect.
        EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
        EXPECT_TRUE(result.hasRecord) << c.what;
        EXPECT_EQ(result.value, c.expected) << c.what;
    }
}

TEST(JsonMapper, TellsNoRecordFromRecordAndFromOtherKinds) {
    // Blank or empty text is treated like a literal null: a successful read that holds no record.
    // Callers tell it from "{}" by hasRecord, since value is a default Sample in both cases.
    for (const std::string text : {"null", "  null\n", "", " \r\n\t "}) {
        const auto result = JsonMapper::Read<Sample>(text);
        EXPECT_TRUE(result.ok) << '"' << text << '"';
        EXPECT_FALSE(result.hasRecord) << '"' << text << '"';
        EXPECT_EQ(result.value, Sample{});
        EXPECT_EQ(result.error, "");
    }
    struct Case {
        std::string json, error;
    };
    // Valid JSON whose outermost value is neither an object nor null fails, and the message names
    // the kind found. An array is refused even when it holds a fitting object.
    const Case others[] = {
        {R"([{"number":1}])", "Expected a JSON object, found an array."},
        {"12", "Expected a JSON object, found a number."},
        {R"("text")", "Expected a JSON object, found a string."},
        {"true", "Expected a JSON object, found a boolean."},
    };
    for (const auto& c : others) {
        const auto result = JsonMapper::Read<Sample>(c.json);
        EXPECT_FALSE(result.ok) << c.json;
        EXPECT_FALSE(result.hasRecord) << c.json;
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(JsonMapper, MalformedTextFailsWithoutQuotingIt) {
    using namespace std::string_literals;
    struct Case {
        std::string json, error;
    };
    const Case cases[] = {
        {R"({"text":"s3cr3t-t0ken)", "Malformed JSON: unexpected end of text at line 1, column 22."},
        {"{\n  \"text\": \"s3cr3t-t0ken\" @}", "Malformed JSON: unexpected character at line 2, column 26."},
        {"{\"text\":\"s3cr3t\x01t0ken\"}", "Malformed JSON: unexpected character at line 1, column 16."},
        {"{\"text\":\"s3cr3t\xfft0ken\"}", "Malformed JSON: unexpected character at line 1, column 16."},
        {R"({"text":"s3cr3t-t0ken",})", "Malformed JSON: unexpected character at line 1, column 24."},
        {R"({"text":"s3cr3t-t0ken"} @)", "Malformed JSON: unexpected character at line 1, column 25."},
        {R"({'text':'s3cr3t-t0ken'})", "Malformed JSON: unexpected character at line 1, column 2."},
        {R"({"number":1e400,"text":"s3cr3t-t0ken"})", "Malformed JSON: a number is out of range."},
        // The parser beneath stops at a NUL byte: what follows one is not taken for the end.
        {"{\"text\":\"s3cr3t-t0ken\"}\0trailing garbage ]]]"s, "Malformed JSON: unexpected character at line 1, column 24."},
        {"{\"text\":\"s3cr3t-t0ken\"}\0"s, "Malformed JSON: unexpected character at line 1, column 24."},
        {"{\"text\":\"s3cr3t\0t0ken\"}"s, "Malformed JSON: unexpected character at line 1, column 16."},
        {"{\"text\":\0\"s3cr3t-t0ken\"}"s, "Malformed JSON: unexpected character at line 1, column 9."},
    };
    for (const auto& c : cases) {
        const auto result = JsonMapper::Read<Sample>(c.json);
        EXPECT_FALSE(result.ok) << c.json;
        EXPECT_FALSE(result.hasRecord) << c.json;
        EXPECT_EQ(result.error, c.error) << c.json;
        EXPECT_EQ(result.error.find("s3cr3t"), std::string::npos);
        EXPECT_EQ(result.error.find('@'), std::string::npos);
    }
}

TEST(JsonMapper, WritesCompactObjectsThatReadBackByteForByte) {
    Sample sample;
    sample.number = -42;
    sample.ratio = 0.1f;
    sample.precise = 1.5;
    sample.text = "pa\"ss\\wo/rd\n\t\r\b\f\x01\x1f\x7f";
    sample.flag = true;
    sample.item = Item{"Gr\u00fc\u00dfe aus M\u00fcnchen", 3};
    sample.items = {{"\u6771\u4eac \U0001F600", 0}, {"", -1}};
    sample.tags = {"", "\"quoted\"", "back\\slash"};

    const std::string expected =
        R"({"number":-42,"ratio":0.1,"precise":1.5,"text":"pa\"ss\\wo/rd\n\t\r\b\f\u0001\u001f)"
        "\x7f"
        R"(","flag":true,"item":{"name":"Grüße aus München","count":3},)"
        R"("items":[{"name":"東京 😀","count":0},{"name":"","count":-1}],)"
        R"("tags":["","\"quoted\"","back\\slash"]})";
    const std::string written = JsonMapper::Write(sample);
    EXPECT_EQ(written, expected);

    const auto back = JsonMapper::Read<Sample>(written);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.value, sample);
    // Writing the record that was read must give the same bytes again, so repeated saving does not
    // change the text.
    EXPECT_EQ(JsonMapper::Write(back.value), expected);

    // The shortest text, 3.4028235e38, is above FLT_MAX when taken as a double. A range check made
    // before rounding to float would refuse it and leave 0.5.
    const Sample largest = With([](Sample& s) { s.ratio = FLT_MAX; });
    const auto largestBack = JsonMapper::Read<Sample>(JsonMapper::Write(largest));
    EXPECT_EQ(largestBack.value, largest) << JsonMapper::Write(largest);
}

TEST(JsonMapper, WritesAbsentRecordsAsNothingAndOddValuesSafely) {
    // JSON has no NaN or infinity, so both are written as null. Such a record does not round trip:
    // null reads as absent, and the fields return to 0.5 and 0.
    Sample sample;
    sample.ratio = std::nanf("");
    sample.precise = INFINITY;
    // The literal is split because "b" is a hex digit and would otherwise be taken into the \xff
    // escape.
    sample.text = "a\xff" "b";
    // The invalid byte is replaced by EF BF BD, the UTF-8 form of U+FFFD, so the output stays
    // valid UTF-8. The unset item has no member here at all.
    EXPECT_EQ(JsonMapper::Write(sample),
              R"({"number":7,"ratio":null,"precise":null,"text":"a)"
              "\xEF\xBF\xBD"
              R"(b","flag":false,"items":[],"tags":[]})");
}

namespace {

// Maps two different members to the same name, which would leave it open which of them a JSON "a"
// belongs to.
struct Twice {
    std::int32_t a = 0;
    std::int32_t b = 0;
    static void DescribeFields(FieldList<Twice>& fields) { fields.Add("a", &Twice::a).Add("a", &Twice::b); }
};

}  // namespace

TEST(JsonMapper, RejectsAFieldNameDeclaredTwice) {
    // The values play no part: the description alone makes the call throw.
    EXPECT_THROW(JsonMapper::Write(Twice{}), Engine::InvalidOperationException);
}

namespace {

// Elements are optional here, so unlike the plain lists in Sample this one can hold an empty
// place.
struct Rows {
    std::vector<std::optional<Item>> rows;
    static void DescribeFields(FieldList<Rows>& fields) { fields.Add("rows", &Rows::rows); }
};

}  // namespace

TEST(JsonMapper, ListOfOptionalsKeepsThePlacesOfAbsentElements) {
    // Both null and the unfitting 5 become empty places, so four elements stay four and indexes
    // keep their meaning. On writing, both come out as null; the 5 is not preserved.
    const auto result = JsonMapper::Read<Rows>(R"({"rows":[null,{"name":"a"},5,{"count":2}]})");
    ASSERT_TRUE(result.ok) << result.error;
    const std::vector<std::optional<Item>> expected = {std::nullopt, Item{"a", 0}, std::nullopt, Item{"", 2}};
    EXPECT_EQ(result.value.rows, expected);
    EXPECT_EQ(JsonMapper::Write(result.value), R"({"rows":[null,{"name":"a","count":0},null,{"name":"","count":2}]})");
}

TEST(JsonMapper, OfRepeatedMembersTheLastAloneCounts) {
    // Read in one pass: what an earlier member of the same name left must not show through.
    struct Case {
        const char* what;
        std::string json;
        Sample expected;
    };
    // A repeat first puts the field back to its default, then applies the later value. So
    // {"count":2} after a full item gives an empty name, not "a", and a second list replaces the
    // first instead of extending it. In the last case ratio ends at 0.5: its final value "x" does
    // not fit, and the earlier 2 no longer counts.
    const Case cases[] = {
        {"a later null", R"({"number":1,"number":null})", Sample{}},
        {"a later value of another kind", R"({"text":"a","text":5,"flag":true,"flag":"yes"})", Sample{}},
        {"a later record", R"({"item":{"name":"a","count":1},"item":{"count":2}})",
         With([](Sample& s) { s.item = Item{"", 2}; })},
        {"a later record of another kind", R"({"item":{"name":"a"},"item":[{"name":"b"}]})", Sample{}},
        {"a later list", R"({"items":[{"name":"a"},{"name":"b"}],"items":[{"count":3}]})",
         With([](Sample& s) { s.items = {{"", 3}}; })},
        {"a later object for a list", R"({"tags":["x"],"tags":{"0":"y"}})", Sample{}},
        {"inside a nested record", R"({"item":{"name":"a","name":null,"count":4}})",
         With([](Sample& s) { s.item = Item{"", 4}; })},
        {"inside list elements", R"({"items":[{"count":1,"count":2},{"name":"n","name":"m"}]})",
         With([](Sample& s) { s.items = {{"", 2}, {"m", 0}}; })},
        {"the first of many repeats", R"({"number":1,"ratio":2,"number":3,"ratio":"x","number":5})",
         With([](Sample& s) { s.number = 5; })},
    };
    for (const auto& c : cases) {
        const auto result = JsonMapper::Read<Sample>(c.json);
        EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
        EXPECT_EQ(result.value, c.expected) << c.what;
    }
}

TEST(JsonMapper, SkipsUnknownValuesOfAnyDepthAndKeepsNothingOfAFailedRead) {
    // With 100000 nested arrays, a skipper that called itself once per level could run out of
    // stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The deep value stands both in the record and in a list element, and members that follow it
    // must still be read. The inner "name" belongs to an object of the wrong kind, so it must not
    // end up as the element's name.
    const auto skipped = JsonMapper::Read<Sample>(R"({"other":)" + deep + R"(,"items":[{"x":)" + deep +
                                                  R"(,"count":1,"name":{"name":"inner"}}],"number":2})");
    ASSERT_TRUE(skipped.ok) << skipped.error;
    EXPECT_EQ(skipped.value, With([](Sample& s) {
                  s.number = 2;
                  s.items = {{"", 1}};
              }));

    // Malformed text after members that did read: no part of them is handed back.
    for (const std::string json : {R"({"number":1,"items":[{"count":2},{"count":)",
                                   R"({"number":1,"item":{"name":"a"} x)", R"({"number":1,"other":[[{"a":1e999}]]})"}) {
        // The texts break off inside a list element, carry a stray character after a finished
        // member, or hold 1e999 in an ignored member. The last shows that skipped values are still
        // checked.
        const auto failed = JsonMapper::Read<Sample>(json);
        EXPECT_FALSE(failed.ok) << json;
        EXPECT_FALSE(failed.hasRecord) << json;
        // The "number":1 had already been read in each text, yet value must show the default 7.
        EXPECT_EQ(failed.value, Sample{}) << json;
        EXPECT_NE(failed.error, "") << json;
    }
}
