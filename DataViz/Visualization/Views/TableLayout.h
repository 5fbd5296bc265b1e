#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Visualization/Views/TableColumn.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/TextLabel.h"

namespace DataViz::Visualization::Views {

// The column widths of a table, in canvas pixels: each column's ideal width from its widest text
// among the first rows, then shares of the strip the canvas leaves, never below a column's minimum.
class TableLayout {
public:
    // Rows measured at most, however many the table shows.
    static constexpr int MeasuredRows = 24;
    // Assumed without a canvas.
    static constexpr float DefaultCanvasWidth = 720.0f;
    // Characters measure this wide without a label to measure with.
    static constexpr float FallbackCharacterWidth = 8.5f;

    // Sets every column's minimum and preferred width for a table of maxRows rows at most, measuring
    // with label (none: by character count) within a strip of available pixels.
    static void AssignWidths(std::vector<TableColumn>& columns, const Data::DataSeries* series, int maxRows,
                             Engine::TextLabel* label, float available);
    // The canvas width less the margins and the spacing between the columns; at least 120.
    static float StripWidth(const Engine::Canvas* canvas, int columnCount);
    // One share per column, proportional to the ideals, each at least its minimum; the shares fill
    // available unless the minimums alone go beyond it.
    static std::vector<float> Allocate(std::span<const float> ideals, std::span<const float> mins, float available);

    // The text's width on one line as the label shows it at its largest size; by character count
    // without a label or when the label measures nothing.
    static float MeasureText(std::string_view text, Engine::TextLabel* label);
    // Digits with spaces, "%", "+", ",", "-" and "." only, and at least one digit.
    static bool IsPlainNumber(std::string_view text);
    static bool IsNumericHeader(std::string_view header);
    static float BaseMinimum(std::string_view header);
    static float SemanticScale(std::string_view header, bool plainNumber);
};

}  // namespace DataViz::Visualization::Views
