#pragma once

#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"

namespace DataViz::Visualization::Views {

// Shows a data set by changing the scene: every registered environment target whose tag the set
// carries shows it; without one, the reason why stands in the view. Clearing the view gives every
// target its default back, so leaving the kind restores the scene.
class EnvironmentView : public VisualizationBaseOf<EnvironmentConfig> {
public:
    void Clear() override;

protected:
    void Build() override;

private:
    // Every registered target, whether or not this view applied it.
    static void ResetTargets();
};

}  // namespace DataViz::Visualization::Views
