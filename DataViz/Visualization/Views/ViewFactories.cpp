#include "DataViz/Visualization/Views/ViewFactories.h"

#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Views/BarChartView.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
#include "DataViz/Visualization/Views/FunnelChartView.h"
#include "DataViz/Visualization/Views/LineChartView.h"
#include "DataViz/Visualization/Views/PictographView.h"
#include "DataViz/Visualization/Views/PieChartView.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"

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
    // The table and the summary are clones of the stage's authored templates; until the scene has a
    // stage they are the bare views, which report their missing wiring when they build.
    Register<TableView>(VisualizationKind::Table);
    Register<SummaryView>(VisualizationKind::Summary);
    Register<EnvironmentView>(VisualizationKind::Environment);
}

}  // namespace DataViz::Visualization::Views
