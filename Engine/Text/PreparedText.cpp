#include "Engine/Text/PreparedText.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Text/Font.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/ShapedPieces.h"
#include "Engine/Text/Text.h"

namespace Engine {

namespace {

using Span = RichText::SizedText::Span;

struct CodePoint {
    std::size_t begin = 0;
    char32_t value = 0;
    std::uint8_t level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    float scale = 1;
};

// A text's parts while it is prepared, by index (the arrays grow), before they move into its block.
struct Parts {
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<PreparedText::Paragraph> paragraphs;
    std::vector<Range> paragraphRuns;
    std::vector<Range> paragraphClusters;
    std::vector<PreparedText::Run> runs;
    std::vector<Range> runGlyphs;
    std::vector<PreparedText::Glyph> glyphs;
    std::vector<PreparedText::Cluster> clusters;

    void Clear() {
        paragraphs.clear();
        paragraphRuns.clear();
        paragraphClusters.clear();
        runs.clear();
        runGlyphs.clear();
        glyphs.clear();
        clusters.clear();
    }
    // Points each paragraph and run at its parts, once none of the arrays grows any more.
    void Link() {
        const auto at = [](auto& items, Range range) { return std::span(items.data() + range.first, range.count); };
        for (std::size_t i = 0; i < runs.size(); ++i) runs[i].glyphs = at(glyphs, runGlyphs[i]);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            paragraphs[i].runs = at(runs, paragraphRuns[i]);
            paragraphs[i].clusters = at(clusters, paragraphClusters[i]);
        }
    }
};

// Tells whether a paragraph needs the bidi algorithm at all; without such a character
// PrepareParagraph skips ICU and leaves the levels at 0.
bool IsRightToLeft(char32_t c) {
    switch (u_charDirection(static_cast<UChar32>(c))) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_RIGHT_TO_LEFT_ISOLATE:
            return true;
        default:
            return false;
    }
}

// Non-breaking spaces are white space that must not break a line.
bool IsBreakingSpace(char32_t c) { return Text::IsWhiteSpace(c) && c != 0x00A0 && c != 0x2007 && c != 0x202F; }

// Bidi levels from ICU, which works on UTF-16; the paragraph's direction is its first strong
// character's.
void ResolveLevels(std::vector<CodePoint>& points) {
    std::u16string utf16;
    // ICU returns one level per UTF-16 unit, so this records the first unit of each code point to
    // find its level again.
    std::vector<std::size_t> unitOf;
    for (std::size_t i = 0; i < points.size(); ++i) {
        unitOf.push_back(utf16.size());
        const char32_t c = points[i].value;
        if (c >= 0x10000) {
            // Characters beyond U+FFFF take a surrogate pair: U+1F600 leaves 0xF600, whose upper
            // bits give 0xD83D and lower ten bits 0xDE00.
            utf16.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                  UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi.get(), &status) : nullptr;
    if (levels == nullptr || U_FAILURE(status)) return;  // left to right, as without bidi text
    for (std::size_t i = 0; i < points.size(); ++i) points[i].level = levels[unitOf[i]];
}

// Characters of no script of their own (spaces, digits, punctuation, marks) join the run they stand
// in: the script before them, or at the start the first one after.
void ResolveScripts(std::vector<CodePoint>& points) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Invalid marks "no script seen yet"; characters before the first real script keep it until
    // the backward pass.
    hb_script_t previous = HB_SCRIPT_INVALID;
    for (CodePoint& point : points) {
        hb_script_t script = hb_unicode_script(unicode, point.value);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
            script = previous;
        point.script = script;
        if (script != HB_SCRIPT_INVALID) previous = script;
    }
    // The backward pass fills the leading characters: in "12 kg" the digits and the space get
    // Latin from the k. A text with no script at all, such as "42", becomes Latin throughout.
    hb_script_t next = previous == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : previous;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (it->script == HB_SCRIPT_INVALID) it->script = next;
        next = it->script;
    }
}

// Font units to em at a share of the size: value x scale / em. With an em of a power of two (a face's
// usual 2048 or 1024) multiplying by its inverse gives exactly that, and costs less than dividing.
auto ToEm(const Font& font, float scale) {
    const float em = static_cast<float>(font.UnitsPerEm());
    const bool powerOfTwo = std::has_single_bit(static_cast<unsigned>(font.UnitsPerEm()));
    const float inverse = powerOfTwo ? 1 / em : 0;
    return [scale, em, inverse](hb_position_t value) {
        const float scaled = static_cast<float>(value) * scale;
        return inverse != 0 ? scaled * inverse : scaled / em;
    };
}

