/*
 * Turns a table's texts into column widths in canvas pixels. StripWidth works out how much width
 * the cells may share, and AssignWidths measures each header and its sampled cells, pads and
 * scales the widest, and passes the resulting ideals and minimums to Allocate, which divides the
 * strip. Nothing is kept between calls: the results are written into the columns, and a label used
 * for measuring gets its font size back.
 */
#include "DataViz/Visualization/Views/TableLayout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "Engine/Text/Text.h"

namespace DataViz::Visualization::Views {

namespace {

// The canvas margins and the spacing between two cells, in canvas pixels.
constexpr float CanvasMargins = 56.0f;
constexpr float CellSpacing = 4.0f;
constexpr float MinimumStrip = 120.0f;
// Room for a cell's insets around its text.
constexpr float TextPadding = 18.0f;
constexpr float PlainNumberMaxWidth = 108.0f;
constexpr float NumericTextMinWidth = 140.0f;
// Widths above this grow more slowly.
constexpr float DampingStart = 200.0f;
constexpr float DampingExponent = 0.85f;

// Only the header is trimmed and lowered, so the names passed in must already be lower case.
bool HeaderIn(std::string_view header, std::initializer_list<std::string_view> names) {
    const std::string key = Engine::Text::ToLowerInvariant(Engine::Text::Trim(header));
    return std::find(names.begin(), names.end(), key) != names.end();
}

}  // namespace

void TableLayout::AssignWidths(std::vector<TableColumn>& columns, const Data::DataSeries* series, int maxRows,
                               Engine::TextLabel* label, float available) {
    if (columns.empty()) return;
    const std::size_t pointCount = series != nullptr ? series->points.size() : 0;
    // A null series gives no samples, so the loop below never dereferences it, and a negative
    // maxRows counts as zero. With maxRows 50 and 30 points, 24 rows are measured.
    const auto samples = static_cast<std::size_t>(
        std::min({static_cast<long long>(std::max(maxRows, 0)), static_cast<long long>(pointCount), static_cast<long long>(MeasuredRows)}));

    std::vector<float> ideals;
    std::vector<float> mins;
    for (TableColumn& column : columns) {
        float min = BaseMinimum(column.Header);
        // Starting from the header gives a column without rows or without a value reader a width
        // of its own.
        std::string widest = column.Header;
        float width = MeasureText(widest, label);
        if (column.Value) {
            for (std::size_t i = 0; i < samples; ++i) {
                std::string text = column.Value(series->points[i]);
                const float measured = MeasureText(text, label);
                if (measured > width) {
                    width = measured;
                    widest = std::move(text);
                }
            }
        }
        // The widest text alone decides: a header wider than all its numbers makes the column
        // count as text.
        const bool plainNumber = IsPlainNumber(widest);
        width += TextPadding;
        if (plainNumber) {
            width = std::min(width, PlainNumberMaxWidth);
        } else {
            if (IsNumericHeader(column.Header)) min = std::max(min, NumericTextMinWidth);
            // Damping keeps one long text from taking most of the strip: a padded width of 300
            // becomes 200 + 100^0.85, about 250.
            if (width > DampingStart) width = DampingStart + std::pow(width - DampingStart, DampingExponent);
        }
        // The ideal never falls below the minimum. Five plain-number characters measured without a
        // label give 42.5 + 18 = 60.5, times 0.9 about 54.5.
        ideals.push_back(std::max(min, width * SemanticScale(column.Header, plainNumber)));
        mins.push_back(min);
        column.MinWidth = min;
    }
    const std::vector<float> shares = Allocate(ideals, mins, available);
    for (std::size_t i = 0; i < columns.size(); ++i) columns[i].PreferredWidth = shares[i];
}

// A canvas that reports a width of 1 or less is treated like a missing one. Four columns without a
// canvas get 720 - 56 - 3 * 4 = 652.
float TableLayout::StripWidth(const Engine::Canvas* canvas, int columnCount) {
    float width = DefaultCanvasWidth;
    if (Engine::IsAlive(canvas)) {
        const float canvasWidth = canvas->GetRectTransform().GetRect().width;
        if (canvasWidth > 1) width = canvasWidth;
    }
    return std::max(MinimumStrip, width - CanvasMargins - CellSpacing * static_cast<float>(std::max(columnCount - 1, 0)));
}

// Shares the room by weight, fixes each column that falls short at its minimum, and shares what is
// left among the others again. Ideals 300, 100, 100 with minimums 52, 52, 100 in 400 first give
// 240, 80, 80; the third is locked at 100, and the remaining 300 split into 225 and 75.
std::vector<float> TableLayout::Allocate(std::span<const float> ideals, std::span<const float> mins, float available) {
    const std::size_t count = ideals.size();
    std::vector<float> shares(count, 0.0f);
    std::vector<bool> locked(count, false);
    float room = std::max(available, 0.0f);
    const auto weight = [&ideals](std::size_t i) { return std::max(ideals[i], 0.01f); };
    const auto min = [&mins](std::size_t i) { return i < mins.size() ? mins[i] : 0.0f; };

    // Each pass that does not return locks at least one more column, so count passes are enough.
    for (std::size_t pass = 0; pass < count; ++pass) {
        float total = 0;
        std::size_t lastUnlocked = count;
        for (std::size_t i = 0; i < count; ++i) {
            if (locked[i]) continue;
            total += weight(i);
            lastUnlocked = i;
        }
        if (total <= 0 || lastUnlocked == count) return shares;

        bool lockedAny = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (locked[i]) continue;
            shares[i] = room * weight(i) / total;
            // The small tolerance keeps float rounding from locking a column that just meets its
            // minimum.
            if (shares[i] < min(i) - 0.01f) {
                shares[i] = min(i);
                locked[i] = true;
                lockedAny = true;
            }
        }
        if (!lockedAny) {
            float sum = 0;
            for (float share : shares) sum += share;
            // The last unlocked column takes up the rounding remainder, so the shares add up to
            // the available width.
            shares[lastUnlocked] = std::max(min(lastUnlocked), available - sum + shares[lastUnlocked]);
            return shares;
        }
        float lockedSum = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (locked[i]) lockedSum += shares[i];
        // Minimums that exceed the strip leave no room; the other columns then get zero and are
        // raised to their own minimums in the next pass.
        room = std::max(available - lockedSum, 0.0f);
    }
    return shares;
}

