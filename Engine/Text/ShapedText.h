#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Vector2.h"

namespace Engine {

// One glyph as drawn. Units are those of the em size the text was shaped at (TextMeasure::Shape).
struct ShapedGlyph {
    // Glyph index in the face the text was shaped with (Font::FreeTypeFace).
    std::uint32_t glyph = 0;
    // Byte offset in ShapedText::text of the first character this glyph draws.
    std::uint32_t cluster = 0;
    // The glyph's origin from the line's origin (the left end of its baseline): x right, y up.
    Vector2 position;
    float advance = 0;
    // The share of ShapedText::size it is drawn at ("<size=75%>").
    float scale = 1;
};

// One line, after wrapping, with its glyphs left to right as they are drawn (right-to-left runs
// already reordered).
struct ShapedLine {
    // Byte range in ShapedText::text; white space at the line's end is left out.
    std::size_t begin = 0;
    std::size_t end = 0;
    // The advance of the line's glyphs, white space at its end left out.
    float width = 0;
    // From the top of the text block down to this line's baseline.
    float baseline = 0;
    // The line's box: from its top down to its baseline, and its whole height; a line is as high
    // as the largest size on it.
    float ascender = 0;
    float height = 0;
    std::vector<ShapedGlyph> glyphs;
};

// A text shaped and laid out in lines: what a label measures and the renderer draws.
struct ShapedText {
    // What is drawn: rich-text tags removed, line breaks as '\n', invalid UTF-8 as U+FFFD.
    std::string text;
    float size = 0;
    // Of a line at the full size.
    float ascender = 0;
    float lineHeight = 0;
    // The widest line, and all lines' heights (an empty text is one line high).
    float width = 0;
    float height = 0;
    std::vector<ShapedLine> lines;
};

}  // namespace Engine