void ShapeRun(const std::string& visible, const PreparedText::Run& run, hb_script_t script, const Font& font,
              hb_buffer_t* buffer, std::vector<PreparedText::Glyph>& glyphs) {
    // The outlines are unhinted, so a part at another size is the full-size shaping scaled.
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, visible.data(), static_cast<int>(visible.size()), static_cast<unsigned>(run.begin),
                       static_cast<int>(run.end - run.begin));
    hb_buffer_set_direction(buffer, (run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_shape(font.HarfBuzzFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const auto scaled = ToEm(font, run.scale);
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, scaled(positions[i].x_advance),
                          scaled(positions[i].x_offset), scaled(positions[i].y_offset)});
    }
}

// Left-to-right Latin without marks or controls, the text whose pieces the face's shaping may reuse:
// each pair of its neighbours is checked for standing apart, so kerning and ligatures stay.
bool ShapesInPieces(const PreparedText::Run& run, hb_script_t script, std::span<const CodePoint> points) {
    if ((run.level & 1) != 0 || (script != HB_SCRIPT_LATIN && script != HB_SCRIPT_COMMON) || points.size() < 2) return false;
    for (const CodePoint& point : points) {
        const char32_t c = point.value;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c >= 0x250) return false;
    }
    return true;
}

// The run shaped piece by piece: the pieces between neighbours that stand apart are the face's, kept.
void ShapeRunInPieces(const std::string& visible, const PreparedText::Run& run, hb_script_t script,
                      std::span<const CodePoint> points, const Font& font, hb_buffer_t* buffer,
                      std::vector<PreparedText::Glyph>& glyphs) {
    ShapedPieces& pieces = font.Pieces();
    const auto scaled = ToEm(font, run.scale);
    std::size_t first = 0;
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && !pieces.StandApart(points[i - 1].value, points[i].value, script, font, buffer)) continue;
        const std::size_t begin = points[first].begin;
        const std::size_t end = i < points.size() ? points[i].begin : run.end;
        for (const ShapedPieces::Glyph& glyph : pieces.Shape(std::string_view(visible).substr(begin, end - begin), script, font, buffer))
            glyphs.push_back({glyph.glyph, static_cast<std::uint32_t>(begin) + glyph.cluster, scaled(glyph.xAdvance),
                              scaled(glyph.xOffset), scaled(glyph.yOffset)});
        first = i;
    }
}

// The code point at byte `at`, `at` moved past it; ASCII read in place.
char32_t CodePointAt(std::string_view visible, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(visible[at]);
    if (byte >= 0x80) return Text::NextCodePoint(visible, at);
    ++at;
    return byte;
}

// Every code point of bytes [begin, end) is breaking white space.
bool AllBreakingSpace(const std::string& visible, std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;)
        if (!IsBreakingSpace(CodePointAt(visible, at))) return false;
    return begin < end;
}

struct GlyphCluster {
    std::uint32_t begin;
    float advance;
    float scale;
};

// The clusters of a paragraph in logical order, from the glyphs of its runs (the parts' runs from
// firstRun on).
void CollectClusters(const std::string& visible, Parts& parts, std::size_t firstRun, PreparedText::Paragraph& paragraph) {
    thread_local std::vector<GlyphCluster> advances;
    advances.clear();
    for (std::size_t r = firstRun; r < parts.runs.size(); ++r) {
        const Parts::Range range = parts.runGlyphs[r];
        for (std::size_t g = range.first; g < range.first + range.count; ++g)
            advances.push_back({parts.glyphs[g].cluster, parts.glyphs[g].advance, parts.runs[r].scale});
    }
    // Runs come in logical order and each is monotone (falling when right to left), so this is
    // nearly sorted already, and left-to-right text sorted.
    const auto earlier = [](const GlyphCluster& a, const GlyphCluster& b) { return a.begin < b.begin; };
    if (!std::is_sorted(advances.begin(), advances.end(), earlier)) std::stable_sort(advances.begin(), advances.end(), earlier);
    const std::size_t first = parts.clusters.size();
    for (const GlyphCluster& glyph : advances) {
        if (parts.clusters.size() > first && parts.clusters.back().begin == glyph.begin) {
            parts.clusters.back().advance += glyph.advance;
            parts.clusters.back().scale = std::max(parts.clusters.back().scale, glyph.scale);
            continue;
        }
        parts.clusters.push_back({glyph.begin, glyph.advance, glyph.scale, false});
    }
    const std::span<PreparedText::Cluster> clusters(parts.clusters.data() + first, parts.clusters.size() - first);
    parts.paragraphClusters.push_back({first, clusters.size()});
    float pen = 0;
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        PreparedText::Cluster& cluster = clusters[i];
        cluster.space = AllBreakingSpace(visible, cluster.begin, i + 1 < clusters.size() ? clusters[i + 1].begin : paragraph.end);
        pen += cluster.advance;
        if (!cluster.space) paragraph.width = pen;
        if (i == 0 || cluster.scale > paragraph.scale) paragraph.scale = cluster.scale;
    }
    for (const PreparedText::Cluster& cluster : clusters) paragraph.uniform = paragraph.uniform && cluster.scale == paragraph.scale;
}

