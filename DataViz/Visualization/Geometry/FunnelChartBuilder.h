#pragma once

#include <vector>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Geometry/FunnelSegment.h"

namespace DataViz::Visualization::Geometry {

// A stack of segments, largest value first, filling the plot height from the top with a gap between
// segments. Each segment's top edge is as wide as the value above it and its bottom edge as its own
// value, relative to the largest value at the full plot width. Colours follow the rank.
class FunnelChartBuilder {
public:
    static constexpr float MinTopWidth = 0.08f;
    static constexpr float MinBottomWidth = 0.06f;

    // None without points, configuration or a positive largest value. A negative gap counts as 0,
    // and the gap never takes more than half the plot height, so every segment keeps a height.
    static std::vector<FunnelSegment> Build(const Data::DataSeries* series, const ChartVisualizationConfig* config,
                                            float segmentGap);
};

}  // namespace DataViz::Visualization::Geometry
