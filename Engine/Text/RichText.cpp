#include "Engine/Text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

// tag is "<...>"; its inside with spaces and a closing '/' trimmed off its end.
std::string_view Inner(std::string_view tag) {
    std::string_view inner = tag.substr(1, tag.size() - 2);
    while (!inner.empty() && (inner.back() == ' ' || inner.back() == '/')) inner.remove_suffix(1);
    return inner;
}

bool IsLineBreakTag(std::string_view tag) { return Text::EqualsIgnoreCase(Inner(tag), "br"); }

bool IsSizeClose(std::string_view tag) { return Text::EqualsIgnoreCase(tag, "</size>"); }

// "<size=...>": the share of the label's size it asks for, or a negative number for a size of
// another form (it is drawn at the size around it); false for any other tag.
bool SizeOpen(std::string_view tag, float& scale) {
    const std::string_view inner = Inner(tag);
    if (inner.size() < 5 || !Text::EqualsIgnoreCase(inner.substr(0, 5), "size=")) return false;
    std::string_view value = inner.substr(5);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::fixed);
    const std::string_view unit(end, static_cast<std::size_t>(value.data() + value.size() - end));
    scale = -1;
    if (error != std::errc() || !std::isfinite(number) || number < 0) return true;
    if (unit == "%") scale = number / 100;
    else if (Text::EqualsIgnoreCase(unit, "em")) scale = number;
    if (scale >= 0) scale = std::clamp(scale, SizedText::MinScale, SizedText::MaxScale);
    return true;
}

// What follows in out is drawn at scale.
void Mark(SizedText& out, float scale) {
    auto& spans = out.spans;
    if (spans.back().scale == scale) return;
    if (spans.back().begin == out.visible.size())
        spans.back().scale = scale;
    else
        spans.push_back({out.visible.size(), scale});
    if (spans.size() > 1 && spans[spans.size() - 2].scale == spans.back().scale) spans.pop_back();
}

// Reads one tag into the text: true when text[at] starts one (length set), which then draws nothing
// of itself.
bool ReadTag(std::string_view text, std::size_t at, std::size_t& length, std::vector<float>& sizes, SizedText& out) {
    length = TagLength(text, at);
    if (length == 0) return false;
    const std::string_view tag = text.substr(at, length);
    float scale = 0;
    if (IsLineBreakTag(tag)) {
        out.visible.push_back('\n');
    } else if (IsSizeClose(tag)) {
        if (sizes.size() > 1) sizes.pop_back();
        Mark(out, sizes.back());
    } else if (SizeOpen(tag, scale)) {
        sizes.push_back(scale >= 0 ? scale : sizes.back());
        Mark(out, sizes.back());
    }
    return true;
}

}  // namespace

float SizedText::ScaleAt(std::size_t byte) const {
    const auto after = std::upper_bound(spans.begin(), spans.end(), byte,
                                        [](std::size_t at, const Span& span) { return at < span.begin; });
    return after == spans.begin() ? 1.0f : std::prev(after)->scale;
}

void SizedText::Append(std::string_view text, float scale) {
    if (text.empty()) return;
    Mark(*this, scale);
    visible.append(text);
}

void SizedText::Append(const SizedText& text) {
    for (std::size_t i = 0; i < text.spans.size(); ++i) {
        const std::size_t end = i + 1 < text.spans.size() ? text.spans[i + 1].begin : text.visible.size();
        Append(std::string_view(text.visible).substr(text.spans[i].begin, end - text.spans[i].begin), text.spans[i].scale);
    }
}

SizedText SizedText::Slice(std::size_t begin, std::size_t end) const {
    end = std::min(end, visible.size());
    SizedText slice;
    slice.spans.front().scale = ScaleAt(begin);
    for (const Span& span : spans) {
        if (span.begin <= begin || span.begin >= end) continue;
        slice.visible.append(visible, begin, span.begin - begin);
        Mark(slice, span.scale);
        begin = span.begin;
    }
    if (begin < end) slice.visible.append(visible, begin, end - begin);
    return slice;
}

SizedText Parse(std::string_view text) {
    SizedText out;
    out.visible.reserve(text.size());
    // The sizes open, innermost last; kept from call to call, as most texts open none.
    thread_local std::vector<float> sizes;
    sizes.assign(1, 1.0f);
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        std::size_t length = 0;
        if (c == '<' && ReadTag(text, i, length, sizes, out)) {
            i += length;
            continue;
        }
        if (c == '\r') {
            out.visible.push_back('\n');
            i += (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80) {
            out.visible.push_back(c == '\t' ? ' ' : c);
            ++i;
            continue;
        }
        Text::AppendUtf8(out.visible, Text::NextCodePoint(text, i));
    }
    return out;
}

std::string Visible(std::string_view text) { return Parse(text).visible; }

}  // namespace Engine::RichText
