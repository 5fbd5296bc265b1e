#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <cfloat>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DataViz/Data/Sources/Json/JsonValue.h"
#include "Engine/Text/Text.h"

using DataViz::Data::Sources::JsonValue;
using Kind = JsonValue::Kind;

namespace {

// A parse of its own copy of the text, which the document borrows; it stays where it was made.
struct Parsed {
    explicit Parsed(std::string json) : text(std::move(json)) { ok = JsonValue::TryParse(text, document, error); }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    const JsonValue& Root() const { return document->Root(); }

    std::string text;
    bool ok = false;
    std::optional<JsonValue::Document> document;
    std::string error;
};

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
        const Parsed p(c.text);
        EXPECT_FALSE(p.ok) << c.text.substr(0, 40);
        EXPECT_FALSE(p.document.has_value()) << c.text.substr(0, 40);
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
        const Parsed p(c.text);
        ASSERT_TRUE(p.ok) << c.text << ": " << p.error;
        EXPECT_TRUE(p.error.empty());
        EXPECT_EQ(p.Root().Type(), c.kind) << c.text;
        const std::optional<std::string_view> text = p.Root().Text();
        EXPECT_EQ(text.has_value(), c.expectedText.has_value()) << c.text;
        if (text && c.expectedText) {
            EXPECT_EQ(*text, *c.expectedText) << c.text;
        }
        EXPECT_TRUE(c.kind == Kind::Array || p.Root().Items().empty()) << c.text;
        EXPECT_TRUE(c.kind == Kind::Object || p.Root().Members().empty()) << c.text;
    }
    EXPECT_TRUE(Parsed("{}").Root().Members().empty());
    EXPECT_EQ(Parsed("\u00a0[ 1 ,\u20282\u3000]").Root().Items().size(), 2u);
}

TEST(JsonValue, ObjectsKeepOrderAndDuplicatesAndMatchNamesExactly) {
    const Parsed p(R"( {"b" : [1, "x", {"c": null}], "a": 1, "a": "two", "A": 3, "": 4} )");
    ASSERT_TRUE(p.ok) << p.error;
    const JsonValue& root = p.Root();
    std::vector<std::string> names;
    for (const auto& entry : root.Members()) names.push_back(std::string(entry.Name()));
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "a", "A", ""}));

    ASSERT_NE(root.Get("a"), nullptr);
    EXPECT_EQ(*root.Get("a")->Text(), "1");
    EXPECT_EQ(*root.Get("A")->Text(), "3");
    EXPECT_EQ(root.Get("c"), nullptr);
    EXPECT_EQ(root.Get(""), nullptr);
    EXPECT_FALSE(root.GetString("a").has_value());  // the first "a" is a number

    const JsonValue& list = *root.Get("b");
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Get("b"), nullptr);
    EXPECT_EQ(list.Items()[0].Get("x"), nullptr);
    EXPECT_EQ(list.Items()[2].Get("c")->Type(), Kind::Null);
    EXPECT_FALSE(list.Items()[2].GetString("c").has_value());

    const Parsed named(R"({"name": "caf\u00e9", "n\u00e9": "x"})");
    EXPECT_EQ(*named.Root().GetString("name"), "caf\u00e9");
    EXPECT_EQ(*named.Root().GetString("n\u00e9"), "x");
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
        const Parsed p(c.json);
        ASSERT_TRUE(p.ok) << c.json << ": " << p.error;
        float value = 99.0f;
        EXPECT_EQ(p.Root().TryGetNumber(value), c.ok) << c.json;
        EXPECT_EQ(value, c.value) << c.json;
    }
}

TEST(JsonValue, NestingUpToTheLimitParses) {
    const Parsed arrays(Nested(JsonValue::MaxDepth, "[", "]"));
    ASSERT_TRUE(arrays.ok) << arrays.error;
    const JsonValue* node = &arrays.Root();
    int depth = 0;
    while (!node->Items().empty()) {
        node = &node->Items().front();
        ++depth;
    }
    EXPECT_EQ(depth, JsonValue::MaxDepth - 1);

    const Parsed mixed(Nested(JsonValue::MaxDepth / 2, "{\"a\":[", "]}"));
    EXPECT_TRUE(mixed.ok) << mixed.error;
}

