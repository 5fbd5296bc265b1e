#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::RichText {

// The text a label draws and the size each part of it is drawn at. Rich-text tags are kept in label
// strings and read here. A tag is '<', an optional '/', a letter or '#', then anything but '<', '>'
// and a line break up to the next '>' ("<b>", "</color>", "<size=80%>", "<#ff0000>"). "<br>"
// ("<br/>", "<br />", any case) becomes a line break; "<size=N%>" (or "<size=Nem>", N/100 and N
// times the label's size) draws what follows at that share of the label's size up to its
// "</size>", sizes nesting; other tags, and sizes of other forms, are dropped and change nothing. A
// '<' that starts no tag stays ("a < b"). "\r\n" and a lone '\r' become '\n', a tab a space (the
// faces draw no tab), invalid UTF-8 U+FFFD.
struct SizedText {
    // Drawn from `begin` (a byte of `visible`) up to the next span at `scale` times the label's size.
    struct Span {
        std::size_t begin = 0;
        float scale = 1;
        friend bool operator==(const Span&, const Span&) = default;
    };
    // A share of the label's size stays within these, so that no size overflows.
    static constexpr float MinScale = 0;
    static constexpr float MaxScale = 100;

    std::string visible;
    // Ascending, the first at 0, no two neighbours of one scale; the last may begin at the end (the
    // size in force there, which an empty last line takes).
    std::vector<Span> spans{{0, 1}};

    float ScaleAt(std::size_t byte) const;
    // The bytes [begin, end) of this text, with their sizes.
    SizedText Slice(std::size_t begin, std::size_t end) const;
    // Appends text at `scale`, or another sized text with its sizes.
    void Append(std::string_view text, float scale);
    void Append(const SizedText& text);
};

SizedText Parse(std::string_view text);
// Parse(text).visible.
std::string Visible(std::string_view text);

}  // namespace Engine::RichText
