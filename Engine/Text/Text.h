#pragma once

#include <string>
#include <string_view>

// Unicode text helpers over UTF-8 strings. Character classes and case mapping come from ICU;
// invalid UTF-8 reads as U+FFFD.
namespace Engine::Text {

// Code point classes (general categories L*, Nd; Unicode White_Space).
bool IsLetter(char32_t c);
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c);
// General category Lu.
bool IsUpper(char32_t c);

// Simple, culture-independent case mapping of one code point.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);

// Removes Unicode white space at both ends.
std::string Trim(std::string_view text);
// Empty or white space only.
bool IsBlank(std::string_view text);
// Trimmed text, or empty when blank: the reading of an optional text.
inline std::string TrimOrEmpty(std::string_view text) { return Trim(text); }

// Invariant (culture-independent) case conversion, code point by code point.
std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);

// Ordinal comparison after simple upper-case mapping of each code point.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
// Byte offset of the first match of `part` at or after byte `from` (a code point boundary), compared
// as EqualsIgnoreCase does; npos when there is none. An empty part matches at `from`.
std::size_t FindIgnoreCase(std::string_view text, std::string_view part, std::size_t from = 0);

// Decodes the code point at byte `i` and advances `i` past it; malformed sequences give U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Encodings. Invalid input code units become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u32string_view utf32);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace Engine::Text
