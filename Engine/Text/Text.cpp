/*
 * Decodes UTF-8 one code point at a time, then classifies, maps, compares or re-encodes it.
 * NextCodePoint is the single UTF-8 reader and AppendUtf8 the single UTF-8 writer; both put U+FFFD
 * in place of what is malformed, so the functions over UTF-8 strings need no error path. Searching
 * tries StartsWithIgnoreCase at one code point boundary after another.
 */
#include "Engine/Text/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Engine::Text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

template <typename Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, map(NextCodePoint(text, i)));
    return out;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    auto index = static_cast<std::int32_t>(i);
    UChar32 c = 0;
    // i must be below text.size(), since U8_NEXT reads a byte before it checks anything. It moves
    // at least one byte even on malformed input, which is what ends the loops built on it.
    U8_NEXT(bytes, index, length, c);
    i = static_cast<std::size_t>(index);
    return c < 0 ? Replacement : static_cast<char32_t>(c);
}

// ASCII is answered without ICU, as ICU would answer it: the mappers classify every character of
// every label they build.
bool IsLetter(char32_t c) {
    // Setting bit 0x20 folds upper case onto lower, and the unsigned subtraction wraps below 'a',
    // so one comparison tests both ends: '1' is 0x31, and 0x31 - 0x61 becomes a huge number.
    if (c < 0x80) return (c | 0x20) - U'a' < 26;
    return u_isalpha(static_cast<UChar32>(c)) != 0;
}
bool IsDigit(char32_t c) {
    if (c < 0x80) return c - U'0' < 10;
    return u_isdigit(static_cast<UChar32>(c)) != 0;
}
bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }
bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}
bool IsUpper(char32_t c) {
    if (c < 0x80) return c - U'A' < 26;
    return u_isupper(static_cast<UChar32>(c)) != 0;
}
char32_t ToUpper(char32_t c) {
    if (c < 0x80) return c - U'a' < 26 ? c - 0x20 : c;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}
char32_t ToLower(char32_t c) {
    if (c < 0x80) return c - U'A' < 26 ? c + 0x20 : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(NextCodePoint(text, next))) break;
        begin = next;
    }
    // end follows the last character that is not white space, so inner spaces stay: for " a b "
    // begin is 1 and end stops at 4. Blank text leaves both at its size and gives an empty string.
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i))) end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

bool IsBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i))) return false;
    }
    return true;
}

std::string ToUpperInvariant(std::string_view text) { return MapCodePoints(text, ToUpper); }
std::string ToLowerInvariant(std::string_view text) { return MapCodePoints(text, ToLower); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Each side has its own index because characters that are equal after mapping can differ in
    // byte length: the dotless ı takes two bytes and maps to the one-byte I.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (ToUpper(NextCodePoint(a, i)) != ToUpper(NextCodePoint(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        if (ToUpper(NextCodePoint(text, i)) != ToUpper(NextCodePoint(prefix, j))) return false;
    }
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    // UTF-32 gives every code point one slot, so the tail can be lined up by count. Byte lengths
    // would not do, as matching text may be encoded in different lengths.
    const std::u32string t = ToUtf32(text), s = ToUtf32(suffix);
    if (s.size() > t.size()) return false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (ToUpper(t[t.size() - s.size() + k]) != ToUpper(s[k])) return false;
    }
    return true;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return FindIgnoreCase(text, part) != std::string_view::npos;
}

std::size_t FindIgnoreCase(std::string_view text, std::string_view part, std::size_t from) {
    std::size_t i = from;
    // The end itself is tried too, so an empty part matches there. A from beyond the end gives
    // npos without reaching substr, which would throw.
    while (i <= text.size()) {
        if (StartsWithIgnoreCase(text.substr(i), part)) return i;
        if (i == text.size()) break;
        NextCodePoint(text, i);
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // The lead byte holds the high bits and each later byte six more: U+00E9 gives 0xC3 0xA9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out.push_back(NextCodePoint(utf8, i));
    return out;
}

std::string ToUtf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size());
    for (char32_t c : utf32) AppendUtf8(out, c);
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        // Code points from here up need a surrogate pair: U+1F600 becomes 0xD83D 0xDE00.
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A lead counts only with a trail right behind it. Otherwise just this one unit is
        // replaced, and the next is read on its own.
        if (U16_IS_LEAD(c) && i + 1 < utf16.size() && U16_IS_TRAIL(utf16[i + 1])) {
            c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, utf16[i + 1]));
            ++i;
        } else if (U16_IS_SURROGATE(c)) {
            c = Replacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace Engine::Text
