#pragma once

#include "DataViz/Visualization/Host/VisualizationConfig.h"

namespace DataViz::Visualization {

// The table view is cloned from the stage's table template.
class TableConfig : public VisualizationConfig {
public:
    // Authored.
    float fontSize = 22.0f;
    // Rows shown at most.
    int maxRows = 100;
    float worldWidth = 1.8f;

    using VisualizationConfig::VisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Table; }
};

}  // namespace DataViz::Visualization
