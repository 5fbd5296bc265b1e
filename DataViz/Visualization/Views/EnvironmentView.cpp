#include "DataViz/Visualization/Views/EnvironmentView.h"

#include "DataViz/Visualization/Host/EnvironmentTargetRegistry.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"

namespace DataViz::Visualization::Views {

void EnvironmentView::Clear() {
    ResetTargets();
    VisualizationBase::Clear();
}

void EnvironmentView::Build() {
    const EnvironmentConfig* config = TypedConfig();
    const Data::DataSetPtr& data = BoundData();
    if (!data || config == nullptr) return;
    int applied = 0;
    for (IEnvironmentTarget* target : EnvironmentTargetRegistry::Present()) {
        if (!target->Matches(data.get())) continue;
        target->Apply(data, config);
        ++applied;
    }
    if (applied > 0) return;
    PrimitiveFactory::CreateLabel(&GetTransform(), VisualizationCompatibility::Describe(config, data.get()), {1.2f, 1.05f, 0.0f},
                                  0.05f, {1.0f, 0.78f, 0.42f, 1.0f}, "UnavailableReason");
}

void EnvironmentView::ResetTargets() {
    for (IEnvironmentTarget* target : EnvironmentTargetRegistry::Present()) target->ResetToDefault();
}

}  // namespace DataViz::Visualization::Views
