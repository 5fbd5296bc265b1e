#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/JsonValue.h"

using DataViz::Data::Sources::JsonValue;
using Kind = JsonValue::Kind;

namespace {

struct Parsed {
    bool ok = false;
    std::optional<JsonValue> value;
    std::string error;
};

Parsed Parse(std::string_view text) {
    Parsed p;
    p.ok = JsonValue::TryParse(text, p.value, p.error);
    return p;
}

// Writes all the openings, then all the closings, with nothing between them: depth 2 with "[" and
// "]" gives [[]]. With an opening such as {"a": the innermost value is missing, so that text is
// malformed as well as deep.
std::string Nested(int depth, std::string_view open, std::string_view close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace

TEST(JsonValue, MalformedTextGivesItsErrorAndNoTree) {
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"", "JSON was empty."},
        {" \t\r\n\u00a0\u3000", "JSON was empty."},
        {"\uFEFF", "Unexpected end of JSON."},
        {"[1,", "Unexpected end of JSON."},
        {"{\"a\":", "Unexpected end of JSON."},
        {" {\"a\":1} x", "Unexpected trailing JSON."},
        {"nullx", "Unexpected trailing JSON."},
        {"01", "Unexpected trailing JSON."},
        {"{\"a\":1,}", "Expected a JSON property name."},
        {"{a:1}", "Expected a JSON property name."},
        {"{", "Expected a JSON property name."},
        {"{\"a\" 1}", "Expected ':' after a JSON property name."},
        {"{\"a\":1 \"b\":2}", "Expected ',' or '}' in a JSON object."},
        {"{\"a\":1", "Expected ',' or '}' in a JSON object."},
        {"[1 2]", "Expected ',' or ']' in a JSON array."},
        {"[1", "Expected ',' or ']' in a JSON array."},
        {"tru", "Invalid JSON literal."},
        {"nul", "Invalid JSON literal."},
        {"fAlse", "Invalid JSON literal."},
        {"True", "Invalid JSON number."},
        {"[1,]", "Invalid JSON number."},
        {"+1", "Invalid JSON number."},
        {".5", "Invalid JSON number."},
        {"1.", "Invalid JSON number."},
        {"1.e5", "Invalid JSON number."},
        {"1e+", "Invalid JSON number."},
        {"-", "Invalid JSON number."},
        {"]", "Invalid JSON number."},
        {" \uFEFF1", "Invalid JSON number."},  // a mark after white space is no mark
        {"\"abc", "Unfinished JSON string."},
        {"{\"ab", "Unfinished JSON string."},
        {"\"abc\\", "Unfinished escape in a JSON string."},
        {"\"\\x\"", "Invalid escape in a JSON string."},
        {"\"\\U0041\"", "Invalid escape in a JSON string."},
        {"\"\\u00\"", "Unfinished unicode escape in a JSON string."},
        // é is one code unit: three units follow the u, though four bytes do.
        {"\"\\u0\u00e9\"", "Unfinished unicode escape in a JSON string."},
        {"\"\\u0\u00e91\"", "Invalid unicode escape in a JSON string."},
        {"\"\\u12G4\"", "Invalid unicode escape in a JSON string."},
        {Nested(JsonValue::MaxDepth + 1, "[", "]"), "JSON nesting is too deep."},
        {Nested(JsonValue::MaxDepth + 1, "{\"a\":", "}"), "JSON nesting is too deep."},
        {std::string(100000, '['), "JSON nesting is too deep."},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.text);
        EXPECT_FALSE(p.ok) << c.text.substr(0, 40);
        EXPECT_FALSE(p.value.has_value()) << c.text.substr(0, 40);
        EXPECT_EQ(p.error, c.error) << c.text.substr(0, 40);
    }
    // A string is only ever read where a quote already stands, so "Expected a JSON string." has
    // no input that reaches it.
}

TEST(JsonValue, ValidTextGivesKindsAndTexts) {
    struct Case {
        std::string text;
        Kind kind;
        std::optional<std::string> expectedText;
    };
    const Case cases[] = {
        {"null", Kind::Null, std::nullopt},
        {" true ", Kind::Boolean, std::nullopt},
        {"false", Kind::Boolean, std::nullopt},
        {"42", Kind::Number, "42"},
        {"-0.5e+3", Kind::Number, "-0.5e+3"},
        {"1.50", Kind::Number, "1.50"},
        {"0E-2", Kind::Number, "0E-2"},
        {"\u0661\u0662", Kind::Number, "\u0661\u0662"},  // Arabic-Indic digits are digits
        {"\"hi\"", Kind::String, "hi"},
        {"\"\"", Kind::String, ""},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", Kind::String, "\"\\/\b\f\n\r\t"},
        {"\"caf\\u00e9 \\u00E9\"", Kind::String, "caf\u00e9 \u00e9"},
        {"\"a\tb\x01\"", Kind::String, "a\tb\x01"},  // control characters are kept
        {std::string("\"a\0b\"", 5), Kind::String, std::string("a\0b", 3)},
        {"\"\\ud83d\\ude00\"", Kind::String, "\U0001F600"},
        {"\"\\ud83dx\\ude00\"", Kind::String, "\uFFFDx\uFFFD"},  // lone halves
        {"\"\\ud83d\\ud83d\\ude00\\ud83d\"", Kind::String, "\uFFFD\U0001F600\uFFFD"},
        {"\"a\xFF" "b\xC3\"", Kind::String, "a\uFFFDb\uFFFD"},  // malformed UTF-8
        {"\"\u4e2d\U0001F600\"", Kind::String, "\u4e2d\U0001F600"},
        {"\uFEFF\"bom\"", Kind::String, "bom"},
        {"{}", Kind::Object, std::nullopt},
        {"[]", Kind::Array, std::nullopt},
        {"\u00a0[ 1 ,\u20282\u3000]\r\n", Kind::Array, std::nullopt},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.text);
        ASSERT_TRUE(p.ok) << c.text << ": " << p.error;
        EXPECT_TRUE(p.error.empty());
        EXPECT_EQ(p.value->Type(), c.kind) << c.text;
        const std::string* text = p.value->Text();
        EXPECT_EQ(text != nullptr, c.expectedText.has_value()) << c.text;
        if (text != nullptr && c.expectedText) {
            EXPECT_EQ(*text, *c.expectedText) << c.text;
        }
        EXPECT_EQ(p.value->Items() != nullptr, c.kind == Kind::Array) << c.text;
        EXPECT_EQ(p.value->Members() != nullptr, c.kind == Kind::Object) << c.text;
    }
    EXPECT_TRUE(Parse("{}").value->Members()->empty());
    EXPECT_EQ(Parse("\u00a0[ 1 ,\u20282\u3000]").value->Items()->size(), 2u);
}

