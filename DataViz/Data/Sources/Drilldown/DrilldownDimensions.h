#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Data/Sources/Hooks/FilterOptions.h"

namespace DataViz::Data::Sources {

class IApiHook;
struct EventRollupDefinition;

// The drill-down choices of each domain and the rules that keep a choice off the panel when it
// would not split anything.
class DrilldownDimensions {
public:
    // The value of the details entry.
    static constexpr std::string_view DetailsId = "";
    // (label, value) ("Additional data", ""): heads the panel's mode list and shows the details.
    static const std::pair<std::string, std::string>& DetailsOption();

    // Group-by country, province, city, status, gender.
    static const std::vector<DrilldownDimension>& FoodSecurity();
    // Group-by country, province, city, status.
    static const std::vector<DrilldownDimension>& CitizenReporter();
    static const std::vector<DrilldownDimension>& FoodSecurityOptions() { return FoodSecurity(); }
    static const std::vector<DrilldownDimension>& CitizenReporterOptions() { return CitizenReporter(); }

    // The hook's options; empty for a null hook.
    static const std::vector<DrilldownDimension>& ForHook(const IApiHook* hook);
    // The hook's first option whose id equals `id` ignoring case; none for a blank id or a null hook.
    static const DrilldownDimension* Find(const IApiHook* hook, std::string_view id);
    // The filter series age, proximity, city, period, then one aspect entry per further data set of
    // the definition (health, vulnerability, landscape). A null definition gives the series only.
    static std::vector<DrilldownDimension> BuildEventRollup(const EventRollupDefinition* definition);

    // True when `dim` must not be offered for the filters (already narrowed to the selected point),
    // the data set on show and the filter options. Null filters count as empty ones.
    static bool IsBlockedByFilters(const DrilldownDimension* dim, const DataQueryFilters* filters,
                                   std::string_view currentAspectId, const FilterOptions* filterOptions);
    // Group-by only makes sense for the location-grouped summary sets and the roll-up sets.
    static bool AspectSupportsStrategy(std::string_view aspectId, DrilldownStrategy strategy);
};

}  // namespace DataViz::Data::Sources
