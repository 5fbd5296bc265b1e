#pragma once

#include <vector>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Views/TableColumn.h"

namespace DataViz::Visualization::Views {

// Which columns a table shows for a data set: a first column (the label, or the event, outcome,
// vulnerability or feature of a split aspect), the value, then the extras the points carry that
// tell something new (not repeating the label or the value), and the remaining details.
class TableColumns {
public:
    // The columns read the data set and series while they live; widths are left at their defaults.
    static std::vector<TableColumn> Build(const Data::DataSet* data, const Data::DataSeries* series);
};

}  // namespace DataViz::Visualization::Views
