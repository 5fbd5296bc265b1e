/*
 * Checks the text functions and the number formatting and parsing of Culture, mostly through
 * tables whose rows pair an input with its exact result. The ASCII range is compared with ICU
 * instead, code point by code point. The current culture is shared state, so the tests that set it
 * end with ResetCurrent; their checks are EXPECT, which lets a failing run still reach that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include <unicode/uchar.h>

#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace T = Engine::Text;
using Engine::Culture;

TEST(Text, TrimAndBlankUseUnicodeWhiteSpace) {
    struct Case {
        std::string input, trimmed;
        bool blank;
    };
    // Trimming touches the two ends only, so the space inside "a b" stays. A text is blank exactly
    // where trimming leaves nothing.
    const Case cases[] = {
        {"", "", true},
        {"   ", "", true},
        {"\t\r\n x \n", "x", false},
        {"\u00a0\u2003a b\u3000", "a b", false},  // no-break, em and ideographic spaces
        {"\u200b", "\u200b", false},              // zero-width space is not white space
        {"\u2028", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(T::Trim(c.input), c.trimmed) << c.input;
        EXPECT_EQ(T::IsBlank(c.input), c.blank) << c.input;
    }
}

TEST(Text, OrdinalIgnoreCase) {
    EXPECT_TRUE(T::EqualsIgnoreCase("Food-Security-Trends", "food-security-TRENDS"));
    EXPECT_TRUE(T::EqualsIgnoreCase("ÉTÉ", "été"));
    EXPECT_FALSE(T::EqualsIgnoreCase("abc", "abcd"));
    EXPECT_FALSE(T::EqualsIgnoreCase("e", "é"));
    EXPECT_TRUE(T::StartsWithIgnoreCase("Climate-Events", "CLIMATE"));
    EXPECT_FALSE(T::StartsWithIgnoreCase("Cli", "Climate"));
    EXPECT_TRUE(T::EndsWithIgnoreCase("report.JSON", ".json"));
    EXPECT_TRUE(T::ContainsIgnoreCase("Deforestation", "FOREST"));
    // Each é takes two bytes, so the word is five bytes and the space one: the quote starts at 6,
    // where counting characters would give 4.
    EXPECT_EQ(T::FindIgnoreCase("été \"DETAIL\": x", "\"detail\""), 6u);  // a byte offset
    // The search starts past the match at 0, yet the result still counts from the start of the
    // text.
    EXPECT_EQ(T::FindIgnoreCase("abab", "AB", 1), 2u);
    EXPECT_EQ(T::FindIgnoreCase("abc", "", 3), 3u);
    EXPECT_EQ(T::FindIgnoreCase("abc", "abcd"), std::string_view::npos);
    EXPECT_EQ(T::ToUpperInvariant("straße ñ"), "STRAßE Ñ");  // simple mapping keeps ß
    EXPECT_EQ(T::ToLowerInvariant("İSTANBUL"), "istanbul");  // simple mapping
}

TEST(Text, CharacterClasses) {
    EXPECT_TRUE(T::IsLetter(U'a'));
    EXPECT_TRUE(T::IsLetter(U'ж'));
    EXPECT_TRUE(T::IsLetter(U'中'));
    EXPECT_FALSE(T::IsLetter(U'1'));
    EXPECT_FALSE(T::IsLetter(U'\''));
    EXPECT_TRUE(T::IsDigit(U'7'));
    EXPECT_TRUE(T::IsDigit(U'٣'));  // Arabic-Indic digit
    EXPECT_FALSE(T::IsDigit(U'½'));
    EXPECT_TRUE(T::IsWhiteSpace(U'\u00a0'));
    EXPECT_FALSE(T::IsLetter(0xD800));  // a lone surrogate code unit
}

TEST(Text, AsciiIsClassedAndCasedAsIcuDoesIt) {
    for (char32_t c = 0; c < 0x80; ++c) {
        const auto u = static_cast<UChar32>(c);
        SCOPED_TRACE(u);
        EXPECT_EQ(T::IsLetter(c), u_isalpha(u) != 0);
        EXPECT_EQ(T::IsDigit(c), u_isdigit(u) != 0);
        // ICU's similar u_isWhitespace also counts U+001C to U+001F; the White_Space property used
        // here does not.
        EXPECT_EQ(T::IsWhiteSpace(c), u_isUWhiteSpace(u) != 0);
        EXPECT_EQ(T::IsUpper(c), u_isupper(u) != 0);
        EXPECT_EQ(static_cast<UChar32>(T::ToUpper(c)), u_toupper(u));
        EXPECT_EQ(static_cast<UChar32>(T::ToLower(c)), u_tolower(u));
    }
}

TEST(Text, EncodingsRoundTripAndReplaceMalformedInput) {
    const std::string text = "a\u00e9\u4e2d\U0001F600";
    EXPECT_EQ(T::ToUtf16(text).size(), 5u);  // the emoji takes two code units
    EXPECT_EQ(T::ToUtf8(T::ToUtf16(text)), text);
    EXPECT_EQ(T::ToUtf8(T::ToUtf32(text)), text);
    // A high surrogate with nothing after it is half a pair and becomes one U+FFFD.
    EXPECT_EQ(T::ToUtf8(std::u16string{u'a', char16_t(0xD800)}), "a\ufffd");
    EXPECT_EQ(T::ToUtf32(std::string("a\xff", 2)), (std::u32string{U'a', 0xFFFD}));
}

TEST(Culture, NumberTexts) {
    const Culture english("en-US", ".", ",");
    const Culture german("de-DE", ",", ".");
    struct Case {
        double value;
        const char* pattern;
        const char* english;
        const char* german;
    };
    // Rounding goes by decimal digits, not by the stored binary value: 1.005 is held as about
    // 1.00499999999999989, reads as 1.00500000000000 at 15 digits and so rounds up to 1.01. Only
    // N0 groups thousands: 999.999 under "0.##" gives 1000, without separator or trailing point.
    const Case cases[] = {
        {12.5, "0.##", "12.5", "12,5"},
        {0.125, "0.##", "0.13", "0,13"},      // half away from zero
        {1.005, "0.##", "1.01", "1,01"},      // 15 significant digits first
        {2.0, "0.##", "2", "2"},
        {-0.001, "0.##", "0", "0"},           // never "-0"
        {-3.456, "0.##", "-3.46", "-3,46"},
        {999.999, "0.##", "1000", "1000"},
        {1234567.5, "N0", "1,234,568", "1.234.568"},
        {-1500, "N0", "-1,500", "-1.500"},
        {999, "N0", "999", "999"},
        {2.5, "0", "3", "3"},
        {0.07999999, "0.######", "0.08", "0,08"},
        {1e-7, "0.######", "0", "0"},
        {1e20, "0", "100000000000000000000", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(english.Format(c.value, c.pattern), c.english) << c.value << " " << c.pattern;
        EXPECT_EQ(german.Format(c.value, c.pattern), c.german) << c.value << " " << c.pattern;
    }
    EXPECT_EQ(Culture::Invariant().Format(1234.5, "N0"), "1,235");
    // A float is read to its own 7 significant digits before rounding; a grouped number keeps all.
    EXPECT_EQ(english.FormatSingle(1.005f, "0.##"), "1.01");
    // As a double, 1.005f is about 1.00499999523; 15 digits keep that shortfall, so it rounds down
    // and the optional decimals drop out.
    EXPECT_EQ(english.Format(1.005f, "0.##"), "1");
    EXPECT_EQ(english.FormatSingle(0.1f, "0.######"), "0.1");
    EXPECT_EQ(english.FormatSingle(12345678.0f, "N0"), "12,345,678");
    EXPECT_EQ(english.FormatMaxDecimals(std::nan(""), 2), "NaN");
}

TEST(Culture, Parsing) {
    const Culture& inv = Culture::Invariant();
    const Culture german("de-DE", ",", ".");
    struct Case {
        const char* text;
        bool groups;
        std::optional<double> invariant, deutsch;
    };
    // The whole text must be a number, apart from spaces around it: "1e" and "1 2" fail rather
    // than yield their first digits. With groups off, a group separator fails the parse, so "1."
    // is 1 for the invariant culture and nothing for the German one. With groups on, "1,234.5"
    // still fails in German, where no group separator may follow the decimal comma.
    const Case cases[] = {
        {"7", false, 7, 7},
        {"  -3.5  ", false, -3.5, std::nullopt},
        {"-3,5", false, std::nullopt, -3.5},
        {"+1e3", false, 1000, 1000},
        {".5", false, 0.5, std::nullopt},
        {"1.", false, 1, std::nullopt},
        {"1,234.5", false, std::nullopt, std::nullopt},
        {"1,234.5", true, 1234.5, std::nullopt},
        {"1.234,5", true, std::nullopt, 1234.5},
        {"", false, std::nullopt, std::nullopt},
        {"-", false, std::nullopt, std::nullopt},
        {"1e", false, std::nullopt, std::nullopt},
        {"0x10", false, std::nullopt, std::nullopt},
        {"abc", false, std::nullopt, std::nullopt},
        {"1 2", false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inv.ParseNumber(c.text, c.groups), c.invariant) << c.text;
        EXPECT_EQ(german.ParseNumber(c.text, c.groups), c.deutsch) << c.text;
    }
}

TEST(Culture, ParsingBeyondTheRangeOfADoubleGoesByTheValue) {
    // Huge reads as infinity and tiny as zero, whatever the sign of the exponent, or without one.
    const std::string tiny = "0." + std::string(323, '0') + "1";
    // This is 1e309, above the largest double of about 1.8e308, so it is infinite despite the
    // negative exponent. The tiny one is 1e-324, under half the smallest subnormal, and rounds to
    // zero.
    const std::string huge = "1" + std::string(310, '0') + "e-1";
    struct Case {
        std::string text;
        double expected;
    };
    // Digits and exponent have to be weighed together: the last row is 1e-401 times 1e500, thus
    // 1e99, although its digits alone would vanish and its exponent alone would overflow.
    const Case cases[] = {
        {tiny, 0.0},
        {"-" + tiny, -0.0},
        {huge, HUGE_VAL},
        {"-" + huge, -HUGE_VAL},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},
        {"0.001e-322", 0.0},
        {"1e99999999999999999999999", HUGE_VAL},
        {"1e-99999999999999999999999", 0.0},
        {"0." + std::string(400, '0') + "1e500", 1e99},
    };
    for (const auto& c : cases) {
        const std::optional<double> parsed = Culture::Invariant().ParseNumber(c.text);
        // Dereferencing an empty optional is undefined, so a failed parse must stop the test here.
        ASSERT_TRUE(parsed.has_value()) << c.text.substr(0, 20);
        EXPECT_EQ(*parsed, c.expected) << c.text.substr(0, 20);
        // -0.0 compares equal to 0.0, so only the sign bit shows that the minus survived.
        EXPECT_EQ(std::signbit(*parsed), std::signbit(c.expected)) << c.text.substr(0, 20);
    }
}

TEST(Culture, CurrentIsSettableAndFromLocaleNames) {
    const Culture german = Culture::FromName("de-DE");
    EXPECT_EQ(german.DecimalSeparator(), ",");
    EXPECT_EQ(german.GroupSeparator(), ".");
    Culture::SetCurrent(german);
    EXPECT_EQ(Culture::Current().Format(0.5, "0.##"), "0,5");
    Culture::SetCurrent(Culture::FromName("en-US"));
    EXPECT_EQ(Culture::Current().Format(0.5, "0.##"), "0.5");
    Culture::ResetCurrent();
}

// Mapping on the worker thread holds the current culture while the frame thread may change it.
TEST(Culture, ACurrentCultureOutlivesItsReplacement) {
    Culture::SetCurrent(Culture("de-DE", ",", "."));
    const Culture& held = Culture::Current();
    std::thread reader([&held] {
        for (int i = 0; i < 2000; ++i) EXPECT_EQ(held.Format(0.5, "0.##"), "0,5");
    });
    for (int i = 0; i < 2000; ++i) {
        // The decimal separator alternates between comma and point. The last round, i = 1999,
        // leaves en-US current, so the check after the join would read "0.5" if the held reference
        // had followed the current culture.
        Culture::SetCurrent(Culture(i % 2 ? "en-US" : "fr-FR", i % 2 ? "." : ",", i % 2 ? "," : " "));
        EXPECT_FALSE(Culture::Current().Name().empty());
    }
    // Joined before the reset because the reader uses the held culture until its loop ends.
    reader.join();
    EXPECT_EQ(held.Format(0.5, "0.##"), "0,5");
    Culture::ResetCurrent();
}
