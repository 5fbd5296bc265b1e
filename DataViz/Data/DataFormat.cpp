/*
 * Turns chart values and labels into display text. A title is trimmed, widened to UTF-16, cut into
 * words at boundary characters, recased in place and converted back to UTF-8. The code-or-date
 * test runs first on the whole title and then on each word, so casing can be kept at either level.
 * Nothing is stored between calls, but numbers follow whatever culture is current at the time.
 */
#include "DataViz/Data/DataFormat.h"

#include <cmath>

#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data {

namespace Text = Engine::Text;

// Titles are cased per UTF-16 code unit, and their length limits count code units; a surrogate is
// neither a letter nor a digit.
namespace {

bool IsLetter(char16_t unit) { return Text::IsLetter(unit); }
bool IsUpper(char16_t unit) { return Text::IsUpper(unit); }

// A mapping above U+FFFF does not fit one code unit, so the original unit stays. Casing therefore
// never changes the length, which the indexes held by CaseWord and TitleCase depend on.
char16_t MapCase(char16_t unit, bool upper) {
    const char32_t mapped = upper ? Text::ToUpper(unit) : Text::ToLower(unit);
    return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : unit;
}

// Units without an upper-case form, such as digits, map to themselves and pass, so "A1" counts as
// all upper case.
bool IsAllUpperCase(std::u16string_view text) {
    for (char16_t unit : text) {
        if (MapCase(unit, true) != unit) return false;
    }
    return true;
}

bool LooksLikeCodeOrDateUnits(std::u16string_view text) {
    if (text.empty()) return false;
    // For up to three letters or digits the answer is final: "CA" passes, while "Ca" and "12"
    // fail. A short text with any other character falls through to the separator test, where "1/2"
    // passes and "A-B" fails for lack of a digit.
    if (text.size() <= 3) {
        bool allLetterOrDigit = true;
        for (char16_t unit : text) allLetterOrDigit = allLetterOrDigit && Text::IsLetterOrDigit(unit);
        if (allLetterOrDigit) return IsUpper(text.front()) && IsAllUpperCase(text);
    }
    bool hasDigit = false;
    bool hasSeparator = false;
    for (char16_t unit : text) {
        hasDigit = hasDigit || Text::IsDigit(unit);
        hasSeparator = hasSeparator || unit == u'-' || unit == u'/' || unit == u':';
    }
    return hasDigit && hasSeparator;
}

bool IsPreservedAcronym(std::u16string_view word) {
    if (word.size() < 2 || word.size() > 3) return false;
    for (char16_t unit : word) {
        if (!IsLetter(unit) || MapCase(unit, true) != unit) return false;
    }
    return true;
}

bool IsWordBoundary(char16_t unit) {
    return Text::IsWhiteSpace(unit) || unit == u'(' || unit == u')' || unit == u'/' || unit == u'\u00B7';
}

void CaseWord(std::u16string& text, std::size_t begin, std::size_t end) {
    const std::u16string_view word(text.data() + begin, end - begin);
    if (IsPreservedAcronym(word) || LooksLikeCodeOrDateUnits(word)) return;
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsLetter(text[i])) continue;
        // Any non-letter restarts capitalisation inside a word, so "north-east" becomes
        // "North-East" although the hyphen is no word boundary.
        const bool afterLetter = i > begin && IsLetter(text[i - 1]);
        text[i] = MapCase(text[i], !afterLetter);
    }
}

}  // namespace

std::string DataFormat::Value(float value, std::string_view unit) {
    const Engine::Culture& culture = Engine::Culture::Current();
    std::string text = std::fabs(value) < 1000.0f ? culture.FormatSingle(value, "0.##") : culture.FormatSingle(value, "N0");
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

std::string DataFormat::PointTitle(const DataPoint* point) {
    if (point != nullptr && !point->label.empty()) return TitleCase(point->label);
    if (point != nullptr && !point->id.empty()) return TitleCase(point->id);
    return "Data";
}

std::string DataFormat::TitleCase(std::string_view text) {
    if (Text::IsBlank(text)) return std::string(text);
    const std::string trimmed = Text::Trim(text);
    std::u16string units = Text::ToUtf16(trimmed);
    if (LooksLikeCodeOrDateUnits(units)) return trimmed;
    std::size_t wordBegin = 0;
    // The loop runs one step past the last unit so that the final word is cased too; the size test
    // must come before the read. In "total (USA)" the ranges 0 to 5 and 7 to 10 are cased, giving
    // "Total (USA)", and the empty range between blank and bracket is skipped.
    for (std::size_t i = 0; i <= units.size(); ++i) {
        if (i < units.size() && !IsWordBoundary(units[i])) continue;
        if (i > wordBegin) CaseWord(units, wordBegin, i);
        wordBegin = i + 1;
    }
    return Text::ToUtf8(units);
}

bool DataFormat::LooksLikeCodeOrDate(std::string_view text) { return LooksLikeCodeOrDateUnits(Text::ToUtf16(text)); }

}  // namespace DataViz::Data
