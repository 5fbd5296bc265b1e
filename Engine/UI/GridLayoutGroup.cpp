#include "Engine/UI/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/Math/Mathf.h"

namespace Engine {

namespace {

// Rounds up without first adding per - 1, which could overflow when per is INT_MAX, as Fitting may
// return; 7 children at 3 per row give 2 + 1 = 3.
int CeilDiv(int count, int per) { return per <= 0 ? 0 : count / per + (count % per != 0 ? 1 : 0); }

// How many cells of this size and spacing fit the length (at least 1).
int Fitting(float length, float cell, float gap) {
    // Cells that take no room fit without limit, and the division below must not see a zero step;
    // callers cut the result down to the child count.
    if (cell + gap <= 0) return INT_MAX;
    // n cells have n - 1 gaps, so one gap is added to the length first: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a cell to float
    // rounding.
    return std::max(1, Mathf::FloorToInt((length + gap + 0.001f) / (cell + gap)));
}

}  // namespace

Vector2 GridLayoutGroup::SafeCell() const { return {Safe(cellSize.x, "the cell size"), Safe(cellSize.y, "the cell size")}; }

Vector2 GridLayoutGroup::SafeSpacing() const { return {Safe(spacing.x, "the spacing"), Safe(spacing.y, "the spacing")}; }

// A count of zero or less acts as 1, so it can serve as a divisor and as a number of columns or
// rows.
int GridLayoutGroup::SafeCount() const { return std::max(constraintCount.Get(), 1); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int count = static_cast<int>(LayoutChildCount());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = SafeCount();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, SafeCount());
    } else {
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<double>(count)));
    }
    const float pad = SafePadding().Horizontal();
    const Vector2 cell = SafeCell();
    const Vector2 gap = SafeSpacing();
    const auto width = [&](int columns) { return pad + (cell.x + gap.x) * static_cast<float>(columns) - (columns > 0 ? gap.x : 0); };
    SetLayoutInputForAxis(width(minColumns), width(std::max(minColumns, preferredColumns)), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(LayoutChildCount());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, SafeCount());
    } else if (constraint == Constraint::FixedRowCount) {
        rows = SafeCount();
    } else {
        const float inner = GetRectTransform().GetSize().x - SafePadding().Horizontal();
        rows = CeilDiv(count, Fitting(inner, SafeCell().x, SafeSpacing().x));
    }
    const float height = SafePadding().Vertical() + (SafeCell().y + SafeSpacing().y) * static_cast<float>(rows) -
                         (rows > 0 ? SafeSpacing().y : 0);
    SetLayoutInputForAxis(height, height, -1, 1);
}

std::pair<int, int> GridLayoutGroup::CellCounts(int childCount) const {
    const Vector2 size = GetRectTransform().GetSize();
    const RectOffset pad = SafePadding();
    const Vector2 cell = SafeCell();
    const Vector2 gap = SafeSpacing();
    if (constraint == Constraint::FixedColumnCount) {
        const int columns = SafeCount();
        return {columns, CeilDiv(childCount, columns)};
    }
    if (constraint == Constraint::FixedRowCount) {
        const int rows = SafeCount();
        return {CeilDiv(childCount, rows), rows};
    }
    // These are the cells that fit the rectangle, whatever the number of children, and can be
    // INT_MAX; SetCellsAlongAxis clamps them before computing sizes.
    return {Fitting(size.x - pad.Horizontal(), cell.x, gap.x), Fitting(size.y - pad.Vertical(), cell.y, gap.y)};
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const Vector2 cell = SafeCell();
    if (axis == 0) {
        // Widths first, so the children's own layouts see them; places come with the heights.
        for (RectTransform* child : children) child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, cell.x);
        return;
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vector2 gap = SafeSpacing();
    auto [columns, rows] = CellCounts(count);
    const bool horizontal = startAxis == StartAxis::Horizontal;
    const int perMainAxis = std::max(1, horizontal ? columns : rows);
    int usedColumns = 0;
    int usedRows = 0;
    if (horizontal) {
        // Only occupied columns and rows count, so a partly filled grid is aligned by what it
        // shows. Four children in 3 fixed columns, filled downwards, have 2 rows and so use just 2
        // columns.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{static_cast<float>(usedColumns) * cell.x + static_cast<float>(usedColumns - 1) * gap.x,
                           static_cast<float>(usedRows) * cell.y + static_cast<float>(usedRows - 1) * gap.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const int corner = static_cast<int>(startCorner.Get());
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 4 (the fifth) lands at x = 4 % 3 = 1, y = 4 / 3 = 1.
        int x = horizontal ? i % perMainAxis : i / perMainAxis;
        int y = horizontal ? i / perMainAxis : i % perMainAxis;
        // The Corner values encode the side: odd ones are right, 2 and 3 are lower. From
        // LowerRight (3) in a 3 by 2 grid, child 0 moves from (0, 0) to (2, 1).
        if (corner % 2 == 1) x = usedColumns - 1 - x;
        if (corner / 2 == 1) y = usedRows - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cell.x + gap.x) * static_cast<float>(x), cell.x);
        SetChildAlongAxis(child, 1, start.y + (cell.y + gap.y) * static_cast<float>(y), cell.y);
    }
}

}  // namespace Engine
