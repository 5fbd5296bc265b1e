#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Lays its children out in cells of one size, filling rows (or columns) from a start corner. The
// number of columns is fixed (FixedColumnCount), follows from a fixed number of rows
// (FixedRowCount), or is as many as fit the width (Flexible). It sets every child's size to the cell
// size; it wants the width and height its cells need.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    LayoutValue<Vector2> cellSize{Vector2(100, 100)};
    LayoutValue<Vector2> spacing;
    LayoutValue<Corner> startCorner{Corner::UpperLeft};
    LayoutValue<StartAxis> startAxis{StartAxis::Horizontal};
    LayoutValue<Constraint> constraint{Constraint::Flexible};
    LayoutValue<int> constraintCount{2};

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    Vector2 SafeCell() const;
    Vector2 SafeSpacing() const;
    int SafeCount() const;
    // Columns and rows of the grid at the present size.
    std::pair<int, int> CellCounts(int childCount) const;
    void SetCellsAlongAxis(int axis);
};

}  // namespace Engine
