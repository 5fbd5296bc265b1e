#include "Engine/UI/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/Rendering/GlyphRun.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/SafeValue.h"

namespace Engine {

namespace {

constexpr const char* Ellipsis = "\u2026";
// Room for float rounding when a text is tested against the size it was measured at.
constexpr float Tolerance = 1e-3f;
// Fitting halves the interval of sizes at most this often: enough for a hundredth of a point in
// any interval of finite sizes, and an end where floats run out of precision first.
constexpr int MaxFitSteps = 64;

// A non-finite width means no limit and passes through unchanged. Margins wider than a finite
// width give 0, not a negative wrap width.
float InnerWidth(float width, Vector4 margin) {
    return std::isfinite(width) ? std::max(0.0f, width - margin.x - margin.z) : width;
}

// The ends of a line's clusters (bytes of the shaped text) in logical order, its end last.
std::vector<std::size_t> ClusterEnds(const ShapedLine& line) {
    std::vector<std::size_t> ends;
    for (const ShapedGlyph& glyph : line.glyphs)
        if (glyph.cluster > line.begin) ends.push_back(glyph.cluster);
    ends.push_back(line.end);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    return ends;
}

// Where a line must end so that it and an ellipsis fit width, as a guess from the line as shaped:
// whole clusters from its start.
std::size_t CutFor(const ShapedLine& line, float width) {
    // Sorting by byte offset puts the glyphs in text order and brings those of one cluster
    // together, which the loop below relies on.
    std::vector<std::pair<std::uint32_t, float>> clusters;
    for (const ShapedGlyph& glyph : line.glyphs) clusters.emplace_back(glyph.cluster, glyph.advance);
    std::sort(clusters.begin(), clusters.end());
    float pen = 0;
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        if (i > 0 && clusters[i].first == clusters[i - 1].first) {
            pen += clusters[i].second;
            continue;
        }
        // The advances of the whole cluster are summed before the test, so a cluster of several
        // glyphs is kept or dropped as one.
        float cluster = clusters[i].second;
        for (std::size_t j = i + 1; j < clusters.size() && clusters[j].first == clusters[i].first; ++j) cluster += clusters[j].second;
        // For a width of 10 and advances 4, 4 and 3, the third cluster would reach 11, so the cut
        // falls at its first byte.
        if (pen + cluster > width + Tolerance) return clusters[i].first;
        pen += clusters[i].second;
    }
    return line.end;
}

// The line's bytes up to cut, white space at its end left out, then an ellipsis at the size of
// what it follows.
RichText::SizedText WithEllipsis(const RichText::SizedText& text, const ShapedLine& line, std::size_t cut) {
    while (cut > line.begin && (text.visible[cut - 1] == ' ' || text.visible[cut - 1] == '\n')) --cut;
    RichText::SizedText drawn = text.Slice(line.begin, cut);
    drawn.Append(Ellipsis, text.ScaleAt(cut > line.begin ? cut - 1 : line.begin));
    return drawn;
}

// The line cut with an ellipsis as far along as fits width, measured as it is drawn (the cut shapes
// anew: joining forms and kerning change at it); just the ellipsis when nothing more fits.
RichText::SizedText CutLine(const RichText::SizedText& text, const ShapedLine& line, const Font& font, float em,
                            float width) {
    const std::vector<std::size_t> ends = ClusterEnds(line);
    const auto fits = [&](std::size_t cut) {
        return TextMeasure::Shape(WithEllipsis(text, line, cut), font, em).width <= width + Tolerance;
    };
    const float ellipsis = TextMeasure::LineWidth(Ellipsis, font, em * text.ScaleAt(line.begin));
    const std::size_t guess = CutFor(line, width - ellipsis);
    // ends[k] is the first cluster end at or after the guess; cuts are line.begin or a cluster end.
    std::ptrdiff_t k = std::lower_bound(ends.begin(), ends.end(), guess) - ends.begin();
    if (guess == line.begin) k = -1;
    const auto at = [&](std::ptrdiff_t index) { return index < 0 ? line.begin : ends[static_cast<std::size_t>(index)]; };
    if (k >= 0 && !fits(at(k))) {
        do --k;
        while (k >= 0 && !fits(at(k)));
    } else {
        while (k + 1 < static_cast<std::ptrdiff_t>(ends.size()) && fits(at(k + 1))) ++k;
    }
    return WithEllipsis(text, line, at(k));
}

}  // namespace