float TableLayout::MeasureText(std::string_view text, Engine::TextLabel* label) {
    if (text.empty()) return 0;
    if (label != nullptr) {
        const float fontSize = label->fontSize;
        // Auto-sizing may have shrunk the font to fit an earlier text, so the largest size is set
        // for the measurement and the old one restored afterwards.
        if (label->enableAutoSizing && label->fontSizeMax > 1) label->fontSize = label->fontSizeMax;
        const float unlimited = std::numeric_limits<float>::infinity();
        const float width = label->GetPreferredValues(text, unlimited, unlimited).x;
        label->fontSize = fontSize;
        if (width > 1) return width;
    }
    // Counts UTF-16 units, so a character outside the basic plane counts twice; ten plain letters
    // give 85.
    return FallbackCharacterWidth * static_cast<float>(Engine::Text::ToUtf16(text).size());
}

bool TableLayout::IsPlainNumber(std::string_view text) {
    bool digit = false;
    // NextCodePoint moves i forward, hence no increment here. "1,234 %" passes, "12 kg" fails at
    // the k, and "-" fails for want of a digit.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Engine::Text::NextCodePoint(text, i);
        if (Engine::Text::IsDigit(c)) {
            digit = true;
        } else if (c != U' ' && c != U'%' && c != U'+' && c != U',' && c != U'-' && c != U'.') {
            return false;
        }
    }
    return digit;
}

bool TableLayout::IsNumericHeader(std::string_view header) {
    return HeaderIn(header, {"events", "count", "value", "requests", "children", "households", "people", "individuals", "days"});
}

float TableLayout::BaseMinimum(std::string_view header) {
    if (IsNumericHeader(header)) return 40.0f;
    if (HeaderIn(header, {"label", "event", "details", "location"})) return 72.0f;
    return 52.0f;
}

float TableLayout::SemanticScale(std::string_view header, bool plainNumber) {
    // Tested before the header, so a "Value" column of plain numbers is scaled by 0.9, not 1.05.
    if (plainNumber) return 0.9f;
    if (header.empty()) return 1.0f;
    if (HeaderIn(header, {"value"})) return 1.05f;
    if (HeaderIn(header, {"location", "represents", "details", "note", "vulnerability", "feature", "health outcome", "label", "event"}))
        return 1.1f;
    return 1.0f;
}

}  // namespace DataViz::Visualization::Views
