#include "DataViz/Visualization/Views/ViewRegistration.h"

#include "DataViz/Visualization/VisualizationConfig.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"

namespace DataViz::Visualization::Views {

namespace {

template <typename View>
VisualizationConfig::ViewFactory Bare() {
    return [](const VisualizationConfig& config, Engine::Transform* parent) -> VisualizationBase* {
        return &config.InstantiateView<View>(parent);
    };
}

}  // namespace

void ViewRegistration::RegisterAll() {
    // The table and the summary are clones of the stage's authored templates; until the scene has a
    // stage they are the bare views, which report their missing wiring when they build.
    VisualizationConfig::SetViewFactory(VisualizationKind::Table, Bare<TableView>());
    VisualizationConfig::SetViewFactory(VisualizationKind::Summary, Bare<SummaryView>());
    VisualizationConfig::SetViewFactory(VisualizationKind::Environment, Bare<EnvironmentView>());
}

}  // namespace DataViz::Visualization::Views