const Font& TextLabel::GetFont() const { return fontStyle == FontStyle::Bold ? Font::Bold() : Font::Default(); }

// One warned_ flag serves fontSize, fontSizeMin and fontSizeMax alike.
float TextLabel::SafeFontSize(float size) const { return SafeValue::Size(size, *this, warned_, "the font size"); }

Vector4 TextLabel::SafeMargin() const {
    const Vector4 value = margin;
    const auto safe = [this](float side) { return SafeValue::Finite(side, *this, warned_, "a margin"); };
    return {safe(value.x), safe(value.y), safe(value.z), safe(value.w)};
}

Vector2 TextLabel::GetPreferredValues(std::string_view forText, float width, float) const {
    const float em = SafeFontSize(fontSize) * EmScale();
    const Vector4 margin = SafeMargin();
    const float inner = InnerWidth(width, margin);
    const Vector2 size =
        TextMeasure::PreferredSize(forText, GetFont(), em, enableWordWrapping ? inner : TextMeasure::Unlimited);
    return {size.x + margin.x + margin.z, size.y + margin.y + margin.w};
}

Vector2 TextLabel::GetPreferredValues() const {
    return GetPreferredValues(text, TextMeasure::Unlimited, TextMeasure::Unlimited);
}

float TextLabel::PreferredWidth() const { return GetPreferredValues().x; }

// The answer depends on the rectangle's width at this moment, so the width has to be settled
// before the height is asked for.
float TextLabel::PreferredHeight() const {
    return GetPreferredValues(text, GetRectTransform().GetSize().x, TextMeasure::Unlimited).y;
}