// The scale of each code point, from the text's spans.
void ResolveScales(const std::vector<Span>& spans, std::vector<CodePoint>& points) {
    std::size_t span = 0;
    for (CodePoint& point : points) {
        while (span + 1 < spans.size() && spans[span + 1].begin <= point.begin) ++span;
        point.scale = spans[span].scale;
    }
}

// Printable ASCII: no byte of it needs decoding, nothing in it goes right to left, and its letters
// are Latin, which the rest (of no script) joins.
bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The code points of a paragraph (starting at byte `begin` of the visible text), their bidi levels
// and scripts resolved.
void CollectPoints(std::string_view paragraph, std::size_t begin, PreparedText::Reading reading,
                   std::vector<CodePoint>& points) {
    points.clear();
    if (reading == PreparedText::Reading::Shortcuts && IsPrintableAscii(paragraph)) {
        for (std::size_t i = 0; i < paragraph.size(); ++i)
            points.push_back({begin + i, static_cast<char32_t>(paragraph[i]), 0, HB_SCRIPT_LATIN, 1});
        return;
    }
    bool rightToLeft = false;
    for (std::size_t i = 0; i < paragraph.size();) {
        CodePoint point;
        point.begin = begin + i;
        point.value = Text::NextCodePoint(paragraph, i);
        rightToLeft = rightToLeft || IsRightToLeft(point.value);
        points.push_back(point);
    }
    if (rightToLeft) ResolveLevels(points);
    ResolveScripts(points);
}

// sizes: the spans of the visible text's sizes (its own text may have moved on).
// Adds the paragraph's runs, glyphs and clusters to the parts.
void PrepareParagraph(const std::string& visible, const RichText::SizedText& sizes, PreparedText::Reading reading,
                      PreparedText::Paragraph& paragraph, const Font& font, hb_buffer_t* buffer, Parts& parts) {
    paragraph.scale = sizes.ScaleAt(paragraph.begin);
    thread_local std::vector<CodePoint> points;
    CollectPoints(std::string_view(visible).substr(paragraph.begin, paragraph.end - paragraph.begin), paragraph.begin,
                  reading, points);
    const std::size_t firstRun = parts.runs.size();
    if (points.empty()) {
        parts.paragraphRuns.push_back({firstRun, 0});
        parts.paragraphClusters.push_back({parts.clusters.size(), 0});
        return;
    }
    ResolveScales(sizes.spans, points);

    std::size_t first = 0;
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && points[i].level == points[first].level && points[i].script == points[first].script &&
            points[i].scale == points[first].scale)
            continue;
        PreparedText::Run run;
        run.begin = points[first].begin;
        run.end = i < points.size() ? points[i].begin : paragraph.end;
        run.level = points[first].level;
        run.scale = points[first].scale;
        const std::span<const CodePoint> inRun(points.data() + first, i - first);
        const std::size_t firstGlyph = parts.glyphs.size();
        if (ShapesInPieces(run, points[first].script, inRun))
            ShapeRunInPieces(visible, run, points[first].script, inRun, font, buffer, parts.glyphs);
        else
            ShapeRun(visible, run, points[first].script, font, buffer, parts.glyphs);
        parts.runs.push_back(run);
        parts.runGlyphs.push_back({firstGlyph, parts.glyphs.size() - firstGlyph});
        first = i;
    }
    parts.paragraphRuns.push_back({firstRun, parts.runs.size() - firstRun});
    CollectClusters(visible, parts, firstRun, paragraph);
}

