#pragma once

#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Geometry/BarPrimitive.h"

namespace DataViz::Visualization::Geometry {

// The bars of every series: each category (point index) owns an equal slot of the plot width, the
// series' bars stand side by side over 80 % of it with a tenth of each bar's share left as a gap,
// and every further series stands 15 % of the depth further back. Bars stand on y = 0, scaled to
// the nice axis, and are never lower than MinHeight.
class BarChartBuilder {
public:
    static constexpr float MinHeight = 0.02f;

    // None without data, series, points or configuration.
    static std::vector<BarPrimitive> Build(const Data::DataSet* data, const ChartVisualizationConfig* config);
};

}  // namespace DataViz::Visualization::Geometry
