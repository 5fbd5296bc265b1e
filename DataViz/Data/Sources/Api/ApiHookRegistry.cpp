#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"

#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterHook.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupHook.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityHook.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

void ApiHookRegistry::Ensure() {
    if (ready) return;
    // Set first, so a call made while the hooks are being built sees a partial list instead of
    // registering them twice.
    ready = true;
    static const FoodSecurityHook foodSecurity;
    static const CitizenReporterHook citizenReporter;
    hooks.push_back(&foodSecurity);
    hooks.push_back(&EventRollupHook::Climate());
    hooks.push_back(&EventRollupHook::Deforestation());
    hooks.push_back(&citizenReporter);
}

const std::vector<const IApiHook*>& ApiHookRegistry::All() {
    Ensure();
    return hooks;
}

const IApiHook* ApiHookRegistry::Default() {
    Ensure();
    return hooks.empty() ? nullptr : hooks.front();
}

const IApiHook* ApiHookRegistry::Find(std::string_view id) {
    Ensure();
    if (Engine::Text::IsBlank(id)) return nullptr;
    for (const IApiHook* hook : hooks)
        if (Engine::Text::EqualsIgnoreCase(hook->Id(), id)) return hook;
    return nullptr;
}

const IApiHook* ApiHookRegistry::FindByDatasetId(std::string_view datasetId) {
    Ensure();
    return LongestOwner(hooks, datasetId);
}

const IApiHook* ApiHookRegistry::LongestOwner(std::span<const IApiHook* const> candidates,
                                              std::string_view datasetId) {
    if (datasetId.empty()) return nullptr;
    const IApiHook* best = nullptr;
    for (const IApiHook* hook : candidates) {
        if (hook == nullptr || !hook->OwnsDatasetId(datasetId)) continue;
        if (best == nullptr || hook->Id().size() > best->Id().size()) best = hook;
    }
    return best;
}

bool ApiHookRegistry::Owns(const DataSet* data) {
    Ensure();
    if (data == nullptr) return false;
    const auto dataType = data->GetExtra(DataKeys::DataType);
    return (dataType && Find(*dataType) != nullptr) || FindByDatasetId(data->id) != nullptr;
}

}  // namespace DataViz::Data::Sources
