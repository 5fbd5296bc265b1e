#pragma once

#include <functional>
#include <string>

#include "DataViz/Data/DataPoint.h"

namespace DataViz::Visualization::Views {

// One column of a table view, in display order. Widths are canvas pixels.
struct TableColumn {
    // The header text, and the name of every cell of the column.
    std::string Header;
    // The cell text of a point; without one the cells are empty.
    std::function<std::string(const Data::DataPoint&)> Value;
    float PreferredWidth = 80.0f;
    float MinWidth = 48.0f;

    std::string CellText(const Data::DataPoint& point) const { return Value ? Value(point) : std::string(); }
};

}  // namespace DataViz::Visualization::Views