void TextLabel::OnEnable() {
    Graphic::OnEnable();
    LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

void TextLabel::OnDisable() {
    Graphic::OnDisable();
    // In a teardown the destructor follows within the same walk of the tree, and these lines of a
    // large one's labels are cold: asked for now, they are there when it reads them.
    if (IsTearingDown()) {
        __builtin_prefetch(&cache_);
        __builtin_prefetch(&text);
    }
    LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

TextLabel::Inputs TextLabel::CurrentInputs() const {
    return {fontSize,
            fontSizeMin,
            fontSizeMax,
            GetRectTransform().GetRect(),
            enableAutoSizing,
            enableWordWrapping,
            fontStyle == FontStyle::Bold,
            overflowMode == OverflowMode::Ellipsis,
            SafeMargin(),
            static_cast<int>(horizontalAlignment),
            static_cast<int>(verticalAlignment)};
}

const TextLayout& TextLabel::GetTextLayout() const {
    const Inputs inputs = CurrentInputs();
    const std::string& current = text;
    const Cache* held = cache_->Find();
    if (held != nullptr && held->inputs == inputs && held->LaidOutText() == current) return held->layout;
    Cache& cache = cache_->Get();
    cache.layout = Layout(current, inputs);
    cache.inputs = inputs;
    cache.textIsDrawn = cache.layout.shaped.text == current;
    if (cache.textIsDrawn) {
        std::string().swap(cache.text);
    } else {
        cache.text = current;
    }
    cache.runMade = false;
    cache.run.reset();
    return cache.layout;
}

const std::shared_ptr<const GlyphRun>& TextLabel::GetGlyphRun() const {
    const TextLayout& layout = GetTextLayout();
    Cache& cache = *cache_->Find();
    if (cache.runMade) return cache.run;
    cache.runMade = true;
    if (layout.font == nullptr) return cache.run;
    std::vector<GlyphPlacement> glyphs;
    const auto& lines = layout.shaped.lines;
    for (std::size_t i = 0; i < lines.size() && i < layout.lineOrigins.size(); ++i)
        for (const ShapedGlyph& glyph : lines[i].glyphs)
            glyphs.push_back({glyph.glyph, layout.lineOrigins[i] + glyph.position, glyph.scale});
    if (!glyphs.empty()) cache.run = std::make_shared<const GlyphRun>(layout.font->Path(), layout.shaped.size, std::move(glyphs));
    return cache.run;
}

float TextLabel::FittedSize(std::string_view text, const Inputs& inputs) const {
    const float size = SafeFontSize(inputs.fontSize);
    if (!inputs.autoSize) return size;
    const float innerWidth = InnerWidth(inputs.rect.width, inputs.margin);
    const float innerHeight = std::max(0.0f, inputs.rect.height - inputs.margin.y - inputs.margin.w);
    const auto fits = [&](float candidate) {
        const Vector2 needed = TextMeasure::PreferredSize(text, GetFont(), candidate * EmScale(),
                                                          inputs.wrap ? innerWidth : TextMeasure::Unlimited);
        return needed.x <= innerWidth + Tolerance && needed.y <= innerHeight + Tolerance;
    };
    float low = SafeFontSize(inputs.fontSizeMin);
    float high = std::max(low, SafeFontSize(inputs.fontSizeMax));
    if (fits(high)) return high;
    if (!fits(low)) return low;
    // The text grows with the size: halve the interval down to a hundredth of a point, or until no
    // float lies between its ends (above 2^17 adjacent floats are further apart than that).
    for (int step = 0; step < MaxFitSteps && high - low > 0.01f; ++step) {
        const float middle = low + (high - low) * 0.5f;
        if (!(middle > low && middle < high)) break;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

bool TextLabel::Truncate(ShapedText& shaped, std::string_view text, float em, float innerWidth, float innerHeight) const {
    // At least one line is kept; lines of no height (a tiny font) all fit.
    std::size_t kept = 0;
    for (float bottom = 0; kept < shaped.lines.size(); ++kept) {
        bottom += shaped.lines[kept].height;
        if (kept > 0 && bottom > innerHeight + Tolerance) break;
    }
    bool cut = kept < shaped.lines.size();
    for (std::size_t i = 0; i < kept && !cut; ++i) cut = shaped.lines[i].width > innerWidth + Tolerance;
    if (!cut) return false;

    const Font& font = GetFont();
    const RichText::SizedText sized = RichText::Parse(text);
    RichText::SizedText drawn;
    for (std::size_t i = 0; i < kept; ++i) {
        const ShapedLine& line = shaped.lines[i];
        if (i > 0) drawn.Append("\n", sized.ScaleAt(line.begin));
        RichText::SizedText lineText = sized.Slice(line.begin, line.end);
        // A line on its own shapes anew: it is measured as it will be drawn.
        if ((i + 1 == kept && kept < shaped.lines.size()) ||
            TextMeasure::Shape(lineText, font, em).width > innerWidth + Tolerance)
            lineText = CutLine(sized, line, font, em, innerWidth);
        drawn.Append(lineText);
    }
    shaped = TextMeasure::Shape(drawn, font, em);
    return true;
}

TextLayout TextLabel::Layout(std::string_view text, const Inputs& inputs) const {
    const Font& font = GetFont();
    const Rect& rect = inputs.rect;
    const float left = rect.Min().x + inputs.margin.x;
    const float top = rect.Max().y - inputs.margin.y;
    const float innerWidth = std::max(0.0f, rect.width - inputs.margin.x - inputs.margin.z);
    const float innerHeight = std::max(0.0f, rect.height - inputs.margin.y - inputs.margin.w);

    TextLayout layout;
    layout.font = &font;
    layout.fontSize = FittedSize(text, inputs);
    const float em = layout.fontSize * EmScale();
    layout.shaped = TextMeasure::Shape(text, font, em, inputs.wrap ? innerWidth : TextMeasure::Unlimited);
    if (inputs.ellipsis) layout.truncated = Truncate(layout.shaped, text, em, innerWidth, innerHeight);

    const ShapedText& shaped = layout.shaped;
    const float block = shaped.height;
    float blockTop = top;
    if (inputs.vertical == static_cast<int>(VerticalAlignment::Middle)) blockTop = top - (innerHeight - block) * 0.5f;
    if (inputs.vertical == static_cast<int>(VerticalAlignment::Bottom)) blockTop = top - innerHeight + block;
    for (const ShapedLine& line : shaped.lines) {
        float x = left;
        if (inputs.horizontal == static_cast<int>(HorizontalAlignment::Center)) x = left + (innerWidth - line.width) * 0.5f;
        if (inputs.horizontal == static_cast<int>(HorizontalAlignment::Right)) x = left + innerWidth - line.width;
        layout.lineOrigins.push_back({x, blockTop - line.baseline});
    }
    return layout;
}

}  // namespace Engine
