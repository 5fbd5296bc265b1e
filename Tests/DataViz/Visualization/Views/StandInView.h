#pragma once

#include <deque>
#include <initializer_list>

#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/DataViz/Visualization/ScopedViewFactory.h"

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

// While it lives, every view of these kinds is a StandInView, made the way the real views' factories
// make theirs.
class StandInViews {
public:
    explicit StandInViews(std::initializer_list<DataViz::Visualization::VisualizationKind> kinds) {
        for (auto kind : kinds) {
            factories.emplace_back(kind, [](const DataViz::Visualization::VisualizationConfig& config, Engine::Transform* parent)
                                             -> DataViz::Visualization::Views::VisualizationBase* {
                return &config.InstantiateView<StandInView>(parent);
            });
        }
    }

private:
    std::deque<ScopedViewFactory> factories;
};

}  // namespace VisualizationTesting
