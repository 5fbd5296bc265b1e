#pragma once

#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Geometry/LineMark.h"
#include "DataViz/Visualization/Geometry/LineStrip.h"

namespace DataViz::Visualization::Geometry {

// One strip and one mark per point for every series with points: each series spreads its own points
// over the full plot width, scaled to the nice axis, and stands 35 % of the depth behind the one
// before it.
class LineChartBuilder {
public:
    // Refills strips and marks (cleared first, so the lists can be reused); they stay empty without
    // data or configuration.
    static void Build(const Data::DataSet* data, const ChartVisualizationConfig* config, float lineWidth,
                      float markerSize, std::vector<LineStrip>& strips, std::vector<LineMark>& marks);
};

}  // namespace DataViz::Visualization::Geometry
