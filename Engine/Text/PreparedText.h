#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Text/RichText.h"

namespace Engine {

class Font;

// A text shaped once in em units, before any wrapping: what TextMeasure caches per face. Each
// paragraph (a line of its own in the visible text) is cut into runs of one script, one direction
// and one size, each shaped by HarfBuzz; its clusters (the units a line may break between) carry
// their advance and whether a line may break after them. Advances are those of the size drawn: a
// part at 75% of the label's size advances 0.75 of what it would at full size.
class PreparedText {
public:
    struct Glyph {
        std::uint32_t glyph = 0;
        // Byte offset in the visible text.
        std::uint32_t cluster = 0;
        float advance = 0;
        float xOffset = 0;
        float yOffset = 0;
    };
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        // The bidi embedding level: odd runs go right to left.
        std::uint8_t level = 0;
        // The share of the label's size its glyphs are drawn at.
        float scale = 1;
        // In HarfBuzz's output order, which is the visual order within the run.
        std::vector<Glyph> glyphs;
    };
    struct Cluster {
        // Byte offset in the visible text, as the glyphs count it.
        std::uint32_t begin = 0;
        float advance = 0;
        // The largest share of the label's size among its glyphs: lines are as high as their
        // largest cluster.
        float scale = 1;
        // Breaking white space: a line may break after it, and it hangs at a line's end. A cluster
        // is one only when all it holds is breaking white space (a mark on a space is drawn).
        bool space = false;
    };
    struct Paragraph {
        std::size_t begin = 0;
        std::size_t end = 0;
        // In logical order.
        std::vector<Run> runs;
        // In logical order, by byte offset.
        std::vector<Cluster> clusters;
        // Unwrapped, white space at the end left out.
        float width = 0;
        // The largest scale of its clusters (the one in force at its start when it has none), and
        // whether every cluster has it.
        float scale = 1;
        bool uniform = true;
    };

    // Rich text (see RichText): tags read, sizes applied.
    static PreparedText Prepare(std::string_view text, const Font& font);
    // A text whose tags were read already.
    static PreparedText Prepare(const RichText::SizedText& text, const Font& font);
    static PreparedText Prepare(RichText::SizedText&& text, const Font& font);

    // A rough count of the bytes it holds, for the cache's bound.
    std::size_t Bytes() const;

    // Rich-text tags removed, line breaks as '\n', invalid UTF-8 as U+FFFD.
    std::string visible;
    // At least one, also for an empty text.
    std::vector<Paragraph> paragraphs;
    // The widest paragraph.
    float width = 0;
    // The paragraphs' heights unwrapped, in line heights: each paragraph's scale.
    float lines = 0;
};

}  // namespace Engine
