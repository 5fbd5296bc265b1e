#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

// A text shaped once in em units, before any wrapping: what TextMeasure caches per face. Each
// paragraph (a line of its own in the visible text) is cut into runs of one script and one
// direction, each shaped by HarfBuzz; its clusters (the units a line may break between) carry their
// advance and whether a line may break after them.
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
        // In HarfBuzz's output order, which is the visual order within the run.
        std::vector<Glyph> glyphs;
    };
    struct Cluster {
        std::size_t begin = 0;
        float advance = 0;
        // Breaking white space: a line may break after it, and it hangs at a line's end.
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
    };

    static PreparedText Prepare(std::string_view text, const Font& font);

    // Rich-text tags removed, line breaks as '\n', invalid UTF-8 as U+FFFD.
    std::string visible;
    // At least one, also for an empty text.
    std::vector<Paragraph> paragraphs;
    // The widest paragraph.
    float width = 0;
};

}  // namespace Engine
