#pragma once

#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "Engine/Math/Vector3.h"

namespace DataViz::Visualization {

// Not a chart: it has its own plot width and no plot height or depth.
class PictographConfig : public VisualizationConfig {
public:
    // Authored. 0: worked out from the data.
    float valuePerIcon = 0.0f;
    int maxIconsPerPoint = 12;
    // Icons per column before a new depth layer.
    int stackHeight = 6;
    Engine::Vector3 iconSize{0.16f, 0.28f, 0.16f};
    float plotWidth = 2.4f;
    float columnGap = 0.08f;
    float stackGap = 0.04f;
    float depthGap = 0.06f;
    bool showLabels = true;
    float labelSize = 0.06f;

    using VisualizationConfig::VisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Pictograph; }
};

}  // namespace DataViz::Visualization
