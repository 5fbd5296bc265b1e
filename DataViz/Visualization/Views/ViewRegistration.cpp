#include "DataViz/Visualization/Views/ViewRegistration.h"

#include "DataViz/Visualization/VisualizationConfig.h"
#include "DataViz/Visualization/Views/EnvironmentView.h"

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
    VisualizationConfig::SetViewFactory(VisualizationKind::Environment, Bare<EnvironmentView>());
}

}  // namespace DataViz::Visualization::Views
