/*
 * Pins how numbers, titles and point names become display text. The number tests run inside a
 * culture scope because the separators depend on the culture. TitleCase leaves a text alone when
 * it reads as a code or date, a question the tests also put to LooksLikeCodeOrDate directly, and
 * PointTitle shows a label or id in the same capitalised form.
 */
#include <gtest/gtest.h>

#include "DataViz/Data/DataFormat.h"
#include "Tests/Support/CultureScope.h"

using namespace DataViz::Data;
using TestSupport::CultureScope;

// From 1000 up, in either sign, a value is grouped and loses its decimals; below that it keeps at
// most two. 999.996 is under the limit before rounding, so it gives "1000" without a separator.
TEST(DataFormat, ValueInAnEnglishCulture) {
    CultureScope culture(CultureScope::English());
    // Halves round away from zero: 0.125 gives 0.13 and 1500.5 gives 1,501. The float nearest
    // 1.005 lies slightly below it yet must give 1.01, so rounding has to go by the short decimal
    // form. A small negative that rounds to zero loses its sign.
    struct Case {
        float value;
        const char* unit;
        const char* expected;
    } cases[] = {
        {1234.4f, "kg", "1,234 kg"}, {2.5f, "", "2.5"},      {-1500, "", "-1,500"}, {3, "%", "3 %"},
        {999.996f, "", "1000"},      {1000, "", "1,000"},    {0.125f, "", "0.13"},  {-0.001f, "", "0"},
        {12, "", "12"},              {1234567, "", "1,234,567"}, {2.5e9f, "t", "2,500,000,000 t"},
        {0.1f, "", "0.1"},           {1500.5f, "", "1,501"},     {1.005f, "", "1.01"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFormat::Value(c.value, c.unit), c.expected) << c.value;
}

TEST(DataFormat, ValueInACommaDecimalCulture) {
    CultureScope culture(CultureScope::German());
    EXPECT_EQ(DataFormat::Value(2.5f, ""), "2,5");
    EXPECT_EQ(DataFormat::Value(1234.4f, "kg"), "1.234 kg");
    EXPECT_EQ(DataFormat::Value(-999.5f, ""), "-999,5");
}

// A blank text comes back unchanged, while others lose their outer spaces. Short capitals such as
// "USA" survive inside a phrase, but the longer "COVID" and "ÉCOLE" are lowered after the first
// letter.
TEST(DataFormat, TitleCase) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  toronto (east end)  ", "Toronto (East End)"},
        {"ward 5/6", "ward 5/6"},  // the whole text looks like a code
        {"food-security", "Food-Security"},
        {"ON", "ON"},
        {"   ", "   "},
        {"", ""},
        {"o'neil", "O'Neil"},
        {"north-west", "North-West"},
        {"COVID", "Covid"},
        {"ngo", "Ngo"},
        {"visit USA today", "Visit USA Today"},
        {"covid-19 cases", "covid-19 cases"},  // a digit and a hyphen anywhere keep the whole text
        {"north_york", "North_York"},
        {"region\u00B7east", "Region\u00B7East"},
        {"north/south", "North/South"},
        {"ÉCOLE élève", "École Élève"},
        {"ca", "Ca"},
        {"Ca", "Ca"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFormat::TitleCase(c.text), c.expected) << c.text;
}

// Two shapes count: two characters that are a capital followed by a capital or digit, or a digit
// together with a hyphen, colon or slash. "2025" and "A-B" each have only half of the second. "É1"
// is three bytes in UTF-8, so characters are counted, not bytes.
TEST(DataFormat, LooksLikeCodeOrDate) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"CA", true},         {"ON", true},     {"A1", true},     {"Ca", false},     {"5", false},
        {"1A", false},        {"ca", false},    {"", false},      {"2025-01-01", true}, {"10:30", true},
        {"covid-19", true},   {"5/6", true},    {"ward 5/6", true}, {"north-west", false}, {"2025", false},
        {"A-B", false},       {"TORONTO", false}, {"É1", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DataFormat::LooksLikeCodeOrDate(c.text), c.expected) << c.text;
}

TEST(DataFormat, PointTitle) {
    DataPoint labelled("north_york", "north york", 1);
    DataPoint idOnly("north_york", "", 1);
    DataPoint empty;
    EXPECT_EQ(DataFormat::PointTitle(&labelled), "North York");
    EXPECT_EQ(DataFormat::PointTitle(&idOnly), "North_York");
    EXPECT_EQ(DataFormat::PointTitle(&empty), "Data");
    EXPECT_EQ(DataFormat::PointTitle(nullptr), "Data");
}
