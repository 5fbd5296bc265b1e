#include "DataViz/Visualization/Views/ViewRegistration.h"

#include "DataViz/Visualization/VisualizationConfig.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"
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
    // The table is a clone of the stage's authored template; until the scene has a stage it is the
    // bare view, which reports its missing wiring when it builds.
    VisualizationConfig::SetViewFactory(VisualizationKind::Table, Bare<TableView>());
    VisualizationConfig::SetViewFactory(VisualizationKind::Environment, Bare<EnvironmentView>());
}

}  // namespace DataViz::Visualization::Views
