#pragma once

#include "DataViz/Visualization/Host/VisualizationConfig.h"

namespace DataViz::Visualization {

// The summary view is cloned from the stage's summary template; one card per switch that is on.
class SummaryConfig : public VisualizationConfig {
public:
    // Authored.
    bool showCount = true;
    bool showSum = true;
    bool showAverage = false;
    bool showMin = true;
    bool showMax = true;
    float worldWidth = 1.6f;

    using VisualizationConfig::VisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Summary; }
};

}  // namespace DataViz::Visualization
