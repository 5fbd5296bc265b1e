#include "Engine/Text/PreparedText.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string_view>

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
    std::vector<std::size_t> unitOf;
    for (std::size_t i = 0; i < points.size(); ++i) {
        unitOf.push_back(utf16.size());
        const char32_t c = points[i].value;
        if (c >= 0x10000) {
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
    hb_script_t previous = HB_SCRIPT_INVALID;
    for (CodePoint& point : points) {
        hb_script_t script = hb_unicode_script(unicode, point.value);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
            script = previous;
        point.script = script;
        if (script != HB_SCRIPT_INVALID) previous = script;
    }
    hb_script_t next = previous == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : previous;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (it->script == HB_SCRIPT_INVALID) it->script = next;
        next = it->script;
    }
}

void ShapeRun(const std::string& visible, PreparedText::Run& run, hb_script_t script, const Font& font,
              hb_buffer_t* buffer) {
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
    const float em = static_cast<float>(font.UnitsPerEm());
    const auto scaled = [&](hb_position_t value) { return static_cast<float>(value) * run.scale / em; };
    run.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        run.glyphs.push_back({infos[i].codepoint, infos[i].cluster, scaled(positions[i].x_advance),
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
void ShapeRunInPieces(const std::string& visible, PreparedText::Run& run, hb_script_t script, std::span<const CodePoint> points,
                      const Font& font, hb_buffer_t* buffer) {
    ShapedPieces& pieces = font.Pieces();
    const float em = static_cast<float>(font.UnitsPerEm());
    const auto scaled = [&](hb_position_t value) { return static_cast<float>(value) * run.scale / em; };
    std::size_t first = 0;
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && !pieces.StandApart(points[i - 1].value, points[i].value, script, font, buffer)) continue;
        const std::size_t begin = points[first].begin;
        const std::size_t end = i < points.size() ? points[i].begin : run.end;
        for (const ShapedPieces::Glyph& glyph : pieces.Shape(std::string_view(visible).substr(begin, end - begin), script, font, buffer))
            run.glyphs.push_back({glyph.glyph, static_cast<std::uint32_t>(begin) + glyph.cluster, scaled(glyph.xAdvance),
                                  scaled(glyph.xOffset), scaled(glyph.yOffset)});
        first = i;
    }
}

// Every code point of bytes [begin, end) is breaking white space.
bool AllBreakingSpace(const std::string& visible, std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;)
        if (!IsBreakingSpace(Text::NextCodePoint(visible, at))) return false;
    return begin < end;
}

struct GlyphCluster {
    std::uint32_t begin;
    float advance;
    float scale;
};

// The clusters of a paragraph in logical order, from the glyphs of its runs.
void CollectClusters(const std::string& visible, PreparedText::Paragraph& paragraph) {
    thread_local std::vector<GlyphCluster> advances;
    advances.clear();
    for (const PreparedText::Run& run : paragraph.runs)
        for (const PreparedText::Glyph& glyph : run.glyphs) advances.push_back({glyph.cluster, glyph.advance, run.scale});
    // Runs come in logical order and each is monotone (falling when right to left), so this is
    // nearly sorted already.
    std::stable_sort(advances.begin(), advances.end(), [](const auto& a, const auto& b) { return a.begin < b.begin; });
    auto& clusters = paragraph.clusters;
    clusters.reserve(advances.size());
    for (const GlyphCluster& glyph : advances) {
        if (!clusters.empty() && clusters.back().begin == glyph.begin) {
            clusters.back().advance += glyph.advance;
            clusters.back().scale = std::max(clusters.back().scale, glyph.scale);
            continue;
        }
        clusters.push_back({glyph.begin, glyph.advance, glyph.scale, false});
    }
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


// sizes: the spans of the visible text's sizes (its own text may have moved on).
void PrepareParagraph(const std::string& visible, const RichText::SizedText& sizes, PreparedText::Paragraph& paragraph,
                      const Font& font, hb_buffer_t* buffer) {
    paragraph.scale = sizes.ScaleAt(paragraph.begin);
    thread_local std::vector<CodePoint> points;
    points.clear();
    bool rightToLeft = false;
    for (std::size_t i = paragraph.begin; i < paragraph.end;) {
        CodePoint point;
        point.begin = i;
        point.value = Text::NextCodePoint(visible, i);
        rightToLeft = rightToLeft || IsRightToLeft(point.value);
        points.push_back(point);
    }
    if (points.empty()) return;
    if (rightToLeft) ResolveLevels(points);
    ResolveScripts(points);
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
        if (ShapesInPieces(run, points[first].script, inRun))
            ShapeRunInPieces(visible, run, points[first].script, inRun, font, buffer);
        else
            ShapeRun(visible, run, points[first].script, font, buffer);
        paragraph.runs.push_back(std::move(run));
        first = i;
    }
    CollectClusters(visible, paragraph);
}

}  // namespace

PreparedText PreparedText::Prepare(std::string_view text, const Font& font) { return Prepare(RichText::Parse(text), font); }

PreparedText PreparedText::Prepare(const RichText::SizedText& text, const Font& font) {
    return Prepare(RichText::SizedText(text), font);
}

PreparedText PreparedText::Prepare(RichText::SizedText&& text, const Font& font) {
    PreparedText prepared;
    prepared.visible = std::move(text.visible);
    // One HarfBuzz buffer per thread, reused: creating one costs more than shaping a short label.
    thread_local const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                                        &hb_buffer_destroy);
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = std::min(prepared.visible.find('\n', begin), prepared.visible.size());
        Paragraph paragraph;
        paragraph.begin = begin;
        paragraph.end = end;
        PrepareParagraph(prepared.visible, text, paragraph, font, buffer.get());
        prepared.width = std::max(prepared.width, paragraph.width);
        prepared.lines += paragraph.scale;
        prepared.paragraphs.push_back(std::move(paragraph));
        if (end == prepared.visible.size()) break;
        begin = end + 1;
    }
    return prepared;
}

std::size_t PreparedText::Bytes() const {
    std::size_t bytes = sizeof(PreparedText) + visible.capacity() + paragraphs.capacity() * sizeof(Paragraph);
    for (const Paragraph& paragraph : paragraphs) {
        bytes += paragraph.clusters.capacity() * sizeof(Cluster) + paragraph.runs.capacity() * sizeof(Run);
        for (const Run& run : paragraph.runs) bytes += run.glyphs.capacity() * sizeof(Glyph);
    }
    return bytes;
}

}  // namespace Engine