TEST(JsonValue, StringsReadAlikeWhereverTheirSpecialCharactersFall) {
    // Plain runs are scanned several bytes at a time; each special piece is tried at every offset
    // across those steps and near the end of the text.
    constexpr const char* Unfinished = "Unfinished JSON string.";
    struct Case {
        // The piece, what it decodes to, and the error when the text goes on or stops after it.
        std::string piece, decoded, error, cutError;
    };
    const Case cases[] = {
        {"\\n", "\n", "", Unfinished},
        {"\\\"", "\"", "", Unfinished},
        {"\\\\", "\\", "", Unfinished},
        {"\\u00e9", "\u00e9", "", Unfinished},
        {"\\ud83d\\ude00", "\U0001F600", "", Unfinished},
        {"\\ud83d", "\uFFFD", "", Unfinished},
        {"\u00e9", "\u00e9", "", Unfinished},
        {"\u6771", "\u6771", "", Unfinished},
        {"\U0001F600", "\U0001F600", "", Unfinished},
        {"\xFF", "\uFFFD", "", Unfinished},
        {"\xE6\x9D", "\uFFFD", "", Unfinished},
        {"\x01\t", "\x01\t", "", Unfinished},
        {"\\x", "", "Invalid escape in a JSON string.", "Invalid escape in a JSON string."},
        {"\\u12", "", "Invalid unicode escape in a JSON string.", "Unfinished unicode escape in a JSON string."},
    };
    for (const Case& c : cases) {
        for (std::size_t offset = 0; offset < 20; ++offset) {
            const std::string before(offset, 'a');
            SCOPED_TRACE(c.piece + " after " + std::to_string(offset));
            const Parsed closed("\"" + before + c.piece + "yz\"");
            EXPECT_EQ(closed.error, c.error);
            if (closed.ok) {
                EXPECT_EQ(*closed.Root().Text(), before + c.decoded + "yz");
            }
            EXPECT_EQ(Parsed("\"" + before + c.piece).error, c.cutError);
            EXPECT_EQ(Parsed("\"" + before).error, Unfinished);
        }
    }
    EXPECT_EQ(Parsed("\"abc\\").error, "Unfinished escape in a JSON string.");
}

TEST(JsonValue, MalformedUtf8InStringsReadsAsReplacementCharacters) {
    // Each maximal malformed piece is one U+FFFD; the well-formed edges of each range are kept.
    struct Case {
        std::string bytes, decoded;
    };
    const Case cases[] = {
        {"\xC2\x80", "\xC2\x80"},
        {"\xC1\xBF", "\uFFFD\uFFFD"},
        {"\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"\xE0\x9F\xBF", "\uFFFD\uFFFD\uFFFD"},
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
        {"\xF0\x8F\xBF\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x80", "\uFFFD"},
        {"\xF0\x9F\x98", "\uFFFD"},  // cut short by the quote
        {"x\\n\xE6\x9D" "y\xFF", "x\n\uFFFDy\uFFFD"},
    };
    for (const Case& c : cases) {
        const Parsed p("\"" + c.bytes + "\"");
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(*p.Root().Text(), c.decoded);
    }
    EXPECT_EQ(Parsed("\"\xE6\x9D").error, "Unfinished JSON string.");
}

TEST(JsonValue, SurrogateEscapesPairOnlyWithEachOther) {
    struct Case {
        std::string escaped, decoded;
    };
    const Case cases[] = {
        {"\\ud83d\\n", "\uFFFD\n"},
        {"\\ud83d", "\uFFFD"},
        {"\\ud83d\U0001F600", "\uFFFD\U0001F600"},
        {"\\ude00\\ud83d", "\uFFFD\uFFFD"},
        {"\\uD83D\\uDE00", "\U0001F600"},
        {"\\udbff\\udfff", "\U0010FFFF"},
    };
    for (const Case& c : cases) {
        const Parsed p("\"" + c.escaped + "\"");
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(*p.Root().Text(), c.decoded) << c.escaped;
    }
}

namespace {

// What a string's body reads as, worked out one piece at a time in the plainest way: an escaped
// high surrogate pairs only with an escaped low one right after it; any other half, and each
// maximal malformed UTF-8 piece, is one U+FFFD.
std::string DecodedOneByOne(std::string_view body) {
    std::string out;
    char32_t high = 0;
    auto flush = [&] {
        if (high != 0) Engine::Text::AppendUtf8(out, 0xFFFD);
        high = 0;
    };
    for (std::size_t i = 0; i < body.size();) {
        if (body[i] != '\\') {
            flush();
            auto index = static_cast<std::int32_t>(i);
            UChar32 c = 0;
            U8_NEXT(reinterpret_cast<const std::uint8_t*>(body.data()), index, static_cast<std::int32_t>(body.size()), c);
            Engine::Text::AppendUtf8(out, c < 0 ? 0xFFFD : static_cast<char32_t>(c));
            i = static_cast<std::size_t>(index);
            continue;
        }
        const char escape = body[i + 1];
        if (escape != 'u') {
            flush();
            const std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
            out.push_back(to[from.find(escape)]);
            i += 2;
            continue;
        }
        const auto unit = static_cast<char32_t>(std::stoul(std::string(body.substr(i + 2, 4)), nullptr, 16));
        i += 6;
        if (unit >= 0xDC00 && unit <= 0xDFFF && high != 0) {
            Engine::Text::AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            high = 0;
            continue;
        }
        flush();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high = unit;
        else
            Engine::Text::AppendUtf8(out, unit);
    }
    flush();
    return out;
}

}  // namespace

// Strings of escapes, raw UTF-8 (well-formed and not) and plain runs in every order read as one
// piece at a time would read them.
TEST(JsonValue, MixedStringsReadAsTheirPiecesOneByOne) {
    const std::vector<std::string> pieces = {
        "\\ud83d", "\\ude00", "\\ud83d\\ude00", "\\uDBFF\\uDFFF", "\\u00e9", "\\u4e2d", "\\u0000", "\\u005c",
        "\\n", "\\\"", "\\\\", "\\/", "\\t", "a", "plain words ", "\u00e9", "\u6771", "\U0001F600", "\xFF",
        "\xE6\x9D", "\xED\xA0\x80", "\xF0\x9F\x98", "\xC3",
    };
    std::mt19937 random(29);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(1, 14);
    for (int n = 0; n < 4000; ++n) {
        std::string body;
        for (int k = count(random); k > 0; --k) body += pieces[pick(random)];
        const Parsed parsed("[\"" + body + "\", {\"" + body + "\": 1}]");
        ASSERT_TRUE(parsed.ok) << parsed.error;
        const std::string expected = DecodedOneByOne(body);
        const auto items = parsed.Root().Items();
        ASSERT_EQ(items.size(), 2u);
        ASSERT_EQ(*items[0].Text(), expected) << body;
        ASSERT_EQ(items[1].Members()[0].Name(), expected) << body;
    }
}

TEST(JsonValue, NumbersKeepTheirTextWithUnicodeDigitsAnywhere) {
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"1\u0661", ""},
        {"12\u0661\u0662.5e\u0663", ""},
        {"-\u0661", ""},
        {std::string(1000, '7') + ".5", ""},
        {"0\u0661", "Unexpected trailing JSON."},
        {"1\u00e9", "Unexpected trailing JSON."},
        {"1.\u00e9", "Invalid JSON number."},
        {"-\u00e9", "Invalid JSON number."},
    };
    for (const Case& c : cases) {
        const Parsed p(c.text);
        EXPECT_EQ(p.error, c.error) << c.text.substr(0, 20);
        if (p.ok) {
            EXPECT_EQ(*p.Root().Text(), c.text);
        }
    }
    const Parsed list("[1,-2.5e+3,0]");
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(*list.Root().Items()[1].Text(), "-2.5e+3");
}

