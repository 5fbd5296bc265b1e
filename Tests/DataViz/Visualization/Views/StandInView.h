#pragma once

#include <initializer_list>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"

namespace VisualizationTesting {

// A bar view that builds one child "Built" per build, counts its builds and clears, and opens the
// base's helpers to tests.
class StandInView : public DataViz::Visualization::Views::VisualizationBaseOf<DataViz::Visualization::BarChartConfig> {
public:
    int builds = 0;
    int clears = 0;

    void Clear() override {
        ++clears;
        VisualizationBase::Clear();
    }

    using VisualizationBase::ColorAt;
    using VisualizationBase::ContextCaption;
    using VisualizationBase::HeaderText;
    using VisualizationBase::PrimarySeries;
    using VisualizationBaseOf::TypedConfig;

protected:
    void Build() override {
        ++builds;
        GetSceneObject().CreateChild("Built");
    }
};

// Every view of these kinds is a StandInView, made the way the real views' factories make theirs.
inline void UseStandInViews(std::initializer_list<DataViz::Visualization::VisualizationKind> kinds) {
    using DataViz::Visualization::VisualizationConfig;
    for (auto kind : kinds) {
        VisualizationConfig::SetViewFactory(kind, [](const VisualizationConfig& config, Engine::Transform* parent)
                                                      -> DataViz::Visualization::Views::VisualizationBase* {
            return &config.InstantiateView<StandInView>(parent);
        });
    }
}

}  // namespace VisualizationTesting
