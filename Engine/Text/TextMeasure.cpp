#include "Engine/Text/TextMeasure.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>

#include "Engine/Text/Font.h"
#include "Engine/Text/PreparedText.h"
#include "Engine/Text/ShapedPieces.h"
#include "Engine/Text/ShapingCache.h"

namespace Engine {

namespace {

// Clusters [first, end) of a paragraph make one line; the next line starts at next.
struct LineSpan {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    float width = 0;
    // The largest scale on the line, white space at its end included.
    float scale = 1;
};

// A line's scale: its largest cluster's, or the paragraph's for a line of none.
LineSpan Scaled(const PreparedText::Paragraph& paragraph, LineSpan span) {
    span.scale = paragraph.scale;
    if (paragraph.uniform) return span;
    const std::size_t last = std::max(span.end, span.next);
    if (last > span.first) span.scale = 0;
    for (std::size_t k = span.first; k < last; ++k) span.scale = std::max(span.scale, paragraph.clusters[k].scale);
    return span;
}

float SanitizedSize(float size) { return std::isfinite(size) && size > 0 ? size : 0.0f; }

// NaN and negative widths count as 0; +infinity stays (no wrapping).
float SanitizedWidth(float width) { return std::isnan(width) || width < 0 ? 0.0f : width; }

// Greedy breaking of one paragraph at limit (em). White space never overflows a line; a non-space
// cluster that would, moves to the next line together with its word when the line has an earlier
// break, or alone when the word fills the whole line.
template <typename Emit>
void BreakParagraph(const PreparedText::Paragraph& paragraph, float limit, Emit&& emit) {
    const auto& clusters = paragraph.clusters;
    const std::size_t count = clusters.size();
    if (count == 0) {
        emit(Scaled(paragraph, LineSpan{}));
        return;
    }
    const float tolerance = 1e-4f + (std::isfinite(limit) ? limit * 1e-6f : 0.0f);
    std::size_t start = 0;
    while (start < count) {
        float pen = 0;
        LineSpan content{start, start, count, 0};
        LineSpan soft{};
        bool hasSoft = false;
        bool broken = false;
        for (std::size_t k = start; k < count; ++k) {
            const PreparedText::Cluster& cluster = clusters[k];
            if (cluster.space) {
                pen += cluster.advance;
                if (content.end > start) {
                    soft = {start, content.end, k + 1, content.width};
                    hasSoft = true;
                }
                continue;
            }
            if (content.end > start && pen + cluster.advance > limit + tolerance) {
                emit(Scaled(paragraph, hasSoft ? soft : LineSpan{start, content.end, k, content.width}));
                start = hasSoft ? soft.next : k;
                broken = true;
                break;
            }
            pen += cluster.advance;
            content.end = k + 1;
            content.width = pen;
        }
        if (!broken) {
            emit(Scaled(paragraph, content));
            return;
        }
    }
}

std::size_t ByteAt(const PreparedText::Paragraph& paragraph, std::size_t cluster) {
    return cluster < paragraph.clusters.size() ? paragraph.clusters[cluster].begin : paragraph.end;
}

// The glyphs of bytes [begin, end) of the paragraph, left to right: runs reordered by their bidi
// levels, each run's glyphs already in visual order.
void PlaceGlyphs(const PreparedText::Paragraph& paragraph, std::size_t begin, std::size_t end, float size,
                 ShapedLine& line) {
    std::vector<const PreparedText::Run*> runs;
    std::vector<UBiDiLevel> levels;
    for (const PreparedText::Run& run : paragraph.runs) {
        if (run.end <= begin || run.begin >= end) continue;
        runs.push_back(&run);
        levels.push_back(run.level);
    }
    std::vector<int32_t> order(runs.size());
    if (!runs.empty()) ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
    float pen = 0;
    for (const int32_t index : order) {
        const PreparedText::Run& run = *runs[static_cast<std::size_t>(index)];
        for (const PreparedText::Glyph& glyph : run.glyphs) {
            if (glyph.cluster < begin || glyph.cluster >= end) continue;
            line.glyphs.push_back({glyph.glyph, glyph.cluster, {(pen + glyph.xOffset) * size, glyph.yOffset * size},
                                   glyph.advance * size, run.scale});
            pen += glyph.advance;
        }
    }
}

template <typename Visit>
void VisitLines(const PreparedText& prepared, float size, float width, Visit&& visit) {
    // A width of 512 at size 20 is a limit of 25.6 em. Size 0 cannot divide, so a positive width
    // then means no wrapping.
    const float limit = size > 0 ? width / size : (width > 0 ? TextMeasure::Unlimited : 0.0f);
    for (const PreparedText::Paragraph& paragraph : prepared.paragraphs)
        BreakParagraph(paragraph, limit, [&](const LineSpan& span) { visit(paragraph, span); });
}

}  // namespace

float TextMeasure::LineHeight(const Font& font, float size) { return font.LineHeight() * SanitizedSize(size); }

float TextMeasure::LineWidth(std::string_view text, const Font& font, float size) {
    return font.Cache().Measure(text, font).width * SanitizedSize(size);
}

float TextMeasure::WrappedHeight(std::string_view text, const Font& font, float size, float width) {
    return PreferredSize(text, font, size, width).y;
}

Vector2 TextMeasure::PreferredSize(std::string_view text, const Font& font, float size, float width) {
    size = SanitizedSize(size);
    width = SanitizedWidth(width);
    if (width == Unlimited) {
        const ShapedTextTable::Extent extent = font.Cache().Measure(text, font);
        return {extent.width * size, extent.lines * font.LineHeight() * size};
    }
    const PreparedText& prepared = font.Cache().Get(text, font);
    float widest = 0;
    float lines = 0;
    VisitLines(prepared, size, width, [&](const PreparedText::Paragraph&, const LineSpan& span) {
        widest = std::max(widest, span.width);
        lines += span.scale;
    });
    return {widest * size, lines * font.LineHeight() * size};
}

ShapedText TextMeasure::Shape(std::string_view text, const Font& font, float size, float width) {
    return ShapePrepared(font.Cache().Get(text, font), font, size, width);
}

ShapedText TextMeasure::Shape(const RichText::SizedText& text, const Font& font, float size, float width) {
    return ShapePrepared(PreparedText::Prepare(text, font), font, size, width);
}

ShapedText TextMeasure::ShapePrepared(const PreparedText& prepared, const Font& font, float size, float width) {
    size = SanitizedSize(size);
    width = SanitizedWidth(width);
    ShapedText shaped;
    shaped.text = prepared.visible;
    shaped.size = size;
    shaped.ascender = font.Ascender() * size;
    shaped.lineHeight = font.LineHeight() * size;
    VisitLines(prepared, size, width, [&](const PreparedText::Paragraph& paragraph, const LineSpan& span) {
        ShapedLine line;
        line.begin = ByteAt(paragraph, span.first);
        line.end = span.end > span.first ? ByteAt(paragraph, span.end) : line.begin;
        line.width = span.width * size;
        line.ascender = shaped.ascender * span.scale;
        line.height = shaped.lineHeight * span.scale;
        line.baseline = shaped.height + line.ascender;
        PlaceGlyphs(paragraph, line.begin, line.end, size, line);
        shaped.width = std::max(shaped.width, line.width);
        shaped.height += line.height;
        shaped.lines.push_back(std::move(line));
    });
    return shaped;
}

void TextMeasure::Prefetch(std::string_view text, const Font& font) { font.Cache().Prefetch(text); }

void TextMeasure::ClearCache(const Font& font) {
    font.Cache().Clear();
    font.Pieces().Clear();
}

}  // namespace Engine
