/*
 * Passes its authored ids on to the process-wide SceneCapabilities. Has therefore answers for the
 * whole shared set, including ids that other components registered.
 */
#include "DataViz/Core/SceneCapabilityRegistry.h"

#include "DataViz/Core/SceneCapabilities.h"

namespace DataViz {

bool SceneCapabilityRegistry::Has(std::string_view id) const { return SceneCapabilities::Has(id); }

void SceneCapabilityRegistry::OnEnable() {
    for (const auto& id : additionalCapabilities) SceneCapabilities::Register(id);
}

void SceneCapabilityRegistry::OnDisable() {
    for (const auto& id : additionalCapabilities) SceneCapabilities::Unregister(id);
}

}  // namespace DataViz
