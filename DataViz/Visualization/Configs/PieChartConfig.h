#pragma once

#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"

namespace DataViz::Visualization {

class PieChartConfig : public ChartVisualizationConfig {
public:
    // Authored. A ring when above 0; authored from 0 to 0.9.
    float innerRadiusPercent = 0.0f;
    // The outward offset of the slices, in metres.
    float explodeAmount = 0.04f;

    using ChartVisualizationConfig::ChartVisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Pie; }
};

}  // namespace DataViz::Visualization