TEST(JsonValue, LargeTreesKeepEveryNodeAndEveryName) {
    // Enough nodes and decoded texts to fill many blocks, member names of every length (a value's
    // kind and its name's length share a field), and decoded names.
    std::string json = "[";
    for (int i = 0; i < 50000; ++i) {
        json += (i > 0 ? "," : "");
        json += "{\"\":" + std::to_string(i) + ",\"" + std::string(static_cast<std::size_t>(i % 70), 'n') +
                "\":true,\"e\\u0073c\":\"v\\t" + std::to_string(i) + "\",\"list\":[null,{}]}";
    }
    json += ",{\"" + std::string(200000, 'L') + "\":false,\"" + std::string(300000, 'x') + "\\n\":\"\"}]";
    const Parsed p(json);
    ASSERT_TRUE(p.ok) << p.error;
    const auto items = p.Root().Items();
    ASSERT_EQ(items.size(), 50001u);
    for (int i = 0; i < 50000; ++i) {
        const JsonValue& item = items[static_cast<std::size_t>(i)];
        ASSERT_EQ(item.Members().size(), 4u);
        ASSERT_EQ(item.Members()[0].Name(), "");
        EXPECT_EQ(*item.Members()[0].Value().Text(), std::to_string(i));
        const std::string name(static_cast<std::size_t>(i % 70), 'n');
        if (!name.empty()) {
            EXPECT_EQ(item.Get(name), &item.Members()[1].Value());
        }
        EXPECT_EQ(item.Members()[1].Name(), name);
        EXPECT_EQ(item.Members()[1].Value().Type(), Kind::Boolean);
        ASSERT_TRUE(item.GetString("esc").has_value());
        EXPECT_EQ(*item.GetString("esc"), "v\t" + std::to_string(i));
        EXPECT_EQ(item.Get("list")->Items()[0].Type(), Kind::Null);
        EXPECT_EQ(item.Get("list")->Items()[1].Type(), Kind::Object);
    }
    const JsonValue& last = items.back();
    EXPECT_EQ(last.Get(std::string(200000, 'L'))->Type(), Kind::Boolean);
    EXPECT_EQ(*last.GetString(std::string(300000, 'x') + "\n"), "");
}

// A name's length is kept in 29 bits, and decoding triples malformed UTF-8 (each byte becomes
// U+FFFD): a name that would not fit once decoded is refused, never cut short.
TEST(JsonValue, ANameTooLongOnceDecodedIsRefused) {
    const std::size_t bytes = JsonValue::MaxTextBytes / 3 + 1;
    std::string json = "{\"";
    json.append(bytes, '\xFF');
    json += "\":1}";
    ASSERT_LT(json.size(), JsonValue::MaxTextBytes);
    const Parsed p(json);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, "JSON text is too large.");
}
