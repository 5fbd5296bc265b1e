#include "DataViz/Visualization/Spatial/EnvironmentTarget.h"

#include "DataViz/Core/SceneCapabilities.h"
#include "DataViz/Visualization/Host/EnvironmentTargetRegistry.h"

namespace DataViz::Visualization::Spatial {

bool EnvironmentTarget::Matches(const Data::DataSet* data) const { return data != nullptr && data->HasTag(dataTag); }

void EnvironmentTarget::OnEnable() {
    SceneCapabilities::Register(capabilityId);
    EnvironmentTargetRegistry::Register(this);
}

void EnvironmentTarget::OnDisable() {
    SceneCapabilities::Unregister(capabilityId);
    EnvironmentTargetRegistry::Unregister(this);
    // A virtual call, so the concrete target undoes its own changes.
    ResetToDefault();
}

}  // namespace DataViz::Visualization::Spatial
