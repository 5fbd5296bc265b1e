/*
 * Turns a label's fields into sizes and a drawable layout. Measuring goes through
 * GetPreferredValues, which answers the layout system; drawing goes through GetTextLayout, which
 * snapshots the fields into Inputs and runs Layout only when the snapshot differs from the cached
 * one. Layout takes its font size from FittedSize, shapes the text, cuts it when an ellipsis is
 * wanted, and then gives each line an origin.
 */
#include "Engine/UI/TextLabel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/SafeValue.h"

namespace Engine {

namespace {

constexpr const char* Ellipsis = "\u2026";
// Room for float rounding when a text is tested against the size it was measured at.
constexpr float Tolerance = 1e-3f;

// A non-finite width means no limit and passes through unchanged. Margins wider than a finite
// width give 0, not a negative wrap width.
float InnerWidth(float width, Vector4 margin) {
    return std::isfinite(width) ? std::max(0.0f, width - margin.x - margin.z) : width;
}

// The byte where a line must end so that it and an ellipsis fit width: whole clusters from its start.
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

std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace

const Font& TextLabel::GetFont() const { return fontStyle == FontStyle::Bold ? Font::Bold() : Font::Default(); }

// One warned_ flag serves fontSize, fontSizeMin and fontSizeMax alike.
float TextLabel::SafeFontSize(float size) const { return SafeValue::Size(size, *this, warned_, "the font size"); }

// Measures at fontSize even when the label sizes itself. With left and right margins of 10, a
// width of 100 wraps the text at 80, and the 20 is added back to the result.
Vector2 TextLabel::GetPreferredValues(std::string_view forText, float width, float) const {
    const float em = SafeFontSize(fontSize) * EmScale();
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
    LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

// Each field that Layout depends on must be here, or a change to it leaves the cached layout
// stale; bold is listed for that reason, as GetFont reads the label itself. The order must match
// the members of Inputs, since neighbours of one type can be swapped without an error.
TextLabel::Inputs TextLabel::CurrentInputs() const {
    return {text,
            fontSize,
            fontSizeMin,
            fontSizeMax,
            GetRectTransform().GetRect(),
            enableAutoSizing,
            enableWordWrapping,
            fontStyle == FontStyle::Bold,
            overflowMode == OverflowMode::Ellipsis,
            margin,
            static_cast<int>(horizontalAlignment),
            static_cast<int>(verticalAlignment)};
}

// The reference points into the cache: a later call after a change overwrites the layout behind
// it.
const TextLayout& TextLabel::GetTextLayout() const {
    Inputs inputs = CurrentInputs();
    if (!cache_->valid || !(inputs == cache_->inputs)) {
        // Runs before the move below, which empties inputs.
        cache_->layout = Layout(inputs);
        cache_->inputs = std::move(inputs);
        cache_->valid = true;
    }
    return cache_->layout;
}

float TextLabel::FittedSize(const Inputs& inputs) const {
    const float size = SafeFontSize(inputs.fontSize);
    if (!inputs.autoSize) return size;
    const float innerWidth = InnerWidth(inputs.rect.width, inputs.margin);
    const float innerHeight = std::max(0.0f, inputs.rect.height - inputs.margin.y - inputs.margin.w);
    const auto fits = [&](float candidate) {
        const Vector2 needed = TextMeasure::PreferredSize(inputs.text, GetFont(), candidate * EmScale(),
                                                          inputs.wrap ? innerWidth : TextMeasure::Unlimited);
        return needed.x <= innerWidth + Tolerance && needed.y <= innerHeight + Tolerance;
    };
    float low = SafeFontSize(inputs.fontSizeMin);
    // A maximum below the minimum is raised to it, so the interval is never inverted.
    float high = std::max(low, SafeFontSize(inputs.fontSizeMax));
    // Testing both ends first sets up the search: from here on low fits and high does not. When
    // even the minimum is too big, it is used anyway and the text overflows.
    if (fits(high)) return high;
    if (!fits(low)) return low;
    // The text grows with the size: halve the interval down to a hundredth of a point.
    while (high - low > 0.01f) {
        const float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    // The last size known to fit, where high is one that failed. From 18 to 72 the search takes 13
    // halvings, 54 / 8192 being the first step under 0.01.
    return low;
}

TextLayout TextLabel::Layout(const Inputs& inputs) const {
    const Font& font = GetFont();
    const Rect& rect = inputs.rect;
    const float left = rect.Min().x + inputs.margin.x;
    // Y grows upward: the text starts at the rectangle's Max().y and lower lines have smaller
    // values.
    const float top = rect.Max().y - inputs.margin.y;
    const float innerWidth = std::max(0.0f, rect.width - inputs.margin.x - inputs.margin.z);
    const float innerHeight = std::max(0.0f, rect.height - inputs.margin.y - inputs.margin.w);

    TextLayout layout;
    layout.font = &font;
    layout.fontSize = FittedSize(inputs);
    const float em = layout.fontSize * EmScale();
    layout.shaped = TextMeasure::Shape(inputs.text, font, em, inputs.wrap ? innerWidth : TextMeasure::Unlimited);

    if (inputs.ellipsis) {
        ShapedText& shaped = layout.shaped;
        // At least one line is kept; a huge rectangle or a tiny font counts as room for every line.
        const int fitting =
            shaped.lineHeight > 0 ? Mathf::FloorToInt((innerHeight + Tolerance) / shaped.lineHeight) : INT_MAX;
        const std::size_t kept = std::min(static_cast<std::size_t>(std::max(fitting, 1)), shaped.lines.size());
        const float room = innerWidth - TextMeasure::LineWidth(Ellipsis, font, em);
        bool cut = false;
        std::string drawn;
        for (std::size_t i = 0; i < kept; ++i) {
            const ShapedLine& line = shaped.lines[i];
            std::string lineText = shaped.text.substr(line.begin, line.end - line.begin);
            // A line is cut either because lines below it are dropped, even if it fits itself, or
            // because it is too wide, as an unwrapped line can be. Several wide lines each get
            // their own ellipsis.
            if ((i + 1 == kept && kept < shaped.lines.size()) || line.width > innerWidth + Tolerance) {
                lineText = TrimEnd(shaped.text.substr(line.begin, CutFor(line, room) - line.begin)) + Ellipsis;
                cut = true;
            }
            drawn += (i > 0 ? "\n" : "") + lineText;
        }
        if (cut) {
            // The newlines in drawn already hold the breaks, so no width is given: wrapping again
            // could split a line that was just cut to fit.
            shaped = TextMeasure::Shape(drawn, font, em, TextMeasure::Unlimited);
            layout.truncated = true;
        }
    }

    const ShapedText& shaped = layout.shaped;
    const float block = shaped.height;
    float blockTop = top;
    // For a height of 100, a block of 40 and a top at 50, Middle starts at 20 and Bottom at -10. A
    // block taller than the room spills out evenly for Middle, and over the top for Bottom.
    if (inputs.vertical == static_cast<int>(VerticalAlignment::Middle)) blockTop = top - (innerHeight - block) * 0.5f;
    if (inputs.vertical == static_cast<int>(VerticalAlignment::Bottom)) blockTop = top - innerHeight + block;
    for (const ShapedLine& line : shaped.lines) {
        float x = left;
        if (inputs.horizontal == static_cast<int>(HorizontalAlignment::Center)) x = left + (innerWidth - line.width) * 0.5f;
        if (inputs.horizontal == static_cast<int>(HorizontalAlignment::Right)) x = left + innerWidth - line.width;
        // The baseline is measured down from the block's top, hence the subtraction. Origins are
        // pushed in line order, so both lists share an index.
        layout.lineOrigins.push_back({x, blockTop - line.baseline});
    }
    return layout;
}

}  // namespace Engine
