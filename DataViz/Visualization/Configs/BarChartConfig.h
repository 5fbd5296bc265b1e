#pragma once

#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"

namespace DataViz::Visualization {

class BarChartConfig : public ChartVisualizationConfig {
public:
    using ChartVisualizationConfig::ChartVisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Bar; }
};

}  // namespace DataViz::Visualization