// One HarfBuzz buffer per thread, reused: creating one costs more than shaping a short label.
hb_buffer_t* Buffer() {
    thread_local const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                                        &hb_buffer_destroy);
    return buffer.get();
}

// The parts of the text being prepared, cleared; kept from text to text for their arrays.
Parts& ScratchParts() {
    thread_local Parts parts;
    parts.Clear();
    return parts;
}

// Printable ASCII of two characters or more without tags, in one pass: one paragraph and one
// left-to-right Latin run at full size, shaped in pieces, each glyph's advance added to its cluster
// as it comes. False, the parts left unfinished, where the glyphs do not come in their clusters'
// order (the full path sorts them).
bool PreparePlainAscii(std::string_view text, const Font& font, hb_buffer_t* buffer, Parts& parts) {
    if (text.size() < 2) return false;
    ShapedPieces& pieces = font.Pieces();
    const auto scaled = ToEm(font, 1);
    parts.runs.push_back({0, text.size(), 0, 1, {}});
    std::size_t first = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && !pieces.StandApart(static_cast<unsigned char>(text[i - 1]), static_cast<unsigned char>(text[i]),
                                                  HB_SCRIPT_LATIN, font, buffer))
            continue;
        for (const ShapedPieces::Glyph& glyph : pieces.Shape(text.substr(first, i - first), HB_SCRIPT_LATIN, font, buffer)) {
            const auto cluster = static_cast<std::uint32_t>(first) + glyph.cluster;
            const float advance = scaled(glyph.xAdvance);
            parts.glyphs.push_back({glyph.glyph, cluster, advance, scaled(glyph.xOffset), scaled(glyph.yOffset)});
            if (!parts.clusters.empty() && parts.clusters.back().begin > cluster) return false;
            if (!parts.clusters.empty() && parts.clusters.back().begin == cluster)
                parts.clusters.back().advance += advance;
            else
                parts.clusters.push_back({cluster, advance, 1, false});
        }
        first = i;
    }
    PreparedText::Paragraph& paragraph = parts.paragraphs.emplace_back();
    paragraph.end = text.size();
    float pen = 0;
    for (std::size_t k = 0; k < parts.clusters.size(); ++k) {
        PreparedText::Cluster& cluster = parts.clusters[k];
        const std::size_t end = k + 1 < parts.clusters.size() ? parts.clusters[k + 1].begin : text.size();
        // The only breaking white space of printable ASCII is the space.
        cluster.space = cluster.begin < end && text.find_first_not_of(' ', cluster.begin) >= end;
        pen += cluster.advance;
        if (!cluster.space) paragraph.width = pen;
    }
    parts.runGlyphs.push_back({0, parts.glyphs.size()});
    parts.paragraphRuns.push_back({0, 1});
    parts.paragraphClusters.push_back({0, parts.clusters.size()});
    return true;
}

}  // namespace

PreparedText PreparedText::Prepare(std::string_view text, const Font& font, Reading reading) {
    // Printable ASCII without a '<' has no tag to read: its visible text is itself, at full size.
    if (reading == Reading::Shortcuts && IsPrintableAscii(text) && text.find('<') == std::string_view::npos) {
        PreparedText prepared;
        Parts& parts = ScratchParts();
        if (PreparePlainAscii(text, font, Buffer(), parts)) {
            prepared.visible.assign(text);
            prepared.width = std::max(0.0f, parts.paragraphs.front().width);
            prepared.lines = parts.paragraphs.front().scale;
            parts.Link();
            prepared.Adopt(parts.paragraphs, parts.runs, parts.glyphs, parts.clusters);
            return prepared;
        }
        RichText::SizedText plain;
        plain.visible.assign(text);
        return Prepare(std::move(plain), font, reading);
    }
    return Prepare(RichText::Parse(text), font, reading);
}

PreparedText PreparedText::Prepare(const RichText::SizedText& text, const Font& font, Reading reading) {
    return Prepare(RichText::SizedText(text), font, reading);
}

