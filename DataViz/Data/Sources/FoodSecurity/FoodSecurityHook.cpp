#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityHook.h"

#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"

namespace DataViz::Data::Sources {

const std::vector<ApiQueryKey>& FoodSecurityHook::QueryKeys() const { return ApiQuery::FoodSecurity(); }
const std::vector<ApiQueryKey>& FoodSecurityHook::FilterQueryKeys() const { return ApiQuery::Filters(); }
const std::vector<AspectEntry>& FoodSecurityHook::Aspects() const { return FoodSecurityMapper::Aspects(); }

const std::vector<DrilldownDimension>& FoodSecurityHook::DrilldownTable() {
    static const std::vector<DrilldownDimension> table = [] {
        auto list = LocationAndStatusGroupBy();
        list.emplace_back("gender", "Gender", DrilldownStrategy::GroupBy);
        return list;
    }();
    return table;
}

std::vector<DataSetPtr> FoodSecurityHook::Map(std::string_view json, std::string_view sourceLabel,
                                              const DataQueryFilters* filters) const {
    return FoodSecurityMapper::FromSummaryJson(json, sourceLabel, filters);
}

std::string_view FoodSecurityHook::TrendsId() const { return FoodSecurityMapper::TrendsId; }

}  // namespace DataViz::Data::Sources
