#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/Hooks/IApiHook.h"

namespace DataViz::Data::Sources {

// The built-in hooks, in the order of the control panel's data-type choices: food security,
// climate, deforestation, citizen reports. Registered on first use and never removed, so the
// pointers handed out stay valid for the life of the process.
class ApiHookRegistry {
public:
    static const std::vector<const IApiHook*>& All();
    // The food-security hook.
    static const IApiHook* Default();
    // The first hook whose id equals `id` ignoring case; none for a blank id.
    static const IApiHook* Find(std::string_view id);
    // Among the hooks owning the id, the one with the longest id (the first registered of equally
    // long ones); none for an empty id.
    static const IApiHook* FindByDatasetId(std::string_view datasetId);
    // Whether the set's "data_type" extra names a hook or a hook owns its id.
    static bool Owns(const DataSet* data);

    // The rule of FindByDatasetId over any list of hooks.
    static const IApiHook* LongestOwner(std::span<const IApiHook* const> candidates, std::string_view datasetId);

private:
    static void Ensure();

    static inline std::vector<const IApiHook*> hooks;
    static inline bool ready = false;
};

}  // namespace DataViz::Data::Sources