PreparedText PreparedText::Prepare(RichText::SizedText&& text, const Font& font, Reading reading) {
    PreparedText prepared;
    prepared.visible = std::move(text.visible);
    hb_buffer_t* const buffer = Buffer();
    Parts& parts = ScratchParts();
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = std::min(prepared.visible.find('\n', begin), prepared.visible.size());
        Paragraph& paragraph = parts.paragraphs.emplace_back();
        paragraph.begin = begin;
        paragraph.end = end;
        PrepareParagraph(prepared.visible, text, reading, paragraph, font, buffer, parts);
        prepared.width = std::max(prepared.width, paragraph.width);
        prepared.lines += paragraph.scale;
        if (end == prepared.visible.size()) break;
        begin = end + 1;
    }
    parts.Link();
    prepared.Adopt(parts.paragraphs, parts.runs, parts.glyphs, parts.clusters);
    return prepared;
}

void PreparedText::Adopt(std::span<const Paragraph> paragraphs, std::span<const Run> runs, std::span<const Glyph> glyphs,
                         std::span<const Cluster> clusters) {
    // Each array starts where the one before ends, the more strictly aligned first.
    static_assert(alignof(Paragraph) >= alignof(Run) && sizeof(Paragraph) % alignof(Run) == 0);
    static_assert(sizeof(Run) % alignof(Glyph) == 0 && alignof(Glyph) >= alignof(Cluster) && sizeof(Glyph) % alignof(Cluster) == 0);
    const std::size_t runsAt = paragraphs.size_bytes();
    const std::size_t glyphsAt = runsAt + runs.size_bytes();
    const std::size_t clustersAt = glyphsAt + glyphs.size_bytes();
    blockBytes_ = clustersAt + clusters.size_bytes();
    block_ = std::make_unique_for_overwrite<std::byte[]>(blockBytes_);
    auto* const newParagraphs = reinterpret_cast<Paragraph*>(block_.get());
    auto* const newRuns = reinterpret_cast<Run*>(block_.get() + runsAt);
    auto* const newGlyphs = reinterpret_cast<Glyph*>(block_.get() + glyphsAt);
    auto* const newClusters = reinterpret_cast<Cluster*>(block_.get() + clustersAt);
    std::uninitialized_copy(glyphs.begin(), glyphs.end(), newGlyphs);
    std::uninitialized_copy(clusters.begin(), clusters.end(), newClusters);
    // A span into the arrays given, the same span into the block.
    const auto moved = [](auto span, const auto* from, auto* to) {
        return span.empty() ? decltype(span){} : decltype(span)(to + (span.data() - from), span.size());
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run* const run = std::uninitialized_copy_n(&runs[i], 1, newRuns + i) - 1;
        run->glyphs = moved(runs[i].glyphs, glyphs.data(), newGlyphs);
    }
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        Paragraph* const paragraph = std::uninitialized_copy_n(&paragraphs[i], 1, newParagraphs + i) - 1;
        paragraph->runs = moved(paragraphs[i].runs, runs.data(), newRuns);
        paragraph->clusters = moved(paragraphs[i].clusters, clusters.data(), newClusters);
    }
    this->paragraphs = std::span<const Paragraph>(newParagraphs, paragraphs.size());
}

PreparedText::PreparedText(PreparedText&& other) noexcept
    : visible(std::move(other.visible)),
      paragraphs(std::exchange(other.paragraphs, {})),
      width(other.width),
      lines(other.lines),
      block_(std::move(other.block_)),
      blockBytes_(std::exchange(other.blockBytes_, 0)) {}

PreparedText& PreparedText::operator=(PreparedText&& other) noexcept {
    visible = std::move(other.visible);
    paragraphs = std::exchange(other.paragraphs, {});
    width = other.width;
    lines = other.lines;
    block_ = std::move(other.block_);
    blockBytes_ = std::exchange(other.blockBytes_, 0);
    return *this;
}

bool PreparedText::Run::operator==(const Run& other) const {
    return begin == other.begin && end == other.end && level == other.level && scale == other.scale &&
           std::ranges::equal(glyphs, other.glyphs);
}

bool PreparedText::Paragraph::operator==(const Paragraph& other) const {
    return begin == other.begin && end == other.end && std::ranges::equal(runs, other.runs) &&
           std::ranges::equal(clusters, other.clusters) && width == other.width && scale == other.scale &&
           uniform == other.uniform;
}

bool PreparedText::operator==(const PreparedText& other) const {
    return visible == other.visible && std::ranges::equal(paragraphs, other.paragraphs) && width == other.width &&
           lines == other.lines;
}

std::size_t PreparedText::Bytes() const {
    return sizeof(PreparedText) + visible.capacity() + blockBytes_;
}

}  // namespace Engine
