#pragma once

#include <vector>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Geometry/SlicePrimitive.h"

namespace DataViz::Visualization::Geometry {

// The slices of a series' positive values, centred on the plot box with the radius of its shorter
// side: the first starts at 12 o'clock and they run counter-clockwise, closing the circle. Colours
// follow the point index, so a point without a slice still uses up its colour.
class PieChartBuilder {
public:
    static constexpr float StartAngle = 90.0f;

    // None without points, configuration or a positive value. innerRadiusPercent is clamped to
    // [0, 1] of the radius.
    static std::vector<SlicePrimitive> Build(const Data::DataSeries* series, const ChartVisualizationConfig* config,
                                             float innerRadiusPercent);
};

}  // namespace DataViz::Visualization::Geometry
