#pragma once

#include <limits>
#include <string_view>

#include "Engine/Math/Vector2.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/ShapedText.h"

namespace Engine {

class Font;
class PreparedText;

// Measures and lays out text as it will be drawn: shaped by HarfBuzz (kerning, ligatures, combining
// marks, right-to-left runs reordered), rich-text tags read as RichText does ("<br>" breaks the
// line, "<size=75%>" draws at three quarters of the size; other tags draw nothing), invalid UTF-8 as
// U+FFFD. A line is as high as the largest size on it (a line at 75% is 0.75 line heights).
//
// Every size here is in the caller's units with `size` as the em: a UI label passes its font size
// and gets canvas pixels, a 3D label passes font size x 0.1 and gets its local units. Results scale
// exactly with size (unhinted outlines).
//
// Wrapping is greedy: a line breaks after white space, white space at a line's end hangs (takes no
// width), and a word wider than the line is broken between its clusters. A line always holds at
// least one cluster, so wrapping never loses text. An empty text is 0 wide and one line high.
//
// Each face caches the shaping of every text it measured (in em, for any size and width), so
// re-measuring a label costs only the line breaking. A size or width that is negative or NaN counts
// as 0; a width of Unlimited does not wrap. Main thread only.
//
//   const Font& font = Font::Default();
//   float w = TextMeasure::LineWidth("Households", font, 18);           // canvas pixels at 18 px
//   float h = TextMeasure::WrappedHeight(body, font, 20, 512);           // lines x line height
//   ShapedText shaped = TextMeasure::Shape(body, font, 20, 512);         // glyphs per line, to draw
class TextMeasure {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // Baseline to baseline at this size, for a line at the full size.
    static float LineHeight(const Font& font, float size);
    // The widest line without wrapping (lines split only at line breaks).
    static float LineWidth(std::string_view text, const Font& font, float size);
    // Lines x line height when wrapped at width.
    static float WrappedHeight(std::string_view text, const Font& font, float size, float width);
    // Width of the widest wrapped line and the wrapped height.
    static Vector2 PreferredSize(std::string_view text, const Font& font, float size, float width = Unlimited);
    // The full layout: lines with their glyphs, wrapped at width.
    static ShapedText Shape(std::string_view text, const Font& font, float size, float width = Unlimited);
    // The same for a text whose tags were read already, such as a part of a shaped text (not cached).
    static ShapedText Shape(const RichText::SizedText& text, const Font& font, float size, float width = Unlimited);

    // Reads ahead where the face's cache keeps the text, for a measure of it a little later (a chart
    // asks for it while it builds the element the text labels). Changes nothing.
    static void Prefetch(std::string_view text, const Font& font);

    // Drops the face's cache (benchmarks measure the uncached cost with it).
    static void ClearCache(const Font& font);

private:
    static ShapedText ShapePrepared(const PreparedText& prepared, const Font& font, float size, float width);
};

}  // namespace Engine
