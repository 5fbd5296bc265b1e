#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "Engine/Text/RichText.h"

namespace Engine {

class Font;

// A text shaped once in em units, before any wrapping: what TextMeasure caches per face. Each
// paragraph (a line of its own in the visible text) is cut into runs of one script, one direction
// and one size, each shaped by HarfBuzz; its clusters (the units a line may break between) carry
// their advance and whether a line may break after them. Advances are those of the size drawn: a
// part at 75% of the label's size advances 0.75 of what it would at full size. Its paragraphs, runs,
// glyphs and clusters lie in one block of its own, so a text costs one allocation beside its string.
class PreparedText {
public:
    struct Glyph {
        std::uint32_t glyph = 0;
        // Byte offset in the visible text.
        std::uint32_t cluster = 0;
        float advance = 0;
        float xOffset = 0;
        float yOffset = 0;
        bool operator==(const Glyph&) const = default;
    };
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        // The bidi embedding level: odd runs go right to left.
        std::uint8_t level = 0;
        // The share of the label's size its glyphs are drawn at.
        float scale = 1;
        // In HarfBuzz's output order, which is the visual order within the run.
        std::span<const Glyph> glyphs;
        bool operator==(const Run& other) const;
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
        bool operator==(const Cluster&) const = default;
    };
    struct Paragraph {
        std::size_t begin = 0;
        std::size_t end = 0;
        // In logical order.
        std::span<const Run> runs;
        // In logical order, by byte offset.
        std::span<const Cluster> clusters;
        // Unwrapped, white space at the end left out.
        float width = 0;
        // The largest scale of its clusters (the one in force at its start when it has none), and
        // whether every cluster has it.
        float scale = 1;
        bool uniform = true;
        bool operator==(const Paragraph& other) const;
    };

    // How a text is read. Shortcuts answers printable ASCII without decoding it, reading tags or
    // looking up directions and scripts, as the full reading answers it; Full reads every text alike.
    enum class Reading { Shortcuts, Full };

    // Rich text (see RichText): tags read, sizes applied.
    static PreparedText Prepare(std::string_view text, const Font& font, Reading reading = Reading::Shortcuts);
    // A text whose tags were read already.
    static PreparedText Prepare(const RichText::SizedText& text, const Font& font, Reading reading = Reading::Shortcuts);
    static PreparedText Prepare(RichText::SizedText&& text, const Font& font, Reading reading = Reading::Shortcuts);

    PreparedText() = default;
    PreparedText(PreparedText&& other) noexcept;
    PreparedText& operator=(PreparedText&& other) noexcept;

    // A rough count of the bytes it holds, for the cache's bound.
    std::size_t Bytes() const;

    // Rich-text tags removed, line breaks as '\n', invalid UTF-8 as U+FFFD.
    std::string visible;
    // At least one, also for an empty text.
    std::span<const Paragraph> paragraphs;
    // The widest paragraph.
    float width = 0;
    // The paragraphs' heights unwrapped, in line heights: each paragraph's scale.
    float lines = 0;

    bool operator==(const PreparedText& other) const;

private:
    // Copies the parts (the paragraphs' and runs' spans pointing into the arrays given) into a block
    // of its own.
    void Adopt(std::span<const Paragraph> paragraphs, std::span<const Run> runs, std::span<const Glyph> glyphs,
               std::span<const Cluster> clusters);

    // What its paragraphs, runs, glyphs and clusters lie in.
    std::unique_ptr<std::byte[]> block_;
    std::size_t blockBytes_ = 0;
};

}  // namespace Engine
