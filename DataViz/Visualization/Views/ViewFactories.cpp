// The view each kind of configuration makes, given to the configurations while the program loads.
// Nothing refers to this file, so its room is linked whole (cmake/Rooms.txt); no caller registers
// the views and no reset forgets them.

#include "DataViz/Visualization/Host/IVisualizationStage.h"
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

// A clone of the stage's authored template (a bare view when the stage has none, which reports its
// missing wiring when it builds).
template <typename View>
void RegisterTemplated(VisualizationKind kind, const View* (IVisualizationStage::*templateOf)() const) {
    VisualizationConfig::SetViewFactory(kind, [templateOf](const VisualizationConfig& config, Engine::Transform* parent) -> VisualizationBase* {
        return &config.InstantiateTemplateOrView<View>(parent, (IVisualizationStage::Resolve().*templateOf)());
    });
}

const bool registered = [] {
    Register<LineChartView>(VisualizationKind::Line);
    Register<BarChartView>(VisualizationKind::Bar);
    Register<PieChartView>(VisualizationKind::Pie);
    Register<FunnelChartView>(VisualizationKind::Funnel);
    Register<PictographView>(VisualizationKind::Pictograph);
    RegisterTemplated<TableView>(VisualizationKind::Table, &IVisualizationStage::TableTemplate);
    RegisterTemplated<SummaryView>(VisualizationKind::Summary, &IVisualizationStage::SummaryTemplate);
    Register<EnvironmentView>(VisualizationKind::Environment);
    return true;
}();

}  // namespace

}  // namespace DataViz::Visualization::Views