TEST(JsonValue, ObjectsKeepOrderAndDuplicatesAndMatchNamesExactly) {
    const Parsed p = Parse(R"( {"b" : [1, "x", {"c": null}], "a": 1, "a": "two", "A": 3, "": 4} )");
    ASSERT_TRUE(p.ok) << p.error;
    const JsonValue& root = *p.value;
    std::vector<std::string> names;
    for (const auto& entry : *root.Members()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "a", "A", ""}));

    ASSERT_NE(root.Get("a"), nullptr);
    EXPECT_EQ(*root.Get("a")->Text(), "1");
    EXPECT_EQ(*root.Get("A")->Text(), "3");
    EXPECT_EQ(root.Get("c"), nullptr);
    EXPECT_EQ(root.Get(""), nullptr);
    EXPECT_EQ(root.GetString("a"), nullptr);  // the first "a" is a number

    const JsonValue& list = *root.Get("b");
    ASSERT_EQ(list.Items()->size(), 3u);
    EXPECT_EQ(list.Get("b"), nullptr);
    EXPECT_EQ(list.Items()->at(0).Get("x"), nullptr);
    EXPECT_EQ(list.Items()->at(2).Get("c")->Type(), Kind::Null);
    EXPECT_EQ(list.Items()->at(2).GetString("c"), nullptr);

    const Parsed named = Parse(R"({"name": "caf\u00e9", "n\u00e9": "x"})");
    EXPECT_EQ(*named.value->GetString("name"), "caf\u00e9");
    EXPECT_EQ(*named.value->GetString("n\u00e9"), "x");
}

TEST(JsonValue, TryGetNumberReadsNumbersAndNumericStrings) {
    struct Case {
        std::string json;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"-0.5e+3", true, -500.0f},
        {"1.50", true, 1.5f},
        {"\"12.5\"", true, 12.5f},
        {"\" 12 \"", true, 12.0f},
        {"\"-7e1\"", true, -70.0f},
        {"1e-60", true, 0.0f},  // underflows to zero, which is finite
        {"\"12,5\"", false, 0},
        {"\"1,000\"", false, 0},
        {"\"12abc\"", false, 0},
        {"\"\"", false, 0},
        {"\"  \"", false, 0},
        {"\"0x1A\"", false, 0},
        {"\"NaN\"", false, 0},
        {"\"Infinity\"", false, 0},
        {"3.4028235e38", true, FLT_MAX},  // above FLT_MAX as a double, but rounds down to it
        {"-3.4028235e38", true, -FLT_MAX},
        {"3.4028236e38", false, 0},  // rounds up to infinity
        {"1e39", false, 0},   // beyond the float range
        {"-1e400", false, 0}, // beyond the double range
        // Beyond the double range by value, whatever the exponent says.
        {"0." + std::string(323, '0') + "1", true, 0.0f},
        {"1" + std::string(310, '0') + "e-1", false, 0},
        {"\u0661", false, 0},
        {"true", false, 0},
        {"null", false, 0},
        {"[1]", false, 0},
        {"{\"a\":1}", false, 0},
    };
    for (const auto& c : cases) {
        const Parsed p = Parse(c.json);
        ASSERT_TRUE(p.ok) << c.json << ": " << p.error;
        float value = 99.0f;
        EXPECT_EQ(p.value->TryGetNumber(value), c.ok) << c.json;
        EXPECT_EQ(value, c.value) << c.json;
    }
}

TEST(JsonValue, NestingUpToTheLimitParses) {
    const Parsed arrays = Parse(Nested(JsonValue::MaxDepth, "[", "]"));
    ASSERT_TRUE(arrays.ok) << arrays.error;
    const JsonValue* node = &*arrays.value;
    int depth = 0;
    while (node->Items() != nullptr && !node->Items()->empty()) {
        node = &node->Items()->front();
        ++depth;
    }
    EXPECT_EQ(depth, JsonValue::MaxDepth - 1);

    const Parsed mixed = Parse(Nested(JsonValue::MaxDepth / 2, "{\"a\":[", "]}"));
    EXPECT_TRUE(mixed.ok) << mixed.error;
}
