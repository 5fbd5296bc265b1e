/*
 * Supplies the parts of the food-security domain that SummaryHook asks for by forwarding to shared
 * lists and to FoodSecurityMapper, with no state of its own. The lists are handed out by
 * reference, so what stands behind them must outlive the callers.
 */
#include "DataViz/Data/Sources/FoodSecurityHook.h"

#include "DataViz/Data/Sources/ApiQuery.h"
#include "DataViz/Data/Sources/DrilldownDimensions.h"
#include "DataViz/Data/Sources/FoodSecurityMapper.h"

namespace DataViz::Data::Sources {

const std::vector<ApiQueryKey>& FoodSecurityHook::QueryKeys() const { return ApiQuery::FoodSecurity(); }
const std::vector<ApiQueryKey>& FoodSecurityHook::FilterQueryKeys() const { return ApiQuery::Filters(); }
const std::vector<AspectEntry>& FoodSecurityHook::Aspects() const { return FoodSecurityMapper::Aspects(); }

const std::vector<DrilldownDimension>& FoodSecurityHook::DrilldownOptions() const {
    return DrilldownDimensions::FoodSecurity();
}

std::vector<DataSetPtr> FoodSecurityHook::Map(std::string_view json, std::string_view sourceLabel,
                                              const DataQueryFilters* filters) const {
    // An unreadable reply comes back as an empty list.
    return FoodSecurityMapper::FromSummaryJson(json, sourceLabel, filters);
}

std::string_view FoodSecurityHook::TrendsId() const { return FoodSecurityMapper::TrendsId; }

}  // namespace DataViz::Data::Sources
