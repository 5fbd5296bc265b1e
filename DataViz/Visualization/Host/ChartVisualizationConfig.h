#pragma once

#include "DataViz/Visualization/Host/VisualizationConfig.h"

namespace DataViz::Visualization {

// The base of the charts with a plot box: bar, line, pie and funnel. The plot box spans x 0 to
// plotWidth and y 0 to plotHeight in the view's local metres and is centred on z = 0.
class ChartVisualizationConfig : public VisualizationConfig {
public:
    // The thinnest plot box depth the charts are built with.
    static constexpr float MinDepth = 0.05f;

    // Authored.
    float plotWidth = 2.4f;
    float plotHeight = 1.4f;
    float plotDepth = 0.45f;
    // Value labels on the axis and point labels.
    bool showLabels = true;
    // The cartesian grid, for the views that have one.
    bool showGrid = true;
    // World height of labels.
    float labelSize = 0.07f;

    using VisualizationConfig::VisualizationConfig;

    // plotDepth, but at least MinDepth (also for a depth that is not a number).
    float ResolvedDepth() const { return plotDepth > MinDepth ? plotDepth : MinDepth; }
};

}  // namespace DataViz::Visualization
