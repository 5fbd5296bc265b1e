/*
 * Makes one left-to-right pass over a label string and builds the text that is drawn. At each '<'
 * it asks for a tag's length: a positive length skips the whole tag, adding a newline for a break
 * tag, and zero lets the '<' through as an ordinary character.
 */
#include "Engine/Text/RichText.h"

#include "Engine/Text/Text.h"

namespace Engine::RichText {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of the tag starting at text[at] ('<'), or 0 when none starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') ++i;
    if (i >= text.size() || !(IsAsciiLetter(text[i]) || text[i] == '#')) return 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i + 1 - at;
        // A second '<' ends the attempt, so in "<b<i>" the text "<b" stays visible and only "<i>"
        // is dropped.
        if (c == '<' || c == '\n' || c == '\r') return 0;
    }
    return 0;
}

// Trimming works from the back only, so "</br>" keeps its leading '/' and is dropped without a
// break.
bool IsLineBreakTag(std::string_view tag) {
    // tag is "<...>"; accept "br" with an optional '/' and spaces before the '>'.
    std::string_view inner = tag.substr(1, tag.size() - 2);
    while (!inner.empty() && (inner.back() == ' ' || inner.back() == '/')) inner.remove_suffix(1);
    return Text::EqualsIgnoreCase(inner, "br");
}

}  // namespace

std::string Visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') {
            if (const std::size_t length = TagLength(text, i); length > 0) {
                if (IsLineBreakTag(text.substr(i, length))) out.push_back('\n');
                i += length;
                continue;
            }
        }
        if (c == '\r') {
            out.push_back('\n');
            i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back(c == '\t' ? ' ' : c);
            ++i;
            continue;
        }
        // The decoder moves i past the sequence, so no increment follows.
        Text::AppendUtf8(out, Text::NextCodePoint(text, i));
    }
    return out;
}

}  // namespace Engine::RichText
