#pragma once

#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"

namespace DataViz::Visualization {

class FunnelChartConfig : public ChartVisualizationConfig {
public:
    // Authored. The vertical gap between segments, in metres.
    float segmentGap = 0.03f;

    using ChartVisualizationConfig::ChartVisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Funnel; }
};

}  // namespace DataViz::Visualization
