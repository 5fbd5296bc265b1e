#include "DataViz/Visualization/Views/ViewFactories.h"

#include "DataViz/Visualization/VisualizationConfig.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "DataViz/Visualization/Views/FunnelChartView.h"
#include "DataViz/Visualization/Views/LineChartView.h"
#include "DataViz/Visualization/Views/PictographView.h"
#include "DataViz/Visualization/Views/PieChartView.h"

namespace DataViz::Visualization::Views {

namespace {

// A new View on an object of its own, named after the configuration.
template <typename View>
void Register(VisualizationKind kind) {
    VisualizationConfig::SetViewFactory(kind, [](const VisualizationConfig& config, Engine::Transform* parent) -> VisualizationBase* {
        return &config.InstantiateView<View>(parent);
    });
}

}  // namespace

void ViewFactories::RegisterAll() {
    Register<LineChartView>(VisualizationKind::Line);
    Register<BarChartView>(VisualizationKind::Bar);
    Register<PieChartView>(VisualizationKind::Pie);
    Register<FunnelChartView>(VisualizationKind::Funnel);
    Register<PictographView>(VisualizationKind::Pictograph);
}

}  // namespace DataViz::Visualization::Views
